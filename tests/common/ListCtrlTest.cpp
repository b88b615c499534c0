#include "app/GB.h"
#include "common/ColSelectDlg.h"
#include "tests/common/TestList.h"
#include "tests/support/CapturingLog.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/memconf.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/testing.h>
#include <wx/window.h>

#include <memory>

// Unticks one column of the column choice and ends it with the given code, as the user would.
template <>
class wxExpectModal<ColSelectDlg> : public wxExpectModalBase<ColSelectDlg>
{
public:
    wxExpectModal(const wxString& untick, int code) : m_untick(untick), m_code(code) {}

protected:
    int OnInvoked(ColSelectDlg* dialog) const override
    {
        dialog->TransferDataToWindow();
        wxCheckBox* box = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByLabel(m_untick, dialog));
        if (!box)
        {
            ADD_FAILURE() << "no check box " << m_untick;
            return wxID_CANCEL;
        }
        box->SetValue(false);
        if (m_code == wxID_OK && !(dialog->Validate() && dialog->TransferDataFromWindow()))
            ADD_FAILURE() << "the choice did not transfer";
        return m_code;
    }

private:
    wxString m_untick;
    int m_code;
};

namespace
{
const std::vector<TestColumn> kColumns = {
    {"Title", 40}, {"Author", 30}, {"Price", 30, true, true}, {"St", -20}};

class ListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_config = new wxMemoryConfig;
        m_config->SetRecordDefaults(true);
        delete wxConfigBase::Set(m_config);
        m_frame = new wxFrame(nullptr, wxID_ANY, "lists");
        CapturingLog::Get().Clear();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        delete wxConfigBase::Set(nullptr);
    }

    TestList* NewList(const std::vector<TestColumn>& columns = kColumns,
                      const wxString& subPath = "Tests/")
    {
        return new TestList(m_frame, subPath, columns);
    }

    // Three rows; the author of the second is empty, the first title too.
    TestList* NewFilledList()
    {
        TestList* list = NewList();
        list->SetRows({{"Dune", "Herbert", "12.50", "S1"},
                       {"Emma", "", "8.00", "S2"},
                       {"", "Woolf", "9.90", "S3"}});
        return list;
    }

    static wxString Clipboard()
    {
        wxString text;
        if (wxTheClipboard->Open())
        {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = data.GetText();
            wxTheClipboard->Close();
        }
        return text;
    }

    bool Enabled(wxListCtrl* list, int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(list);
        list->ProcessWindowEvent(event);
        return event.GetEnabled();
    }

    wxConfigBase* m_config = nullptr;
    wxFrame* m_frame = nullptr;
};
} // namespace

TEST_F(ListTest, TextColumnsShareWhatTheFixedColumnsLeaveByTheirPercents)
{
    TestList* list = NewList({{"A", -45}, {"B", 10}, {"C", 18}, {"D", 17}, {"E", 20}, {"F", 10}, {"G", 23}});
    list->SetClientSize(545, 200);
    ASSERT_EQ(list->GetClientSize().x, 545);
    list->ResizeColumns();
    // 500 pixels in 98 parts.
    const int expected[] = {45, 51, 91, 86, 102, 51, 117};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(list->GetColumnWidth(i), expected[i]) << "column " << i;

    // A list narrower than its columns scrolls: no header is cut.
    list->SetClientSize(30, 200);
    list->ResizeColumns();
    EXPECT_EQ(list->GetColumnWidth(0), 45);
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(list->GetColumnWidth(i), list->ColumnWidthFor(wxString(wxUniChar('A' + i)))) << "column " << i;
}

// Codes and numbers take what they need, the text column takes the rest; headers stay whole.
// What a column holds is declared with it: headings in another language change nothing.
TEST_F(ListTest, TextColumnTakesWhatCodesAndNumbersLeave)
{
    TestList* list = NewList({{"Status", -20},
                              {"Titre", 35, true, false, true, ColumnHolds::Title},
                              {"Disc.", 10, true, true},
                              {"Montant", 10, true, true, true, ColumnHolds::Amount}});
    for (int room : {300, 700})
    {
        list->SetClientSize(room, 200);
        list->ResizeColumns();
        const int status = list->ColumnWidthFor("Status");
        const int disc = list->ColumnWidthFor("Disc.");
        const int total = list->ColumnWidthFor(ZAVListCtrl::kLongestAmount);
        EXPECT_EQ(list->GetColumnWidth(0), status) << room;
        EXPECT_EQ(list->GetColumnWidth(2), disc) << room;
        EXPECT_EQ(list->GetColumnWidth(3), total) << room;
        // A title column keeps room for a title's first characters however narrow the list.
        const wxString titleStart = wxString(ZAVListCtrl::kTitleShownAtLeast) + "...";
        EXPECT_EQ(list->GetColumnWidth(1), std::max(list->ColumnWidthFor(titleStart), room - status - disc - total))
            << room;
    }
    // A text column's usual value: the list asks its window for room for it and the others.
    list->SetColumnUsual(1, ZAVListCtrl::kLongestTitle);
    EXPECT_GE(list->GetMinSize().x, list->ColumnWidthFor("Status") + list->ColumnWidthFor(ZAVListCtrl::kLongestTitle) +
                                        list->ColumnWidthFor("Disc.") +
                                        list->ColumnWidthFor(ZAVListCtrl::kLongestAmount));
}

