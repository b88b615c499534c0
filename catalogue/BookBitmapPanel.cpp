#include "catalogue/BookBitmapPanel.h"

#include "app/GB.h"
#include "catalogue/CoverImage.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(BookBitmapPanel, wxPanel)
    EVT_PAINT(BookBitmapPanel::OnPaint)
wxEND_EVENT_TABLE()

BookBitmapPanel::BookBitmapPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
}

BookBitmapPanel::~BookBitmapPanel() = default;

void BookBitmapPanel::LoadBitmap(const wxString& isbn)
{
    m_bitmap.reset();
    wxImage image;
    const wxBitmapType type = CoverImage::TypeOf(GB::s_imagesType);
    if (!CoverImage::Fetch(CoverImage::Url(GB::s_imagesServer, isbn, GB::s_imagesType), type, &image))
        return;
    m_bitmap = std::make_unique<wxBitmap>(image);
}

void BookBitmapPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (m_bitmap && m_bitmap->IsOk())
        dc.DrawBitmap(*m_bitmap, 0, 0, false);
}
