#pragma once

#include "catalogue/HeldBookStore.h"
#include "common/ReadStatus.h"
#include "common/HeldControls.h"
#include "data/UnitOfWork.h"

#include <wx/dialog.h>

class wxSizer;
class wxStaticText;
class wxTextCtrl;

wxSizer* BookReserveDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Shows one book held for a client, or prepares a new one, and on OK writes it, moving the
// change of quantity to or from the stock when the user agrees. A save that fails leaves
// the dialog open with what was typed.
class BookReserveDlg : public wxDialog
{
public:
    BookReserveDlg(wxWindow* parent, wxWindowID id, const wxString& title, int clientId,
                   bool lockQuantities, const wxString& isbn, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // Prepares a new held book of one copy of the dialog's ISBN.
    void LoadBookValues(const wxString& title);
    // False when the held book could not be read (logged): the dialog then holds nothing of
    // it, and SaveValues refuses until a later load reads it.
    bool LoadValues(int heldBookId);
    bool SaveValues();
    // A save the server did not confirm holds the dialog until a repeat finds out.
    bool IsHeld() const { return m_save.IsHeld(); }
    // Whether anything was typed or filled in since the last load; openers reload then.
    bool IsModified() const { return modified; }

    wxStaticText* GetTxDate() const;
    wxStaticText* GetTxIsbn() const;
    wxStaticText* GetTxTitle() const;
    wxStaticText* GetTxOrderno() const;
    wxStaticText* GetTxDeliveryno() const;
    wxTextCtrl* GetTcQty() const;
    wxTextCtrl* GetTcDamaged() const;
    wxTextCtrl* GetTcNote() const;

private:
    void ShowBook();
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);

    HeldBook book;
    int loadedQuantity = 0;
    bool modified = false;
    ReadStatus readStatus{this};
    // What the save tries, as the user recognises it while it is held.
    TryWords SaveTried() const;
    KeyedSave m_save{[this] { return SaveTried(); }};
    // The answer to "Transfer ...?" given for the try the save holds.
    bool m_transfer = false;
    HeldForm m_heldForm;

    wxDECLARE_EVENT_TABLE();
};
