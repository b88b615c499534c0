// Printing without the print dialog goes straight to a printer only when one is there; else
// the print dialog opens, and the program never waits for a printer that is not there.
#include "app/GB.h"
#include "till/PrintRoute.h"
#include "till/TillCommands.h"
#include "till/TransactionsData.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/PrintToFile.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/generic/prntdlgg.h>
#include <wx/print.h>
#include <wx/testing.h>
#include <wx/filefn.h>

#include <memory>

TEST(PrintRouteTest, TheDialogOpensWhenAskedOrWhenNoPrinterWouldTakeTheJob)
{
    PrintRoute::Printers none;
    PrintRoute::Printers office;
    office.names = {"Office", "Till"};
    office.defaultName = "Office";
    PrintRoute::Printers noDefault;
    noDefault.names = {"Till"};
    const struct
    {
        bool asked;
        const char* chosen;
        bool writesFile;
        const PrintRoute::Printers& printers;
        bool dialog;
    } cases[] = {
        {true, "", false, office, true},      // asked for: always
        {false, "", false, none, true},       // no print system: no printer at all
        {false, "", false, office, false},    // the default printer takes it
        {false, "", false, noDefault, true},  // printers, but none is the default
        {false, "Till", false, office, false},    // the printer chosen is there
        {false, "Label", false, office, true},    // the printer chosen is gone
        {false, "Print to File", false, office, true}, // no printer: no file named either
        {false, "", true, none, false},       // the toolkit writes the file itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintRoute::NeedsDialog(c.asked, c.chosen, c.writesFile, c.printers), c.dialog)
            << "asked " << c.asked << ", chosen \"" << c.chosen << "\", file " << c.writesFile;
}

TEST(PrintRouteTest, WithoutAPrintSystemNoPrinterIsFound)
{
    wxPathList path;
    path.AddEnvList("PATH");
    if (!path.FindValidPath("lpstat").empty())
        GTEST_SKIP() << "a print system is installed here";
    const PrintRoute::Printers printers = PrintRoute::Find();
    EXPECT_TRUE(printers.names.empty());
    EXPECT_TRUE(printers.defaultName.empty());
}

// A reprint asks for no dialog; without a printer the print dialog opens all the same, and
// cancelling it is no failure.
TEST(PrintRouteTest, AReprintWithoutAPrinterOpensThePrintDialog)
{
    const zavtest::PostScriptPrinting postScript;
    std::unique_ptr<wxPrintData> saved = std::move(GB::s_transPrintData);
    GB::s_transPrintData = std::make_unique<wxPrintData>(); // the default printer, which is not there
    GB::s_lastTransaction = std::make_unique<TransactionsData>();
    CapturingLog::Get().Clear();

    bool asked = false;
    wxTEST_DIALOG(TillCommands::ReprintTransaction(nullptr), ExpectRun<wxGenericPrintDialog>([&](wxGenericPrintDialog*) {
                      asked = true;
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(asked);

    EXPECT_FALSE(CapturingLog::Get().Contains("Printing failed"));
    GB::s_lastTransaction.reset();
    GB::s_transPrintData = std::move(saved);
}
