// Group-code writer and tokenizer, number formats and text encodings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "dxf_text.h"
#include "group_reader.h"
#include "group_writer.h"

namespace dxf {
namespace {

std::string Written(void (*fill)(GroupWriter&)) {
    StringSink sink;
    GroupWriter w(&sink);
    fill(w);
    EXPECT_TRUE(w.Flush());
    return sink.text;
}

TEST(DxfGroupWriterTest, CodesAreRightAlignedInThreeColumns) {
    std::string text = Written([](GroupWriter& w) {
        w.Str(0, "SECTION");
        w.Int(70, -3);
        w.Hex(330, 0x1A2B);
        w.Str(1001, "ACAD");
        w.Real(40, 2.5);
        w.Real(10, 3.0);
    });
    EXPECT_EQ("  0\nSECTION\n 70\n-3\n330\n1A2B\n1001\nACAD\n 40\n2.5\n 10\n3.0\n", text);
}

TEST(DxfGroupWriterTest, RealsAreShortestAndReadBackExactly) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {1e20, "1e+20"},
        {-1e-300, "-1e-300"},
        {123456789012.0, "123456789012.0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
    };
    for (const Case& c : cases) {
        char buf[40];
        size_t n = FormatReal(c.value, buf);
        EXPECT_EQ(c.text, std::string(buf, n)) << c.value;
    }
    // Random bit patterns (finite ones) survive text and back bit for bit.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        char buf[40];
        size_t n = FormatReal(v, buf);
        double back = 0;
        ASSERT_TRUE(ParseReal(std::string_view(buf, n), &back)) << std::string(buf, n);
        ASSERT_EQ(0, std::memcmp(&v, &back, sizeof v)) << std::string(buf, n);
    }
}

// A small buffer forces flushes in the middle of pairs and long strings.
TEST(DxfGroupWriterTest, SmallBufferGivesTheSameBytes) {
    auto fill = [](GroupWriter& w) {
        for (int i = 0; i < 300; ++i) {
            w.Real(10, i * 0.37);
            w.Str(1, std::string(static_cast<size_t>(i % 7) * 1500, 'x'));
        }
    };
    StringSink big, small;
    GroupWriter a(&big), b(&small, 4096);
    fill(a);
    fill(b);
    ASSERT_TRUE(a.Flush());
    ASSERT_TRUE(b.Flush());
    EXPECT_EQ(big.text, small.text);
    EXPECT_EQ(big.text.size(), b.bytes());
}

class FailingSink : public ByteSink {
public:
    bool Write(const char*, size_t) override { return false; }
};

TEST(DxfGroupWriterTest, SinkFailureIsReported) {
    FailingSink sink;
    GroupWriter w(&sink, 4096);
    for (int i = 0; i < 1000; ++i) w.Real(10, i);
    EXPECT_FALSE(w.Flush());
    EXPECT_FALSE(w.ok());
}

TEST(DxfGroupReaderTest, ReadsPairsWithLineNumbers) {
    // LF and CRLF mixed, blanks around codes, a comment, no final line end.
    std::string text =
        "  0\r\nSECTION\r\n  2\nHEADER\n999\nsome comment\n\t 9 \n$ACADVER\n1\n AC1015 ";
    GroupReader r(text);
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(0, r.code());
    EXPECT_EQ("SECTION", r.value());
    EXPECT_EQ(1u, r.line());
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(2, r.code());
    EXPECT_EQ(3u, r.line());
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(9, r.code());
    EXPECT_EQ("$ACADVER", r.value());
    EXPECT_EQ(7u, r.line());
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(" AC1015 ", r.value());
    EXPECT_EQ("AC1015", r.trimmed());
    EXPECT_FALSE(r.Next());
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.at_end());
}

TEST(DxfGroupReaderTest, SkipsByteOrderMark) {
    GroupReader r("\xEF\xBB\xBF  0\nEOF\n");
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(0, r.code());
    EXPECT_EQ("EOF", r.value());
}

