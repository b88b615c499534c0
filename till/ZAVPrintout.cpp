#include "till/ZAVPrintout.h"

#include "app/GB.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#ifdef __WXGTK__
#include <wx/gtk/print.h>

#include <cairo.h>
#endif

namespace
{
const int kMaxPages = 1000;

// Draws the bitmap at a third of its size with its top left at logical (x, y) of the normal
// scale; returns the bitmap's height at that size.
int DrawThirdSize(wxDC* dc, const wxBitmap& bitmap, int x, int y)
{
    double sx = 1.0;
    double sy = 1.0;
    dc->GetUserScale(&sx, &sy);
    dc->SetUserScale(sx / 3, sx / 3);
    dc->DrawBitmap(bitmap, x * 3, y * 3, false);
    dc->SetUserScale(sx, sy);
    return bitmap.GetHeight() / 3;
}

bool HasBitmap(const std::unique_ptr<wxBitmap>& bitmap)
{
    return bitmap && bitmap->IsOk();
}

// Where the paper's top left corner lies in the device units of GTK's own printing. GTK
// starts the drawing inside the margins of the page setup the print dialog carried, and the
// toolkit moves it back by margins that match them only on paper that is not turned: the
// paper the dialog's Page Setup tab offers has a wider margin at its foot, so a label on A8
// turned across printed 22 pt right of its place, running off the paper's right edge. The
// drawing's own transformation says where the paper is, however the two moves added up and
// however the paper is turned. Nothing elsewhere: a preview's bitmap and the PostScript
// printer's page are left with the origin the toolkit gave them.
std::optional<wxPoint> PaperCorner(wxDC* dc)
{
#ifdef __WXGTK__
    auto* printer = dynamic_cast<wxGtkPrinterDCImpl*>(dc->GetImpl());
    auto* cairo = printer ? static_cast<cairo_t*>(printer->GetCairoContext()) : nullptr;
    if (!cairo)
        return std::nullopt;
    int width = 0;
    int height = 0;
    dc->GetSize(&width, &height);
    // The paper's extent on the printed surface, whose corner is that surface's origin.
    double surfaceWidth = 0;
    double surfaceHeight = 0;
    const double pageX[] = {0, static_cast<double>(width), 0, static_cast<double>(width)};
    const double pageY[] = {0, 0, static_cast<double>(height), static_cast<double>(height)};
    for (int i = 0; i < 4; ++i)
    {
        double x = pageX[i];
        double y = pageY[i];
        cairo_user_to_device_distance(cairo, &x, &y);
        surfaceWidth = std::max(surfaceWidth, std::abs(x));
        surfaceHeight = std::max(surfaceHeight, std::abs(y));
    }
    // That extent's corner nearest the page's top left, in the page's device units.
    double left = 0;
    double top = 0;
    const double surfaceX[] = {0, surfaceWidth, 0, surfaceWidth};
    const double surfaceY[] = {0, 0, surfaceHeight, surfaceHeight};
    for (int i = 0; i < 4; ++i)
    {
        double x = surfaceX[i];
        double y = surfaceY[i];
        cairo_device_to_user(cairo, &x, &y);
        left = i == 0 ? x : std::min(left, x);
        top = i == 0 ? y : std::min(top, y);
    }
    return wxPoint(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
#else
    (void)dc;
    return std::nullopt;
#endif
}

} // namespace

ZAVPrintout::ZAVPrintout(const wxString& title)
    : wxPrintout(title),
      m_baseFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL),
      m_currency("Frs")
{
}

ZAVPrintout::~ZAVPrintout() = default;

wxSize ZAVPrintout::Extent(wxDC* dc, const wxString& text)
{
    if (!m_measure)
    {
        m_measure = std::make_unique<wxMemoryDC>();
        wxBitmap bitmap(8, 8, 24);
        m_measure->SelectObject(bitmap);
    }
    const wxFont& font = dc->GetFont();
    if (!m_measureFont.IsOk() || !(m_measureFont == font))
    {
        m_measureFont = font;
        m_measure->SetFont(font);
    }
    return m_measure->GetTextExtent(text);
}

