#pragma once

#include "app/GB.h"
#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/print.h>
#include <wx/testing.h>
#include <wx/wizard.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using zavtest::Logged;

// Drives a check-in wizard in place of the user: the steps run while the wizard is "shown"
// and their result is what its ShowModal returns.
class WizardRun : public wxExpectModalBase<wxWizard, WizardRun>
{
public:
    explicit WizardRun(std::function<int(wxWizard*)> steps) : m_steps(std::move(steps)) {}

protected:
    int OnInvoked(wxWizard* wizard) const override { return m_steps(wizard); }

private:
    std::function<int(wxWizard*)> m_steps;
};

// One label job as it started: its copies, and what the probe the test gave read then.
struct LabelJob
{
    int copies;
    std::string probed;
};

// The PostScript printer, noting each job it is given.
class RecordingPrintFactory : public wxNativePrintFactory
{
public:
    RecordingPrintFactory(std::vector<LabelJob>* jobs, const std::function<std::string()>* probe)
        : m_jobs(jobs), m_probe(probe)
    {
    }

    wxPrinterBase* CreatePrinter(wxPrintDialogData* data) override
    {
        m_jobs->push_back({data->GetPrintData().GetNoCopies(), *m_probe ? (*m_probe)() : std::string()});
        return wxNativePrintFactory::CreatePrinter(data);
    }

private:
    std::vector<LabelJob>* m_jobs;
    const std::function<std::string()>* m_probe;
};

// The shop of the check-in tests, emptied before each test. Labels print to a PostScript
// file, as no printer exists here; each job is noted in m_labelJobs, with what m_probe (when
// set) reads as it starts.
class DeliveriesFixture : public zavtest::DbFrameFixture
{
protected:
    static constexpr const char* kIsbn = "2070360024";

    void SetUp() override
    {
        DbFrameFixture::SetUp();
        wxPrintFactory::SetPrintFactory(new RecordingPrintFactory(&m_labelJobs, &m_probe));
        GB::s_labelPrintData = std::make_unique<wxPrintData>();
        GB::s_labelPrintData->SetPrintMode(wxPRINT_MODE_FILE);
        m_labelFile = wxFileName::CreateTempFileName("zav-label");
        GB::s_labelPrintData->SetFilename(m_labelFile);
    }

    void TearDown() override
    {
        wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
        GB::s_labelPrintData.reset();
        wxRemoveFile(m_labelFile);
        DbFrameFixture::TearDown();
    }

    // Clients 1 (Ann Lee, a shipping address) and 4 (Bob Ray); suppliers 2 and 3; the book
    // with 4 in stock. Purchase order 20 of supplier 2 carries a line of client order 10
    // (line 100, 2 books) and a stock line (101, 1 book); purchase order 30 of supplier 3 a
    // line of client order 11 (102, 1 book). Delivery 5 is supplier 2's.
    static void ShopFixture()
    {
        Sql("INSERT INTO categories (id, name) VALUES (1, 'Novels');"
            "INSERT INTO ordertreatments (id, name) VALUES (1, 'Call client');"
            "INSERT INTO contacts (id, isClient, isSupplier, firstName, lastName, companyName, hasOrderPending)"
            " VALUES (1, 1, 0, 'Ann', 'Lee', '', 1), (2, 0, 1, '', '', 'Books SA', 0),"
            " (3, 0, 1, '', '', 'Other SA', 0), (4, 1, 0, 'Bob', 'Ray', '', 1);"
            "INSERT INTO places (id, countries_id, place, postcode) VALUES (1, 0, 'Geneva', '1200');"
            "INSERT INTO addresses (id, places_id, contacts_id, street1, street2, street3, isDefault)"
            " VALUES (7, 1, 1, 'Rue Haute 4', '', '', 0);"
            "INSERT INTO books (ISBN, title, price, quantity, categories_id) VALUES"
            " ('2070360024', 'First book', 10, 4, 1), ('2080700006', 'Unordered book', 8, 0, 1);"
            "INSERT INTO orders (id, contacts_id, ordertreatments_id, ship_addresses_id, orderStatus) VALUES"
            " (10, 1, 1, 7, 0), (11, 4, 1, 0, 0), (20, 2, 0, 0, 0), (30, 3, 0, 0, 0);"
            "INSERT INTO orderdetails (id, contacts_id, co_id, po_id, books_ISBN, date, quantity,"
            " deliveredQuantity, price) VALUES"
            " (100, 2, 10, 20, '2070360024', '2026-11-01', 2, 0, 10),"
            " (101, 2, 0, 20, '2070360024', '2026-11-02', 1, 0, 10),"
            " (102, 3, 11, 30, '2070360024', '2026-11-03', 1, 0, 10);"
            "INSERT INTO deliveries (id, contacts_id, date, invoiceNumber, quantity, invoicedLines, deliveryStatus)"
            " VALUES (5, 2, '2026-12-10', 'INV-1', 3, 1, 0)");
    }

    wxString m_labelFile;
    std::vector<LabelJob> m_labelJobs;
    std::function<std::string()> m_probe;
};