TEST(DxfGroupReaderTest, FaultsCarryTheLine) {
    struct Case {
        const char* text;
        Fault fault;
        const char* message;
    } cases[] = {
        {"  0\nSECTION\nten\nx\n", Fault::kBadCode, "line 3: bad group code \"ten\""},
        {"  0\nSECTION\n\nx\n", Fault::kBadCode, "line 3: bad group code \"\""},
        {"  0\nSECTION\n 1 0\nx\n", Fault::kBadCode, "line 3"},
        {"  0\nSECTION\n5000\nx\n", Fault::kBadCode, "line 3"},
        {"  0\nSECTION\n 10\n", Fault::kTruncated, "line 3: the file ends after group code 10"},
    };
    for (const Case& c : cases) {
        GroupReader r(c.text);
        ASSERT_TRUE(r.Next());
        EXPECT_FALSE(r.Next()) << c.text;
        EXPECT_EQ(c.fault, r.fault()) << c.text;
        EXPECT_NE(std::string::npos, r.message().find(c.message)) << r.message();
        EXPECT_FALSE(r.Next());  // stays failed
    }
}

// Integers out of their group code's range are refused before any caller
// computes with them (a colour of LLONG_MIN once reached a negation).
TEST(DxfGroupReaderTest, IntegersStayInTheirCodesRange) {
    struct Case {
        const char* pair;
        bool ok;
    } cases[] = {
        {" 62\n-32768\n", true},
        {" 62\n65535\n", true},
        {" 62\n-9223372036854775808\n", false},
        {" 62\n65536\n", false},
        {" 70\n-32769\n", false},
        {" 90\n4294967295\n", true},
        {" 90\n4294967296\n", false},
        {"420\n-2147483649\n", false},
        {"160\n-9223372036854775808\n", true},
    };
    for (const Case& c : cases) {
        GroupReader r(c.pair);
        ASSERT_TRUE(r.Next()) << c.pair;
        long long v = 7;
        EXPECT_EQ(c.ok, r.Int(&v)) << c.pair;
        if (!c.ok) {
            EXPECT_EQ(7, v) << c.pair;
            EXPECT_EQ(Fault::kBadValue, r.fault());
            EXPECT_NE(std::string::npos, r.message().find("line 1: group code")) << r.message();
        }
    }
}

// A line is bounded as DXF strings are: a file without line ends fails
// after one buffer, not after reading all of it; the message names the
// line, and no message echoes more than 40 bytes of a value.
TEST(DxfGroupReaderTest, LinesAndEchoedValuesAreBounded) {
    class Endless : public ByteSource {
    public:
        long Read(char* data, size_t size) override {
            if ((given_ += size) > (size_t{64} << 20)) return 0;
            std::memset(data, 'x', size);
            return static_cast<long>(size);
        }
        size_t given_ = 0;
    };
    Endless endless;
    GroupReader r(&endless, 4096);
    EXPECT_FALSE(r.Next());
    EXPECT_EQ(Fault::kBadValue, r.fault());
    EXPECT_EQ("line 1: the line is longer than 16384 bytes, more than a DXF line holds",
              r.message());
    EXPECT_LE(endless.given_, size_t{64} << 10);

    // At the bound a value still reads.
    std::string ok = "  1\n" + std::string(kMaxLineLength, 'v') + "\n";
    GroupReader fits(ok);
    ASSERT_TRUE(fits.Next());
    EXPECT_EQ(kMaxLineLength, fits.value().size());
    GroupReader too_long(ok.insert(4, "v"));
    EXPECT_FALSE(too_long.Next());
    EXPECT_NE(std::string::npos, too_long.message().find("line 2: the line is longer"));

    const std::string long_number = " 10\n" + std::string(1000, '9') + "z\n";
    GroupReader bad(long_number);
    ASSERT_TRUE(bad.Next());
    double d;
    EXPECT_FALSE(bad.Real(&d));
    EXPECT_LT(bad.message().size(), 100u) << bad.message();
    // A cut falls between UTF-8 characters, and control characters show as '?'.
    EXPECT_EQ("\"" + std::string(39, 'a') + "...\"", QuoteValue(std::string(39, 'a') + "\xC3\xA9"));
    EXPECT_EQ("\"a?b\"", QuoteValue("a\x1b"
                                    "b"));
}

