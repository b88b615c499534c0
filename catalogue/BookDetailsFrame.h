#pragma once

#include "catalogue/BookRecord.h"
#include "common/ReadStatus.h"
#include "common/HeldControls.h"
#include "data/UnitOfWork.h"

#include <wx/frame.h>
#include <wx/scrolwin.h>

#include <vector>

class BookauthorsListCtrl;
class BookBitmapPanel;
class OrderItemsListCtrl;
class OrdersListCtrl;
class ValuesComboBox;
class wxCheckBox;
class wxComboBox;
class wxTextCtrl;

// The form of one catalogue record with the book's authors, cover and open business. It
// starts in new-book mode; LoadValues switches it to the stored book. It saves only when
// asked (SaveValues), through a unit of work of its own, and never a stored book it could not
// read: an empty form would be written over it. The form scrolls when the screen is too
// small for it.
class BookDetailsPanel : public wxScrolledWindow
{
public:
    // Only for creation by class name: a panel without a form.
    BookDetailsPanel() = default;
    // The style is fixed: tab traversal with a sunken border.
    BookDetailsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);

    // False when the book could not be read (logged): the form then holds nothing of it, and
    // SaveValues refuses until a later load reads it.
    bool LoadValues(const wxString& isbn);
    // A book not stored yet: only its ISBN is known.
    void SetIsbn(const wxString& isbn);
    bool SaveValues();

    const wxString& GetIsbn() const { return m_isbn; }
    bool IsNew() const { return m_isNew; }
    // A new book, or a stored one the form holds as it was read.
    bool IsRead() const { return m_isNew || m_readStatus.RecordRead(); }
    // A save the server did not confirm holds the form until a repeat finds out.
    bool IsHeld() const { return m_save.IsHeld(); }
    bool IsModified() const { return m_modified; }
    // Before the form is left unsaved: true when nothing is held, or the user chose to leave
    // the held try, which is then looked for as soon as the server answers. A form that goes
    // whatever the answer (`ask` false) leaves it unasked.
    bool MayLeave(bool ask = true);
    int GetListAuthorsId() const { return m_listAuthorsId; }

    wxTextCtrl* GetTcTitle() const;
    wxTextCtrl* GetTcKeyword() const;
    ValuesComboBox* GetCbPublisher() const;
    ValuesComboBox* GetCbCategory() const;
    ValuesComboBox* GetCbDisplaycat() const;
    ValuesComboBox* GetCbBinding() const;
    wxTextCtrl* GetTcLevel() const;
    wxTextCtrl* GetTcEdition() const;
    wxTextCtrl* GetTcVolume() const;
    wxTextCtrl* GetTcPrice() const;
    ValuesComboBox* GetCbVat() const;
    wxTextCtrl* GetTcStock() const;
    ValuesComboBox* GetCbSupplier() const;
    wxComboBox* GetCbShip() const;
    wxCheckBox* GetChHide() const;
    wxCheckBox* GetChToppick() const;
    BookauthorsListCtrl* GetLcAuthors() const;
    BookauthorsListCtrl* GetLcBookauthors() const;
    wxTextCtrl* GetTcNote() const;
    BookBitmapPanel* GetBitmap() const;
    OrderItemsListCtrl* GetLcOrderspend() const;
    OrdersListCtrl* GetLcOrders() const;
    OrderItemsListCtrl* GetLcHelditems() const;

private:
    // The book as the user reads it named ("Book 2070360024").
    wxString BookName() const;
    // A value picker and the id the stored book had in it. An id whose entry the table no
    // longer has is saved back unchanged until the user picks another entry.
    struct Picker
    {
        wxWindowID id;
        int BookRecord::*field;
        int loadedId = 0;
        bool missing = false;
        bool picked = false;
    };

    void ShowRecord(const BookRecord& record);
    // False, with the field named to the user, when a field holds what its column can't take.
    bool ReadRecord(BookRecord* record);
    void RefillPicker(wxWindowID pickerId, const wxString& title, int table, const wxSize& minSize);

    void OnModify(wxCommandEvent& event);
    void OnPick(wxCommandEvent& event);
    void OnAddAuthor(wxCommandEvent& event);
    void OnDelAuthor(wxCommandEvent& event);
    void OnAddPublisher(wxCommandEvent& event);
    void OnAddCategory(wxCommandEvent& event);
    void OnAddDisplaycat(wxCommandEvent& event);
    void OnAddBinding(wxCommandEvent& event);
    void OnAddVat(wxCommandEvent& event);
    void OnDelPending(wxCommandEvent& event);
    void OnRegroup(wxCommandEvent& event);
    void OnPrintLabel(wxCommandEvent& event);
    void OnSalesHistory(wxCommandEvent& event);
    void OnClientOrdersHistory(wxCommandEvent& event);
    void OnPurchaseOrdersHistory(wxCommandEvent& event);
    void OnDeliveriesHistory(wxCommandEvent& event);

    wxString m_isbn;
    int m_listAuthorsId = 0;
    bool m_isNew = true;
    ReadStatus m_readStatus{this};
    int m_loadedStock = 0;
    bool m_modified = false;
    std::vector<Picker> m_pickers;
    // What the save tries, as the user recognises it while it is held.
    TryWords SaveTried() const;
    KeyedSave m_save{[this] { return SaveTried(); }};
    HeldForm m_heldForm;

    wxDECLARE_DYNAMIC_CLASS(BookDetailsPanel);
    wxDECLARE_EVENT_TABLE();
};

// The book editor's window. Its openers keep to one per window id (20002 from the books
// page, 20003 from the check-in). Closing asks "Save changes?" when something was edited.
class BookDetailsFrame : public wxFrame
{
public:
    // The style is fixed: not resizable, with caption, system menu and the three boxes.
    BookDetailsFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = 0);

    BookDetailsPanel* GetPanel() const { return m_panel; }

private:
    void OnClose(wxCloseEvent& event);
    void OnMenuClose(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);

    BookDetailsPanel* m_panel;

    wxDECLARE_EVENT_TABLE();
};
