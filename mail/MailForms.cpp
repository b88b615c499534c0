#include "mail/MailForms.h"

#include "common/FormLayout.h"
#include "mail/MailTemplatesListBox.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace FormLayout;

namespace
{
wxBitmapButton* IconButton(wxWindow* parent, wxWindowID id, size_t icon)
{
    return new wxBitmapButton(parent, id, EmailBitmaps(icon));
}

// A labelled list with its add and delete buttons beside it.
wxSizer* FileListBox(wxWindow* parent, const wxString& label, wxWindowID add, wxWindowID del, wxWindowID list)
{
    wxBoxSizer* box = new wxBoxSizer(wxVERTICAL);
    box->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxLEFT | wxTOP, kBorder);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(IconButton(parent, add, 2), 0, wxBOTTOM, kBorder);
    buttons->Add(IconButton(parent, del, 1));
    row->Add(buttons, 0, wxALL, kBorder);
    row->Add(new wxListBox(parent, list, wxDefaultPosition, wxSize(150, 80), 0, nullptr, wxLB_SINGLE), 1,
             wxEXPAND | wxALL, kBorder);
    box->Add(row, 1, wxEXPAND);
    return box;
}

wxSizer* CountRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, wxWindowID id)
{
    AddRow(grid, parent, label, new wxStaticText(parent, id, "0", wxDefaultPosition, wxSize(50, -1)));
    return grid;
}

// Drawn in code: a small plus, a small cross and two arrow heads.
wxBitmap DrawIcon(int width, int height, const char* const* rows)
{
    wxImage image(width, height);
    image.InitAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool ink = rows[y][x] == '#';
            image.SetRGB(x, y, 0, 0, 0);
            image.SetAlpha(x, y, ink ? 255 : 0);
        }
    return wxBitmap(image);
}
} // namespace

