// Tests of the STL parser on byte buffers: the forms of ASCII files that
// real exporters write, binary files (also with a "solid" header and with
// trailing bytes), the vertex merge, and every cut-off prefix of a file.
#include "standin/stl_parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stl_test_util.h"

namespace {

using standin::stl::Format;
using standin::stl::Mesh;
using standin::stl::ParseBuffer;
using stl_test::AsciiSolid;
using stl_test::Binary;
using stl_test::Tri;
using stl_test::TwoTriangles;

// Holds the outcome of one ParseBuffer call, so a test can check the success flag, the detected
// format, the meshes and the message together. Until a parse fills it, it holds false, kNone, an
// empty list and an empty message.
struct Parsed {
  bool ok = false;
  Format format = Format::kNone;
  std::vector<Mesh> meshes;
  std::string error;
};

// Starts from an empty mesh list, so every mesh in the result comes from these bytes. The returned
// flag goes to ok, and the format and error are written through the pointers.
Parsed Parse(const std::string& bytes) {
  Parsed p;
  p.ok = ParseBuffer(bytes.data(), bytes.size(), &p.meshes, &p.error, &p.format);
  return p;
}

// Turns each mesh into its triangle list with stl_test::Triangles, keeping mesh order. A whole
// parse result can then be compared with the expected lists in one EXPECT_EQ.
std::vector<std::vector<Tri>> AllTriangles(const std::vector<Mesh>& meshes) {
  std::vector<std::vector<Tri>> out;
  for (const Mesh& m : meshes) out.push_back(stl_test::Triangles(m));
  return out;
}

// Two single triangles with no coordinate in common, so a test can tell which solid a mesh came
// from.
const std::vector<Tri> kOne = {Tri{0, 0, 0, 1, 0, 0, 0, 1, 0}};
const std::vector<Tri> kOther = {Tri{5, 5, 5, 6, 5, 5, 5, 6, 5}};

// One solid block written by hand, for the variants of the ASCII form.
const char kFacet[] =
    "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n "
    "endloop\nendfacet\n";

// Pairs an input text with the triangles expected for each mesh, in file order. An empty outer
// list means the parse succeeds but yields no mesh.
struct AsciiCase {
  const char* what;
  std::string text;
  std::vector<std::vector<Tri>> meshes;
};

// Concatenates n copies of s. If n is zero or negative the result is empty.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The name holds UTF-8 bytes, quotes and the words "facet" and "endsolid", repeated 300 times. The
// solid line therefore carries keyword text and is thousands of bytes long. The same case list is
// reused by the streaming test below.
std::vector<AsciiCase> AsciiCases() {
  const std::string long_name = Repeat("Part \xC3\xBC \"facet\" endsolid #1;", 300);
  return {
      {"lower case, LF", AsciiSolid("part", TwoTriangles()), {TwoTriangles()}},
      {"CRLF", AsciiSolid("part", TwoTriangles(), "\r\n"), {TwoTriangles()}},
      {"upper case keywords",
       "SOLID PART\nFACET NORMAL 0 0 1\nOUTER LOOP\nVERTEX 0 0 0\nVERTEX 1 0 0\nVERTEX 0 1 0\n"
       "ENDLOOP\nENDFACET\nENDSOLID PART\n",
       {kOne}},
      {"mixed case keywords",
       "Solid x\nFacet Normal 0 0 1\nOuter Loop\nVertex 0 0 0\nVertex 1 0 0\nVertex 0 1 0\n"
       "EndLoop\nEndFacet\nEndSolid x\n",
       {kOne}},
      {"tabs, blank lines and trailing spaces",
       "solid t \t\n\n\t\tfacet\tnormal  0\t0 1  \r\n\n\touter \t loop\n\n\tvertex\t0 \t0\t0\t\n"
       "\tvertex 1 0 0\n\n\tvertex 0 1 0\n\tendloop   \n\n\tendfacet\n\n\nendsolid t\n\n\n",
       {kOne}},
      {"exponents and signs",
       "solid e\nfacet normal -0 +0 1E0\nouter loop\nvertex +0 -0.0 0e5\nvertex 1.0E+00 +0.0 "
       "-0E-7\n"
       "vertex .0 10e-1 0.\nendloop\nendfacet\nendsolid e\n",
       {kOne}},
      {"long name with odd characters",
       "solid " + long_name + "\n" + kFacet + "endsolid " + long_name + "\n",
       {kOne}},
      {"no name", std::string("solid\n") + kFacet + "endsolid\n", {kOne}},
      {"endsolid without the name", std::string("solid named\n") + kFacet + "endsolid\n", {kOne}},
      {"endsolid with another name", std::string("solid a\n") + kFacet + "endsolid b\n", {kOne}},
      {"no line end after the last line", std::string("solid x\n") + kFacet + "endsolid x", {kOne}},
      {"no line end after bare endsolid", std::string("solid x\n") + kFacet + "endsolid", {kOne}},
      {"byte-order mark and leading white space",
       std::string("\xEF\xBB\xBF \n\t solid x\n") + kFacet + "endsolid x\n",
       {kOne}},
      {"facet without a normal",
       "solid x\nfacet\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 "
       "0\nendloop\nendfacet\nendsolid x\n",
       {kOne}},
      {"normal that is not finite",
       "solid x\nfacet normal nan -nan inf\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 "
       "0\nendloop\n"
       "endfacet\nendsolid x\n",
       {kOne}},
      {"all tokens on one line",
       "solid x\nfacet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex 0 1 0 endloop "
       "endfacet endsolid",
       {kOne}},
      {"several solids, meshes in file order",
       AsciiSolid("a", TwoTriangles()) + AsciiSolid("b", kOther),
       {TwoTriangles(), kOther}},
      {"empty solid between two gives no mesh",
       AsciiSolid("a", kOther) + "solid empty\nendsolid empty\n" + AsciiSolid("b", kOne),
       {kOther, kOne}},
      {"only an empty solid", "solid empty\nendsolid empty\n", {}},
      {"several solids on CRLF without a final line end",
       AsciiSolid("a", kOne, "\r\n") + "solid b\r\n" + kFacet + "endsolid b",
       {kOne, kOne}},
  };
}

// Each case must be read as ASCII and give exactly the expected meshes. Every resulting mesh must
// also pass WellFormed.
TEST(StlParseAscii, VariantsThatExportersWrite) {
  for (const AsciiCase& c : AsciiCases()) {
    SCOPED_TRACE(c.what);
    const Parsed p = Parse(c.text);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.format, Format::kAscii);
    EXPECT_EQ(AllTriangles(p.meshes), c.meshes);
    for (const Mesh& m : p.meshes) EXPECT_TRUE(stl_test::WellFormed(m));
  }
}

