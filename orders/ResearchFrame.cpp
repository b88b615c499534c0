#include "orders/ResearchFrame.h"

#include "app/GB.h"
#include "app/NotebookPanel.h"
#include "catalogue/ClientSelectDlg.h"
#include "common/FieldInput.h"
#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/Questions.h"
#include "data/ZAVTables.h"
#include "orders/ResearchData.h"
#include "orders/ResearchForms.h"
#include "orders/ResearchIds.h"
#include "orders/WebOrder.h"
#include "till/PrintRoute.h"
#include "till/ResearchPrintout.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
const char kFramesKey[] = "/Frames/Researches";
}

wxBEGIN_EVENT_TABLE(ResearchFrame, wxFrame)
    EVT_BUTTON(FormLayout::kOkId, ResearchFrame::OnOk)
    EVT_CLOSE(ResearchFrame::OnClose)
    EVT_TEXT(wxID_ANY, ResearchFrame::OnModify)
    EVT_UPDATE_UI(wxID_ANY, ResearchFrame::OnUpdateUI)
    EVT_BUTTON(ResearchIds::BtClient, ResearchFrame::OnChooseClient)
    EVT_BUTTON(ResearchIds::BtPrint, ResearchFrame::OnPrint)
    EVT_BUTTON(ResearchIds::BtDelete, ResearchFrame::OnDelete)
    EVT_BUTTON(ResearchIds::BtWebOrder, ResearchFrame::OnOpenWebOrder)
wxEND_EVENT_TABLE()

ResearchFrame::ResearchFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame"), date(wxDateTime::Now())
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    ResearchFrameFunc(this, true, true);
    FieldInput::Fit(GetTcNickname(), ResearchData::kNicknameLength);
    FieldInput::Fit(GetTcNote(), ResearchData::kNoteLength);
    if (wxConfigBase::Get()->ReadLong(kFramesKey, 0) == 1)
        Maximize();
}

namespace
{
wxString ResearchName(int researchId)
{
    return wxString::Format(L"Research n\u00b0 %04d", researchId);
}

wxString ClientPart()
{
    return _("the client");
}
} // namespace

bool ResearchFrame::LoadValues(int id)
{
    // A failed reload of the same research leaves on the form what was read before.
    researchId = id;
    readStatus.NoteRecord(ResearchName(researchId), false);
    if (researchId == 0)
    {
        ShowDate();
        GetTxClient()->SetLabel("[none]");
        return true;
    }
    ResearchRecord record;
    // Not found or not read, the caller tells that it could not be opened.
    if (!ResearchData::Load(researchId, &record).IsRead())
        return false;
    readStatus.NoteRecord(ResearchName(researchId), true);
    // A save writes what the user changes from this.
    save.Shows(ResearchData::Fields().Image(record));
    date = record.date;
    ShowDate();
    if (ShowRecord(record).IsUnread())
        readStatus.TellUnread(ResearchName(researchId));
    GetBtDelete()->Enable(true);
    // Filling the fields is no change of the user's.
    modified = false;
    return true;
}

ReadOutcome ResearchFrame::SetClient(int id)
{
    if (id == 0)
        return ReadOutcome::NotFound();
    const ReadValue<wxString> label = ResearchData::ClientLabel(id);
    if (!label.IsRead())
    {
        // The research is saved for the client it shows, never for one the user could not see.
        const wxString client = wxString::Format(L"Client n\u00b0 %04d", id);
        const wxString keeps = clientId == 0 ? wxString(_("the research keeps no client"))
                                             : wxString(_("the research keeps the client shown"));
        if (label.IsNotFound())
            wxLogWarning(_("%s was not found in the database: %s"), client, keeps);
        else
            wxLogWarning(_("%s could not be read: %s"), client, keeps);
        return label.Outcome().Pass();
    }
    clientId = id;
    readStatus.Note(ClientPart(), true);
    GetTxClient()->SetLabel(label.Value());
    // A research's client is chosen once.
    GetBtClient()->Enable(false);
    return ReadOutcome::Read();
}

