#ifndef ZAV_APP_SHELLFORMS_H
#define ZAV_APP_SHELLFORMS_H

// Layout functions of the shell's dialogs and the ids of their controls. Each takes the parent
// window, whether to fit the parent to the form and whether to set the form as its sizer.

#include <wx/defs.h>

class wxSizer;
class wxWindow;

enum ShellControlId
{
    ID_SHELL_LABEL = 10000,
    ID_SHELL_ICON = 10039,
    ID_SHELL_LINE = 10101,

    ID_LOGIN_HOST = 10222,
    ID_LOGIN_DATABASE = 10223,
    ID_LOGIN_USER = 10224,
    ID_LOGIN_PASSWD = 10225,

    ID_ABOUT_VERSION = 10226,

    ID_OPTIONS_NOTEBOOK = 10240,
    ID_OPTIONS_SMTP = 10241,
    ID_OPTIONS_PORT = 10242,
    ID_OPTIONS_SENDER = 10243,
    ID_OPTIONS_BCC = 10244,
    ID_OPTIONS_SPLIT = 10245,
    ID_OPTIONS_NOPUB = 10246,
    ID_OPTIONS_SIGNATURE = 10247,
    ID_OPTIONS_CLIENT_TEMPLATE_ADD = 10248,
    ID_OPTIONS_CLIENT_TEMPLATE_DELETE = 10249,
    ID_OPTIONS_CLIENT_TEMPLATES = 10250,
    ID_OPTIONS_SUPPLIER_TEMPLATE_ADD = 10251,
    ID_OPTIONS_SUPPLIER_TEMPLATE_DELETE = 10252,
    ID_OPTIONS_SUPPLIER_TEMPLATES = 10253,
    ID_OPTIONS_IMAGES_ENABLE = 10254,
    ID_OPTIONS_IMAGES_SERVER = 10255,
    ID_OPTIONS_IMAGES_TYPE = 10256,
    ID_OPTIONS_KEY1 = 10257,
    ID_OPTIONS_KEY2 = 10258,
    ID_OPTIONS_FDIR = 10259,
    ID_OPTIONS_FDIR_BROWSE = 10260,
    ID_OPTIONS_VDIR = 10261,
    ID_OPTIONS_VDIR_BROWSE = 10262
};

wxSizer* LoginDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* AboutDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* OptionsDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* OptionsPanelEmailFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* OptionsPanelImagesFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* OptionsPanelEncoding(wxWindow* parent, bool callFit = true, bool setSizer = true);

#endif