// Each number becomes the x of the first vertex, and the stored float is compared bitwise, so -0
// and +0 count as different. For example, 16777217 lies halfway between the floats 16777216 and
// 16777218, and round-to-even picks 16777216.
TEST(StlParseAscii, NumbersAreRoundedToFloatCorrectly) {
  struct Case {
    const char* text;
    float value;
  };
  const std::vector<Case> cases = {
      {"0.1", 0.1f},
      {"-123.456", -123.456f},
      {"16777217", 16777216.0f},        // halfway: rounds to even
      {"16777219", 16777220.0f},        // halfway: rounds to even
      {"3.4028235e38", 3.4028235e38f},  // largest float
      {"1e-40", 1e-40f},                // subnormal
      {"1e-50", 0.0f},                  // below the smallest subnormal
      {"-1e-50", 0.0f},                 // ... and -0 is stored as 0
      {"0.000000000000000000000000000000000000000000000000001", 0.0f},
      {"1.00000005960464477539062500001", 1.00000012f},  // just above halfway
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The normal and the other two vertices are fixed, so only the tested token varies between
    // cases.
    const Parsed p = Parse(std::string("solid\nfacet normal 0 0 0 outer loop vertex ") + c.text +
                           " 0 0 vertex 1 2 3 vertex 4 5 6 endloop endfacet endsolid\n");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.meshes.size(), 1u);
    // The tested vertex is the first corner of the only facet, so with numbering by first
    // appearance its x is xyz[0].
    const float got = p.meshes[0].xyz[0];
    EXPECT_EQ(std::memcmp(&got, &c.value, 4), 0) << got << " vs " << c.value;
  }
}

