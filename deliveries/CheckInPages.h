#pragma once

#include "deliveries/CheckInStore.h"
#include "deliveries/DeliveriesForms.h"

#include <wx/panel.h>
#include <wx/wizard.h>

#include <functional>

class ZAVTables;
class wxCheckBox;
class wxRadioBox;
class wxScrolledWindow;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;
class CheckIn2Page;
class CheckIn3Page;
class CheckIn4Page;
class CheckIn5Page;

// What RunPlanStep does with the run's plan and a page's step.
enum class PlanEnd
{
    Read,    // tries them, to read what they leave; the step is not kept
    AddStep, // tries them; the step joins the plan when they pass
    Store    // writes and commits them: the run's Finish
};

// Writes the run's plan with `step` (when given) on a unit of work of its own, then `read`
// (when given) with what they wrote; rolled back but for PlanEnd::Store, so that no lock
// outlives the page. When the server gave up waiting for a record another station holds,
// the user reads which record and the server's reason and may try again; a deadlock that
// lasts through the reruns is told the same way. A step that joins the plan is tagged with
// `page`. False when the page must stay.
bool RunPlanStep(wxWindow* page, CheckInPlan& plan, const CheckInPlan::Step& step, PlanEnd end,
                 const std::function<bool(ZAVTables&)>& read = {});

// What the run's Finish came to.
enum class FinishEnd
{
    Stored,
    Stay,  // the user was told why nothing was stored; the page may try again
    GoBack // a step was refused, as what it changes was changed at another station meanwhile:
           // told, nothing stored, and the plan names the page that decided it
};

// The run's Finish: writes and commits the plan with `step` (when given) last. Whatever
// fails is told with the record it was on and that nothing of the check-in was stored.
FinishEnd StoreRun(wxWindow* page, CheckInPlan& plan, const CheckInPlan::Step& step = {});

// Base of the check-in pages: the run's unit of work, which the pages read through, the
// run's plan, which their writes join, and no way back where the page has no previous page
// (the toolkit offers Back there all the same, and it would end the run as if it had
// finished).
class CheckInPage : public wxWizardPage
{
public:
    CheckInPage(wxWizard* parent, ZAVTables* tables);

    void SetPlan(CheckInPlan* plan) { m_plan = plan; }

protected:
    // True, with the change vetoed, for a Back that has nowhere to go, or that would change a
    // run a Finish may have stored.
    bool RefusedBack(wxWizardEvent& event);
    void ShowBlock(wxSizer* block, bool show);
    // After a Finish refused a step: the plan forgets what the page that decided it and the
    // pages after it decided, and the run goes on from the page that page names, as stored
    // now. False, with nothing forgotten, when no page decided it (the step was this page's
    // own) or that page names none: this page stays.
    bool ReturnToRefusedStep();
    // The page to go on from when a step this page decided was refused at Finish, loaded as
    // stored now; none when the run cannot go on from here.
    virtual wxWizardPage* Reopen() { return nullptr; }

    ZAVTables* m_tables;
    CheckInPlan* m_plan = nullptr;
    CheckInBlocks m_blocks;

private:
    bool m_leaving = false; // the run is taken back to an earlier page, past this one's checks
};

// The ISBN of the delivered book: matched against the supplier's open purchase-order lines;
// an unordered book is accepted or refused here. In claim mode only the ISBN's form counts.
class CheckIn1Page : public CheckInPage
{
public:
    CheckIn1Page(wxWizard* parent, ZAVTables* tables, CheckIn2Page* bookPage, CheckIn3Page* claimPage,
                 bool claimMode);

    void SetDelivery(int supplierId, int deliveryId);
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;

    bool IsUnorderedShown() const { return m_unorderedShown; }
    wxTextCtrl* GetTcIsbn() const;
    wxRadioBox* GetRbUnordered() const;
    wxRadioBox* GetRbTreatment() const;

private:
    // What Next does; false when the page must stay.
    bool Proceed();
    bool ValidIsbn();

    void OnText(wxCommandEvent& event);
    void OnRadioBoxUnordered(wxCommandEvent& event);
    void OnRadioBoxTreatment(wxCommandEvent& event);
    void OnWizardPageChanging(wxWizardEvent& event);
    void OnWizardPageChanged(wxWizardEvent& event);

