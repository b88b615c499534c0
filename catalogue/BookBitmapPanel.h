#pragma once

#include <wx/panel.h>

#include <memory>

class wxBitmap;

// The book's cover, fetched from the image server when the book is loaded.
class BookBitmapPanel : public wxPanel
{
public:
    BookBitmapPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    ~BookBitmapPanel() override;

    // Drops the cover shown, then fetches the one of the ISBN from the configured server;
    // a cover that cannot be had leaves the panel empty. It shows at the next paint.
    void LoadBitmap(const wxString& isbn);
    // The cover held, or null.
    const wxBitmap* GetCover() const { return m_bitmap.get(); }

private:
    void OnPaint(wxPaintEvent& event);

    std::unique_ptr<wxBitmap> m_bitmap;

    wxDECLARE_EVENT_TABLE();
};
