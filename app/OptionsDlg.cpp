#include "app/OptionsDlg.h"
#include "common/FieldInput.h"

#include "app/CipherKeys.h"
#include "app/GB.h"
#include "app/ShellForms.h"
#include "mail/MailTemplatesListBox.h"

#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

wxBEGIN_EVENT_TABLE(OptionsDlg, wxDialog)
    EVT_BUTTON(wxID_OK, OptionsDlg::OnOk)
    EVT_BUTTON(ID_OPTIONS_FDIR_BROWSE, OptionsDlg::OnBrowseFilesDir)
    EVT_BUTTON(ID_OPTIONS_VDIR_BROWSE, OptionsDlg::OnBrowseVecDir)
    EVT_BUTTON(ID_OPTIONS_CLIENT_TEMPLATE_ADD, OptionsDlg::OnEmailAddCTemplate)
    EVT_BUTTON(ID_OPTIONS_CLIENT_TEMPLATE_DELETE, OptionsDlg::OnEmailDelCTemplate)
    EVT_BUTTON(ID_OPTIONS_SUPPLIER_TEMPLATE_ADD, OptionsDlg::OnEmailAddSTemplate)
    EVT_BUTTON(ID_OPTIONS_SUPPLIER_TEMPLATE_DELETE, OptionsDlg::OnEmailDelSTemplate)
    EVT_ACTIVATE(OptionsDlg::OnSetFocus)
wxEND_EVENT_TABLE()

OptionsDlg::OptionsDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    // The fields live on the notebook's pages: validation must reach them.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    OptionsDlgFunc(this, true, true);

    // The keys it shows, and may change, are read from the credential store first.
    CipherKeys::Read();
    const auto bind = [](wxWindow* control, const wxValidator& validator) { control->SetValidator(validator); };
    bind(GetTcSmtpOpe(), wxTextValidator(wxFILTER_NONE, &GB::s_mailSmtp));
    bind(GetTcPortOpe(), wxTextValidator(wxFILTER_NUMERIC, &GB::s_mailPortStr));
    bind(GetTcSenderOpe(), wxTextValidator(wxFILTER_NONE, &GB::s_mailDefaultSender));
    bind(GetTcBccOpe(), wxTextValidator(wxFILTER_NONE, &GB::s_mailDefaultBcc));
    bind(GetTcSplitOpe(), wxTextValidator(wxFILTER_NUMERIC, &GB::s_mailSplitStr));
    bind(GetCbNoPubOpe(), wxGenericValidator(&GB::s_mailIncludeNoPub));
    bind(GetTcSignOpe(), wxTextValidator(wxFILTER_NONE, &GB::s_mailSignature));
    bind(GetCbEnableOpi(), wxGenericValidator(&GB::s_imagesEnable));
    bind(GetTcServerOpi(), wxTextValidator(wxFILTER_NONE, &GB::s_imagesServer));
    bind(GetRbTypeOpi(), wxGenericValidator(&GB::s_imagesType));
    bind(GetTcKey1Opc(), wxTextValidator(wxFILTER_NONE, &GB::s_key1));
    bind(GetTcKey2Opc(), wxTextValidator(wxFILTER_NONE, &GB::s_key2));
    bind(GetTcFdirOpc(), wxTextValidator(wxFILTER_NONE, &GB::s_fdir));
    bind(GetTcVdirOpc(), wxTextValidator(wxFILTER_NONE, &GB::s_vdir));

    GetLbClientOpe()->SetIsSupplier(false);
    GetLbSupplierOpe()->SetIsSupplier(true);
    for (MailTemplatesListBox* list : {GetLbClientOpe(), GetLbSupplierOpe()})
    {
        list->AddPopupMenu();
        list->LoadEmailTemplates();
    }
}

void OptionsDlg::OnOk(wxCommandEvent&)
{
    // Validate first: a refused field must leave every setting as it was, so that Cancel
    // afterwards really cancels. The two numbers are read whole (a port of the network, at
    // least one address per message), never their leading digits.
    WholeLimits port;
    port.min = 1;
    port.max = 65535;
    WholeLimits split;
    split.min = 1;
    split.max = 100000;
    int number = 0;
    if (!FieldInput::ReadWhole(GetTcPortOpe(), "Port", port, &number) ||
        !FieldInput::ReadWhole(GetTcSplitOpe(), "Split mailing after", split, &number))
        return;
    if (Validate() && TransferDataFromWindow())
        EndModal(wxID_OK);
}

