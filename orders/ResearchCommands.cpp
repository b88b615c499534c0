#include "orders/ResearchCommands.h"

#include "app/MainCommands.h"
#include "common/FormLayout.h"
#include "common/Questions.h"
#include "orders/ResearchFrame.h"

#include <wx/app.h>

namespace
{
// A research floats over the main window: a click there, to look something up, leaves the
// research and the picker it has open in sight.
ResearchFrame* NewFrame(const wxString& title)
{
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return new ResearchFrame(main, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                             wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL | (main ? wxFRAME_FLOAT_ON_PARENT : 0));
}
} // namespace

namespace ResearchCommands
{
ResearchFrame* OpenNewResearch()
{
    ResearchFrame* frame = NewFrame(_("New research"));
    frame->Centre(wxBOTH);
    frame->LoadValues(0);
    FormLayout::ShowInPlace(frame);
    return frame;
}

ResearchFrame* OpenClientResearch(int clientId)
{
    ResearchFrame* frame = NewFrame(_("New research"));
    frame->Centre(wxBOTH);
    frame->LoadValues(0);
    (void)frame->SetClient(clientId); // a client that could not be read is told there
    FormLayout::ShowInPlace(frame);
    return frame;
}

ResearchFrame* OpenResearch(int researchId)
{
    const wxString title = wxString::Format(L"Research n\u00b0 %04d", researchId);
    ResearchFrame* frame = NewFrame(title);
    frame->Centre(wxBOTH);
    if (!frame->LoadValues(researchId))
    {
        frame->Destroy();
        TellUnread(title);
        return nullptr;
    }
    FormLayout::ShowInPlace(frame);
    return frame;
}

ResearchFrame* OpenWebOrder(const wxString& path)
{
    ResearchFrame* frame = NewFrame(_("New research"));
    frame->Centre(wxBOTH);
    frame->LoadValues(0);
    if (!frame->LoadWebOrder(path))
    {
        frame->Destroy();
        return nullptr;
    }
    FormLayout::ShowInPlace(frame);
    return frame;
}

void Bind(wxWindow* frame)
{
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { OpenNewResearch(); }, ID_MF_NEW_RESEARCH);
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { OpenWebOrder(wxEmptyString); }, ID_MF_WEB_ORDER);
}
} // namespace ResearchCommands
