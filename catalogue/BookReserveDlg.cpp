#include "catalogue/BookReserveDlg.h"

#include "common/FieldInput.h"
#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/Questions.h"
#include "common/ValueListForm.h"
#include "data/DbValue.h"
#include "data/SalesTables.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
enum
{
    ID_LABEL = 13006,
    ID_DATE = 13052,
    ID_ISBN = 13053,
    ID_TITLE = 13054,
    ID_ORDER = 13055,
    ID_DELIVERY = 13056,
    ID_QTY = 13057,
    ID_DAMAGED = 13058,
    ID_NOTE = 13059
};

wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, ID_LABEL, text);
}

void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* value)
{
    grid->Add(Label(parent, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    grid->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
}

wxString NumberOrNone(int number)
{
    return number == 0 ? wxString("[none]") : wxString::Format("%d", number);
}
} // namespace

wxSizer* BookReserveDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 0, 0);
    grid->Add(20, 0);
    grid->Add(200, 0);
    AddRow(grid, parent, "Date", new wxStaticText(parent, ID_DATE, wxEmptyString));
    AddRow(grid, parent, "ISBN", new wxStaticText(parent, ID_ISBN, wxEmptyString));
    AddRow(grid, parent, "Title", new wxStaticText(parent, ID_TITLE, wxEmptyString));
    AddRow(grid, parent, L"Order n\u00b0", new wxStaticText(parent, ID_ORDER, wxEmptyString));
    AddRow(grid, parent, L"Delivery n\u00b0", new wxStaticText(parent, ID_DELIVERY, wxEmptyString));

    grid->Add(Label(parent, "Quantity"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    wxBoxSizer* quantities = new wxBoxSizer(wxHORIZONTAL);
    quantities->Add(new wxTextCtrl(parent, ID_QTY, wxEmptyString, wxDefaultPosition, wxSize(50, -1)), 0,
                    wxALIGN_CENTER_VERTICAL);
    quantities->Add(Label(parent, "Damaged qty"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FormLayout::kBorder);
    quantities->Add(new wxTextCtrl(parent, ID_DAMAGED, wxEmptyString, wxDefaultPosition, wxSize(50, -1)), 0,
                    wxALIGN_CENTER_VERTICAL);
    grid->Add(quantities, 0, wxALL, FormLayout::kBorder);

    AddRow(grid, parent, "Note",
           new wxTextCtrl(parent, ID_NOTE, wxEmptyString, wxDefaultPosition, wxSize(120, 40), wxTE_MULTILINE));
    top->Add(grid, 0, wxALL, FormLayout::kBorder);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(BookReserveDlg, wxDialog)
    EVT_BUTTON(FormLayout::kOkId, BookReserveDlg::OnOk)
    EVT_BUTTON(FormLayout::kCancelId, BookReserveDlg::OnCancel)
    EVT_TEXT(wxID_ANY, BookReserveDlg::OnModify)
wxEND_EVENT_TABLE()

BookReserveDlg::BookReserveDlg(wxWindow* parent, wxWindowID id, const wxString& title, int clientId,
                               bool lockQuantities, const wxString& isbn, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    BookReserveDlgFunc(this, true, true);
    FieldInput::Fit(GetTcNote(), TextChars(sizeof ReservesTable::note));
    modified = false;
    book.date = wxDateTime::Now();
    book.isbn = isbn;
    book.clientId = clientId;
    if (lockQuantities)
    {
        GetTcQty()->Disable();
        GetTcDamaged()->Disable();
    }
}

void BookReserveDlg::LoadBookValues(const wxString& title)
{
    if (book.isbn.empty())
        return;
    book.title = title;
    book.quantity = 1;
    book.damaged = 0;
    ShowBook();
    modified = true;
}

namespace
{
wxString HeldName(int heldBookId)
{
    return wxString::Format(L"Book held n\u00b0 %04d", heldBookId);
}
} // namespace

bool BookReserveDlg::LoadValues(int heldBookId)
{
    // A failed reload of the same held book leaves in the dialog what was read before.
    book.id = heldBookId;
    readStatus.NoteRecord(HeldName(heldBookId), false);
    if (!HeldBookStore::Load(heldBookId, &book).IsRead())
        return false;
    readStatus.NoteRecord(HeldName(heldBookId), true);
    loadedQuantity = book.quantity;
    ShowBook();
    GetTcNote()->SetValue(book.note);
    // A later save writes what the user changes from this.
    m_save.Shows(HeldBookStore::Image(book));
    modified = false;
    return true;
}

void BookReserveDlg::ShowBook()
{
    GetTxDate()->SetLabel(book.date.IsValid() ? book.date.Format("%d-%m-%Y") : wxString());
    GetTxIsbn()->SetLabel(book.isbn);
    GetTxTitle()->SetLabel(book.title);
    GetTxOrderno()->SetLabel(NumberOrNone(book.orderId));
    GetTxDeliveryno()->SetLabel(NumberOrNone(book.deliveryId));
    GetTcQty()->SetValue(wxString::Format("%d", book.quantity));
    GetTcDamaged()->SetValue(wxString::Format("%d", book.damaged));
    Layout();
    GetSizer()->SetSizeHints(this);
}

bool BookReserveDlg::SaveValues()
{
    if (book.id != 0 && !readStatus.RecordRead())
    {
        RefuseUnreadSave(HeldName(book.id));
        return false;
    }
    HeldBook edited = book;
    WholeLimits copies = WholeLimits::SmallCount();
    copies.emptyIsZero = true;
    if (!FieldInput::ReadWhole(GetTcQty(), "Quantity", copies, &edited.quantity))
        return false;
    if (!FieldInput::ReadWhole(GetTcDamaged(), "Damaged qty", copies, &edited.damaged) ||
        !FieldInput::Text(GetTcNote(), "Note", TextChars(sizeof ReservesTable::note), &edited.note))
        return false;
    // Damaged copies are some of the copies held: fewer held copies take the damaged along.
    edited.damaged = std::min(edited.damaged, edited.quantity);
    // Asked before the unit of work opens: nothing waits on the user with rows locked. A try
    // held since its answer was lost is repeated as it was, with the answer given then.
    if (!m_save.IsHeld())
    {
        const wxString question = HeldBookStore::TransferQuestion(loadedQuantity, edited.quantity);
        m_transfer = !question.empty() &&
                     wxMessageBox(question, MessageCaption(), wxYES_NO | wxICON_QUESTION, this) == wxYES;
    }
    const bool saved = HeldBookStore::Save(m_save, &edited, loadedQuantity, m_transfer);
    // Told that another station changed a field the user changed too, the user goes on from
    // what that station stored.
    if (m_save.MetOtherChange())
    {
        GetTcDamaged()->ChangeValue(wxString::Format("%d", edited.damaged));
        GetTcNote()->ChangeValue(edited.note);
    }
    m_heldForm.Release();
    if (m_save.IsHeld())
        m_heldForm.Hold(this, {FormLayout::kOkId, FormLayout::kCancelId});
    if (!saved)
        return false;
    // What is stored is what the dialog holds now, and the base of a later change.
    book = edited;
    loadedQuantity = edited.quantity;
    readStatus.NoteRecord(HeldName(book.id), true);
    return true;
}

void BookReserveDlg::OnOk(wxCommandEvent&)
{
    if (SaveValues())
        EndDialog(wxID_OK);
}

TryWords BookReserveDlg::SaveTried() const
{
    return {book.id == 0 ? wxString::Format("The new held book of ISBN %s", book.isbn)
                         : "The change of " + HeldName(book.id),
            "saved again"};
}

void BookReserveDlg::OnCancel(wxCommandEvent& event)
{
    // Escape and the close box come here too: the toolkit clicks Cancel for them.
    if (HeldTries::MayLeave(this, m_save))
        event.Skip();
}

void BookReserveDlg::OnModify(wxCommandEvent& event)
{
    modified = true;
    event.Skip();
}

wxStaticText* BookReserveDlg::GetTxDate() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_DATE));
}

wxStaticText* BookReserveDlg::GetTxIsbn() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_ISBN));
}

wxStaticText* BookReserveDlg::GetTxTitle() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_TITLE));
}

wxStaticText* BookReserveDlg::GetTxOrderno() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_ORDER));
}

wxStaticText* BookReserveDlg::GetTxDeliveryno() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_DELIVERY));
}

wxTextCtrl* BookReserveDlg::GetTcQty() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_QTY));
}

wxTextCtrl* BookReserveDlg::GetTcDamaged() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_DAMAGED));
}

wxTextCtrl* BookReserveDlg::GetTcNote() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_NOTE));
}