// Numbers in the forms that writers use ("%e", "%f", "%g", many digits)
// give the same float as std::from_chars, whichever path parses them.
TEST(StlParseAscii, NumbersMatchFromChars) {
  // A 64-bit linear congruential generator with a fixed seed, so the token list is identical on
  // every run. Shifting right by 11 keeps the top 53 bits.
  uint64_t state = 12345;
  auto next = [&state]() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 11;
  };
  const char* formats[] = {"%e", "%.3f", "%g", "%.9g", "%.12e", "%.1f", "%.0f", "%E"};
  std::vector<std::string> tokens;
  for (int i = 0; i < 30000; ++i) {
    // next() % 24 gives 0..23, and subtracting 12 gives exponents -12..11, so magnitudes run from
    // 1e-12 to 1e11.
    const double magnitude = std::pow(10.0, static_cast<double>(next() % 24) - 12);
    // next() % 2000000 / 1e6 gives 0..1.999999, so after subtracting 1 the factor lies in [-1, 1)
    // before scaling.
    const double v = (static_cast<double>(next() % 2000000) / 1000000.0 - 1.0) * magnitude;
    char buf[64];
    // The eight formats are used in turn (i % 8), so every format is applied to about 3750 values.
    std::snprintf(buf, sizeof buf, formats[i % 8], v);
    tokens.push_back(buf);
  }
  // Hand-picked tokens around 2^24, where neighbouring floats are 2 apart. They include the same
  // digits shifted by a decimal point, exponent forms, and a 30-digit integer.
  tokens.push_back("16777216");
  tokens.push_back("16777217");
  tokens.push_back("1677721.7");
  tokens.push_back("0.00000000016777217");
  tokens.push_back("9999999999e-10");
  tokens.push_back("1.5e10");
  tokens.push_back("1.5e11");
  tokens.push_back("123456789012345678901234567890");
  while (tokens.size() % 9 != 0) tokens.push_back("0");
  std::string text = "solid n\n";
  // Token i becomes component i % 9 of triangle i / 9, which is the same mapping the check loop
  // uses.
  for (size_t i = 0; i < tokens.size(); i += 9) {
    text += "facet normal 0 0 0\nouter loop\n";
    for (size_t v = 0; v < 9; v += 3) {
      text += "vertex " + tokens[i + v] + " " + tokens[i + v + 1] + " " + tokens[i + v + 2] + "\n";
    }
    text += "endloop\nendfacet\n";
  }
  text += "endsolid n\n";
  const Parsed p = Parse(text);
  ASSERT_TRUE(p.ok) << p.error;
  ASSERT_EQ(p.meshes.size(), 1u);
  const std::vector<Tri> tris = stl_test::Triangles(p.meshes[0]);
  // Exactly one triangle per nine tokens: none lost and none invented.
  ASSERT_EQ(tris.size() * 9, tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    float want = 0;
    const std::string& t = tokens[i];
    std::from_chars(t.data(), t.data() + t.size(), want);
    // -0 == 0 is true, so assigning 0 replaces -0 with +0, matching what the parser stores.
    if (want == 0) want = 0;  // -0 is stored as 0
    const float got = tris[i / 9][i % 9];
    ASSERT_EQ(std::memcmp(&got, &want, 4), 0) << t << ": " << got << " vs " << want;
  }
}

// Hands out bytes in pieces of a fixed size, or fails after `fail_at`.
class PieceSource : public standin::stl::ByteSource {
 public:
  // Each Read returns at most `piece` bytes and at most what the caller asks for. Once pos_
  // reaches fail_at_, Read sets the error and returns -1; the default npos never fails. bytes_ is
  // a reference, so the string must outlive the source.
  PieceSource(const std::string& bytes, size_t piece, size_t fail_at = std::string::npos)
      : bytes_(bytes), piece_(piece), fail_at_(fail_at) {}
  long Read(char* buffer, size_t size, std::string* error) override {
    if (pos_ >= fail_at_) {
      *error = "Input/output error";
      return -1;
    }
    // When all bytes have been handed out, bytes_.size() - pos_ is 0, so Read returns 0.
    const size_t n = std::min({piece_, size, bytes_.size() - pos_});
    std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return static_cast<long>(n);
  }

 private:
  const std::string& bytes_;
  size_t piece_, fail_at_, pos_ = 0;
};