// A code longer than the usual one, a long e-mail address, shows whole while a text column has
// more than its least; without such room the text columns keep their least and the code takes
// the rest. Rows with shorter codes give the room back.
TEST_F(ListTest, LongCodesTakeWhatTextColumnsHaveSpare)
{
    const wxString email = "service.commandes-librairies@diffusion-romande-du-livre.ch";
    TestList* list = NewList({{"Company", 30, true, false, true, ColumnHolds::Name},
                              {"Country", 12},
                              {"E-mail", 30, true, false, true, ColumnHolds::Code}});
    list->SetColumnLongest(2, ZAVListCtrl::kLongestEmail);
    list->SetRows({{"Payot", "Suisse", "info@payot.ch"}, {"OLF", "Suisse", email}});
    const int name = list->ColumnWidthFor(wxString(ZAVListCtrl::kNameShownAtLeast) + "...");
    const int country = list->ColumnWidthFor("Country");
    const int usual = list->ColumnWidthFor(ZAVListCtrl::kLongestEmail);
    ASSERT_GT(list->ColumnWidthFor(email), usual);
    struct Case
    {
        int room;
        int code;
    };
    for (const Case& c : {Case{900, list->ColumnWidthFor(email)}, Case{name + country + usual + 40, usual + 40}})
    {
        list->SetClientSize(c.room, 200);
        list->ResizeColumns();
        EXPECT_EQ(list->GetColumnWidth(2), c.code) << c.room;
        EXPECT_GE(list->GetColumnWidth(0), name) << c.room;
        EXPECT_GE(list->GetColumnWidth(1), country) << c.room;
        EXPECT_LE(list->GetColumnWidth(0) + list->GetColumnWidth(1) + list->GetColumnWidth(2), c.room) << c.room;
    }
    list->SetRows({{"Payot", "Suisse", "info@payot.ch"}});
    list->SetClientSize(900, 200);
    list->ResizeColumns();
    EXPECT_EQ(list->GetColumnWidth(2), usual);
}

namespace
{
// Counts what the list asks the toolkit to measure.
class MeasuredList : public TestList
{
public:
    using TestList::TestList;
    mutable int measures = 0;

protected:
    void DoGetTextExtent(const wxString& text, int* x, int* y, int* descent, int* externalLeading,
                         const wxFont* font) const override
    {
        ++measures;
        TestList::DoGetTextExtent(text, x, y, descent, externalLeading, font);
    }
};
} // namespace

// The headers and the longest codes are measured again after every load and resize: each text is
// measured once for as long as the list's font, and a new font measures them all again.
TEST_F(ListTest, TextsAreMeasuredOnceForTheirFont)
{
    const wxString email = "service.commandes-librairies@diffusion-romande-du-livre.ch";
    auto* list = new MeasuredList(m_frame, "Tests/",
                                  {{"Company", 30, true, false, true, ColumnHolds::Name},
                                   {"E-mail", 30, true, false, true, ColumnHolds::Code}});
    list->SetColumnLongest(1, ZAVListCtrl::kLongestEmail);
    list->SetClientSize(2000, 200);
    list->SetRows({{"Payot", "info@payot.ch"}, {"OLF", email}});
    const int before = list->GetColumnWidth(1);
    const int measured = list->measures;
    list->SetRows({{"Payot", "info@payot.ch"}, {"OLF", email}});
    list->ResizeColumns();
    EXPECT_EQ(list->measures, measured);
    EXPECT_EQ(list->GetColumnWidth(1), before);
    // The cell's margins beside the text.
    const int margins = before - list->GetTextExtent(email).x;

    wxFont larger = list->GetFont();
    larger.SetPointSize(larger.GetPointSize() * 2);
    list->SetFont(larger);
    list->SetRows({{"Payot", "info@payot.ch"}, {"OLF", email}});
    EXPECT_GT(list->measures, measured + 1);
    EXPECT_EQ(list->GetColumnWidth(1), list->GetTextExtent(email).x + margins);
    EXPECT_GT(list->GetColumnWidth(1), before * 3 / 2);
}

