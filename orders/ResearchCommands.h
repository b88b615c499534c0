#pragma once

#include <wx/string.h>

class ResearchFrame;
class wxWindow;

// The ways a research editor is opened. Each editor is a top-level window without a parent
// that lives on its own once shown.
namespace ResearchCommands
{
// A new, empty research, centred on the screen.
ResearchFrame* OpenNewResearch();
// A new research of the client.
ResearchFrame* OpenClientResearch(int clientId);
// A stored research, titled with its number and centred; null, with the user told, when it
// could not be read.
ResearchFrame* OpenResearch(int researchId);
// A new research read from a web-order file; an empty path asks for the file. The editor is
// shown when the order was read, else destroyed unseen (and null returned).
ResearchFrame* OpenWebOrder(const wxString& path);

// Binds the main window's "New book research" and "Open web order" commands to the frame.
void Bind(wxWindow* frame);
} // namespace ResearchCommands