TEST(DxfGroupReaderTest, NumbersAreStrict) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } reals[] = {
        {"1.5", true, 1.5}, {"  -2 ", true, -2}, {"+3e2", true, 300}, {".5", true, 0.5},
        {"1.", true, 1},    {"", false, 0},      {"1,5", false, 0},   {"abc", false, 0},
        {"1.5x", false, 0}, {"nan", false, 0},   {"inf", false, 0},   {"1e999", false, 0},
    };
    for (const Case& c : reals) {
        double v = -1;
        EXPECT_EQ(c.ok, ParseReal(c.text, &v)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.value, v) << c.text;
        }
    }
    long long i = 0;
    EXPECT_TRUE(ParseInt("     1", &i));
    EXPECT_EQ(1, i);
    EXPECT_TRUE(ParseInt("-256", &i));
    EXPECT_EQ(-256, i);
    EXPECT_FALSE(ParseInt("1.0", &i));
    EXPECT_FALSE(ParseInt("99999999999999999999", &i));
    uint64_t h = 0;
    EXPECT_TRUE(ParseHex("1aF", &h));
    EXPECT_EQ(0x1AFu, h);
    EXPECT_FALSE(ParseHex("1G", &h));
    EXPECT_TRUE(ParseHex(" 00000000000000000ffffffffffffffff", &h));  // 64 bits
    EXPECT_EQ(~uint64_t{0}, h);
    EXPECT_FALSE(ParseHex("10000000000000000", &h));  // 65 bits
    EXPECT_FALSE(ParseHex("-1", &h));
    EXPECT_FALSE(ParseHex("0x1", &h));

    GroupReader r(" 10\nfoo\n");
    ASSERT_TRUE(r.Next());
    double v;
    EXPECT_FALSE(r.Real(&v));
    EXPECT_EQ(Fault::kBadValue, r.fault());
    EXPECT_EQ("line 1: group code 10 needs a number, found \"foo\"", r.message());
}

// Reals read from a file are the doubles strtod makes of their text, to the
// last bit, on every path of the reader: short plain decimals, digits past
// 53 bits, exponents, signed zeros, and texts read again (the reader keeps
// recent texts of long files).
TEST(DxfGroupReaderTest, RealsAreTheNearestDoubles) {
    const char* const texts[] = {"0.0",
                                 "-0.0",
                                 "-0",
                                 "30",
                                 "30.5",
                                 "0.1",
                                 "0.7",
                                 "-12.375",
                                 "1.7320508075688772",
                                 "0.2672612419124244",
                                 "9007199254740992",
                                 "9007199254740993",
                                 "123456789.123456789",
                                 "0.0000000000000000001",
                                 "1234567890123456789",
                                 "12345678901234567890.5",
                                 "2.5e-3",
                                 " 1.5",
                                 "1.5 ",
                                 "+4.25",
                                 ".25",
                                 "8.",
                                 "000123.4500",
                                 "4503599627370497.5"};
    std::string file;
    for (int round = 0; round < 200; ++round) {  // long enough for the reader to keep texts
        for (const char* t : texts) file += std::string(" 10\n") + t + "\n";
    }
    GroupReader r(file);
    for (int round = 0; round < 200; ++round) {
        for (const char* t : texts) {
            ASSERT_TRUE(r.Next());
            double v = 0;
            ASSERT_TRUE(r.Real(&v)) << t;
            const double expected = std::strtod(t, nullptr);
            ASSERT_EQ(0, std::memcmp(&expected, &v, sizeof v)) << t << " read as " << v;
        }
    }
}