// An ASCII file read in pieces gives what it gives when read whole: the
// same meshes, or the same fault (with its line).
TEST(StlParseStream, PiecesGiveWhatTheWholeFileGives) {
  // Besides the valid variants, the list adds files that fail at different points. The streamed
  // read must fail with the same message as the whole read.
  std::vector<std::string> files;
  for (const AsciiCase& c : AsciiCases()) files.push_back(c.text);
  const std::string facet =
      "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 "
      "0\nendloop\nendfacet\n";
  // A facet with only two vertices before endloop.
  files.push_back("solid x\n" + facet +
                  "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\n");
  // 1e99 is beyond the float range.
  files.push_back("solid x\n" + facet + "facet\nouter loop\nvertex 0 0 1e99\n");
  // A 300-digit token ending in a bad character, far longer than the 128-byte window mentioned
  // below.
  files.push_back("solid x\n" + facet + "facet\nouter loop\nvertex 0 0 " + std::string(300, '1') +
                  "x\n");
  // The file ends mid-facet, just after a 300-zero fraction and a space.
  files.push_back("solid x\n" + facet + "facet\nouter loop\nvertex 0 0 0." + std::string(300, '0') +
                  "1 ");
  // 'e' at byte 127 of a long number: a window of 128 bytes cuts the
  // token after it, where "0.00...01" alone would look complete.
  files.push_back("solid x\n" + facet + "facet\nouter loop\nvertex 0 0 0." + std::string(124, '0') +
                  "1e5 vertex 1 1 1 vertex 2 2 2 endloop endfacet endsolid");
  // Junk after a complete solid.
  files.push_back("solid x\n" + facet + "endsolid x\n" + std::string(200, 'g'));
  // A facet with no endsolid before the end of the file.
  files.push_back("solid x\n" + facet);
  for (const std::string& file : files) {
    Parsed whole = Parse(file);
    // Pieces of 1 byte up to 1 MiB; the largest exceeds every file here, so one Read returns it
    // all.
    for (size_t piece : {1, 2, 3, 7, 100, 1 << 20}) {
      SCOPED_TRACE(file.substr(0, 40) + " in pieces of " + std::to_string(piece));
      PieceSource source(file, piece);
      std::vector<Mesh> meshes;
      std::string error;
      // The total size is passed along with the source; the result must not depend on how Read
      // splits the bytes.
      const bool ok = standin::stl::ParseAsciiStream(&source, file.size(), &meshes, &error);
      ASSERT_EQ(ok, whole.ok) << error << " / " << whole.error;
      EXPECT_EQ(error, whole.error);
      ASSERT_EQ(meshes.size(), whole.meshes.size());
      for (size_t i = 0; i < meshes.size(); ++i) {
        EXPECT_EQ(meshes[i].xyz.ToVector(), whole.meshes[i].xyz.ToVector());
        EXPECT_EQ(meshes[i].faces.ToVector(), whole.meshes[i].faces.ToVector());
      }
    }
  }
}

// Inputs with which fuzzing found faults: read whole they give well-formed
// meshes or a clean failure, and read in pieces the same as whole.
TEST(StlParseStream, FuzzFindingsKeptAsFixtures) {
  // The fixtures are found through the environment variable. The test fails if the variable is
  // unset or the directory holds no file.
  const char* src = std::getenv("TESSIMO_SOURCE_DIR");
  ASSERT_NE(src, nullptr) << "TESSIMO_SOURCE_DIR is not set";
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(src) + "/tests/fixtures/stl/fuzz")) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    // Opened in binary mode so CR and NUL bytes reach the parser unchanged.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Parsed whole = Parse(bytes);
    if (whole.ok) {
      for (const Mesh& m : whole.meshes) EXPECT_TRUE(stl_test::WellFormed(m));
    } else {
      EXPECT_FALSE(whole.error.empty());
    }
    std::string plan_error;
    const standin::stl::Plan plan = standin::stl::PlanRead(
        bytes.data(), std::min(bytes.size(), standin::stl::kHeadSize), bytes.size(), &plan_error);
    // Only files that might be read as text are streamed. Files the plan refuses, plans as binary,
    // or that the whole read took as binary are skipped.
    if (plan == standin::stl::Plan::kRefuse || plan == standin::stl::Plan::kBinary ||
        whole.format == Format::kBinary)
      continue;
    for (size_t piece : {1, 7, 13}) {
      PieceSource source(bytes, piece);
      std::vector<Mesh> meshes;
      std::string error;
      // At this point the whole read gave either ASCII or failure. The stream must succeed exactly
      // when the whole read was ASCII.
      ASSERT_EQ(standin::stl::ParseAsciiStream(&source, bytes.size(), &meshes, &error),
                whole.format == Format::kAscii)
          << error;
      // On failure only the outcome is compared here, not the message text.
      if (whole.format != Format::kAscii) continue;
      ASSERT_EQ(meshes.size(), whole.meshes.size());
      for (size_t i = 0; i < meshes.size(); ++i) {
        EXPECT_EQ(meshes[i].xyz.ToVector(), whole.meshes[i].xyz.ToVector());
        EXPECT_EQ(meshes[i].faces.ToVector(), whole.meshes[i].faces.ToVector());
      }
    }
    ++files;
  }
  EXPECT_GT(files, 0);
}

