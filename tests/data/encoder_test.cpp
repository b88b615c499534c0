#include "data/Encoder.h"

#include "app/GB.h"
#include "tests/orders/WebOrderFiles.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
// The program's 8-bit text: "Zürich, né à Genève" in Mac Roman is held as Unicode in memory.
const wxString kAccented = wxString::FromUTF8("Z\xC3\xBCrich, n\xC3\xA9 \xC3\xA0 Gen\xC3\xA8ve \xC2\xB0");

class EncoderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GB::s_key1 = "card key of the shop";
        GB::s_key2 = "file key of the shop";
        CapturingLog::Get().Clear();
        m_dir = m_folder.Path();
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override
    {
        GB::s_key1.clear();
        GB::s_key2.clear();
    }

    std::string Path(const char* name) const { return m_dir + "/" + name; }

    void WriteFile(const std::string& path, const std::string& bytes) const
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Enciphers as a web shop does, with openssl's AES-256-CFB8.
    bool OpensslEncipher(const std::string& plain, const std::string& key, const std::string& vector,
                         const std::string& out) const
    {
        const std::string in = Path("plain.txt");
        WriteFile(in, plain);
        return weborder::OpensslEncipher(in, key, vector, out);
    }

    zavtest::TempFolder m_folder{"zav-encoder"};
    std::string m_dir;
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors)
{
    const struct
    {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xBF", "+/+/"}};
    for (const auto& c : cases)
    {
        char out[16];
        size_t len = 99;
        ASSERT_TRUE(Encoder::Encode64(reinterpret_cast<const unsigned char*>(c.plain),
                                      strlen(c.plain), out, sizeof(out), &len));
        EXPECT_EQ(std::string(out), c.encoded) << c.plain;
        EXPECT_EQ(len, strlen(c.encoded));

        unsigned char back[16];
        ASSERT_TRUE(Encoder::Decode64(c.encoded, strlen(c.encoded), back, sizeof(back), &len));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(back), len), c.plain);
        EXPECT_EQ(back[len], '\0');
    }
}

TEST(Base64Test, RefusesWhatDoesNotFitOrIsNotBase64)
{
    char small[8];
    size_t len = 0;
    const unsigned char six[] = "abcdef";
    // 8 characters are needed; the buffer holds them but not the NUL, which is then left out.
    EXPECT_TRUE(Encoder::Encode64(six, 6, small, 8, &len));
    EXPECT_FALSE(Encoder::Encode64(six, 6, small, 7, &len));
    EXPECT_EQ(len, 8u);

    unsigned char out[16];
    EXPECT_FALSE(Encoder::Decode64("Zm9v!mFy", 8, out, sizeof(out), &len));
    EXPECT_FALSE(Encoder::Decode64("=m9v", 4, out, sizeof(out), &len));
    EXPECT_FALSE(Encoder::Decode64("Zm9vYmFy", 8, out, 6, &len)); // six bytes and no room for NUL
    ASSERT_TRUE(Encoder::Decode64("Zm9vYm", 6, out, sizeof(out), &len)); // partial group ignored
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), len), "foo");
}

TEST(Base64Test, ConvertStrSpellsCharacterCodes)
{
    EXPECT_EQ(Encoder::ConvertStr("099102098", 9), "cfb");
    EXPECT_EQ(Encoder::ConvertStr("0650661", 7), "AB");
}

TEST_F(EncoderTest, RoundTripsTextsUpTo189Bytes)
{
    const wxString cases[] = {"", "4111111111111111", kAccented, wxString('7', 189)};
    for (const wxString& plain : cases)
    {
        wxString text = plain, iv;
        Encoder encoder(0);
        ASSERT_TRUE(encoder.Encode(&text, &iv)) << plain;
        if (!plain.empty())
        {
            EXPECT_NE(text, plain);
        }
        EXPECT_EQ(iv.length(), 24u); // 16 vector bytes in base64
        ASSERT_TRUE(encoder.Decode(&text, iv));
        EXPECT_EQ(text, plain);
    }
}