    wxString m_isbn;
    int m_supplierId = 0;
    int m_deliveryId = 0;
    bool m_refused = false;
    bool m_claimMode;
    bool m_unorderedShown = false;
    bool m_invoiced = false;
    CheckIn2Page* m_bookPage;
    CheckIn3Page* m_claimPage;

    wxDECLARE_EVENT_TABLE();
};

// The catalogue data of the book and its selling price; for an accepted unordered book
// also the delivered quantity, taken to stock.
class CheckIn2Page : public CheckInPage
{
public:
    CheckIn2Page(wxWizard* parent, ZAVTables* tables, CheckIn4Page* purchasePage, CheckIn5Page* labelPage);

    void SetBook(const wxString& isbn, int supplierId, int deliveryId);
    void SetUnordered(bool invoiced);
    void SetEditorOpened() { m_editorOpened = true; }
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;

    bool LoadValues();
    // Tries the page's writes with the run's plan; they join it when they pass.
    bool UpdateValues();

    wxStaticText* GetTxTitle() const;
    wxTextCtrl* GetTcPrice() const;
    wxCheckBox* GetChDefault() const;
    wxTextCtrl* GetTcQty() const;

private:
    // The typed quantity as a number at the start of the text; 0 when there is none.
    int TypedQuantity() const;
    bool Proceed();
    void OnBookDetails(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnWizardPageChanging(wxWizardEvent& event);

    // Shown again as the user left it: the step is tried anew on Next.
    wxWizardPage* Reopen() override { return this; }

    CheckInBook m_book;
    bool m_invoiced = true;
    bool m_ordered = true;
    bool m_editorOpened = false;
    CheckIn4Page* m_purchasePage;
    CheckIn5Page* m_labelPage;

    wxDECLARE_EVENT_TABLE();
};

// One claim against the delivery: an unordered book sent back, a damaged or a missing book.
class CheckIn3Page : public CheckInPage
{
public:
    CheckIn3Page(wxWizard* parent, ZAVTables* tables);

    void SetISBNPage(wxWizardPage* page) { m_isbnPage = page; }
    void SetClaim(const wxString& isbn, int deliveryId);
    // False, the user told, when the book could not be read: a stored book's claim is not
    // offered with its title left empty.
    bool LoadValues();
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;

    wxStaticText* GetTxIsbn() const;
    wxTextCtrl* GetTcTitle() const;
    wxTextCtrl* GetTcQty() const;
    wxRadioBox* GetRbClaim() const;
    wxTextCtrl* GetTcDescription() const;

private:
    void OnRadioBoxClaim(wxCommandEvent& event);
    void OnWizardPageChanging(wxWizardEvent& event);

    wxString m_isbn;
    int m_deliveryId = 0;
    wxWizardPage* m_isbnPage = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// One offered order line: its quantity field and description.
class CheckIn4RowPanel : public wxPanel
{
public:
    CheckIn4RowPanel(wxWindow* parent, wxWindowID id, bool withBitmap, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    wxStaticBitmap* GetBmDefaultLine() const;
    wxStaticText* GetTxItem() const;
    wxTextCtrl* GetTcQty() const;

    // Shows the line's text wrapped to the form's width, or to the room the list shows when
    // that is narrower, with the height it then needs.
    void SetItemText(const wxString& text, int room);

private:
    int m_itemWidth = 0; // the width the form gave the text
};

// The attribution pages. In purchase-order mode the supplier's open purchase-order lines of
// the book; in client-order mode, once per chosen purchase-order line, the client-order and
// stock-order lines its books go to. Leaving the client-order page writes the attribution.
class CheckIn4Page : public CheckInPage
{
public:
    CheckIn4Page(wxWizard* parent, ZAVTables* tables, bool poMode, wxWizardPage* next);

    void SetSelectPOPage(CheckIn4Page* page) { m_poPage = page; }
    void SetBook(const CheckInBook& book) { m_book = book; }
    void LoadValues();
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;