// A text that has to be shortened ends with an ellipsis, which takes its own room in the
// column, so that no reader takes a cut title or name for the whole one; where not even the
// ellipsis fits, nothing is drawn.
wxString ZAVPrintout::Fitted(wxDC* dc, const wxString& whole, int width)
{
    if (Extent(dc, whole).x <= width)
        return whole;
    const wxString mark = wxString::FromUTF8("\xE2\x80\xA6");
    wxString text = whole;
    while (!text.empty() && Extent(dc, text + mark).x > width)
        text.RemoveLast();
    // A cut just after a space would leave a gap before the mark.
    text.Trim();
    return Extent(dc, text + mark).x <= width ? text + mark : wxString();
}

wxDC* ZAVPrintout::InitDC()
{
    wxDC* dc = GetDC();
    if (!dc)
        return nullptr;
    int screenX = 0;
    int screenY = 0;
    int printerX = 0;
    int printerY = 0;
    GetPPIScreen(&screenX, &screenY);
    GetPPIPrinter(&printerX, &printerY);
    m_scale = screenX > 0 && printerX > 0 ? static_cast<float>(printerX) / screenX : 1.0f;
    dc->GetSize(&m_devWidth, &m_devHeight);
    GetPageSizePixels(&m_pageWidth, &m_pageHeight);
    m_overallScale = m_pageWidth > 0
                         ? static_cast<float>(m_devWidth) / static_cast<float>(m_pageWidth) * m_scale
                         : m_scale;
    dc->SetUserScale(m_overallScale, m_overallScale);
    // The logical page starts at the paper's corner, whatever margins the dialog carried.
    if (const std::optional<wxPoint> corner = PaperCorner(dc))
        dc->SetDeviceOrigin(corner->x, corner->y);
    return dc;
}

void ZAVPrintout::LayOut(wxDC*)
{
}

void ZAVPrintout::CountPages()
{
    wxDC* dc = InitDC();
    if (!dc)
        return;
    LayOut(dc);
    m_pageCount = 1;
    while (m_pageCount < kMaxPages && HasPage(m_pageCount + 1))
        ++m_pageCount;
    m_pageCountKnown = true;
}

void ZAVPrintout::OnPreparePrinting()
{
    CountPages();
}

void ZAVPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    if (!m_pageCountKnown)
        CountPages();
    const int last = m_pageCountKnown ? m_pageCount : kMaxPages;
    *minPage = 1;
    *maxPage = last;
    *pageFrom = 1;
    *pageTo = last;
}

float ZAVPrintout::LogicalHeight() const
{
    return m_pageHeight / m_scale;
}

int ZAVPrintout::LogicalWidthLess(int margin) const
{
    return static_cast<int>(static_cast<double>(m_pageWidth / m_scale) - margin);
}

int ZAVPrintout::LogicalHeightLess(int margin) const
{
    return static_cast<int>(static_cast<double>(m_pageHeight / m_scale) - margin);
}

void ZAVPrintout::DrawHeader(wxDC* dc)
{
    int y = 40;
    if (HasBitmap(GB::s_logo))
        y = 40 + DrawThirdSize(dc, *GB::s_logo, 40, 40);
    if (!GB::s_header)
        return;
    dc->SetFont(m_baseFont);
    for (const wxString& line : *GB::s_header)
    {
        dc->DrawText(line, 40, y);
        y += Extent(dc, line).y;
    }
}

