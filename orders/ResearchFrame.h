#pragma once

#include "common/HeldControls.h"
#include "common/ReadStatus.h"
#include "data/ReadOutcome.h"
#include "data/UnitOfWork.h"
#include "orders/ResearchData.h"

#include <wx/datetime.h>
#include <wx/frame.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

// The editor of one research: its date, client, nickname and note, written to the database
// when the window closes and the user agrees. It also turns a web-order file into the
// nickname and note of a new research. Several editors may be open at once.
class ResearchFrame : public wxFrame
{
public:
    ResearchFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);

    // A stored research, or with 0 a new one dated now. False when the stored one could not
    // be read (logged): the form then holds nothing of it, and SaveValues refuses until a
    // later load reads it.
    bool LoadValues(int researchId);
    // Takes the client, without marking the research as changed, once its name was read: a
    // client that could not be read is told, and the research keeps the one it shows.
    ReadOutcome SetClient(int clientId);
    // Shows the research's own client; told in the read status when it could not be read.
    ReadOutcome LoadName();
    // True when the research was written.
    bool SaveValues();
    // Asks to save a changed research and closes; false, with the window left open, when the
    // save failed, so that nothing typed or deciphered is lost.
    bool SaveAndClose();
    // A web order into the nickname and the note; an empty path, or one naming no file, asks
    // for the file. True when the text was deciphered and shown.
    bool LoadWebOrder(const wxString& path);
    wxString GetResearchIdStr() const;

    int GetResearchId() const { return researchId; }
    int GetClientId() const { return clientId; }
    const wxDateTime& GetDate() const { return date; }
    bool IsModified() const { return modified; }
    // A new research, or a stored one the form holds as it was read.
    bool IsRead() const { return researchId == 0 || readStatus.RecordRead(); }
    // The last save was not confirmed: the editor keeps what was tried, and only saving it
    // again (or printing it) is taken, until the server tells whether it was stored.
    bool IsHeld() const { return save.IsHeld(); }

    wxStaticText* GetTxDate() const;
    wxStaticText* GetTxClient() const;
    wxTextCtrl* GetTcNickname() const;
    wxTextCtrl* GetTcNote() const;
    wxButton* GetBtClient() const;
    wxButton* GetBtDelete() const;

private:
    void RememberMaximized();
    // Asks the user (when `parent` is given) before the held save is left; true once it is
    // left to be looked for when the server answers.
    bool LeaveHeld(wxWindow* parent);
    void ShowDate();
    // Shows the research's fields as `record` holds them, its client's name read again.
    ReadOutcome ShowRecord(const ResearchRecord& record);

    void OnOk(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnChooseClient(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnOpenWebOrder(wxCommandEvent& event);

    int researchId = 0;
    // The research's save, kept until it is known stored.
    KeyedSave save{[this] { return ResearchData::SaveTried(researchId); }};
    HeldControls heldControls;
    int clientId = 0;
    wxDateTime date;
    bool modified = false;
    ReadStatus readStatus{this};

    wxDECLARE_EVENT_TABLE();
};
