#ifndef ZAV_APP_GB_H
#define ZAV_APP_GB_H

#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxPrintData;
class wxPageSetupDialogData;
class wxBitmap;
class wxImageList;
class OrdersData;
class TransactionsData;

// Process-wide settings and the objects several windows share.
class GB
{
public:
    GB() = delete;

    // Connection; the password is typed at each start and never stored.
    static wxString s_host;
    static wxString s_database;
    static wxString s_user;
    static unsigned s_port;
    static wxString s_passwd;
    // Seconds a statement waits for a row that another station holds locked.
    static unsigned s_lockWait;
    static unsigned s_serverTimeout;

    // E-mail
    static wxString s_mailSmtp;
    static wxString s_mailDefaultSender;
    static wxString s_mailDefaultBcc;
    static wxString s_mailSignature;
    static wxString s_mailPortStr;
    static wxString s_mailSplitStr;
    static bool s_mailIncludeNoPub;

    // Cover images; s_imagesType: 0 png, 1 gif, 2 jpg.
    static bool s_imagesEnable;
    static wxString s_imagesServer;
    static int s_imagesType;

    // Cipher keys (card key, file key) and the web-order folders.
    static wxString s_key1;
    static wxString s_key2;
    static wxString s_fdir;
    static wxString s_vdir;

    // Printed footers and header lines.
    static wxString s_invoiceFooter;
    static wxString s_tillSaleFooter;
    static std::unique_ptr<wxArrayString> s_header;
    static std::unique_ptr<wxArrayString> s_labelHeader;

    // Print settings: default, till, invoice and label printers.
    static std::unique_ptr<wxPrintData> s_printData;
    static std::unique_ptr<wxPageSetupDialogData> s_pageSetupData;
    static std::unique_ptr<wxPrintData> s_transPrintData;
    static std::unique_ptr<wxPageSetupDialogData> s_transPageSetupData;
    static std::unique_ptr<wxPrintData> s_invoicePrintData;
    static std::unique_ptr<wxPageSetupDialogData> s_invoicePageSetupData;
    static std::unique_ptr<wxPrintData> s_labelPrintData;
    static std::unique_ptr<wxPageSetupDialogData> s_labelPageSetupData;

    // Shared images.
    static std::unique_ptr<wxBitmap> s_logo;
    static std::unique_ptr<wxBitmap> s_labellogo;
    static std::unique_ptr<wxImageList> s_listsImageList;

    // Order drafts and till carts, created on first use. They are defined beside
    // OrdersData and TransactionsData, where those types are complete.
    static std::unique_ptr<OrdersData> s_clientOrder;
    static std::unique_ptr<OrdersData> s_stockOrder;
    static std::unique_ptr<OrdersData> s_todayReorder;
    static std::unique_ptr<OrdersData> s_dateReorder;
    static std::unique_ptr<TransactionsData> s_transaction;
    static std::unique_ptr<TransactionsData> s_lastTransaction;

    // Version and build.
    static const int s_version_major;
    static const int s_version_minor;
    static const int s_version_revision;
    static const wxString s_version;
    static const wxString s_build_date;
    static const wxString s_build_time;
};

#endif