TEST_F(ListTest, ColumnTableIgnoresColumnsBeyondItsSize)
{
    TestList* list = NewList();
    EXPECT_EQ(list->GetColAllocated(), 4);
    list->AddColumn(9, "Extra", 10);
    list->AllocColumns(10);
    EXPECT_EQ(list->GetColUsed(), 4);
    EXPECT_EQ(list->GetColAllocated(), 4);
    EXPECT_EQ(list->GetColumnCount(), 4);
    EXPECT_EQ(list->GetColSort(0), &SortFirstCell);
    EXPECT_EQ(list->GetColSort(1), nullptr);
    EXPECT_EQ(list->GetColSort(4), nullptr);
}

TEST_F(ListTest, ListsAndRowsCanBeCreatedByClassName)
{
    std::unique_ptr<wxObject> row(wxCreateDynamicObject("ZAVRow"));
    ASSERT_TRUE(row && row->IsKindOf(wxCLASSINFO(ZAVRow)));
    EXPECT_EQ(static_cast<ZAVRow*>(row.get())->GetCount(), 1);

    std::unique_ptr<wxObject> list(wxCreateDynamicObject("ZAVListCtrl"));
    ASSERT_TRUE(list && list->IsKindOf(wxCLASSINFO(wxListCtrl)));
    EXPECT_EQ(static_cast<ZAVListCtrl*>(list.get())->GetColAllocated(), 0);
}

TEST_F(ListTest, CopyRowsTakesPrintableColumnsOfSelectedOrAllRows)
{
    TestList* list = NewFilledList();
    list->Copy(-1);
    const wxString all = "Dune\tHerbert\t12.50\t\r\nEmma\t\t8.00\t\r\n\tWoolf\t9.90\t\r\n";
    EXPECT_EQ(list->GetClipboardText(), all);
    EXPECT_EQ(Clipboard(), all);

    list->Select({0, 2});
    list->Copy(-1);
    EXPECT_EQ(Clipboard(), "Dune\tHerbert\t12.50\t\r\n\tWoolf\t9.90\t\r\n");
}

TEST_F(ListTest, CopyChosenColumnsIncludesAFixedColumnUntilUnticked)
{
    TestList* list = NewFilledList();
    list->Select({1});
    list->Copy(-2);
    EXPECT_EQ(Clipboard(), "Emma\t\t8.00\tS2\t\r\n");

    {
        wxCommandEvent choose(wxEVT_MENU, 9001);
        wxTEST_DIALOG(list->ProcessWindowEvent(choose), wxExpectModal<ColSelectDlg>("St", wxID_OK));
    }
    EXPECT_EQ(Clipboard(), "Emma\t\t8.00\t\r\n");

    // Closing the choice without OK keeps the ticks, and still copies.
    {
        wxCommandEvent choose(wxEVT_MENU, 9001);
        wxTEST_DIALOG(list->ProcessWindowEvent(choose),
                      wxExpectModal<ColSelectDlg>("Title", wxID_CANCEL));
    }
    EXPECT_EQ(Clipboard(), "Emma\t\t8.00\t\r\n");
}

TEST_F(ListTest, CopyCurrentColumnJoinsItsNonEmptyCells)
{
    TestList* list = NewFilledList();
    list->m_colClicked = 1;
    list->Copy(1);
    EXPECT_EQ(Clipboard(), "Herbert\r\nWoolf");
    // Any mode other than -1 and -2 copies the clicked column.
    list->Copy(3);
    EXPECT_EQ(list->GetClipboardText(), "Herbert\r\nWoolf");

    // Right of the last column there is no column to copy or sort.
    list->m_colClicked = list->GetColumnCount();
    list->Copy(list->m_colClicked);
    EXPECT_EQ(Clipboard(), "");
    list->Sort(list->m_colClicked);
    list->Copy(-1);
    EXPECT_TRUE(list->GetClipboardText().StartsWith("Dune\t"));
}

