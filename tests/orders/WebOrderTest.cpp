// Web-order files as a web shop makes them, read as the program reads them: what is taken as an
// order, and what each refusal says.
#include "app/GB.h"
#include "data/DbValue.h"
#include "orders/WebOrder.h"
#include "tests/orders/WebOrderFiles.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <random>
#include <string>

namespace
{
const std::string kKey = "file key of the shop";
const std::string kVector = "0123456789abcdef";
const std::string kHint = "The \"Key for files\" in the options may not be the key this web order was made with.";

class WebOrderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GB::s_key2 = kKey;
        CapturingLog::Get().Clear();
        m_dir = m_folder.Path();
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override
    {
        GB::s_key2.clear();
    }

    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    // The errors logged since the last call, one per line.
    static std::string Errors()
    {
        std::string errors;
        for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
            if (entry.level <= wxLOG_Message)
                errors += entry.text.utf8_string() + "\n";
        CapturingLog::Get().Clear();
        return errors;
    }

    zavtest::TempFolder m_folder{"zav-weborder"};
    std::string m_dir;
};

// Text as a web shop writes an order: letters, digits, blanks, line and page ends, Mac Roman
// accents.
std::string OrderText(std::mt19937& random, size_t length)
{
    static const std::string pool =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ,.:-\n\t\f\v\r\x8E\x8F\x9F\xA1";
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += pool[random() % pool.size()];
    return text;
}
} // namespace

TEST_F(WebOrderTest, EachFileIsTakenOrRefusedWithItsOwnCause)
{
    std::string lines;
    for (int i = 0; lines.size() < 10240; ++i)
        lines += "line " + std::to_string(i) + "\n";
    const std::string order = "Order 42\nZ\x9Frich, n\x8E 1\xA1\n\t2 x ISBN 2070360024\r\n";
    const std::string limit = lines.substr(0, 10240);
    const struct
    {
        const char* name;
        std::string plain;
        std::string key;      // the key the file is made with
        std::string vector;   // the vector file's bytes; "-" for none
        const char* text;     // the order read, UTF-8; nullptr when refused
        std::string error;    // what is said after "Decypher failed", with {} for the folder
    } cases[] = {
        {"right", order, kKey, kVector, "Order 42\nZürich, né 1°\n\t2 x ISBN 2070360024\r\n", ""},
        {"padded", "Order 7\n" + std::string(9, '\0'), kKey, kVector, "Order 7\n", ""},
        {"form feed and vertical tab", "Page 1\fPage 2\vend\n", kKey, kVector, "Page 1\fPage 2\vend\n", ""},
        {"at the limit", limit, kKey, kVector, limit.c_str(), ""},
        {"vector longer than needed", order, kKey, kVector + "more",
         "Order 42\nZürich, né 1°\n\t2 x ISBN 2070360024\r\n", ""},
        // Text after the first NUL, or a control character in the text: not an order.
        {"text after padding", std::string("Order 7\0Order 8", 15), kKey, kVector, nullptr, kHint},
        {"control character", "Order 7\x01\n", kKey, kVector, nullptr, kHint},
        {"escape", "Order 7\x1b\n", kKey, kVector, nullptr, kHint},
        {"delete", "Order 7\x7f\n", kKey, kVector, nullptr, kHint},
        {"wrong key, 100 bytes", lines.substr(0, 100), "another key", kVector, nullptr, kHint},
        {"wrong key, 400 bytes", lines.substr(0, 400), "another key", kVector, nullptr, kHint},
        {"wrong key, 10240 bytes", limit, "file key of the shoq", kVector, nullptr, kHint},
        {"too large", limit + "x", kKey, kVector, nullptr,
         "The zav file '{}/too large.zav' is larger than 10240 bytes: it is not read"},
        {"empty", "", kKey, kVector, nullptr, "The zav file '{}/empty.zav' is empty."},
        {"missing vector", order, kKey, "-", nullptr, "Error opening vec file '{}/missing vector.vec'"},
        {"short vector", order, kKey, kVector.substr(0, 15), nullptr,
         "The vec file '{}/short vector.vec' is too short: it holds 15 bytes, the key vector needs 16"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string plain = Path("plain"), zav = Path(std::string(c.name) + ".zav"),
                          vec = Path(std::string(c.name) + ".vec");
        weborder::WriteFile(plain, c.plain);
        ASSERT_TRUE(weborder::OpensslEncipher(plain, c.key, kVector, zav));
        if (c.vector != "-")
            weborder::WriteFile(vec, c.vector);
        Errors();
        wxString text = "untouched";
        const bool read = WebOrder::Read(zav, vec, &text);
        EXPECT_EQ(read, c.text != nullptr);
        EXPECT_EQ(text.utf8_string(), c.text ? c.text : "untouched");
        std::string error = c.error;
        if (error.find("{}") != std::string::npos)
            error.replace(error.find("{}"), 2, m_dir);
        EXPECT_EQ(Errors(), read ? "" : "Decypher failed\n" + error + "\n");
    }

    // No order file, and no key to read any with.
    const std::string vec = Path("right.vec");
    wxString text;
    EXPECT_FALSE(WebOrder::Read(Path("absent.zav"), vec, &text));
    EXPECT_EQ(Errors(), "Decypher failed\nError opening zav file '" + Path("absent.zav") + "'\n");
    GB::s_key2.clear();
    EXPECT_FALSE(WebOrder::Read(Path("right.zav"), vec, &text));
    EXPECT_EQ(Errors(), "Decypher failed\nThe key for files is not set: nothing can be deciphered.\n");
}

TEST_F(WebOrderTest, NoFileOfAHundredBytesOrMoreMadeWithAnotherKeyIsTaken)
{
    // Random keys and orders; each order made with the right key is read back whole, and with a
    // wrong key it must never pass for an order.
    std::mt19937 random(20261214);
    // Keys as typed in the options; vectors of any bytes.
    const auto key = [&random]() {
        std::string k;
        for (size_t i = 0; i < 32; ++i)
            k += char(' ' + random() % 95);
        return k;
    };
    const auto bytes = [&random](size_t length) {
        std::string b;
        for (size_t i = 0; i < length; ++i)
            b += char(random());
        return b;
    };
    const int files = 1000;
    int wrongTaken = 0, rightRefused = 0;
    for (int i = 0; i < files; ++i)
    {
        const std::string rightKey = key(), wrongKey = key(), vector = bytes(16);
        std::string plain = OrderText(random, 100 + random() % 1000);
        if (i % 4 == 0)
            plain.append(random() % 16, '\0');
        GB::s_key2 = rightKey;
        const std::string vec = Path("order.vec"), zav = Path("order.zav");
        weborder::WriteFile(vec, vector);
        wxString text;
        // Every tenth order is also made with the right key, to show that the rule refuses
        // nothing a shop makes.
        if (i % 10 == 0)
        {
            weborder::WriteFile(zav, weborder::Encipher(plain, rightKey, vector));
            if (!WebOrder::Read(zav, vec, &text) || text != FromMacRoman(plain.substr(0, plain.find('\0'))))
                ++rightRefused;
        }
        weborder::WriteFile(zav, weborder::Encipher(plain, wrongKey, vector));
        if (WebOrder::Read(zav, vec, &text))
            ++wrongTaken;
        CapturingLog::Get().Clear();
    }
    EXPECT_EQ(rightRefused, 0) << "of " << files / 10 << " orders made with the right key";
    EXPECT_EQ(wrongTaken, 0) << "of " << files << " orders made with another key";
}