// Reads at positions below 100 succeed. With 16-byte pieces, if the parser asks for at least 16
// bytes each time, those are the reads at 0 to 96, and the read at 112 returns -1.
TEST(StlParseStream, ReadErrorFailsCleanly) {
  const std::string file = AsciiSolid("x", TwoTriangles());
  PieceSource source(file, 16, 100);
  // The list is seeded with one mesh; it must still hold only that mesh, so a failed read appends
  // nothing.
  std::vector<Mesh> meshes(1);
  std::string error;
  EXPECT_FALSE(standin::stl::ParseAsciiStream(&source, 0, &meshes, &error));
  // The source's message is wrapped in the parser's prefix.
  EXPECT_EQ(error, "the file could not be read: Input/output error");
  EXPECT_EQ(meshes.size(), 1u);
}

TEST(StlParseBinary, BinaryFormsAreRecognised) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::vector<Tri>> meshes;
  };
  // A header that is a complete ASCII file by itself: still binary, since
  // the size is exactly that of its facets.
  const std::string ascii_header =
      "solid x\nfacet normal 0 0 1\nouter loop\nvertex 9 9 9\nendloop\nendfacet\nendsolid";
  // Offset 84 follows the 80-byte header and the 4-byte count, so it is the first facet's normal
  // x. Offsets 84+48 and 84+49 are the two bytes after its twelve floats.
  std::string nan_normal = Binary("nan normal", kOne);
  const float nan = std::nanf("");
  std::memcpy(&nan_normal[84], &nan, 4);
  nan_normal[84 + 48] = '\x7f';  // attribute bytes are not looked at
  nan_normal[84 + 49] = '\xff';
  // Binary decides the header text. Whether it starts with "solid" or holds a whole ASCII file,
  // the result must still be binary with the counted facets. Up to 49 trailing bytes are ignored.
  const std::vector<Case> cases = {
      {"plain", Binary("made by a test", TwoTriangles()), {TwoTriangles()}},
      {"header begins with solid", Binary("solid part", TwoTriangles()), {TwoTriangles()}},
      {"header begins with SOLID and white space", Binary("  SOLID\npart\n", kOne), {kOne}},
      {"header holds an ASCII STL", Binary(ascii_header, kOne), {kOne}},
      {"trailing bytes ignored",
       Binary("tail", TwoTriangles(), std::string("\n\0\0", 3)),
       {TwoTriangles()}},
      {"49 trailing bytes ignored", Binary("tail", kOne, std::string(49, 'x')), {kOne}},
      {"header solid and trailing bytes", Binary("solid part", kOne, "\r\n"), {kOne}},
      {"no facets", Binary("empty", {}), {}},
      {"no facets, trailing bytes", Binary("solid empty", {}, "\n"), {}},
      {"normal and attribute not needed", nan_normal, {kOne}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Parsed p = Parse(c.bytes);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.format, Format::kBinary);
    EXPECT_EQ(AllTriangles(p.meshes), c.meshes);
  }
}

// With one facet and a 50-byte tail, the file is 84 + 50 + 50 = 184 bytes, which is room for two
// facets while the count says one. Both header kinds must be refused.
TEST(StlParseBinary, FiftyTrailingBytesAreRefusedNotDropped) {
  // 50 or more bytes past the counted facets could hold another facet: the
  // count is wrong, and reading only the counted facets could lose one.
  for (const std::string& header : {std::string("part"), std::string("solid part")}) {
    SCOPED_TRACE(header);
    const Parsed p = Parse(Binary(header, kOne, std::string(50, '\0')));
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.error.find("does not match its facet count"), std::string::npos) << p.error;
  }
}

