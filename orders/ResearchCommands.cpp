#include "orders/ResearchCommands.h"

#include "app/MainCommands.h"
#include "orders/ResearchFrame.h"

namespace
{
ResearchFrame* NewFrame(const wxString& title)
{
    return new ResearchFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                             wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);
}
} // namespace

namespace ResearchCommands
{
ResearchFrame* OpenNewResearch()
{
    ResearchFrame* frame = NewFrame(_("New research"));
    frame->Centre(wxBOTH);
    frame->LoadValues(0);
    frame->Show(true);
    return frame;
}

ResearchFrame* OpenClientResearch(int clientId)
{
    ResearchFrame* frame = NewFrame(_("New research"));
    frame->LoadValues(0);
    frame->SetClient(clientId);
    frame->Show(true);
    return frame;
}

ResearchFrame* OpenResearch(int researchId)
{
    ResearchFrame* frame = NewFrame(wxString::Format(L"Research n\u00b0 %04d", researchId));
    frame->Centre(wxBOTH);
    frame->LoadValues(researchId);
    frame->Show(true);
    return frame;
}

ResearchFrame* OpenWebOrder(const wxString& path)
{
    ResearchFrame* frame = NewFrame(_("New research"));
    frame->LoadValues(0);
    if (!frame->LoadWebOrder(path))
    {
        frame->Destroy();
        return nullptr;
    }
    frame->Show(true);
    return frame;
}

void Bind(wxWindow* frame)
{
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { OpenNewResearch(); }, ID_MF_NEW_RESEARCH);
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { OpenWebOrder(wxEmptyString); }, ID_MF_WEB_ORDER);
}
} // namespace ResearchCommands
