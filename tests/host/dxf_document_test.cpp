// DXF documents without files: what the writer puts in a file (structure,
// handles, version) and what the reader takes from hand-written R12 and
// AutoCAD 2000 files, and that every cut of a file fails cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "database_content.h"
#include "document_reader.h"
#include "document_writer.h"
#include "dxf_test_util.h"
#include "group_reader.h"

namespace dxf {
namespace {

using dxf_test::Describe;

std::string Fixture(const char* name) {
    return dxf_test::ReadFile(std::string(DXF_FIXTURE_DIR) + "/" + name);
}

Content SampleContent() {
    AcDbDatabase db;
    dxf_test::FillSample(&db);
    Content c;
    std::wstring error;
    EXPECT_EQ(Acad::eOk, CollectContent(&db, &c, &error)) << ToUtf8(error);
    return c;
}

std::string Write(const Content& c) {
    StringSink sink;
    GroupWriter w(&sink);
    EXPECT_TRUE(WriteDocument(c, w));
    return sink.text;
}

// All pairs of a file, for structural checks.
std::vector<std::pair<int, std::string>> Pairs(const std::string& text) {
    std::vector<std::pair<int, std::string>> pairs;
    GroupReader r(text);
    while (r.Next()) pairs.emplace_back(r.code(), std::string(r.value()));
    EXPECT_TRUE(r.ok()) << r.message();
    return pairs;
}

TEST(DxfDocumentTest, HandlesAreUniqueBelowTheSeedAndOwnersExist) {
    std::string text = Write(SampleContent());
    auto pairs = Pairs(text);
    std::set<uint64_t> handles;
    uint64_t seed = 0;
    std::string version;
    for (size_t i = 0; i + 1 < pairs.size(); ++i) {
        if (pairs[i] == std::make_pair(9, std::string("$HANDSEED"))) {
            ASSERT_TRUE(ParseHex(pairs[i + 1].second, &seed));
        }
        if (pairs[i] == std::make_pair(9, std::string("$ACADVER"))) version = pairs[i + 1].second;
    }
    bool in_header = true;
    for (auto& p : pairs) {
        if (p.first == 2 && p.second == "CLASSES") in_header = false;
        if (in_header || (p.first != 5 && p.first != 105)) continue;
        uint64_t h = 0;
        ASSERT_TRUE(ParseHex(p.second, &h)) << p.second;
        EXPECT_TRUE(handles.insert(h).second) << "duplicate handle " << p.second;
        EXPECT_LT(h, seed);
    }
    EXPECT_EQ("AC1018", version);  // the sample has true colours
    // Every reference (owner, layout, dictionary entry, plot style) names an
    // object of the file.
    for (auto& p : pairs) {
        if (p.first != 330 && p.first != 340 && p.first != 350 && p.first != 360 && p.first != 390)
            continue;
        uint64_t h = 0;
        ASSERT_TRUE(ParseHex(p.second, &h));
        if (h != 0) {
            EXPECT_TRUE(handles.count(h)) << p.first << " -> " << p.second;
        }
    }
}

TEST(DxfDocumentTest, WithoutTrueColoursTheFileIsAutoCad2000) {
    Content c;
    c.layers.push_back(Layer{L"0"});
    std::string text = Write(c);
    EXPECT_NE(std::string::npos, text.find("$ACADVER\n  1\nAC1015\n"));
    Content back;
    ASSERT_TRUE(ParseDocument(text, &back).ok());
    EXPECT_TRUE(back.entities.empty());
}

TEST(DxfDocumentTest, ReadsAnR12File) {
    Content c;
    ParseResult r = ParseDocument(Fixture("r12.dxf"), &c);
    ASSERT_TRUE(r.ok()) << r.message;
    // The block definition with its line; the insert of it, whose
    // attribute is counted as unread.
    EXPECT_EQ(
        "layer 0 color=7 lt=Continuous\n"
        "layer WALLS color=3 off locked lt=DASHED\n"
        "layer FROZEN color=5 frozen lt=Continuous\n"
        "layer EXTRA color=7 lt=Continuous\n"
        "block DOOR base 0x0p+0 0x0p+0 0x0p+0 flags 0\n"
        "LINE AcDbLine layer=0 lt=ByLayer color=0/0/0 in=DOOR\n"
        "  0x1.2p+3 0x1.2p+3 0x1.2p+3\n"
        "  0x1p+3 0x1p+3 0x1p+3\n"
        "LINE AcDbLine layer=WALLS lt=ByLayer color=2/1/0\n"
        "  0x1.8p+0 0x1.4p+1 0x0p+0\n"
        "  0x1p+2 -0x1p+1 0x1.0624dd2f1a9fcp-10\n"
        "POINT AcDbPoint layer=EXTRA lt=ByLayer color=0/0/0\n"
        "  0x1.8p+1 0x1p+2 0x1.4p+2\n"
        "3DFACE AcDbFace layer=FROZEN lt=DASHED color=1/0/0\n"
        "  0x0p+0 0x0p+0 0x0p+0\n"
        "  0x1p+0 0x0p+0 0x0p+0\n"
        "  0x1p+0 0x1p+0 0x0p+0\n"
        "  0x1p+0 0x1p+0 0x0p+0\n"
        "  integers 5\n"  // invisible edges
        "CIRCLE AcDbCircle layer=0 lt=ByLayer color=0/0/0\n"
        "  0x0p+0 0x0p+0 0x0p+0\n"
        "  0x0p+0 0x0p+0 0x1p+0\n"  // normal (0, 0, 1) when the file has none
        "  real 0x1p+0\n"
        "POLYLINE AcDbPolyFaceMesh layer=0 lt=ByLayer color=0/0/0\n"
        "  0x0p+0 0x0p+0 0x0p+0\n"
        "  0x1p+0 0x0p+0 0x0p+0\n"
        "  0x1p+0 0x1p+0 0x0p+0\n"
        "  0x0p+0 0x1p+0 0x1p+1\n"
        "  integers 1 2 -3 0 1 3 4 -4\n"  // two face records
        "POLYLINE AcDb2dPolyline layer=WALLS lt=ByLayer color=0/0/0\n"
        "  0x0p+0 0x0p+0 0x1p+0\n"  // the normal
        "  0x1.4p+2 0x1.4p+2 0x0p+0\n"
        "  0x1.8p+2 0x1.4p+2 0x0p+0\n"
        "  integers 0 0 0 0\n"                           // open, simple, two plain vertices
        "  real 0x0p+0\n  real 0x0p+0\n  real 0x0p+0\n"  // elevation, widths
        "  real 0x0p+0\n  real 0x0p+0\n  real 0x0p+0\n"  // bulge, widths
        "  real 0x0p+0\n  real 0x0p+0\n  real 0x0p+0\n"
        "INSERT AcDbBlockReference layer=0 lt=ByLayer color=0/0/0\n"
        "  0x0p+0 0x0p+0 0x0p+0\n"
        "  0x0p+0 0x0p+0 0x1p+0\n"                       // the normal
        "  real 0x1p+0\n  real 0x1p+0\n  real 0x1p+0\n"  // scale factors
        "  real 0x0p+0\n"                                // rotation
        "  text DOOR\n"
        "POLYLINE AcDb3dPolyline layer=0 lt=ByLayer color=0/0/0\n"
        "  0x0p+0 0x0p+0 0x0p+0\n"
        "  0x1p+1 0x0p+0 0x1p+0\n"
        "  0x1p+1 0x1p+1 0x1p+1\n"
        "  integers 1 0 0 0 0\n",  // closed, simple, three plain vertices
        Describe(c));
    ASSERT_EQ(1u, c.unread.size());
    EXPECT_EQ("ATTRIB", c.unread[0].dxf_name);
}

TEST(DxfDocumentTest, ReadsAnAutoCad2000File) {
    Content c;
    ParseResult r = ParseDocument(Fixture("r2000.dxf"), &c);
    ASSERT_TRUE(r.ok()) << r.message;
    // Reactor groups, extended data, the objects and the thumbnail section
    // are passed over; the block's line is read into its block.
    EXPECT_EQ(
        "layer 0 color=7 lt=Continuous\n"
        "layer Pipes rgb=ff8000 off locked lt=HIDDEN\n"
        "layer Caf\xC3\xA9 color=2 frozen lt=Continuous\n"
        "block BOLT base 0x0p+0 0x0p+0 0x0p+0 flags 0\n"
        "LINE AcDbLine layer=0 lt=ByLayer color=0/0/0 in=BOLT\n"
        "  0x1.cp+2 0x1.cp+2 0x1.cp+2\n"
        "  0x1p+3 0x1p+3 0x1p+3\n"
        "LINE AcDbLine layer=Pipes lt=ByBlock color=0/0/0\n"
        "  0x1.4p+0 -0x1.4p+1 0x0p+0\n"
        "  0x1.8p+1 0x1p+2 0x1.4p+2\n"
        "LWPOLYLINE AcDbPolyline layer=0 lt=ByLayer color=0/0/0\n"
        "  0x0p+0 0x0p+0 0x1p+0\n"  // the normal
        "  0x0p+0 0x0p+0 0x0p+0\n"
        "  0x1p+0 0x1p+0 0x0p+0\n"
        "  integers 0\n"                                 // open
        "  real 0x0p+0\n  real 0x0p+0\n"                 // elevation, thickness
        "  real 0x0p+0\n  real 0x0p+0\n  real 0x0p+0\n"  // bulge, widths
        "  real 0x0p+0\n  real 0x0p+0\n  real 0x0p+0\n"
        "3DFACE AcDbFace layer=Caf\xC3\xA9 lt=ByLayer color=3/0/123456\n"
        "  0x0p+0 0x0p+0 0x0p+0\n"
        "  0x1p+0 0x0p+0 0x0p+0\n"
        "  0x1p+0 0x1p+0 0x0p+0\n"
        "  0x0p+0 0x1p+0 0x0p+0\n"
        "  integers 0\n"
        "POLYLINE AcDbPolyFaceMesh layer=0 lt=ByLayer color=0/0/0\n"
        "  0x0p+0 0x0p+0 0x1p+0\n"
        "  0x1p+0 0x0p+0 0x1p+0\n"
        "  0x0p+0 0x1p+0 0x1p+0\n"
        "  integers 1 -2 3 0\n"
        "POINT AcDbPoint layer=0 lt=ByLayer color=2/3/0 paper\n"
        "  0x1.4p+3 0x1.4p+4 0x0p+0\n",
        Describe(c));
}

// Every prefix of a file either fails with a fault (never a crash, never a
// silent success) or, once EOF is complete, reads.
TEST(DxfDocumentTest, EveryCutOfAFileFailsCleanly) {
    for (const std::string& text : {Write(SampleContent()), Fixture("r2000.dxf")}) {
        size_t eof = text.rfind("EOF");
        ASSERT_NE(std::string::npos, eof);
        for (size_t n = 0; n < text.size(); ++n) {
            Content c;
            ParseResult r = ParseDocument(std::string_view(text.data(), n), &c);
            if (n < eof + 3) {
                ASSERT_FALSE(r.ok()) << "prefix of " << n << " bytes";
                ASSERT_FALSE(r.message.empty());
            } else {
                ASSERT_TRUE(r.ok()) << r.message;
            }
        }
    }
}

// The chunked reader (a buffer smaller than the file, lines split across
// refills) reads the same as the reader of text in memory.
TEST(DxfDocumentTest, ChunkedReadingMatchesReadingInMemory) {
    std::string text = Fixture("r2000.dxf");
    class Source : public ByteSource {
    public:
        explicit Source(const std::string& t) : t_(t) {}
        long Read(char* data, size_t size) override {
            size_t n = std::min<size_t>({size, 7, t_.size() - pos_});  // dribble
            std::memcpy(data, t_.data() + pos_, n);
            pos_ += n;
            return static_cast<long>(n);
        }

    private:
        const std::string& t_;
        size_t pos_ = 0;
    } source(text);
    class Keep : public EntitySink {
    public:
        explicit Keep(Content* c) : c_(c) {}
        bool Take(const Content&, const Entity& e) override {
            c_->entities.push_back(e);
            return true;
        }
        bool keeps_geometry() const override { return true; }
        Content* c_;
    };
    Content chunked, whole;
    Keep keep(&chunked);
    GroupReader r(&source, 64);  // smaller than some lines' pairs
    ASSERT_TRUE(ParseDocument(r, &chunked, &keep).ok());
    ASSERT_TRUE(ParseDocument(text, &whole).ok());
    EXPECT_EQ(Describe(whole), Describe(chunked));
}

}  // namespace
}  // namespace dxf
