// Draws the pictures of the resources folder that no icon theme provides: the splash, the two
// logos, the seven list status icons, the lock page picture and the mail-sending animation.
// Run once by make-resources.sh under a display; its output is kept in resources/.
#include <wx/anidecod.h>
#include <wx/app.h>
#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/font.h>
#include <wx/wfstream.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/palette.h>
#include <wx/quantize.h>
#include <wx/imaggif.h>

#include <cstdio>
#include <memory>

namespace
{
struct Canvas
{
    wxImage image;
    std::unique_ptr<wxGraphicsContext> gc;

    Canvas(int w, int h, const wxColour& background)
        : image(w, h)
    {
        image.SetRGB(wxRect(0, 0, w, h), background.Red(), background.Green(), background.Blue());
        if (background.Alpha() != wxALPHA_OPAQUE)
        {
            image.InitAlpha();
            memset(image.GetAlpha(), background.Alpha(), size_t(w) * size_t(h));
        }
        gc.reset(wxGraphicsContext::Create(image));
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    }

    // Flushes the drawing into the image (the context writes back when it is destroyed).
    wxImage& Done()
    {
        gc.reset();
        return image;
    }
};

void Fill(wxGraphicsContext& gc, const wxColour& c)
{
    gc.SetBrush(wxBrush(c));
    gc.SetPen(*wxTRANSPARENT_PEN);
}

// A row of book spines standing on a shelf; colours repeat along the row.
void DrawBooks(wxGraphicsContext& gc, double x, double baseY, double height, double width, int count)
{
    static const wxColour spines[] = {wxColour(178, 34, 34), wxColour(46, 92, 160), wxColour(218, 165, 32),
                                      wxColour(34, 120, 60), wxColour(120, 60, 140), wxColour(200, 110, 40)};
    const double spine = width / count;
    for (int i = 0; i < count; ++i)
    {
        const double h = height * (0.72 + 0.28 * ((i * 37) % 10) / 10.0);
        const double w = spine * 0.86;
        const double bx = x + i * spine;
        Fill(gc, spines[i % 6]);
        gc.DrawRoundedRectangle(bx, baseY - h, w, h, w * 0.12);
        Fill(gc, wxColour(255, 255, 255, 120));
        gc.DrawRectangle(bx + w * 0.15, baseY - h * 0.82, w * 0.7, h * 0.05);
        gc.DrawRectangle(bx + w * 0.15, baseY - h * 0.25, w * 0.7, h * 0.05);
    }
    Fill(gc, wxColour(110, 72, 40));
    gc.DrawRectangle(x - spine * 0.3, baseY, width + spine * 0.4, height * 0.08);
}

void DrawText(wxGraphicsContext& gc, const wxString& text, double x, double y, int points, bool bold,
              const wxColour& colour)
{
    wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Bold(bold));
    gc.SetFont(font, colour);
    gc.DrawText(text, x, y);
}

bool Save(const wxImage& image, const wxString& path)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!image.SaveFile(path, wxBITMAP_TYPE_PNG))
    {
        fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
        return false;
    }
    return true;
}

bool MakeSplash(const wxString& dir)
{
    // The program writes its version lines at x 20 from y 220 on: that band stays light.
    Canvas c(400, 300, wxColour(250, 246, 236));
    wxGraphicsContext& gc = *c.gc;
    gc.SetBrush(gc.CreateLinearGradientBrush(0, 0, 0, 200, wxColour(24, 70, 74), wxColour(40, 110, 112)));
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.DrawRectangle(0, 0, 400, 205);
    DrawBooks(gc, 230, 175, 110, 150, 8);
    DrawText(gc, "ZAV", 24, 40, 40, true, *wxWHITE);
    DrawText(gc, "Tallydesk", 24, 100, 24, true, wxColour(236, 222, 180));
    DrawText(gc, "Bookshop management", 26, 145, 11, false, wxColour(210, 230, 226));
    Fill(gc, wxColour(218, 165, 32));
    gc.DrawRectangle(0, 205, 400, 4);
    return Save(c.Done(), dir + "/splash.png");
}

bool MakeLogo(const wxString& dir, const wxString& name, int w, int h, bool colour)
{
    Canvas c(w, h, *wxWHITE);
    wxGraphicsContext& gc = *c.gc;
    const wxColour ink = colour ? wxColour(24, 70, 74) : *wxBLACK;
    if (colour)
        DrawBooks(gc, h * 0.15, h * 0.85, h * 0.7, h * 1.1, 5);
    else
    {
        Fill(gc, ink);
        for (int i = 0; i < 4; ++i)
            gc.DrawRectangle(h * 0.15 + i * h * 0.26, h * 0.2, h * 0.2, h * 0.62);
        gc.DrawRectangle(h * 0.08, h * 0.84, h * 1.08, h * 0.06);
    }
    DrawText(gc, "Tallydesk", h * 1.45, h * 0.16, int(h * 0.34), true, ink);
    DrawText(gc, "Bookshop", h * 1.48, h * 0.58, int(h * 0.18), false, ink);
    return Save(c.Done(), dir + "/" + name);
}