ReadOutcome ResearchFrame::LoadName()
{
    if (clientId == 0)
    {
        GetTxClient()->SetLabel("[none]");
        return ReadOutcome::NotFound();
    }
    const ReadValue<wxString> label = ResearchData::ClientLabel(clientId);
    readStatus.Note(ClientPart(), !label.IsUnread());
    // Not read, the number the research holds is shown: it is kept as it was stored.
    GetTxClient()->SetLabel(label.IsRead() ? label.Value() : wxString::Format(L"n\u00b0 %05d", clientId));
    // A research's client is chosen once.
    GetBtClient()->Enable(false);
    return label.Outcome().Pass();
}

ReadOutcome ResearchFrame::ShowRecord(const ResearchRecord& record)
{
    GetTcNickname()->SetValue(record.nickname);
    GetTcNote()->SetValue(record.note);
    clientId = record.clientId;
    return LoadName();
}

bool ResearchFrame::SaveValues()
{
    if (!IsRead())
    {
        RefuseUnreadSave(ResearchName(researchId));
        return false;
    }
    // Held since a try that was not confirmed, the fields are locked: they hold what was tried.
    ResearchRecord typed;
    typed.id = researchId;
    typed.clientId = clientId;
    typed.date = date;
    if (!FieldInput::Text(GetTcNickname(), _("Nickname"), ResearchData::kNicknameLength, &typed.nickname) ||
        !FieldInput::Text(GetTcNote(), _("Note"), ResearchData::kNoteLength, &typed.note))
        return false;
    const wxString text = _("Changes won't be saved");
    UnitOutcome outcome = UnitOutcome::NotStored;
    if (researchId == 0)
    {
        // The research takes its number only once it is known stored.
        int id = 0;
        outcome = save.SaveNew(
            "researches", &id, ResearchData::Fields().Image(typed),
            [&](ZAVTables& tables, int* newId) { return ResearchData::Insert(tables, typed, save.Key(), newId); },
            text, "research");
        if (id != 0)
            researchId = id;
    }
    else
    {
        const int id = researchId;
        const auto reload = [id](ResearchRecord* record) {
            ZAVTables tables;
            return ResearchData::Read(tables, id, record);
        };
        outcome = ResearchData::Fields().Save(save, RowKey::ById("researches", id), &typed, reload, {}, text,
                                              ResearchName(id), "research");
        // Told that another station changed a field the user changed too, the user goes on
        // from what that station stored; told that it deleted the research, the editor keeps
        // what was typed.
        if (save.MetOtherChange())
            (void)ShowRecord(typed); // a client that could not be read is noted in the read status
    }
    if (outcome != UnitOutcome::Stored)
        return false;
    TellDataChanged(this);
    return true;
}

bool ResearchFrame::SaveAndClose()
{
    // A held save is saved again, or left with the user's word: "No" alone would drop a change
    // the server may have stored.
    if (IsHeld())
    {
        if (AskSave(this) ? !SaveValues() : !LeaveHeld(this))
            return false;
    }
    else if (modified && AskSave(this) && !SaveValues())
        return false;
    RememberMaximized();
    Destroy();
    return true;
}

bool ResearchFrame::LoadWebOrder(const wxString& path)
{
    if (IsHeld())
        return false;
    wxString orderPath = path;
    if (orderPath.empty() || !wxFileName::FileExists(orderPath))
    {
        wxFileDialog dialog(this, _("Select zav file"), GB::s_fdir, wxEmptyString,
                            _("ZAV files|*.zav|All (*)|*"), wxFD_OPEN);
        FormLayout::FitFileDialogOnScreen(&dialog);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        orderPath = dialog.GetPath();
    }
    wxString vectorPath = WebOrder::VectorPath(orderPath, GB::s_vdir);
    if (!wxFileName::FileExists(vectorPath))
    {
        // The user sees which file is wanted and why it was not found by itself.
        const wxFileName vector(vectorPath);
        const wxString why = wxString::Format(_("%s, the key vector of %s, is not in the vector folder %s"),
                                              vector.GetFullName(), wxFileName(orderPath).GetFullName(),
                                              GB::s_vdir.empty() ? wxString("(none set)") : GB::s_vdir);
        wxFileDialog dialog(this, _("Select vector file") + " - " + why, GB::s_vdir, wxEmptyString,
                            _("VEC files|*.vec|All (*)|*"), wxFD_OPEN);
        FormLayout::FitFileDialogOnScreen(&dialog);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        vectorPath = dialog.GetPath();
    }
    wxString text;
    if (!WebOrder::Read(orderPath, vectorPath, &text))
        return false;
    GetTcNickname()->SetValue(WebOrder::BaseName(orderPath));
    GetTcNote()->SetValue(text);
    GetTcNote()->SetFocus();
    modified = true;
    return true;
}