wxSizer* MailDlgFunc(wxWindow* parent, bool callFit, bool setSizer, wxSizer** alternativeSizer)
{
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);

    wxBoxSizer* head = new wxBoxSizer(wxHORIZONTAL);
    wxFlexGridSizer* grid = NewGrid();
    AddRow(grid, parent, "From", new wxTextCtrl(parent, ID_MAIL_FROM, "", wxDefaultPosition, wxSize(300, -1)));
    AddRow(grid, parent, "To", new wxTextCtrl(parent, ID_MAIL_TO));
    AddRow(grid, parent, "Cc", new wxTextCtrl(parent, ID_MAIL_CC));
    AddRow(grid, parent, "Bcc", new wxTextCtrl(parent, ID_MAIL_BCC));
    AddRow(grid, parent, "Subject", new wxTextCtrl(parent, ID_MAIL_SUBJECT));
    head->Add(grid, 1, wxEXPAND);
    head->Add(FileListBox(parent, "Attachments", ID_MAIL_ADD_ATTACH, ID_MAIL_DEL_ATTACH, ID_MAIL_ATTACHMENTS), 0,
              wxEXPAND);
    main->Add(head, 0, wxEXPAND | wxALL, kBorder);
    main->Add(new wxStaticLine(parent, ID_MAIL_LINE), 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    main->Add(new wxTextCtrl(parent, ID_MAIL_TEXT, "", wxDefaultPosition, wxSize(600, 300), wxTE_MULTILINE), 1,
              wxEXPAND | wxALL, kBorder);

    wxBoxSizer* toggle = new wxBoxSizer(wxHORIZONTAL);
    toggle->Add(new wxStaticText(parent, wxID_STATIC, "HTML alternative"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                kBorder);
    toggle->Add(IconButton(parent, ID_MAIL_ALTERNATIVE, 3), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    main->Add(toggle);

    wxBoxSizer* alternative = new wxBoxSizer(wxHORIZONTAL);
    wxFlexGridSizer* html = NewGrid(3);
    html->Add(new wxStaticText(parent, wxID_STATIC, "HTML file"), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    html->Add(new wxTextCtrl(parent, ID_MAIL_HTML, "", wxDefaultPosition, wxSize(300, -1)), 1,
              wxEXPAND | wxALL, kBorder);
    html->Add(new wxButton(parent, ID_MAIL_BROWSE_HTML, "Browse"), 0, wxALL, kBorder);
    alternative->Add(html, 1, wxALIGN_TOP);
    alternative->Add(FileListBox(parent, "Images", ID_MAIL_ADD_IMAGE, ID_MAIL_DEL_IMAGE, ID_MAIL_IMAGES), 0,
                     wxEXPAND);
    main->Add(alternative, 0, wxEXPAND | wxALL, kBorder);
    *alternativeSizer = alternative;

    main->Add(new wxStaticLine(parent, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    main->Add(OkCancelRow(parent, "Send"), 0, wxALIGN_CENTER);
    return Finish(parent, main, callFit, setSizer);
}

wxSizer* MailSendDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    wxFlexGridSizer* grid = NewGrid();
    CountRow(parent, grid, "Number of recipients", ID_SEND_TO);
    CountRow(parent, grid, "Successfully added", ID_SEND_SENT);
    CountRow(parent, grid, "Number of splits", ID_SEND_SPLIT);
    CountRow(parent, grid, "Messages sent", ID_SEND_MESSAGES);
    top->Add(grid, 1, wxEXPAND);
    top->Add(new wxPanel(parent, ID_SEND_ANIMATION, wxDefaultPosition, wxSize(40, 34)), 0, wxALL, kBorder);
    main->Add(top, 0, wxEXPAND | wxALL, kBorder);
    main->Add(new wxStaticLine(parent, ID_MAIL_LINE, wxDefaultPosition, wxSize(220, -1)), 0, wxEXPAND | wxALL,
              kBorder);
    main->Add(new wxStaticText(parent, ID_SEND_STATUS, "", wxDefaultPosition, wxSize(160, -1)), 0,
              wxEXPAND | wxALL, kBorder);
    main->Add(new wxButton(parent, kCancelId, "Cancel"), 0, wxALIGN_CENTER | wxALL, kBorder);
    return Finish(parent, main, callFit, setSizer);
}

wxSizer* MailTemplateSelectDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    main->Add(new wxStaticText(parent, wxID_STATIC, "Select an email template"), 0, wxALL, kBorder);
    main->Add(new wxStaticLine(parent, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(IconButton(parent, ID_TEMPLATE_ADD, 2), 0, wxBOTTOM, kBorder);
    buttons->Add(IconButton(parent, ID_TEMPLATE_DELETE, 1));
    row->Add(buttons, 0, wxALL, kBorder);
    row->Add(new MailTemplatesListBox(parent, ID_TEMPLATE_LIST, wxDefaultPosition, wxSize(120, 80), 0, nullptr,
                                      wxLB_SINGLE),
             1, wxEXPAND | wxALL, kBorder);
    main->Add(row, 1, wxEXPAND);
    main->Add(OkCancelRow(parent), 0, wxALIGN_CENTER);
    return Finish(parent, main, callFit, setSizer);
}

wxBitmap EmailBitmaps(size_t index)
{
    static const char* const shown[] = {"#########", ".#######.", "..#####..", "...###...", "....#....",
                                        ".........", ".........", ".........", "........."};
    static const char* const hidden[] = {"#........", "###......", "#####....", "#######..", "#########",
                                         "#######..", "#####....", "###......", "#........"};
    static const char* const cross[] = {
        "................", "................", "..##........##..", "...##......##...", "....##....##....",
        ".....##..##.....", "......####......", ".......##.......", "......####......", ".....##..##.....",
        "....##....##....", "...##......##...", "..##........##..", "................", "................"};
    static const char* const plus[] = {
        "................", ".......##.......", ".......##.......", ".......##.......", ".......##.......",
        ".......##.......", "..############..", "..############..", ".......##.......", ".......##.......",
        ".......##.......", ".......##.......", ".......##.......", "................", "................"};
    switch (index)
    {
    case 0:
        return DrawIcon(9, 9, shown);
    case 1:
        return DrawIcon(16, 15, cross);
    case 2:
        return DrawIcon(16, 15, plus);
    case 3:
        return DrawIcon(9, 9, hidden);
    default:
        return wxBitmap();
    }
}