// Status icons of the lists: image i shows the lamps of one combination of the red, yellow and
// green states, in the order the lists index them.
bool MakeListIcons(const wxString& dir)
{
    static const int lamps[7] = {7, 1, 3, 5, 2, 6, 4}; // bit 1 red, 2 yellow, 4 green
    static const wxColour colours[3] = {wxColour(214, 40, 40), wxColour(240, 190, 20), wxColour(40, 170, 60)};
    for (int i = 0; i < 7; ++i)
    {
        Canvas c(16, 16, wxColour(255, 255, 255, 0));
        wxGraphicsContext& gc = *c.gc;
        int shown = 0;
        for (int lamp = 0; lamp < 3; ++lamp)
            shown += (lamps[i] >> lamp) & 1;
        const double d = shown == 1 ? 10 : shown == 2 ? 7 : 5;
        double x = (16 - shown * d - (shown - 1)) / 2;
        for (int lamp = 0; lamp < 3; ++lamp)
        {
            if (!((lamps[i] >> lamp) & 1))
                continue;
            gc.SetBrush(wxBrush(colours[lamp]));
            gc.SetPen(wxPen(colours[lamp].ChangeLightness(60)));
            gc.DrawEllipse(x, (16 - d) / 2, d, d);
            x += d + 1;
        }
        if (!Save(c.Done(), wxString::Format("%s/lists/list_%d.png", dir, i)))
            return false;
    }
    return true;
}

bool MakeLockPicture(const wxString& dir)
{
    Canvas c(240, 200, wxColour(255, 255, 255, 0));
    wxGraphicsContext& gc = *c.gc;
    Fill(gc, wxColour(24, 70, 74));
    gc.DrawRoundedRectangle(0, 0, 240, 200, 18);
    DrawBooks(gc, 30, 130, 90, 180, 9);
    // A padlock in front of the shelf.
    gc.SetPen(wxPen(wxColour(236, 222, 180), 7));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.DrawRoundedRectangle(100, 62, 40, 50, 18);
    Fill(gc, wxColour(218, 165, 32));
    gc.DrawRoundedRectangle(88, 88, 64, 50, 6);
    Fill(gc, wxColour(60, 40, 20));
    gc.DrawEllipse(114, 102, 12, 12);
    gc.DrawRectangle(118, 110, 4, 16);
    DrawText(gc, "ZAV Tallydesk", 52, 156, 16, true, *wxWHITE);
    return Save(c.Done(), dir + "/zav.png");
}

// A letter flying to the right, four frames, on the dialogs' grey.
bool MakeMailAnimation(const wxString& dir)
{
    wxImageArray frames;
    for (int f = 0; f < 4; ++f)
    {
        Canvas c(40, 34, wxColour(237, 237, 237));
        wxGraphicsContext& gc = *c.gc;
        const double x = 3 + f * 5;
        gc.SetPen(wxPen(wxColour(80, 80, 80)));
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawRectangle(x, 9, 22, 15);
        wxGraphicsPath flap = gc.CreatePath();
        flap.MoveToPoint(x, 9);
        flap.AddLineToPoint(x + 11, 18);
        flap.AddLineToPoint(x + 22, 9);
        gc.StrokePath(flap);
        gc.SetPen(wxPen(wxColour(46, 92, 160), 2));
        for (int l = 0; l < f; ++l)
            gc.StrokeLine(x - 3 - l * 4, 13 + l * 3, x - 1 - l * 4, 13 + l * 3);
        // The animation writer takes only images that carry a palette.
        wxImage frame;
        wxPalette* palette = nullptr;
        if (!wxQuantize::Quantize(c.Done(), frame, &palette, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE))
            return false;
        frame.SetPalette(*palette);
        delete palette;
        frames.Add(frame);
    }
    wxFFileOutputStream out(dir + "/email.gif");
    wxGIFHandler gif;
    return out.IsOk() && gif.SaveAnimation(frames, &out, false, 200);
}

class MakeResourcesApp : public wxApp
{
public:
    // The folder is the only argument: no toolkit option parsing.
    bool OnInit() override { return true; }

    // The drawing needs the toolkit up, but no event loop: the run is the whole job.
    int OnRun() override
    {
        if (argc != 2)
        {
            fprintf(stderr, "usage: make-resources <resources folder>\n");
            return 2;
        }
        wxImage::AddHandler(new wxPNGHandler);
        const wxString dir = argv[1];
        const bool ok = MakeSplash(dir) && MakeLogo(dir, "logo.png", 240, 60, true) &&
                        MakeLogo(dir, "labellogo.png", 150, 36, false) && MakeListIcons(dir) &&
                        MakeLockPicture(dir) && MakeMailAnimation(dir);
        if (!ok)
            fprintf(stderr, "make-resources failed\n");
        return ok ? 0 : 1;
    }
};
} // namespace

wxIMPLEMENT_APP(MakeResourcesApp);