// Same triangles in both forms: vertices merged on exact equality (-0.0 as
// 0.0), numbered in order of first appearance; degenerate facets kept.
TEST(StlParseMerge, ExactEqualityInFirstAppearanceOrder) {
  // next1 is the smallest float above 1, so it must stay a separate vertex rather than merge with
  // 1.
  const float next1 = std::nextafter(1.0f, 2.0f);
  const std::vector<Tri> tris = {
      Tri{0, 0, 0, 1, 0, 0, 0, 1, 0},
      Tri{1, 0, 0, 1, 1, 0, -0.0f, 1, -0.0f},  // -0 equals 0: vertices 1, 3, 2
      Tri{next1, 0, 0, 1, 0, 0, 1, 1, 0},      // next1 differs from 1: new vertex 4
      Tri{2, 2, 2, 2, 2, 2, 2, 2, 2},          // a point: kept as face 5 5 5 5
      Tri{0, 0, 0, 0, 0, 0, 1, 1, 0},          // two equal corners: kept
  };
  // Four indices per facet, with the third repeated. For the second triangle: (1,0,0) is vertex 1,
  // (1,1,0) is new vertex 3, and (-0,1,-0) equals (0,1,0), which is vertex 2, giving 1 3 2 2.
  const std::vector<int32_t> faces = {0, 1, 2, 2, 1, 3, 2, 2, 4, 1, 3, 3, 5, 5, 5, 5, 0, 0, 3, 3};
  // The coordinates in first-appearance order: vertex 4 is next1,0,0 and vertex 5 is the
  // degenerate point.
  const std::vector<float> xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, next1, 0, 0, 2, 2, 2};
  std::string ascii = "solid m\n";
  char buf[128];
  for (const Tri& t : tris) {
    ascii += "facet normal 0 0 0\nouter loop\n";
    for (int v = 0; v < 3; ++v) {
      // %.9g prints enough digits to bring every float back exactly, so the ASCII and binary forms
      // must give identical results.
      std::snprintf(buf, sizeof buf, "vertex %.9g %.9g %.9g\n", t[3 * v], t[3 * v + 1],
                    t[3 * v + 2]);
      ascii += buf;
    }
    ascii += "endloop\nendfacet\n";
  }
  ascii += "endsolid m\n";
  ASSERT_NE(ascii.find("-0 "), std::string::npos);  // the ASCII file really holds a -0
  // One set of expectations for both forms: the merge must not depend on how the coordinates were
  // stored.
  for (const std::string& bytes : {ascii, Binary("merge", tris)}) {
    const Parsed p = Parse(bytes);
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.meshes.size(), 1u);
    EXPECT_EQ(p.meshes[0].faces.ToVector(), faces);
    ASSERT_EQ(p.meshes[0].xyz.size(), xyz.size());
    // bitwise: the -0.0 corners are stored as +0.0
    EXPECT_EQ(std::memcmp(p.meshes[0].xyz.data(), xyz.data(), xyz.size() * 4), 0);
  }
}

TEST(StlParseMerge, SolidsAreNumberedSeparately) {
  // Later solids reuse coordinates of earlier ones: their vertices are
  // their own, numbered from 0 again. A large solid first, then many small
  // ones, exercises both ways of emptying the table between solids.
  std::vector<Tri> grid;
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j < 40; ++j) {
      const float x = static_cast<float>(i), y = static_cast<float>(j);
      grid.push_back(Tri{x, y, 0, x + 1, y, 0, x, y + 1, 0});
    }
  }
  std::string text = AsciiSolid("grid", grid);
  for (int i = 0; i < 200; ++i)
    text += AsciiSolid("s" + std::to_string(i), i % 2 ? kOne : TwoTriangles());
  text += AsciiSolid("grid again", grid);
  const Parsed p = Parse(text);
  ASSERT_TRUE(p.ok) << p.error;
  // The grid, 200 small solids and the grid again make 202 meshes.
  ASSERT_EQ(p.meshes.size(), 202u);
  for (size_t i = 0; i < p.meshes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(stl_test::WellFormed(p.meshes[i]));
    const bool big = i == 0 || i == 201;
    // Mesh m > 0 comes from loop step m - 1. An odd m means an even step, which wrote
    // TwoTriangles.
    EXPECT_EQ(stl_test::Triangles(p.meshes[i]), big ? grid : (i % 2 ? TwoTriangles() : kOne));
  }
}

