#pragma once

#include "data/UnitOfWork.h"
#include "deliveries/CheckInRow.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class ZAVTables;

// What the check-in pages hand each other about the book being checked in.
struct CheckInBook
{
    wxString isbn;
    int supplierId = 0;
    int deliveryId = 0;
    Money price;
    wxString category;
    wxString displayCategory;
};

// The order lines offered on an attribution page, with the description of each row.
struct CheckInLines
{
    ArrayOfCheckInRows rows;
    wxArrayString texts;
};

// The database side of the check-in, kept apart from its pages. The writes never commit:
// they are steps of the run's plan (below), written together at Finish.
namespace CheckInStore
{
// "s", or nothing for exactly one.
wxString Plural(int count);

// Whether the supplier has an open purchase-order line for the ISBN: Read when it has,
// NotFound when it has none, Unread when that could not be read.
ReadOutcome FindOpenPurchaseLine(ZAVTables& tables, const wxString& isbn, int supplierId);
// The supplier's open purchase-order lines of the book, oldest first.
bool LoadPurchaseLines(ZAVTables& tables, const wxString& isbn, int supplierId, CheckInLines* lines);
// Every open line of the book that went out on a purchase order; the lines for which
// `hidden` is true are left out.
bool LoadCandidateLines(ZAVTables& tables, const wxString& isbn, const std::function<bool(int lineId)>& hidden,
                        CheckInLines* lines);

// Reads the typed quantities of the shown rows (an empty text counts 0). A quantity outside
// 0 .. the line's open quantity is refused with a warning naming its row (from 1), and so is
// a text that does not start with a number (`unreadable` then set); the rows with a quantity
// go to `chosen` with it in qty. False when a quantity was refused.
bool ReadQuantities(const wxArrayString& typed, const ArrayOfCheckInRows& rows,
                    ArrayOfCheckInRows* chosen, bool* unreadable = nullptr);
// A count as typed: the whole number from 0 to 65535 the text holds (0 when it is empty), or
// -1 when it holds anything else, which every caller refuses.
int TypedCount(const wxString& text);

// Checks a purchase-order choice; warns and returns false when it is not usable.
bool CheckPurchaseChoice(const wxArrayString& typed, const ArrayOfCheckInRows& rows,
                         ArrayOfCheckInRows* chosen);
// Checks a client-order choice for a purchase-order line of `expected` books; *foreign
// tells whether a line of another purchase order was chosen.
bool CheckLineChoice(const wxArrayString& typed, const ArrayOfCheckInRows& rows, int expected,
                     int currentPoId, ArrayOfCheckInRows* chosen, bool* foreign);

// The writes below name in *busy (when given) the record each step changes, so that a
// failure can tell which one another station holds.

// Writes the attribution of one purchase-order line (`purchaseLineId` of order
// `currentPoId`): delivered quantities, stock or held books, order statuses and the
// delivery's book and order rows. The chosen lines' ids may change through swaps; the lines
// the swaps split off are added to *created, when given. A line another station changed so
// that it can no longer take its books is named in *busy and told.
bool WriteAttribution(ZAVTables& tables, const CheckInBook& book, int purchaseLineId,
                      int currentPoId, ArrayOfCheckInRows* attributed, wxString* busy = nullptr,
                      std::vector<int>* created = nullptr);

// An accepted unordered book: stock raised and the delivery's row of the book raised.
bool RecordUnorderedBook(ZAVTables& tables, const CheckInBook& book, int quantity, bool invoiced,
                         wxString* busy = nullptr);
// The book's selling price.
bool StoreDefaultPrice(ZAVTables& tables, const wxString& isbn, Money price, wxString* busy = nullptr);

// Claim reasons in the order of the claim page's choices.
enum ClaimReason
{
    ClaimUnordered = 0,
    ClaimDamaged = 1,
    ClaimMissing = 2
};
wxString ClaimText(int reason, const wxString& description);
bool RecordClaim(ZAVTables& tables, int deliveryId, const wxString& isbn, const wxString& title,
                 int quantity, const wxString& claim, wxString* busy = nullptr);

// What the user reads when the server gave up waiting for a record another station holds:
// the record, the server's own reason, and the offer to try again.
wxString BusyQuestion(const wxString& busy, const wxString& serverText);

// Label kinds of the label printout.
int LabelKind(bool stockLabel, bool addressLabel);
} // namespace CheckInStore