TEST_F(ListTest, ColumnUnderThePointer)
{
    TestList* list = NewList({{"A", -50}, {"B", -30}, {"C", -30}});
    const struct
    {
        int x;
        int column;
    } cases[] = {{0, 0}, {49, 0}, {50, 1}, {79, 1}, {80, 2}, {109, 2}, {110, 3}, {500, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(list->ColumnAt(c.x), c.column) << "x = " << c.x;
}

TEST_F(ListTest, SortPutsEmptyTextsLast)
{
    TestList* list = NewFilledList();
    list->SetRows({{"", "1"}, {"Emma", "2"}, {"Dune", "3"}, {"", "4"}});
    list->Sort(0);
    list->Copy(-1);
    EXPECT_EQ(list->GetClipboardText(),
              "Dune\t3\t\t\r\nEmma\t2\t\t\r\n\t1\t\t\r\n\t4\t\t\r\n");
}

TEST_F(ListTest, EmptyListDisablesItsPopupEntriesButCopy)
{
    TestList* list = NewList();
    EXPECT_FALSE(list->CanCopy());
    EXPECT_FALSE(list->CanDelete());
    EXPECT_FALSE(Enabled(list, 9000));
    EXPECT_FALSE(Enabled(list, 9015));
    wxUpdateUIEvent copy(5032);
    list->ProcessWindowEvent(copy);
    EXPECT_FALSE(copy.GetSetEnabled()) << "Copy is left as it is";
    list->Copy(-1);
    EXPECT_EQ(Clipboard(), "");

    list->SetRows({{"Dune"}});
    EXPECT_TRUE(list->CanCopy());
    EXPECT_TRUE(Enabled(list, 9002));
    list->Select({0});
    EXPECT_TRUE(list->CanDelete());
}

TEST_F(ListTest, CopiedColumnsAreKeptUnderListsByLabelWithoutSlashes)
{
    m_config->Write("/Lists/Tests/Name", 0L);
    const std::vector<TestColumn> columns = {{"School / Company", 40}, {"Name", 30}, {"Na/me", 20}, {"", 10}};
    TestList* list = NewList(columns);
    EXPECT_EQ(m_config->GetPath(), "") << "back at the root";
    // A first read records its default.
    EXPECT_EQ(m_config->ReadLong("/Lists/Tests/School  Company", -1), 1);
    EXPECT_FALSE(m_config->HasEntry("/Lists/Tests/"));

    list->SetRows({{"Acme", "Ada", "Ada2", "x"}});
    list->Copy(-2);
    EXPECT_EQ(list->GetClipboardText(), "Acme\tx\t\r\n") << "both labels share the unticked key";

    {
        wxCommandEvent choose(wxEVT_MENU, 9001);
        wxTEST_DIALOG(list->ProcessWindowEvent(choose),
                      wxExpectModal<ColSelectDlg>("School / Company", wxID_OK));
    }
    list->Destroy();
    EXPECT_EQ(m_config->ReadLong("/Lists/Tests/School  Company", -1), 0);
    EXPECT_EQ(m_config->ReadLong("/Lists/Tests/Name", -1), 0);
    EXPECT_EQ(m_config->GetPath(), "") << "back at the root";

    // A new list of the same sub-path starts from the stored choice.
    TestList* again = NewList(columns);
    again->SetRows({{"Acme", "Ada", "Ada2", "x"}});
    again->Copy(-2);
    EXPECT_EQ(again->GetClipboardText(), "x\t\r\n");
}

TEST_F(ListTest, OnlyVisibleRowsAreFormatted)
{
    TestList* list = NewList();
    std::vector<std::vector<wxString>> rows(100000, {"Dune", "Herbert", "12.50", "S"});
    list->SetRows(rows);
    m_frame->SetClientSize(600, 300);
    m_frame->Show();
    list->EnsureVisible(50000);
    for (int i = 0; i < 20; ++i)
    {
        wxYield();
        list->Update();
    }
    EXPECT_GT(list->m_formatted, 0) << "the list was drawn";
    // How often the list repaints while the test waits depends on the machine's speed: count
    // the rows asked for, not the cells.
    EXPECT_LT(list->m_formattedRows.size(), 200u) << "a screenful of rows, not the list";
    EXPECT_LE(list->m_lastFormatted, 50100);
}

TEST_F(ListTest, PreviewOpensItsOwnFrame)
{
    GB::s_printData = std::make_unique<wxPrintData>();
    TestList* list = NewFilledList();
    ASSERT_TRUE(list->PrintPreview()) << CapturingLog::Get().Dump();
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (!preview)
            preview = dynamic_cast<wxPreviewFrame*>(window);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetTitle(), "Print preview");
    EXPECT_EQ(preview->GetName(), "frame");
    EXPECT_EQ(preview->GetParent(), nullptr);
    // Whole on the screen with the title bar a window manager puts above it, however tall a
    // page is: the toolkit alone makes it as tall as the screen, its title bar not counted.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const int titleBar = 32;
    const wxRect shown = preview->GetScreenRect();
    EXPECT_TRUE(screen.Contains(wxRect(shown.x, shown.y - titleBar, shown.width, shown.height + titleBar)))
        << shown.y << "+" << shown.height << " on " << screen.height;

    // Escape closes it wherever the keyboard is inside it: the toolkit first offers a key to
    // the window that holds the focus.
    wxWindow* inside = preview->GetChildren().front();
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(inside);
    inside->ProcessWindowEvent(escape);
    // Once closed, the frame is deleted at the next idle time: only the list of windows may
    // be asked about it then.
    for (int i = 0; i < 50 && wxTopLevelWindows.Find(preview); ++i)
        wxYield();
    const bool closed = wxTopLevelWindows.Find(preview) == nullptr;
    EXPECT_TRUE(closed) << "Escape left it open";
    if (!closed)
        preview->Close(true);
    wxYield();
    GB::s_printData.reset();
}

TEST_F(ListTest, ProcessListVisitsSelectedRowsInOrderOrElseAll)
{
    struct Visitor
    {
        std::vector<int> rows;
        void Visit(int row) { rows.push_back(row); }
    } visitor;
    ZAVTempFunctor<Visitor> functor(&visitor, &Visitor::Visit);

    TestList* list = NewList();
    list->SetRows({{"a"}, {"b"}, {"c"}, {"d"}});
    list->ProcessList(&functor, nullptr);
    EXPECT_EQ(visitor.rows, (std::vector<int>{0, 1, 2, 3}));
    visitor.rows.clear();
    list->Select({3, 1});
    list->ProcessList(&functor, nullptr);
    EXPECT_EQ(visitor.rows, (std::vector<int>{1, 3}));
}

// ---- what a list printout pulls ----

TEST_F(ListTest, PrintValuesShareTheLineByScreenWidths)
{
    TestList* list = NewFilledList();
    list->SetColumnWidth(0, 100);
    list->SetColumnWidth(1, 200);
    list->SetColumnWidth(2, 100);
    list->InitPrintValue();

    EXPECT_EQ(list->GetColProceedCount(), 3) << "the fixed column is not printed";
    wxString label;
    int percent = -1;
    list->GetColHeader(1, &label, &percent);
    EXPECT_EQ(label, "Author");
    EXPECT_EQ(percent, 50);
    list->GetColHeader(0, &label, &percent);
    EXPECT_EQ(percent, 25);
    label = "unchanged";
    list->GetColHeader(3, &label, &percent);
    EXPECT_EQ(label, "unchanged");

    wxString text;
    bool right = false;
    bool clip = false;
    list->GetColValue(1, 2, &text, &percent, &right, &clip);
    EXPECT_EQ(text, "8.00");
    EXPECT_EQ(percent, 25);
    EXPECT_TRUE(right);
    EXPECT_TRUE(clip);
}

TEST_F(ListTest, PrintRowsAreTheSelectedOnesOrAll)
{
    TestList* list = NewFilledList();
    list->InitPrintValue();
    EXPECT_EQ(list->GetProceedCount(), 3);
    EXPECT_EQ(list->GetNext(-1), 0);
    EXPECT_EQ(list->GetNext(2), -1);

    list->Select({1, 2});
    list->InitPrintValue();
    EXPECT_EQ(list->GetProceedCount(), 2);
    EXPECT_EQ(list->GetNext(-1), 1);
    EXPECT_EQ(list->GetNext(1), 2);
    EXPECT_EQ(list->GetNext(2), -1);
}

TEST_F(ListTest, ZeroWidePrintableColumnsGetNoShare)
{
    TestList* list = NewFilledList();
    for (int i = 0; i < 3; ++i)
        list->SetColumnWidth(i, 0);
    list->InitPrintValue();
    for (int i = 0; i < 3; ++i)
    {
        wxString label;
        int percent = -1;
        list->GetColHeader(i, &label, &percent);
        EXPECT_EQ(percent, 0) << label;
    }
}

TEST_F(ListTest, CancelledPrintDialogIsSilentAndKeepsTheSettings)
{
    GB::s_printData = std::make_unique<wxPrintData>();
    GB::s_printData->SetNoCopies(3);
    TestList* list = NewFilledList();
    bool printed = true;
    wxTEST_DIALOG(printed = list->Print(), wxExpectDismissableModal<wxPrintDialogBase>(wxID_CANCEL));
    EXPECT_FALSE(printed);
    EXPECT_EQ(GB::s_printData->GetNoCopies(), 3);
    EXPECT_FALSE(CapturingLog::Get().Contains("Printing failed")) << CapturingLog::Get().Dump();
    GB::s_printData.reset();
}