void OptionsDlg::OnBrowseFilesDir(wxCommandEvent&)
{
    BrowseInto(GB::s_fdir, GetTcFdirOpc());
}

void OptionsDlg::OnBrowseVecDir(wxCommandEvent&)
{
    BrowseInto(GB::s_vdir, GetTcVdirOpc());
}

void OptionsDlg::OnEmailAddCTemplate(wxCommandEvent&)
{
    GetLbClientOpe()->AddEmailTemplate();
}

void OptionsDlg::OnEmailDelCTemplate(wxCommandEvent&)
{
    GetLbClientOpe()->DeleteEmailTemplate();
}

void OptionsDlg::OnEmailAddSTemplate(wxCommandEvent&)
{
    GetLbSupplierOpe()->AddEmailTemplate();
}

void OptionsDlg::OnEmailDelSTemplate(wxCommandEvent&)
{
    GetLbSupplierOpe()->DeleteEmailTemplate();
}

void OptionsDlg::OnSetFocus(wxActivateEvent& event)
{
    GetLbClientOpe()->LoadEmailTemplates();
    GetLbSupplierOpe()->LoadEmailTemplates();
    if (!event.GetActive())
        event.Skip();
}

void OptionsDlg::BrowseInto(const wxString& storedFolder, wxTextCtrl* field)
{
    wxDirDialog chooser(this, _("Select directory"), storedFolder);
    if (chooser.ShowModal() == wxID_OK)
        field->SetValue(chooser.GetPath());
}

#define OPTIONS_ACCESSOR(Type, Name, Id)                                                                  \
    Type* OptionsDlg::Name() const                                                                        \
    {                                                                                                     \
        return static_cast<Type*>(FindWindow(Id));                                                        \
    }

OPTIONS_ACCESSOR(wxTextCtrl, GetTcSmtpOpe, ID_OPTIONS_SMTP)
OPTIONS_ACCESSOR(wxTextCtrl, GetTcPortOpe, ID_OPTIONS_PORT)
OPTIONS_ACCESSOR(wxTextCtrl, GetTcSenderOpe, ID_OPTIONS_SENDER)
OPTIONS_ACCESSOR(wxTextCtrl, GetTcBccOpe, ID_OPTIONS_BCC)
OPTIONS_ACCESSOR(wxTextCtrl, GetTcSplitOpe, ID_OPTIONS_SPLIT)
OPTIONS_ACCESSOR(wxCheckBox, GetCbNoPubOpe, ID_OPTIONS_NOPUB)
OPTIONS_ACCESSOR(wxTextCtrl, GetTcSignOpe, ID_OPTIONS_SIGNATURE)
OPTIONS_ACCESSOR(MailTemplatesListBox, GetLbClientOpe, ID_OPTIONS_CLIENT_TEMPLATES)
OPTIONS_ACCESSOR(MailTemplatesListBox, GetLbSupplierOpe, ID_OPTIONS_SUPPLIER_TEMPLATES)
OPTIONS_ACCESSOR(wxCheckBox, GetCbEnableOpi, ID_OPTIONS_IMAGES_ENABLE)
OPTIONS_ACCESSOR(wxTextCtrl, GetTcServerOpi, ID_OPTIONS_IMAGES_SERVER)
OPTIONS_ACCESSOR(wxRadioBox, GetRbTypeOpi, ID_OPTIONS_IMAGES_TYPE)
OPTIONS_ACCESSOR(wxTextCtrl, GetTcKey1Opc, ID_OPTIONS_KEY1)
OPTIONS_ACCESSOR(wxTextCtrl, GetTcKey2Opc, ID_OPTIONS_KEY2)
OPTIONS_ACCESSOR(wxTextCtrl, GetTcFdirOpc, ID_OPTIONS_FDIR)
OPTIONS_ACCESSOR(wxTextCtrl, GetTcVdirOpc, ID_OPTIONS_VDIR)