    bool isLastPO() const;
    bool isLastCO() const;
    // Client-order page: whether the line is another of the chosen purchase-order lines.
    bool IsItemInSelectedPOs(int lineId, int currentLineId) const;
    // Purchase-order page: the chosen line being attributed (from 0). Client-order page:
    // the attributed line whose labels are due (from 1).
    int GetLineIndex() const { return m_lineIndex; }
    void NextLine() { ++m_lineIndex; }
    const ArrayOfCheckInRows& GetAttributedLines() const { return m_chosen; }
    const ArrayOfCheckInRows& GetLines() const { return m_lines.rows; }
    size_t GetRowCount() const;
    CheckIn4RowPanel* GetRow(size_t index) const;

    wxStaticText* GetTxSelect() const;
    wxScrolledWindow* GetSwndRows() const;

private:
    const CheckInRow* CurrentPurchaseLine() const;
    void LoadPOValues();
    void LoadCOValues();
    wxArrayString TypedQuantities() const;
    bool CheckPOValues();
    bool CheckCOValues();
    bool UpdateValues();
    void AddRow(const wxString& text, bool ownLine);
    int RowTextRoom() const;
    void WrapRows();
    void OnRowsSize(wxSizeEvent& event);
    wxWizardPage* Reopen() override;

    void OnWizardPageChanging(wxWizardEvent& event);
    void OnWizardPageChanged(wxWizardEvent& event);

    bool m_poMode;
    CheckInBook m_book;
    int m_lineIndex = 1;
    CheckInLines m_lines;
    ArrayOfCheckInRows m_chosen; // selected purchase-order lines, or attributed lines
    int m_currentPoId = 0;
    int m_currentQty = 0;
    int m_rowsWidth = 0; // the list's width once sized on screen, 0 before
    wxWizardPage* m_next;
    CheckIn4Page* m_poPage = nullptr;
    wxSizer* m_rowsSizer = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The labels of one attributed line (or of an accepted unordered book). Two pages take
// turns, each the other's twin, so that the wizard can move from line to line.
class CheckIn5Page : public CheckInPage
{
public:
    CheckIn5Page(wxWizard* parent, ZAVTables* tables);

    void SetSelectCOPage(CheckIn4Page* page) { m_coPage = page; }
    void SetSosiePage(CheckIn5Page* page) { m_twin = page; }
    void SetDate(const wxDateTime& date) { m_date = date; }
    void SetBook(const CheckInBook& book) { m_book = book; }
    void SetStockLabel() { m_stockLabel = true; }
    void LoadValues(bool ordered, int count);
    // Reads the label's address into the street fields; what they held stays when it could not
    // be read, and the user is told.
    ReadOutcome LoadClientAddr(int addressId, bool defaultOnly);
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;

    // The record and label kind of the labels that Next decides on.
    CheckInRow LabelRecord() const;
    int LabelKind() const;

    wxStaticText* GetTxCoref() const;
    wxStaticText* GetTxClient() const;
    wxStaticText* GetTxTreatment() const;
    wxRadioBox* GetRbLabel() const;
    wxStaticText* GetTxAddress() const;
    wxTextCtrl* GetTcStreet(int line) const; // 0 to 5: street 1 to 3, postcode, place, country
    wxTextCtrl* GetTcQty() const;
    wxCheckBox* GetChDialog() const;

private:
    int LineIndex() const;
    // The last decision: stores the run, then prints all its labels. False when the page
    // must stay or the run went back to a page that can go on.
    bool Finish();
    // Prints the run's labels not printed yet, in order; false at the first that was not.
    bool PrintPendingLabels();
    void OnLabelType(wxCommandEvent& event);
    void OnOrderDetail(wxCommandEvent& event);
    void OnChooseAddress(wxCommandEvent& event);
    void OnWizardPageChanging(wxWizardEvent& event);
    void OnWizardPageChanged(wxWizardEvent& event);

    wxDateTime m_date;
    CheckInBook m_book;
    int m_coId = 0;
    int m_clientId = 0;
    int m_shipAddrId = 0;
    int m_billAddrId = 0;
    bool m_stockLabel = true;
    bool m_addressLabel = false;
    // The address label's address as last asked for, and whether the fields hold it: a label
    // is never printed without the address that could not be read.
    int m_addressAsked = 0;
    bool m_addressRead = true;
    bool m_ordered = true;
    CheckIn4Page* m_coPage = nullptr;
    CheckIn5Page* m_twin = nullptr;

    wxDECLARE_EVENT_TABLE();
};