TEST_F(EncoderTest, CipherTextHasThePlainTextsLength)
{
    wxString text = kAccented, iv;
    ASSERT_TRUE(Encoder(0).Encode(&text, &iv));
    unsigned char bytes[255];
    size_t len = 0;
    ASSERT_TRUE(Encoder::Decode64(text.c_str().AsChar(), text.length(), bytes, sizeof(bytes), &len));
    EXPECT_EQ(len, kAccented.length()); // one Mac Roman byte per character
}

TEST_F(EncoderTest, RefusesA190ByteTextAndLeavesItAlone)
{
    const wxString plain('7', 190);
    wxString text = plain, iv = "old";
    EXPECT_FALSE(Encoder(0).Encode(&text, &iv));
    EXPECT_EQ(text, plain);
    EXPECT_EQ(iv, "old");
}

TEST_F(EncoderTest, EachEncodingDrawsAFreshVectorOfLettersAndDigits)
{
    wxString first = "4111111111111111", firstIv;
    wxString second = first, secondIv;
    ASSERT_TRUE(Encoder(0).Encode(&first, &firstIv));
    ASSERT_TRUE(Encoder(0).Encode(&second, &secondIv));
    EXPECT_NE(firstIv, secondIv);
    EXPECT_NE(first, second);

    unsigned char vector[32];
    size_t len = 0;
    ASSERT_TRUE(Encoder::Decode64(firstIv.c_str().AsChar(), firstIv.length(), vector, sizeof(vector), &len));
    ASSERT_EQ(len, 16u);
    for (size_t i = 0; i < len; ++i)
        EXPECT_TRUE(isalnum(vector[i])) << int(vector[i]);
}

TEST_F(EncoderTest, AnotherKeyDoesNotGiveThePlainTextBack)
{
    wxString text = "4111111111111111", iv;
    ASSERT_TRUE(Encoder(0).Encode(&text, &iv));
    wxString withFileKey = text;
    ASSERT_TRUE(Encoder(1).Decode(&withFileKey, iv));
    EXPECT_NE(withFileKey, "4111111111111111");
}

TEST_F(EncoderTest, OnlyTheFirst32KeyBytesCount)
{
    GB::s_key1 = wxString('k', 32) + "tail one";
    wxString text = "4111111111111111", iv;
    ASSERT_TRUE(Encoder(0).Encode(&text, &iv));
    GB::s_key1 = wxString('k', 32) + "another tail";
    ASSERT_TRUE(Encoder(0).Decode(&text, iv));
    EXPECT_EQ(text, "4111111111111111");
}

TEST_F(EncoderTest, AnEmptyKeyEnciphersNothing)
{
    GB::s_key1.clear();
    wxString text = "4111111111111111", iv;
    EXPECT_FALSE(Encoder(0).Encode(&text, &iv));
    EXPECT_EQ(text, "4111111111111111");
    EXPECT_TRUE(CapturingLog::Get().Contains("The key for cards is not set: nothing can be enciphered."))
        << CapturingLog::Get().Dump();
    EXPECT_FALSE(Encoder(0).Decode(&text, "QUJDREVGR0hJSktMTU5PUA=="));
    EXPECT_EQ(text, "4111111111111111");
}

TEST_F(EncoderTest, DecodeRefusesBadBase64AndShortVectors)
{
    wxString text = "4111111111111111", iv;
    ASSERT_TRUE(Encoder(0).Encode(&text, &iv));
    const wxString cipherText = text;

    wxString bad = "not base64!";
    EXPECT_FALSE(Encoder(0).Decode(&bad, iv));
    EXPECT_EQ(bad, "not base64!");
    EXPECT_FALSE(Encoder(0).Decode(&text, "QUJD")); // a 3-byte vector
    EXPECT_EQ(text, cipherText);
    wxString tooLong = wxString('A', 400);
    EXPECT_FALSE(Encoder(0).Decode(&tooLong, iv));
}

TEST_F(EncoderTest, DecodeFileReadsWhatOpensslMade)
{
    // Mac Roman bytes: u-umlaut 0x9F, e-acute 0x8E, degree 0xA1.
    const std::string plain = "Order 42\nZ\x9Frich, n\x8E 1\xA1\n";
    const std::string vector = "0123456789abcdef";
    std::string key = "file key of the shop";
    key.resize(32, '\0');
    ASSERT_TRUE(OpensslEncipher(plain, key, vector, Path("order.zav")));
    WriteFile(Path("order.vec"), vector);

    wxString result = "before";
    ASSERT_TRUE(Encoder(0).DecodeFile(&result, Path("order.zav"), Path("order.vec")));
    EXPECT_EQ(result, wxString::FromUTF8("Order 42\nZ\xC3\xBCrich, n\xC3\xA9 1\xC2\xB0\n"));
}