// What a check-in run decided, page by page, to be written at Finish in one unit of work:
// no lock is held while a page waits for the user, and Cancel stores nothing. A page tries
// its step with the steps before it on a unit of work that is rolled back, so that what the
// step refuses is told on its page, and reads what the next page shows with them applied.
// The labels the pages decided on are printed once the run is stored, never before.
class CheckInPlan
{
public:
    // The lines the steps before split off, in the order made: the same on every writing
    // of the plan, though their ids differ.
    using Created = std::vector<int>;
    using Step = std::function<bool(ZAVTables& tables, Created& created, wxString* busy)>;

    // One label page's decision.
    struct Label
    {
        CheckInRow record;
        int kind = 0;
        int copies = 1;
        bool dialog = false; // the print dialog is shown for it
    };

    bool IsEmpty() const { return m_steps.empty(); }
    // Written and committed: the run's Finish went through, whatever follows it.
    bool IsStored() const { return m_stored; }
    void MarkStored() { m_stored = true; }
    // The run's key, stored with it at Finish: a Finish repeated after a commit whose answer
    // was lost finds the run stored instead of writing it again.
    const ActionKey& Key() const { return m_key; }
    // A Finish the server did not confirm may have stored the run as it stands: nothing of it
    // is decided again until a Finish finds out.
    bool MayBeStored() const { return m_mayBeStored; }
    void SetMayBeStored(bool mayBe) { m_mayBeStored = mayBe; }
    // The run's name as the user reads it ("The check-in of delivery n° 0003"), given by the
    // wizard; and, while it may be stored, what the user reads of that Finish ("... of 12:04").
    void SetName(const wxString& name) { m_name = name; }
    const wxString& Name() const { return m_name; }
    void SetHeldText(const wxString& text) { m_heldText = text; }
    const wxString& HeldText() const { return m_heldText; }
    // `decidedBy` tags the step with what decided it (its page), so that a step refused at
    // Finish can be traced back there.
    void Add(Step step, const void* decidedBy = nullptr);
    // Writes the steps in order, `extra` last when given; *busy names the record of the
    // step that failed.
    bool Write(ZAVTables& tables, const Step& extra, wxString* busy);
    // What decided the step the last writing failed at; null when that was `extra`, or when
    // it did not fail.
    const void* FailedStepBy() const { return m_failedBy; }
    // Forgets the steps from the first one `decidedBy` decided on, and every label: what they
    // were decided on has changed.
    void DropFrom(const void* decidedBy);
    // A line id as a step keeps it: a line split off by the steps before, as the pages last
    // read them, is kept by its place among them (below 0).
    int Keep(int lineId) const;
    // The line a kept id stands for in the writing under way; 0 when that writing split off
    // fewer lines (the stored lines changed meanwhile).
    static int Find(int keptId, const Created& created);

    void AddLabel(const Label& label) { m_labels.push_back(label); }
    void DropLastLabel();
    const std::vector<Label>& Labels() const { return m_labels; }
    // The labels are printed in order: how many of them are.
    size_t PrintedLabels() const { return m_printed; }
    void MarkPrinted() { ++m_printed; }

private:
    struct Decided
    {
        Step step;
        const void* by;
    };

    std::vector<Decided> m_steps;
    Created m_lastCreated; // by the last writing that pages read from
    const void* m_failedBy = nullptr;
    bool m_stored = false;
    ActionKey m_key;
    bool m_mayBeStored = false;
    wxString m_name;
    wxString m_heldText;
    std::vector<Label> m_labels;
    size_t m_printed = 0;
};