void ZAVPrintout::DrawLabelHeader(wxDC* dc, int* position)
{
    int y = kLabelMargin;
    if (HasBitmap(GB::s_labellogo))
        y += DrawThirdSize(dc, *GB::s_labellogo, kLabelMargin, kLabelMargin);
    if (!GB::s_labelHeader)
        return;
    dc->SetFont(m_baseFont);
    int lastHeight = 0;
    const size_t count = std::min<size_t>(GB::s_labelHeader->GetCount(), 4);
    for (size_t i = 0; i < count; ++i)
    {
        const wxString& line = (*GB::s_labelHeader)[i];
        dc->DrawText(line, kLabelMargin, y);
        lastHeight = Extent(dc, line).y;
        y += lastHeight;
    }
    // With no line there is nothing to leave a blank line after.
    if (position)
        *position = y + lastHeight;
}

void ZAVPrintout::DrawString(wxDC* dc, wxString text, int x, int y, int width)
{
    dc->DrawText(Fitted(dc, text, width), x, y);
}

void ZAVPrintout::DrawStringRight(wxDC* dc, wxString text, int x, int y, int width, bool clip)
{
    const int available = width - Extent(dc, "M").x;
    if (clip)
        text = Fitted(dc, text, available);
    dc->DrawText(text, x + available - Extent(dc, text).x, y);
}

std::vector<wxString> ZAVPrintout::Pieces(wxDC* dc, const wxString& word, int width)
{
    static const wxString breaks = "@.-_/ ";
    std::vector<wxString> pieces;
    wxString rest = word;
    while (!rest.empty())
    {
        if (Extent(dc, rest).x <= width)
        {
            pieces.push_back(rest);
            break;
        }
        // The longest start that fits, at least one letter.
        size_t fits = 1;
        size_t over = rest.length();
        while (over - fits > 1)
        {
            const size_t middle = (fits + over) / 2;
            if (Extent(dc, rest.Left(middle)).x <= width)
                fits = middle;
            else
                over = middle;
        }
        size_t cut = fits;
        for (size_t at = fits; at > fits / 2 && at > 1; --at)
            if (breaks.Find(rest[at - 1]) != wxNOT_FOUND)
            {
                cut = at;
                break;
            }
        pieces.push_back(rest.Left(cut));
        rest = rest.Mid(cut);
    }
    if (pieces.empty())
        pieces.push_back(wxString());
    return pieces;
}

std::vector<ZAVPrintout::Placed> ZAVPrintout::Flow(wxDC* dc, const std::vector<wxString>& runs, int x, int right,
                                                   int gap, int* lines)
{
    std::vector<Placed> placed;
    const int width = std::max(1, right - x);
    int line = 0;
    // Where the line's text ends so far; none yet on a fresh line.
    int end = x;
    bool fresh = true;
    const auto newLine = [&] {
        ++line;
        end = x;
        fresh = true;
    };
    for (const wxString& run : runs)
    {
        wxString text;
        int textX = x;
        const auto flush = [&] {
            if (text.empty())
                return;
            placed.push_back({text, textX, line});
            end = textX + Extent(dc, text).x;
            fresh = false;
            text.clear();
        };
        wxStringTokenizer words(run, " \t", wxTOKEN_STRTOK);
        while (words.HasMoreTokens())
        {
            const wxString word = words.GetNextToken();
            if (!text.empty())
            {
                if (textX + Extent(dc, text + " " + word).x <= right)
                {
                    text += " " + word;
                    continue;
                }
                flush();
                newLine();
            }
            int start = fresh ? x : end + gap;
            if (!fresh && start + Extent(dc, word).x > right)
            {
                newLine();
                start = x;
            }
            std::vector<wxString> pieces = Pieces(dc, word, start == x ? width : right - start);
            for (size_t i = 0; i + 1 < pieces.size(); ++i)
            {
                placed.push_back({pieces[i], start, line});
                newLine();
                start = x;
            }
            text = pieces.back();
            textX = start;
            fresh = false;
        }
        flush();
    }
    *lines = fresh ? line : line + 1;
    return placed;
}

void ZAVPrintout::DrawStringCenter(wxDC* dc, wxString text, int x, int y, int width, bool clip)
{
    if (clip)
        text = Fitted(dc, text, width);
    dc->DrawText(text, x + (width - Extent(dc, text).x) / 2, y);
}
