#include "app/GB.h"
#include "catalogue/BookBitmapPanel.h"
#include "catalogue/CoverImage.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/quantize.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Covers served by the test HTTP server (ZAV_TEST_HTTP_PORT, ZAV_TEST_HTTP_DIR).
class CoverImageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        wxInitAllImageHandlers();
        const char* dir = std::getenv("ZAV_TEST_HTTP_DIR");
        if (dir == nullptr)
            return;
        s_dir = wxString::FromUTF8(dir);
        Write("covertest-tall.png", 300, 450, wxBITMAP_TYPE_PNG);
        Write("covertest-wide.jpg", 450, 300, wxBITMAP_TYPE_JPEG);
        Write("covertest-small.gif", 80, 60, wxBITMAP_TYPE_GIF);
        wxFFile broken(s_dir + "/covertest-broken.png", "wb");
        broken.Write("\x89PNG\r\n\x1a\nnot really a picture", 28);
        broken.Close();

        // A real small PNG whose header claims 100000 x 100000 pixels.
        wxFFile small(s_dir + "/covertest-tall.png", "rb");
        std::vector<char> bytes(static_cast<size_t>(small.Length()));
        small.Read(bytes.data(), bytes.size());
        const unsigned char giant[] = {0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0};
        std::memcpy(bytes.data() + 16, giant, sizeof giant);
        wxFFile claim(s_dir + "/covertest-giant.png", "wb");
        claim.Write(bytes.data(), bytes.size());
        claim.Close();

        // More bytes than any cover may have.
        std::vector<char> huge(CoverImage::kMaxBytes + 1, 0);
        std::memcpy(huge.data(), "\x89PNG\r\n\x1a\n", 8);
        wxFFile heavy(s_dir + "/covertest-heavy.png", "wb");
        heavy.Write(huge.data(), huge.size());
    }

    void SetUp() override
    {
        const char* port = std::getenv("ZAV_TEST_HTTP_PORT");
        if (port == nullptr || s_dir.empty())
            GTEST_SKIP() << "no test HTTP server (run through scripts/test)";
        m_server = wxString::Format("http://127.0.0.1:%s", port);
    }

    static void Write(const char* name, int width, int height, wxBitmapType type)
    {
        wxImage image(width, height);
        image.SetRGB(wxRect(0, 0, width, height), 200, 30, 30);
        if (type == wxBITMAP_TYPE_GIF)
        {
            wxImage quantized;
            wxQuantize::Quantize(image, quantized, 16);
            image = quantized;
        }
        ASSERT_TRUE(image.SaveFile(s_dir + "/" + name, type)) << name;
    }

    static wxString s_dir;
    wxString m_server;
};

wxString CoverImageTest::s_dir;
} // namespace

TEST(CoverUrl, JoinsServerIsbnAndTypeKeepingTheScheme)
{
    struct Case
    {
        const char* server;
        const char* isbn;
        int type;
        const char* url;
    };
    const Case cases[] = {
        {"http://img.example.ch", "2070360024", 0, "http://img.example.ch/2070360024.png"},
        {"http://img.example.ch/", "2070360024", 1, "http://img.example.ch/2070360024.gif"},
        {"http://img.example.ch//covers/", "2070360024", 2, "http://img.example.ch/covers/2070360024.jpg"},
        {"https://img.example.ch/", "2070360024", 0, "https://img.example.ch/2070360024.png"},
        {"http://img.example.ch", "2070360024", 7, "http://img.example.ch/2070360024"},
        {"http://img.example.ch", "12 3/../?x#", 0, "http://img.example.ch/12%203%2F..%2F%3Fx%23.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoverImage::Url(c.server, c.isbn, c.type), c.url) << c.server << " " << c.isbn;
}

TEST(CoverSize, LongerSideComesDownToOneHundred)
{
    struct Case
    {
        int width, height, shownWidth, shownHeight;
    };
    const Case cases[] = {
        {300, 450, 66, 100}, {450, 300, 100, 66}, {80, 60, 80, 60},
        {161, 20, 99, 12},   {200, 200, 100, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoverImage::ShownSize(c.width, c.height), wxSize(c.shownWidth, c.shownHeight))
            << c.width << "x" << c.height;
}

TEST_F(CoverImageTest, FetchesEachTypeScaledAndRefusesWhatIsNoImage)
{
    struct Case
    {
        const char* name;
        wxBitmapType type;
        bool ok;
        wxSize size;
    };
    const Case cases[] = {
        {"covertest-tall.png", wxBITMAP_TYPE_PNG, true, wxSize(66, 100)},
        {"covertest-wide.jpg", wxBITMAP_TYPE_JPEG, true, wxSize(100, 66)},
        {"covertest-small.gif", wxBITMAP_TYPE_GIF, true, wxSize(80, 60)},
        {"covertest-tall.png", wxBITMAP_TYPE_GIF, false, wxSize()},      // not the configured type
        {"covertest-missing.png", wxBITMAP_TYPE_PNG, false, wxSize()},   // 404
        {"covertest-broken.png", wxBITMAP_TYPE_PNG, false, wxSize()},
        {"covertest-giant.png", wxBITMAP_TYPE_PNG, false, wxSize()},     // header claims too much
        {"covertest-heavy.png", wxBITMAP_TYPE_PNG, false, wxSize()},     // too many bytes
    };
    for (const Case& c : cases)
    {
        wxImage image;
        EXPECT_EQ(CoverImage::Fetch(m_server + "/" + c.name, c.type, &image), c.ok) << c.name;
        EXPECT_EQ(image.IsOk(), c.ok) << c.name;
        if (c.ok)
        {
            EXPECT_EQ(image.GetSize(), c.size) << c.name;
        }
    }
}

TEST_F(CoverImageTest, PanelShowsTheConfiguredCoverAndDropsItOnFailure)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "covers");
    BookBitmapPanel* panel = new BookBitmapPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(100, 100));
    GB::s_imagesServer = m_server + "/";
    GB::s_imagesType = 1;
    panel->LoadBitmap("covertest-small");
    ASSERT_NE(panel->GetCover(), nullptr);
    EXPECT_EQ(panel->GetCover()->GetWidth(), 80);

    panel->LoadBitmap("covertest-broken");
    EXPECT_EQ(panel->GetCover(), nullptr);
    frame->Destroy();
}

TEST_F(CoverImageTest, AServerThatNeverAnswersTimesOutQuickly)
{
    // Accepts connections in its backlog and never says a word.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    const auto start = std::chrono::steady_clock::now();
    wxImage image;
    EXPECT_FALSE(CoverImage::Fetch(wxString::Format("http://127.0.0.1:%d/x.png", ntohs(address.sin_port)),
                                   wxBITMAP_TYPE_PNG, &image, 1));
    // A hang would be the test's own time-out; this only shows the wait was the one asked for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    close(listener);
}
