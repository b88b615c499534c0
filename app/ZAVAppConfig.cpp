// Reading and writing the settings of GB.
#include "app/ZAVApp.h"

#include "app/CipherKeys.h"
#include "app/CredentialStore.h"
#include "app/GB.h"
#include "app/NumberText.h"
#include "data/mysqlConnectInf.h"

#include <wx/cmndata.h>
#include <wx/config.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <optional>

namespace
{
const char kDefaultInvoiceFooter[] =
    "Please note each reminder will incur an administrative charge of 5.- Frs. Thank you!";
const char kDefaultTillSaleFooter[] = "Thank you and goodbye!";
const char kDefaultImagesServer[] = "http://localhost/";

// The cipher keys live in the credential store; older installations kept them in the clear
// under /Encode, which is read only while the store holds no item and removed once the key is
// safely stored.
// A key is written back only when it differs from what the store holds: asking a keyring to
// store an item may make it prompt (a desktop without a default keyring asks for a password
// for a new one), and Quit must not ask for what nobody changed.
struct CipherKey
{
    const char* item;
    const char* label;
    const char* legacyEntry;
    wxString* value;
    // The store could not be read at start: what it holds is unknown, and its item is
    // overwritten only with a key the user set since.
    bool unreadable = false;
    // What the store holds, when it holds the item; otherwise (or when unreadable) the key as
    // read from the old entry.
    bool inStore = false;
    wxString loaded;
    // A key the store refused, already told: the same key is not tried and told again.
    std::optional<wxString> refused;
};

CipherKey g_keys[] = {
    {"card-key", "ZAV Tallydesk key for cards", "/Encode/Value1", &GB::s_key1, false, false, wxString(), std::nullopt},
    {"file-key", "ZAV Tallydesk key for files", "/Encode/Value2", &GB::s_key2, false, false, wxString(), std::nullopt},
};

// Set by LoadConfig, until the keys are first read (CipherKeys::Read). Only the main thread reads
// or sets the keys: they are read with the configuration store, which is the main thread's.
bool g_keysUnread = false;

bool AnyLegacyKey(wxConfigBase* config)
{
    for (const CipherKey& key : g_keys)
        if (config->HasEntry(key.legacyEntry))
            return true;
    return false;
}

wxString ReadLegacyKey(wxConfigBase* config, const wxString& entry)
{
    if (!config->HasEntry(entry))
        return wxString();
    // A "$" in a key is part of the key, not a variable to expand.
    const bool expanding = config->IsExpandingEnvVars();
    config->SetExpandEnvVars(false);
    const wxString value = config->Read(entry, wxString());
    config->SetExpandEnvVars(expanding);
    return value;
}

// Sets `failure` to the store's error when it could not be read.
void LoadKey(wxConfigBase* config, CipherKey& key, wxString* failure)
{
    wxString value, error;
    key.unreadable = false;
    key.inStore = false;
    key.refused.reset();
    switch (CredentialStore::Read(key.item, &value, &error))
    {
    case CredentialStore::Lookup::Found:
        *key.value = value;
        key.inStore = true;
        break;
    case CredentialStore::Lookup::Failed:
        key.unreadable = true;
        *failure = error;
        *key.value = ReadLegacyKey(config, key.legacyEntry);
        break;
    case CredentialStore::Lookup::Missing:
        *key.value = ReadLegacyKey(config, key.legacyEntry);
        break;
    }
    key.loaded = *key.value;
}

bool NeedsWriting(const CipherKey& key)
{
    if (key.refused == *key.value)
        return false;
    if (key.unreadable || key.inStore)
        return *key.value != key.loaded;
    // No item yet: an old entry's key moves in, and no key needs no item.
    return !key.value->empty();
}

// After a refused write, what the next start will find instead of the refused key.
wxString WhatIsKept(wxConfigBase* config, const CipherKey& key)
{
    if (key.inStore)
        return _("The key saved before is kept.");
    // Read at start while the store holds no key, and removed only once the store has one.
    if (config->HasEntry(key.legacyEntry))
        return _("The key kept before in the program's settings stays there.");
    if (key.unreadable)
        return _("Whatever key the store held before is left as it was.");
    return _("No key was saved before: the next start has none until one can be saved.");
}

void SaveKey(wxConfigBase* config, CipherKey& key)
{
    if (NeedsWriting(key))
    {
        wxString error;
        if (!CredentialStore::Write(key.item, key.label, *key.value, &error))
        {
            wxLogError(_("The %s could not be saved in the credential store: %s\n%s"), key.label,
                       error, WhatIsKept(config, key));
            key.refused = *key.value;
            return;
        }
        key.loaded = *key.value;
        key.inStore = true;
        key.unreadable = false;
        key.refused.reset();
    }
    // The old entry goes once the store holds the key it would give.
    if (key.inStore && *key.value == key.loaded && config->HasEntry(key.legacyEntry))
        config->DeleteEntry(key.legacyEntry, false);
}

std::unique_ptr<wxArrayString> ReadLines(wxConfigBase* config, const wxString& group)
{
    auto lines = std::make_unique<wxArrayString>();
    if (!config->HasGroup(group))
        return lines;
    config->SetPath(group);
    wxString name;
    long index = 0;
    for (bool more = config->GetFirstEntry(name, index); more;
         more = config->GetNextEntry(name, index))
        lines->Add(config->Read(name, wxString()));
    return lines;
}

wxPrintData* PrintTarget(const wxString& group)
{
    if (group == "Default")
        return GB::s_printData.get();
    if (group == "Invoice")
        return GB::s_invoicePrintData.get();
    if (group == "Till")
        return GB::s_transPrintData.get();
    if (group == "Label")
        return GB::s_labelPrintData.get();
    return nullptr;
}

bool IsPrinterGroup(const wxString& group)
{
    return group == "Default" || group == "Invoice" || group == "Till" || group == "Label";
}

void ApplyPrinterEntry(wxPrintData* data, const wxString& name, const wxString& value)
{
    if (name == "Name")
        data->SetPrinterName(value);
    else if (name == "Paper")
        data->SetPaperId(static_cast<wxPaperSize>(ZAVApp::PaperId(value)));
    else if (name == "Copies")
        data->SetNoCopies(static_cast<int>(LeadingLong(value)));
    else if (name == "Size")
        data->SetPaperSize(ZAVApp::Size(value));
    else if (name == "Orientation")
        // Installed stores rely on this reading: "portrait" turns the page.
        data->SetOrientation(value == "portrait" ? wxLANDSCAPE : wxPORTRAIT);
}

void ReadPrinters(wxConfigBase* config)
{
    if (!config->HasGroup("/Printers"))
    {
        config->SetPath("/");
        return;
    }
    config->SetPath("/Printers");
    wxArrayString groups;
    wxString name;
    long index = 0;
    for (bool more = config->GetFirstGroup(name, index); more;
         more = config->GetNextGroup(name, index))
        groups.Add(name);

    for (const wxString& group : groups)
    {
        if (!IsPrinterGroup(group))
        {
            wxLogError(_("Unknow printer type '%s'"), group);
            continue;
        }
        wxPrintData* data = PrintTarget(group);
        if (data == nullptr)
            continue;
        config->SetPath("/Printers/" + group);
        for (bool more = config->GetFirstEntry(name, index); more;
             more = config->GetNextEntry(name, index))
            ApplyPrinterEntry(data, name, config->Read(name, wxString()));
        config->SetPath("/Printers");
    }
}
} // namespace

