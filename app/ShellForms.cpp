#include "app/ShellForms.h"

#include "app/MainFrameForms.h"
#include "common/FormLayout.h"
#include "mail/MailTemplatesListBox.h"

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

using FormLayout::kBorder;

namespace
{
wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, ID_SHELL_LABEL, text);
}

void AddLabel(wxSizer* sizer, wxWindow* parent, const wxString& text, int align = wxALIGN_CENTER_VERTICAL)
{
    sizer->Add(Label(parent, text), 0, wxALIGN_RIGHT | align | wxALL, kBorder);
}

// A field with room for width pixels of text: GTK's entry padding alone would fill the narrow
// port and split fields, cutting a five-digit port.
wxTextCtrl* Text(wxWindow* parent, wxWindowID id, int width, const wxString& value = wxString(), long style = 0)
{
    auto* field = new wxTextCtrl(parent, id, value, wxDefaultPosition, wxDefaultSize, style);
    field->SetInitialSize(wxSize(field->GetSizeFromTextSize(width).x, -1));
    return field;
}

// The add and delete buttons stacked beside a template list.
wxSizer* TemplateButtons(wxWindow* parent, wxWindowID addId, wxWindowID deleteId)
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxBitmapButton(parent, addId, MainFrameBitmaps(10)), 0, wxALIGN_CENTER | wxALL, kBorder);
    column->Add(new wxBitmapButton(parent, deleteId, MainFrameBitmaps(9)), 0, wxALIGN_CENTER | wxALL, kBorder);
    return column;
}

MailTemplatesListBox* TemplateList(wxWindow* parent, wxWindowID id)
{
    const wxString empty = _("[empty]");
    return new MailTemplatesListBox(parent, id, wxDefaultPosition, wxSize(120, 80), 1, &empty, wxLB_SINGLE);
}

// OK and Cancel without a default button: Enter typed in one of the many fields does not end
// the dialog.
wxSizer* PlainOkCancelRow(wxWindow* parent)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(parent, FormLayout::kOkId, "OK"), 0, wxALIGN_CENTER | wxALL, kBorder);
    row->Add(new wxButton(parent, FormLayout::kCancelId, "Cancel"), 0, wxALIGN_CENTER | wxALL, kBorder);
    return row;
}

wxStaticBitmap* ProgramIcon(wxWindow* parent)
{
    return new wxStaticBitmap(parent, ID_SHELL_ICON, MainFrameBitmaps(6));
}
} // namespace