TEST(StlParseMerge, LargeMeshGrowsTheTable) {
  // A grid of 100 x 100 quads: far more vertices than the table first holds.
  std::vector<Tri> tris;
  for (int i = 0; i < 100; ++i) {
    for (int j = 0; j < 100; ++j) {
      const float x = static_cast<float>(i), y = static_cast<float>(j);
      tris.push_back(Tri{x, y, 0, x + 1, y, 0, x, y + 1, 0});
      tris.push_back(Tri{x + 1, y, 0, x + 1, y + 1, 0, x, y + 1, 0});
    }
  }
  // Corners run over 0..100 on both axes, so merging must leave 101 x 101 = 10201 vertices in each
  // form.
  for (const std::string& bytes : {AsciiSolid("grid", tris), Binary("grid", tris)}) {
    const Parsed p = Parse(bytes);
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.meshes.size(), 1u);
    EXPECT_EQ(p.meshes[0].VertexCount(), 101u * 101u);
    EXPECT_EQ(stl_test::Triangles(p.meshes[0]), tris);
  }
}

// Every cut-off prefix of a valid file either fails cleanly, leaving the
// list as it was, or gives exactly the complete solids it holds.
TEST(StlParsePrefixes, EveryPrefixFailsCleanlyOrGivesWholeSolids) {
  // Mixes CRLF and LF, a named solid, and an empty solid closed by a bare endsolid, which yields
  // no mesh.
  const std::string ascii = AsciiSolid("first", TwoTriangles(), "\r\n") +
                            AsciiSolid("second", kOther) + "solid empty\nendsolid\n" +
                            AsciiSolid("third", kOne);
  const std::string binary = Binary("part", TwoTriangles());
  const std::string solid_binary = Binary("solid part", TwoTriangles());
  const Parsed full = Parse(ascii);
  ASSERT_TRUE(full.ok);
  const std::vector<std::vector<Tri>> all = AllTriangles(full.meshes);
  for (const std::string* file : {&ascii, &binary, &solid_binary}) {
    // Every strict prefix from the empty one up, so cuts fall inside keywords, numbers, line ends
    // and the binary header.
    for (size_t n = 0; n < file->size(); ++n) {
      SCOPED_TRACE(n);
      // The seeded mesh shows whether a parse appended to the list or left it as it was.
      std::vector<Mesh> meshes(1);
      meshes[0].xyz = {7, 7, 7};
      std::string error;
      const std::string prefix = file->substr(0, n);
      if (ParseBuffer(prefix.data(), prefix.size(), &meshes, &error)) {
        // A cut binary file holds fewer facet bytes than its count needs, so it must never be
        // read.
        ASSERT_EQ(file, &ascii) << "a cut binary file was read";
        std::vector<std::vector<Tri>> got = AllTriangles(meshes);
        // After dropping the seeded mesh, the parsed meshes must be the first solids of the full
        // file, in order.
        got.erase(got.begin());
        ASSERT_LE(got.size(), all.size());
        EXPECT_EQ(got, std::vector<std::vector<Tri>>(all.begin(), all.begin() + got.size()));
        // a prefix is read only when it ends in or after the last line of a solid
        const size_t last = prefix.rfind("endsolid");
        ASSERT_NE(last, std::string::npos);
        // When a line end follows the last endsolid, only white space may come after it; otherwise
        // the prefix ends on that line.
        const size_t line_end = prefix.find('\n', last);
        if (line_end != std::string::npos) {
          EXPECT_EQ(prefix.find_first_not_of(" \t\r\n", line_end), std::string::npos);
        }
      } else {
        EXPECT_FALSE(error.empty());
        ASSERT_EQ(meshes.size(), 1u);
        EXPECT_EQ(meshes[0].xyz.ToVector(), std::vector<float>({7, 7, 7}));
        // From 84 bytes on, the header and count are complete, so the failure must be named as a
        // truncated binary file. Shorter cuts only need some message.
        if (file != &ascii && n >= 84) {
          EXPECT_NE(error.find("truncated binary STL"), std::string::npos) << error;
        }
      }
    }
  }
}

}  // namespace