wxString ResearchFrame::GetResearchIdStr() const
{
    return ResearchData::IdText(researchId);
}

bool ResearchFrame::LeaveHeld(wxWindow* parent)
{
    return HeldTries::MayLeave(parent, save.Key(), save.Tried(), parent != nullptr);
}

void ResearchFrame::RememberMaximized()
{
    wxConfigBase::Get()->Write(kFramesKey, IsMaximized() ? 1L : 0L);
}

void ResearchFrame::ShowDate()
{
    GetTxDate()->SetLabel(ResearchData::FormatDate(date));
}

wxStaticText* ResearchFrame::GetTxDate() const
{
    return static_cast<wxStaticText*>(FindWindow(ResearchIds::TxDate));
}

wxStaticText* ResearchFrame::GetTxClient() const
{
    return static_cast<wxStaticText*>(FindWindow(ResearchIds::TxClient));
}

wxTextCtrl* ResearchFrame::GetTcNickname() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ResearchIds::TcNickname));
}

wxTextCtrl* ResearchFrame::GetTcNote() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ResearchIds::TcNote));
}

wxButton* ResearchFrame::GetBtClient() const
{
    return static_cast<wxButton*>(FindWindow(ResearchIds::BtClient));
}

wxButton* ResearchFrame::GetBtDelete() const
{
    return static_cast<wxButton*>(FindWindow(ResearchIds::BtDelete));
}

void ResearchFrame::OnOk(wxCommandEvent&)
{
    SaveAndClose();
}

void ResearchFrame::OnClose(wxCloseEvent& event)
{
    if (SaveAndClose())
        return;
    if (event.CanVeto())
    {
        event.Veto();
        return;
    }
    if (IsHeld())
        LeaveHeld(nullptr);
    RememberMaximized();
    Destroy();
}

void ResearchFrame::OnModify(wxCommandEvent&)
{
    modified = true;
}

void ResearchFrame::OnUpdateUI(wxUpdateUIEvent& event)
{
    const wxWindowID id = event.GetId();
    if (!heldControls.Update(event, IsHeld(), id == FormLayout::kOkId || id == ResearchIds::BtPrint))
        event.Skip();
}

void ResearchFrame::OnChooseClient(wxCommandEvent&)
{
    if (IsHeld())
        return;
    int chosen = 0;
    {
        ClientSelectDlg dialog(this, wxID_ANY, _("Select a client"), wxDefaultPosition, wxDefaultSize,
                               wxDEFAULT_DIALOG_STYLE);
        dialog.CentreOnParent();
        FormLayout::ShowModalInPlace(&dialog);
        const ReadValue<int> picked = dialog.GetChosen();
        // The clients could not be read, and the picker said so: the research keeps its client.
        if (picked.IsUnread())
            return;
        chosen = picked.IsRead() ? picked.Value() : 0;
    }
    // A client that could not be read is told there, and the research keeps the one it shows.
    if (chosen != 0 && !SetClient(chosen).IsRead())
        return;
    if (chosen == 0)
        (void)LoadName(); // no client: "[none]"
    // A new research whose only content is a client is not worth a question on closing.
    if (researchId != 0)
        modified = true;
}

void ResearchFrame::OnPrint(wxCommandEvent&)
{
    if (!GB::s_printData)
        return;
    wxPrintDialogData dialogData(*GB::s_printData);
    wxPrinter printer(&dialogData);
    ResearchPrintout printout("research");
    printout.SetData(this);
    if (PrintRoute::Print(printer, this, &printout, true))
        *GB::s_printData = printer.GetPrintDialogData().GetPrintData();
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxLogError("Printing failed");
}

void ResearchFrame::OnDelete(wxCommandEvent&)
{
    if (researchId == 0 || IsHeld() || !AskDelete(this))
        return;
    RememberMaximized();
    if (!ResearchData::Delete(researchId))
        return;
    TellDataChanged(this);
    Destroy();
}

void ResearchFrame::OnOpenWebOrder(wxCommandEvent&)
{
    LoadWebOrder(wxEmptyString);
}