void CipherKeys::Read()
{
    wxString storeFailure;
    if (!g_keysUnread)
        return;
    g_keysUnread = false;
    wxConfigBase* config = wxConfigBase::Get();
    const wxString path = config->GetPath();
    // One store holds both keys: when it cannot be read, the user is told once.
    for (CipherKey& key : g_keys)
        LoadKey(config, key, &storeFailure);
    config->SetPath(path);
    if (!storeFailure.empty())
        wxLogWarning(_("The cipher keys could not be read from the desktop's credential store (%s): card numbers "
                       "and web orders cannot be read with them in this run, and the keys kept there are left as "
                       "they are."),
                     storeFailure);
}

bool ZAVApp::LoadConfig()
{
    wxConfigBase* config = wxConfigBase::Get();

    config->SetPath("/Connection");
    GB::s_host = config->Read("Host", wxString());
    GB::s_database = config->Read("Database", wxString());
    GB::s_user = config->Read("User", wxString());
    GB::s_port = static_cast<unsigned>(config->Read("Port", 3306L));
    const long lockWait = config->Read("LockWait", long(mysqlConnectInf::kDefaultLockWait));
    GB::s_lockWait = lockWait >= 1 ? static_cast<unsigned>(lockWait) : mysqlConnectInf::kDefaultLockWait;
    const long serverTimeout = config->Read("ServerTimeout", long(mysqlConnectInf::kDefaultServerTimeout));
    GB::s_serverTimeout =
        serverTimeout >= 1 ? static_cast<unsigned>(serverTimeout) : mysqlConnectInf::kDefaultServerTimeout;

    config->SetPath("/Email");
    GB::s_mailSmtp = config->Read("Smtp", wxString());
    GB::s_mailDefaultSender = config->Read("DefaultSender", wxString());
    GB::s_mailDefaultBcc = config->Read("DefaultBcc", wxString());
    GB::s_mailSignature = config->Read("Signature", wxString());
    GB::s_mailPortStr = wxString::Format("%ld", config->Read("Port", 25L));
    GB::s_mailSplitStr = wxString::Format("%ld", config->Read("Split", 40L));
    GB::s_mailIncludeNoPub = config->Read("IncludeNoPub", 0L) == 1;

    config->SetPath("/Images");
    GB::s_imagesEnable = config->Read("Enable", 1L) == 1;
    GB::s_imagesServer = config->Read("Server", wxString(kDefaultImagesServer));
    GB::s_imagesType = static_cast<int>(config->Read("Type", 0L));

    // The keys are read from the store when first needed (CipherKeys::Read).
    for (CipherKey& key : g_keys)
        key.value->clear();
    g_keysUnread = true;
    config->SetPath("/Encode");
    GB::s_fdir = config->Read("FDir", wxString());
    GB::s_vdir = config->Read("VDir", wxString());

    GB::s_header = ReadLines(config, "/Header");
    GB::s_labelHeader = ReadLines(config, "/LabelHeader");

    config->SetPath("/");
    GB::s_invoiceFooter = config->Read("InvoiceFooter", wxString(kDefaultInvoiceFooter));
    GB::s_tillSaleFooter = config->Read("TillSaleFooter", wxString(kDefaultTillSaleFooter));

    ReadPrinters(config);
    return true;
}