wxSizer* LoginDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(ProgramIcon(parent), 0, wxALIGN_CENTER | wxALL, kBorder);

    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 0, 0);
    const struct
    {
        const char* label;
        wxWindowID id;
        long style;
    } fields[] = {{"Host", ID_LOGIN_HOST, wxTE_PROCESS_ENTER},
                  {"Database", ID_LOGIN_DATABASE, wxTE_PROCESS_ENTER},
                  {"User", ID_LOGIN_USER, wxTE_PROCESS_ENTER},
                  {"Password", ID_LOGIN_PASSWD, wxTE_PASSWORD | wxTE_PROCESS_ENTER}};
    for (const auto& field : fields)
    {
        AddLabel(grid, parent, field.label);
        grid->Add(Text(parent, field.id, 160, wxString(), field.style), 0, wxALIGN_CENTER);
    }
    row->Add(grid, 0, wxALIGN_CENTER | wxALL, kBorder);
    top->Add(row, 0, wxALIGN_CENTER | wxALL, kBorder);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxALIGN_CENTER);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* AboutDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(ProgramIcon(parent), 0, wxALIGN_CENTER | wxALL, kBorder);

    wxFlexGridSizer* text = new wxFlexGridSizer(1, 0, 0);
    wxStaticText* name = Label(parent, "Quillmere Tallydesk");
    name->SetFont(name->GetFont().Bold().Larger());
    text->Add(name, 0, wxALL, kBorder);
    wxBoxSizer* version = new wxBoxSizer(wxHORIZONTAL);
    version->Add(Label(parent, _("Version")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    version->Add(new wxStaticText(parent, ID_ABOUT_VERSION, wxString(), wxDefaultPosition, wxSize(60, -1)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    text->Add(version);
    text->Add(Label(parent, "Copyright (C) 2006-2010 Quillmere"), 0, wxALL, kBorder);
    text->Add(Label(parent, "Bookshop management for the counter and the back office"), 0, wxALL, kBorder);
    row->Add(text, 0, wxALIGN_CENTER | wxALL, kBorder);
    top->Add(row, 0, wxALIGN_CENTER | wxALL, kBorder);
    top->Add(FormLayout::OkCancelRow(parent, "OK", wxString()), 0, wxALIGN_CENTER);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* OptionsDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    wxNotebook* notebook = new wxNotebook(parent, ID_OPTIONS_NOTEBOOK, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    const struct
    {
        const char* title;
        wxSizer* (*build)(wxWindow*, bool, bool);
    } pages[] = {{"E-mail", OptionsPanelEmailFunc},
                 {"Images", OptionsPanelImagesFunc},
                 {"Cryptography", OptionsPanelEncoding}};
    for (const auto& page : pages)
    {
        wxPanel* panel = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxNO_BORDER | wxTAB_TRAVERSAL, "panel");
        page.build(panel, false, true);
        notebook->AddPage(panel, _(page.title));
    }
    top->Add(notebook, 1, wxEXPAND | wxALL, kBorder);
    top->Add(PlainOkCancelRow(parent), 0, wxALIGN_CENTER);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* OptionsPanelEmailFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);

    AddLabel(grid, parent, _("SMTP server"));
    wxBoxSizer* server = new wxBoxSizer(wxHORIZONTAL);
    server->Add(Text(parent, ID_OPTIONS_SMTP, 260), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    server->Add(new wxStaticText(parent, ID_SHELL_LABEL, _("Port"), wxDefaultPosition, wxSize(40, -1), wxALIGN_RIGHT),
                0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    server->Add(Text(parent, ID_OPTIONS_PORT, 50, "25"), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    grid->Add(server);

    AddLabel(grid, parent, _("Default sender"));
    grid->Add(Text(parent, ID_OPTIONS_SENDER, 200), 0, wxEXPAND | wxALL, kBorder);
    AddLabel(grid, parent, _("Default Bcc"));
    grid->Add(Text(parent, ID_OPTIONS_BCC, 200), 0, wxEXPAND | wxALL, kBorder);

    AddLabel(grid, parent, _("Split mailing after"));
    wxBoxSizer* split = new wxBoxSizer(wxHORIZONTAL);
    split->Add(Text(parent, ID_OPTIONS_SPLIT, 30, "40", wxTE_PROCESS_ENTER), 0, wxALIGN_CENTER_VERTICAL | wxALL,
               kBorder);
    split->Add(Label(parent, _("recipients")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    split->Add(20, 20);
    split->Add(new wxCheckBox(parent, ID_OPTIONS_NOPUB, _("Include 'no publicity' in mailings")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    grid->Add(split);

    AddLabel(grid, parent, _("Signature"), wxALIGN_TOP);
    grid->Add(new wxTextCtrl(parent, ID_OPTIONS_SIGNATURE, wxString(), wxDefaultPosition, wxSize(80, 80), wxTE_MULTILINE),
              0, wxEXPAND | wxALL, kBorder);
    top->Add(grid, 1, wxEXPAND | wxALL, kBorder);

    wxFlexGridSizer* templates = new wxFlexGridSizer(5, 0, 0);
    templates->Add(20, 10);
    templates->Add(Label(parent, _("Client templates")), 0, wxALL, kBorder);
    templates->Add(20, 10);
    templates->Add(10, 10);
    templates->Add(Label(parent, _("Supplier templates")), 0, wxALL, kBorder);
    templates->Add(TemplateButtons(parent, ID_OPTIONS_CLIENT_TEMPLATE_ADD, ID_OPTIONS_CLIENT_TEMPLATE_DELETE));
    templates->Add(TemplateList(parent, ID_OPTIONS_CLIENT_TEMPLATES), 0, wxALL, kBorder);
    templates->Add(20, 20);
    templates->Add(TemplateButtons(parent, ID_OPTIONS_SUPPLIER_TEMPLATE_ADD, ID_OPTIONS_SUPPLIER_TEMPLATE_DELETE));
    templates->Add(TemplateList(parent, ID_OPTIONS_SUPPLIER_TEMPLATES), 0, wxALL, kBorder);
    top->Add(templates, 0, wxALL, kBorder);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* OptionsPanelImagesFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 0, 0);
    AddLabel(grid, parent, _("Enable"));
    wxCheckBox* enable = new wxCheckBox(parent, ID_OPTIONS_IMAGES_ENABLE, wxString());
    enable->SetValue(true);
    grid->Add(enable, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    AddLabel(grid, parent, _("HTTP server"));
    grid->Add(Text(parent, ID_OPTIONS_IMAGES_SERVER, 250), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    top->Add(grid, 0, wxALL, kBorder);
    const wxString types[] = {"png", "gif", "jpg"};
    top->Add(new wxRadioBox(parent, ID_OPTIONS_IMAGES_TYPE, _("Images type"), wxDefaultPosition, wxDefaultSize, 3,
                            types, 1, wxRA_SPECIFY_ROWS),
             0, wxALL, kBorder);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* OptionsPanelEncoding(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* keys = new wxFlexGridSizer(2, 0, 0);
    AddLabel(keys, parent, _("Key for cards"));
    keys->Add(Text(parent, ID_OPTIONS_KEY1, 300, wxString(), wxTE_PASSWORD), 0, wxALL, kBorder);
    AddLabel(keys, parent, _("Key for files"));
    keys->Add(Text(parent, ID_OPTIONS_KEY2, 300, wxString(), wxTE_PASSWORD), 0, wxALL, kBorder);
    top->Add(keys, 0, wxALL, kBorder);
    top->Add(20, 3);
    top->Add(new wxStaticLine(parent, ID_SHELL_LINE, wxDefaultPosition, wxSize(300, -1)), 0,
             wxALIGN_CENTER | wxALL, kBorder);

    wxFlexGridSizer* folders = new wxFlexGridSizer(3, 0, 0);
    const struct
    {
        const char* label;
        wxWindowID field;
        wxWindowID browse;
    } rows[] = {{"Files directory", ID_OPTIONS_FDIR, ID_OPTIONS_FDIR_BROWSE},
                {"Vectors directory", ID_OPTIONS_VDIR, ID_OPTIONS_VDIR_BROWSE}};
    for (const auto& row : rows)
    {
        AddLabel(folders, parent, _(row.label));
        folders->Add(Text(parent, row.field, 300), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
        folders->Add(new wxButton(parent, row.browse, _("Browse")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    }
    top->Add(folders, 0, wxALL, kBorder);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}