TEST_F(EncoderTest, DecodeFileCutsTheKeyAndGivesTheWholeFileNulsIncluded)
{
    GB::s_key2 = wxString('f', 32) + "ignored";
    const std::string vector = "fedcba9876543210 and more bytes";
    ASSERT_TRUE(OpensslEncipher(std::string("kept\0dropped", 12), std::string(32, 'f'), vector,
                                Path("nul.zav")));
    WriteFile(Path("nul.vec"), vector);

    wxString result;
    ASSERT_TRUE(Encoder(0).DecodeFile(&result, Path("nul.zav"), Path("nul.vec")));
    // What follows the NUL tells a web order from garbage: its reader judges it.
    EXPECT_EQ(result, wxString("kept\0dropped", 12));
}

TEST_F(EncoderTest, DecodeFileTakesAFileOfTheLimitWholeAndRefusesALargerOne)
{
    std::string plain;
    for (int i = 0; plain.size() < 10240; ++i)
        plain += "line " + std::to_string(i) + "\n";
    plain.resize(10240);
    const std::string vector(16, 'v');
    std::string key = "file key of the shop";
    key.resize(32, '\0');
    ASSERT_TRUE(OpensslEncipher(plain, key, vector, Path("long.zav")));
    WriteFile(Path("long.vec"), vector);

    wxString result;
    ASSERT_TRUE(Encoder(0).DecodeFile(&result, Path("long.zav"), Path("long.vec")));
    EXPECT_EQ(result, wxString::FromAscii(plain.c_str()));

    // One byte more and nothing of it is taken: not the part that would fit.
    ASSERT_TRUE(OpensslEncipher(plain + "x", key, vector, Path("long.zav")));
    result = "untouched";
    EXPECT_FALSE(Encoder(0).DecodeFile(&result, Path("long.zav"), Path("long.vec")));
    EXPECT_EQ(result, "untouched");
    EXPECT_TRUE(CapturingLog::Get().Contains("is larger than 10240 bytes: it is not read"));
}

TEST_F(EncoderTest, DecodeFileReportsMissingAndShortFiles)
{
    WriteFile(Path("order.zav"), "ciphertext");
    WriteFile(Path("short.vec"), std::string(15, 'v'));
    const struct
    {
        std::string zav, vec, message;
    } cases[] = {
        {Path("absent.zav"), Path("short.vec"), "Error opening zav file '" + Path("absent.zav") + "'"},
        {Path("order.zav"), Path("absent.vec"), "Error opening vec file '" + Path("absent.vec") + "'"},
        {Path("order.zav"), Path("short.vec"), "The vec file '" + Path("short.vec") + "' is too short"},
    };
    for (const auto& c : cases)
    {
        CapturingLog::Get().Clear();
        wxString result = "unchanged";
        EXPECT_FALSE(Encoder(0).DecodeFile(&result, c.zav, c.vec));
        EXPECT_EQ(result, "unchanged");
        EXPECT_TRUE(CapturingLog::Get().ContainsAt(wxLOG_Message, c.message)) << CapturingLog::Get().Dump();
    }
    EXPECT_FALSE(Encoder(0).DecodeFile(nullptr, Path("order.zav"), Path("short.vec")));
}

TEST_F(EncoderTest, DecodeFileNeedsTheFileKey)
{
    GB::s_key2.clear();
    WriteFile(Path("order.zav"), "ciphertext");
    WriteFile(Path("order.vec"), std::string(16, 'v'));
    wxString result = "unchanged";
    EXPECT_FALSE(Encoder(0).DecodeFile(&result, Path("order.zav"), Path("order.vec")));
    EXPECT_EQ(result, "unchanged");
    EXPECT_TRUE(CapturingLog::Get().Contains("The key for files is not set"));
}
} // namespace