bool ZAVApp::SaveConfig()
{
    wxConfigBase* config = wxConfigBase::Get();

    config->SetPath("/Connection");
    config->Write("Host", GB::s_host);
    config->Write("Database", GB::s_database);
    config->Write("User", GB::s_user);
    config->Write("Port", static_cast<long>(GB::s_port));
    config->Write("LockWait", static_cast<long>(GB::s_lockWait));
    config->Write("ServerTimeout", static_cast<long>(GB::s_serverTimeout));

    config->SetPath("/Email");
    config->Write("Smtp", GB::s_mailSmtp);
    config->Write("DefaultSender", GB::s_mailDefaultSender);
    config->Write("DefaultBcc", GB::s_mailDefaultBcc);
    config->Write("Signature", GB::s_mailSignature);
    config->Write("Port", LeadingLong(GB::s_mailPortStr));
    config->Write("Split", LeadingLong(GB::s_mailSplitStr));
    config->Write("IncludeNoPub", GB::s_mailIncludeNoPub);

    config->SetPath("/Images");
    config->Write("Enable", GB::s_imagesEnable);
    config->Write("Server", GB::s_imagesServer);
    config->Write("Type", static_cast<long>(GB::s_imagesType));

    // Keys never read were neither shown nor changed; but a key still kept in the old entries
    // is read now, so that it moves to the store as it did when every start read them.
    if (AnyLegacyKey(config))
        CipherKeys::Read();
    if (!g_keysUnread)
        for (CipherKey& key : g_keys)
            SaveKey(config, key);
    config->SetPath("/Encode");
    config->Write("FDir", GB::s_fdir);
    config->Write("VDir", GB::s_vdir);

    config->SetPath("/");
    return true;
}

int ZAVApp::PaperId(const wxString& name)
{
    static const struct
    {
        const char* name;
        wxPaperSize id;
    } papers[] = {
        {"Letter", wxPAPER_LETTER},     {"Legal", wxPAPER_LEGAL},
        {"A4", wxPAPER_A4},             {"C-sheet", wxPAPER_CSHEET},
        {"D-sheet", wxPAPER_DSHEET},    {"E-sheet", wxPAPER_ESHEET},
        {"Tabloid", wxPAPER_TABLOID},   {"Ledger", wxPAPER_LEDGER},
        {"Statement", wxPAPER_STATEMENT}, {"Executive", wxPAPER_EXECUTIVE},
        {"A3", wxPAPER_A3},             {"A5", wxPAPER_A5},
        {"B4", wxPAPER_B4},             {"B5", wxPAPER_B5},
        {"Folio", wxPAPER_FOLIO},       {"Quarto", wxPAPER_QUARTO},
        {"Note", wxPAPER_NOTE},         {"DL-Envelope", wxPAPER_ENV_DL},
        {"C5-Envelope", wxPAPER_ENV_C5}, {"C3-Envelope", wxPAPER_ENV_C3},
        {"C4-Envelope", wxPAPER_ENV_C4}, {"C6-Envelope", wxPAPER_ENV_C6},
        {"C65-Envelope", wxPAPER_ENV_C65}, {"B4-Envelope", wxPAPER_ENV_B4},
        {"B5-Envelope", wxPAPER_ENV_B5}, {"A2", wxPAPER_A2},
    };
    for (const auto& paper : papers)
        if (name == paper.name)
            return paper.id;
    return wxPAPER_NONE;
}

wxSize ZAVApp::Size(const wxString& text)
{
    const int width = static_cast<int>(LeadingLong(text.BeforeFirst(',')));
    const int height = static_cast<int>(LeadingLong(text.AfterLast(',')));
    return wxSize(width, height);
}