TEST(DxfTextTest, EncodesWindows1252AndEscapesTheRest) {
    EXPECT_EQ("Wall", EncodeText(L"Wall", TextEncoding::kCp1252));
    EXPECT_EQ("M\xFCller \x80", EncodeText(L"M\u00fcller \u20ac", TextEncoding::kCp1252));
    EXPECT_EQ("\\U+0394x", EncodeText(L"\u0394x", TextEncoding::kCp1252));
    EXPECT_EQ("\\U+D83D\\U+DE00", EncodeText(L"\U0001F600", TextEncoding::kCp1252));
    EXPECT_EQ("a b", EncodeText(L"a\nb", TextEncoding::kCp1252));  // would break the line structure
    for (const wchar_t* s :
         {L"Wall", L"M\u00fcller \u20ac", L"\U0001F600x", L"\u00e9t\u00e9 \u0394"}) {
        EXPECT_EQ(s, DecodeText(EncodeText(s, TextEncoding::kCp1252), TextEncoding::kCp1252));
    }
}

// The Windows code pages that $DWGCODEPAGE names, decoded as ezdxf and
// Windows decode them (single-byte and Shift-JIS / GBK double-byte).
TEST(DxfTextTest, DecodesEveryNamedCodePage) {
    struct Case {
        const char* code_page;
        const char* bytes;
        const wchar_t* text;
    } cases[] = {
        {"ANSI_1251", "\xD1\xEB\xEE\xE9", L"\u0421\u043b\u043e\u0439"},  // Слой
        {"ansi_1251", "\xD1", L"\u0421"},
        {"ANSI_1250", "\x8A", L"\u0160"},
        {"ANSI_1253", "\xC1", L"\u0391"},
        {"ANSI_932", "\x90\x7D\x96\xCA", L"\u56f3\u9762"},  // 図面 in Shift-JIS
        {"ANSI_932",
         "a\x83\x5C"
         "b",
         L"a\u30bd"
         "b"},  // a trail byte of '\\'
        {"ANSI_936", "\xCD\xBC", L"\u56fe"},
        {"ANSI_1252", "\x80", L"\u20ac"},
        {"DOS850", "\x80", L"\u20ac"},  // not known here: Windows-1252
        {"ANSI_1251", "\\U+4E2D\xD1", L"\u4e2d\u0421"},
        {"ANSI_932", "\x90", L"\xDC90"},  // a lead byte alone: kept as a byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, DecodeText(c.bytes, EncodingOfCodePage(c.code_page))) << c.code_page;
    }
}

// Text is written in the drawing's code page, as Windows encodes it, with
// \U+ escapes for what the code page cannot hold; it reads back the same.
TEST(DxfTextTest, EncodesInTheDrawingsCodePage) {
    struct Case {
        const char* code_page;
        const wchar_t* text;
        std::string bytes;
    } cases[] = {
        {"ANSI_1251", L"\u0421\u043b\u043e\u0439 1", "\xD1\xEB\xEE\xE9 1"},  // Слой 1
        {"ANSI_1251", L"\u0401\u20ac\u00e9", "\xA8\x88\\U+00E9"},  // Ё€é: é is no cp1251
        {"ANSI_932", L"\u56f3\u9762", "\x90\x7D\x96\xCA"},         // 図面
        {"ANSI_932", L"\u30bd\\", "\x83\x5C\\"},                   // ソ: a trail byte of '\\'
        {"ANSI_932", L"\uff71\u2015", "\xB1\x81\x5C"},             // half-width ア, the bar
        {"ANSI_932", L"\u2014", "\\U+2014"},                       // no em dash in 932
        {"ANSI_932", L"\ue000\ue0bc", "\xF0\x40\xF1\x40"},         // the user-defined area
        {"ANSI_932", L"\u2170", "\xEE\xEF"},                       // of two codes, the lower
        {"ANSI_932", L"\U0001F600", "\\U+D83D\\U+DE00"},
        {"ANSI_1253", L"\u0391", "\xC1"},
        {"ANSI_1255", L"\u05d0", "\xE0"},     // Hebrew: one byte each, as Windows reads it
        {"ANSI_936", L"\u56fe", "\xCD\xBC"},  // through iconv
        {"ANSI_1252", L"\u0421\u00e9", "\\U+0421\xE9"},
        {"DOS850", L"\u00e9", "\xE9"},  // not known here: Windows-1252
    };
    for (const Case& c : cases) {
        const TextEncoding encoding = EncodingOfCodePage(c.code_page);
        EXPECT_EQ(c.bytes, EncodeText(c.text, encoding)) << c.code_page;
        EXPECT_EQ(c.text, DecodeText(c.bytes, encoding)) << c.code_page;
    }
    EXPECT_EQ("ANSI_1251", CodePageName(EncodingOfCodePage("ansi_1251")));
    EXPECT_EQ("ANSI_932", CodePageName(TextEncoding::kCp932));
    EXPECT_EQ("ANSI_1252", CodePageName(TextEncoding::kUtf8));
    EXPECT_EQ("ANSI_1252", CodePageName(EncodingOfCodePage("DOS850")));
}

