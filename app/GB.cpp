#include "app/GB.h"

#include "data/mysqlConnectInf.h"

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/imaglist.h>

wxString GB::s_host;
wxString GB::s_database;
wxString GB::s_user;
unsigned GB::s_port = 3306;
unsigned GB::s_lockWait = mysqlConnectInf::kDefaultLockWait;
unsigned GB::s_serverTimeout = mysqlConnectInf::kDefaultServerTimeout;
wxString GB::s_passwd;

wxString GB::s_mailSmtp;
wxString GB::s_mailDefaultSender;
wxString GB::s_mailDefaultBcc;
wxString GB::s_mailSignature;
wxString GB::s_mailPortStr;
wxString GB::s_mailSplitStr;
bool GB::s_mailIncludeNoPub = false;

bool GB::s_imagesEnable = false;
wxString GB::s_imagesServer;
int GB::s_imagesType = 0;

wxString GB::s_key1;
wxString GB::s_key2;
wxString GB::s_fdir;
wxString GB::s_vdir;

wxString GB::s_invoiceFooter;
wxString GB::s_tillSaleFooter;
std::unique_ptr<wxArrayString> GB::s_header;
std::unique_ptr<wxArrayString> GB::s_labelHeader;

std::unique_ptr<wxPrintData> GB::s_printData;
std::unique_ptr<wxPageSetupDialogData> GB::s_pageSetupData;
std::unique_ptr<wxPrintData> GB::s_transPrintData;
std::unique_ptr<wxPageSetupDialogData> GB::s_transPageSetupData;
std::unique_ptr<wxPrintData> GB::s_invoicePrintData;
std::unique_ptr<wxPageSetupDialogData> GB::s_invoicePageSetupData;
std::unique_ptr<wxPrintData> GB::s_labelPrintData;
std::unique_ptr<wxPageSetupDialogData> GB::s_labelPageSetupData;

std::unique_ptr<wxBitmap> GB::s_logo;
std::unique_ptr<wxBitmap> GB::s_labellogo;
std::unique_ptr<wxImageList> GB::s_listsImageList;

const int GB::s_version_major = 1;
const int GB::s_version_minor = 4;
const int GB::s_version_revision = 0;
const wxString GB::s_version =
    wxString::Format("%d.%d.%d", s_version_major, s_version_minor, s_version_revision);
const wxString GB::s_build_date = __DATE__;
const wxString GB::s_build_time = __TIME__;