// Bytes that are no text are kept, not replaced: as U+DC00 + byte, saved as
// \U+DCxx escapes, and file names convert back to the same bytes.
TEST(DxfTextTest, BytesThatAreNoTextAreKept) {
    const std::wstring text = DecodeText(
        "a\xFF"
        "b",
        TextEncoding::kUtf8);
    EXPECT_EQ(
        L"a\xDCFF"
        "b",
        text);
    EXPECT_EQ("a\\U+DCFFb", EncodeText(text, TextEncoding::kCp1252));
    EXPECT_EQ(text, DecodeText(EncodeText(text, TextEncoding::kCp1252), TextEncoding::kCp1252));
    const std::string name = "Zeichnung \xE4\xFF\xC3.dxf";
    EXPECT_EQ(name, ToUtf8(FromUtf8(name)));
}

// Control characters of descriptions in caret notation, both ways; names
// keep the old rule (no caret decoding, controls as spaces).
TEST(DxfTextTest, CaretNotationKeepsControlCharacters) {
    const std::wstring text = L"one\ntwo\tthree ^ four^J \x7f\x1b";
    const std::string bytes = EncodeText(text, TextEncoding::kCp1252, true);
    EXPECT_EQ("one^Jtwo^Ithree ^  four^ J ^?^[", bytes);
    EXPECT_EQ(text, DecodeText(bytes, TextEncoding::kCp1252, true));
    EXPECT_EQ(L"A^B", DecodeText("A^B", TextEncoding::kCp1252));
    EXPECT_EQ(L"A\x02", DecodeText("A^B", TextEncoding::kCp1252, true));
    EXPECT_EQ("a b", EncodeText(L"a\nb", TextEncoding::kCp1252));
}

TEST(DxfTextTest, DecodesCodePageAndUtf8) {
    // Windows-1252 bytes in an old file, whether it names the code page or not.
    EXPECT_EQ(L"M\u00fcller \u20ac", DecodeText("M\xFCller \x80", TextEncoding::kCp1252));
    EXPECT_EQ(L"M\u00fcller \u20ac", DecodeText("M\xFCller \x80", TextEncoding::kUnknown));
    // UTF-8 in a new file, and in an old one that names no code page.
    EXPECT_EQ(L"M\u00fcller", DecodeText("M\xC3\xBCller", TextEncoding::kUtf8));
    EXPECT_EQ(L"M\u00fcller", DecodeText("M\xC3\xBCller", TextEncoding::kUnknown));
    EXPECT_EQ(L"M\u00c3\u00bcller", DecodeText("M\xC3\xBCller", TextEncoding::kCp1252));
    // A broken escape stays text.
    EXPECT_EQ(L"\\U+12", DecodeText("\\U+12", TextEncoding::kUtf8));
    EXPECT_EQ(L"x\u00e9", FromUtf8(ToUtf8(L"x\u00e9")));
}

}  // namespace
}  // namespace dxf
