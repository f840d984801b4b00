// Tests of VexaSTL on real files: meshes delivered to openNURBS, the
// failure texts of bad files (each naming the file and the fault) with the
// caller's list left as it was, and the kept fixtures (valid files and the
// inputs that fuzzing found faults with).
#include "VexaSTL.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "standin/stl_parse.h"
#include "standin/utf8.h"
#include "stl_test_util.h"

namespace {

namespace fs = std::filesystem;
using stl_test::AsciiSolid;
using stl_test::Binary;
using stl_test::Tri;
using stl_test::TwoTriangles;

class VexaStlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ =
        fs::temp_directory_path() / ("vexalib-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes `bytes` to a file in the test's folder; returns its path.
  CString Write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return CString(standin::FromUtf8(p.string()).c_str());
  }

  fs::path dir_;
};

std::vector<Tri> MeshTriangles(const ON_Mesh& m) {
  std::vector<Tri> out;
  for (int f = 0; f < m.m_F.Count(); ++f) {
    const ON_MeshFace& face = m.m_F[f];
    EXPECT_EQ(face.vi[2], face.vi[3]) << "a triangle repeats its third index";
    Tri t;
    for (int v = 0; v < 3; ++v) {
      const ON_3fPoint& p = m.m_V[face.vi[v]];
      t[3 * v] = p.x;
      t[3 * v + 1] = p.y;
      t[3 * v + 2] = p.z;
    }
    out.push_back(t);
  }
  return out;
}

const std::vector<Tri> kOne = {Tri{0, 0, 0, 1, 0, 0, 0, 1, 0}};

TEST_F(VexaStlTest, ReadsAsciiSolidsAsMeshesInFileOrder) {
  // A name with a space and a non-ASCII letter, as users name files.
  const CString path =
      Write("two parts \xC3\xBC.stl", AsciiSolid("a", TwoTriangles(), "\r\n") +
                                          "solid empty\nendsolid\n" + AsciiSolid("b", kOne));
  ON_ClassArray<ON_Mesh> meshes;
  ASSERT_NE(VexaSTL::STLToMesh(path, meshes), 0) << VexaSTL::GetError().GetString();
  ASSERT_EQ(meshes.Count(), 2);
  EXPECT_EQ(meshes[0].m_V.Count(), 4);  // shared corners merged
  EXPECT_EQ(MeshTriangles(meshes[0]), TwoTriangles());
  EXPECT_EQ(meshes[1].m_V.Count(), 3);
  EXPECT_EQ(MeshTriangles(meshes[1]), kOne);
  EXPECT_TRUE(meshes[0].IsValid());
}

TEST_F(VexaStlTest, ReadsBinaryFileWithSolidHeaderAsOneMesh) {
  const CString path =
      Write("binary.stl", Binary("solid exported by a CAD program", TwoTriangles()));
  ON_ClassArray<ON_Mesh> meshes;
  ASSERT_NE(VexaSTL::STLToMesh(path, meshes), 0) << VexaSTL::GetError().GetString();
  ASSERT_EQ(meshes.Count(), 1);
  EXPECT_EQ(meshes[0].m_V.Count(), 4);
  ASSERT_EQ(meshes[0].m_F.Count(), 2);
  EXPECT_EQ(MeshTriangles(meshes[0]), TwoTriangles());
  const ON_MeshFace& f = meshes[0].m_F[1];
  EXPECT_EQ(std::vector<int>(f.vi, f.vi + 4), std::vector<int>({1, 3, 2, 2}));
}

// ASCII files are read in pieces of 1 MB; files that begin with "solid" but
// are not ASCII are read again as a whole.
TEST_F(VexaStlTest, LargeAsciiFilesAndSolidHeaderedBinaryFiles) {
  std::vector<Tri> strip;
  for (int i = 0; i < 20000; ++i) {
    const float x = static_cast<float>(i);
    strip.push_back(Tri{x, 0, 0, x + 1, 0, 0, x, 1, 0.5f});
  }
  const std::string big = AsciiSolid("strip", strip);
  ASSERT_GT(big.size(), 2u << 20);
  ON_ClassArray<ON_Mesh> meshes;
  ASSERT_NE(VexaSTL::STLToMesh(Write("big.stl", big), meshes), 0)
      << VexaSTL::GetError().GetString();
  ASSERT_EQ(meshes.Count(), 1);
  EXPECT_EQ(MeshTriangles(meshes[0]), strip);

  // A fault past the first piece keeps its line number.
  std::string broken = big;
  const size_t at = broken.rfind("vertex");
  broken.replace(at, 6, "vertx");
  const size_t line =
      static_cast<size_t>(std::count(broken.begin(), broken.begin() + at, '\n')) + 1;
  EXPECT_EQ(VexaSTL::STLToMesh(Write("broken.stl", broken), meshes), 0);
  EXPECT_NE(
      std::wstring(VexaSTL::GetError().GetString())
          .find(L"line " + std::to_wstring(line) + L": expected \"vertex\" but found \"vertx\""),
      std::wstring::npos)
      << standin::ToUtf8(VexaSTL::GetError().GetString());

  // Binary files whose header begins with "solid", with bytes after the
  // facets (so the size alone does not tell): still binary.
  for (const std::string& tail : {std::string("\n"), std::string(49, '\0')}) {
    ON_ClassArray<ON_Mesh> binary;
    ASSERT_NE(VexaSTL::STLToMesh(
                  Write("solid-binary.stl", Binary("solid part", TwoTriangles(), tail)), binary),
              0)
        << VexaSTL::GetError().GetString();
    ASSERT_EQ(binary.Count(), 1);
    EXPECT_EQ(MeshTriangles(binary[0]), TwoTriangles());
  }
}

TEST_F(VexaStlTest, SuccessAppendsAfterMeshesAlreadyInTheList) {
  ON_ClassArray<ON_Mesh> meshes;
  meshes.AppendNew().m_V.Append(ON_3fPoint(9, 9, 9));
  ASSERT_NE(VexaSTL::STLToMesh(Write("one.stl", AsciiSolid("x", kOne)), meshes), 0);
  ASSERT_EQ(meshes.Count(), 2);
  EXPECT_EQ(meshes[0].m_V.Count(), 1);
  EXPECT_EQ(MeshTriangles(meshes[1]), kOne);
}

struct BadFile {
  const char* what;
  std::string bytes;  // written to "bad.stl"; a null `name` means no file
  const char* fragment;
  bool missing = false;
};

std::string WithFloat(std::string bytes, size_t offset, float value) {
  std::memcpy(&bytes[offset], &value, 4);
  return bytes;
}

std::string WithCount(std::string bytes, uint32_t count) {
  std::memcpy(&bytes[80], &count, 4);
  return bytes;
}

// text (UTF-8) as UTF-16 in either byte order, with or without a mark.
std::string Utf16(const std::string& text, bool big_endian, bool mark) {
  std::u16string units;
  if (mark) units += u'\uFEFF';
  for (const wchar_t c : standin::FromUtf8(text)) units += static_cast<char16_t>(c);
  std::string bytes;
  for (const char16_t u : units) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    bytes += big_endian ? hi : lo;
    bytes += big_endian ? lo : hi;
  }
  return bytes;
}

TEST_F(VexaStlTest, BadFilesFailWithTheirFaultAndLeaveTheListAlone) {
  const std::string facet =
      "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 "
      "0\nendloop\nendfacet\n";
  const std::string two = Binary("part", TwoTriangles());
  const float nan = std::nanf("");
  const float inf = INFINITY;
  // Offsets in a binary file: facet i starts at 84 + 50 i, its vertices 12 later.
  std::vector<BadFile> cases = {
      {"missing file", "", "No such file or directory", true},
      {"empty file", "", "the file is empty"},
      // Nothing to import: said so, not an empty success.
      {"ASCII solids without facets", "solid nothing\nendsolid nothing\nsolid b\nendsolid b\n",
       "it holds no facets"},
      {"binary without facets", Binary("no facets", {}), "it holds no facets"},
      {"truncated binary", two.substr(0, two.size() - 1),
       "truncated binary STL: its header counts 2 facets (184 bytes) but the file holds only 183 "
       "bytes"},
      {"truncated binary with solid header", Binary("solid part", TwoTriangles()).substr(0, 150),
       "truncated binary STL"},
      {"huge count in a small file", WithCount(two, 0xFFFFFFFFu),
       "its header counts 4294967295 facets (214748364834 bytes) but the file holds only 184 "
       "bytes"},
      {"count too small for the facets", WithCount(two, 1),
       "binary STL whose size does not match its facet count"},
      {"binary NaN coordinate", WithFloat(two, 84 + 50 + 12 + 4, nan),
       "facet 2 has a vertex coordinate that is not a finite number"},
      {"binary infinite coordinate", WithFloat(two, 84 + 12 + 24 + 8, -inf),
       "facet 1 has a vertex coordinate that is not a finite number"},
      {"ASCII keyword misspelt", "solid x\nfacet normal 0 0 1\n  outer lop\n",
       "line 3: expected \"loop\" after \"outer\" but found \"lop\""},
      {"ASCII two vertices",
       "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\n",
       "line 6: facet has 2 vertices; a facet must have 3"},
      {"ASCII four vertices",
       "solid x\n" + facet +
           "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
           "vertex 1 1 0\nendloop\nendfacet\nendsolid x\n",
       "line 14: facet has more than 3 vertices; a facet must have 3"},
      {"ASCII number that does not parse",
       "solid x\n" + facet + "facet normal 0 0 1\nouter loop\nvertex 0 0,5 0\n",
       "line 11: \"0,5\" is not a number"},
      {"ASCII two points in a number", "solid x\nfacet\nouter loop\nvertex 1.0.0 0 0\n",
       "line 4: \"1.0.0\" is not a number"},
      {"ASCII sign without digits", "solid x\nfacet\nouter loop\nvertex + 0 0\n",
       "line 4: \"+\" is not a number"},
      {"ASCII missing coordinate", "solid x\nfacet\nouter loop\nvertex 0 0\nvertex 1 0 0\n",
       "line 5: \"vertex\" is not a number"},
      {"ASCII NaN coordinate", "solid x\nfacet\nouter loop\r\nvertex 0 NaN 0\r\n",
       "line 4: \"NaN\" is not a finite number"},
      {"ASCII infinite coordinate", "solid x\nfacet\nouter loop\nvertex 0 0 -inf\n",
       "line 4: \"-inf\" is not a finite number"},
      {"ASCII coordinate beyond float", "solid x\nfacet\nouter loop\nvertex 0 0 3.5e38\n",
       "line 4: \"3.5e38\" is not a finite single-precision number"},
      {"ASCII cut inside a facet",
       "solid x\n" + facet + "facet normal 0 0 1\nouter loop\nvertex 0 0 0\n",
       "line 12: expected \"vertex\" but found the end of the file"},
      {"ASCII cut inside a number line", "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0",
       "line 4: expected a number but found the end of the file"},
      {"ASCII without endsolid", "solid x\n" + facet,
       "line 9: the file ends inside the solid that begins on line 1 (no \"endsolid\")"},
      {"ASCII text after endsolid", "solid x\n" + facet + "endsolid x\ngarbage\n",
       "line 10: expected \"solid\" or the end of the file but found \"garbage\""},
      {"ASCII solid inside a solid", "solid x\n" + facet + "solid y\n",
       "line 9: expected \"facet\" or \"endsolid\" but found \"solid\""},
      {"neither form, text", "ply\nformat ascii 1.0\nelement vertex 8\n" + std::string(100, ' '),
       "not an STL file: it does not begin with \"solid\" and is not a binary STL"},
      {"neither form, short", "\x01\x02\x03", "only 3 bytes, less than a binary header"},
      {"a word that only begins with solid", "solidworks part\n" + facet, "not an STL file"},
      {"ASCII number longer than any number",
       "solid x\nfacet\nouter loop\nvertex 0 0 " + std::string(1001, '7') + "\n",
       "line 4: \"777777777777777777777777...\" is not a number (longer than 1000 characters)"},
  };
  // ASCII text saved as UTF-16: named as such, not taken for a binary file.
  const std::string text = AsciiSolid("part", TwoTriangles(), "\r\n");
  for (const bool big_endian : {false, true}) {
    for (const bool mark : {false, true}) {
      cases.push_back({"UTF-16", Utf16(text, big_endian, mark),
                       "it is UTF-16 text; STL text files must be ASCII"});
    }
  }
  cases.push_back({"UTF-16 with a mark and a name in other scripts",
                   Utf16(AsciiSolid("Teil \xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC", kOne), false, true),
                   "it is UTF-16 text; STL text files must be ASCII"});
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    const CString path = c.missing
                             ? CString(standin::FromUtf8((dir_ / "missing.stl").string()).c_str())
                             : Write("bad.stl", c.bytes);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew().m_V.Append(ON_3fPoint(1, 2, 3));
    EXPECT_EQ(VexaSTL::STLToMesh(path, meshes), 0);
    const std::wstring error = VexaSTL::GetError().GetString();
    EXPECT_NE(error.find(L"\"" + std::wstring(path.GetString()) + L"\""), std::wstring::npos)
        << "the text names the file: " << standin::ToUtf8(error);
    EXPECT_NE(error.find(standin::FromUtf8(c.fragment)), std::wstring::npos)
        << standin::ToUtf8(error);
    ASSERT_EQ(meshes.Count(), 1);
    EXPECT_EQ(meshes[0].m_V.Count(), 1);
    EXPECT_EQ(meshes[0].m_F.Count(), 0);
  }
}

TEST_F(VexaStlTest, FolderDeviceAndEmptyPathFail) {
  ON_ClassArray<ON_Mesh> meshes;
  EXPECT_EQ(VexaSTL::STLToMesh(CString(dir_.c_str()), meshes), 0);
  EXPECT_NE(std::wstring(VexaSTL::GetError().GetString()).find(L"it is a folder"),
            std::wstring::npos);
  EXPECT_EQ(VexaSTL::STLToMesh(CString(L"/dev/zero"), meshes), 0);  // endless: refused, not read
  EXPECT_NE(std::wstring(VexaSTL::GetError().GetString()).find(L"not a regular file"),
            std::wstring::npos);
  EXPECT_EQ(VexaSTL::STLToMesh(CString(), meshes), 0);
  EXPECT_NE(std::wstring(VexaSTL::GetError().GetString()).find(L"no file name"),
            std::wstring::npos);
  EXPECT_EQ(meshes.Count(), 0);
}

// A FIFO, socket, device or folder named as the STL file is refused at once
// (a FIFO's open would wait for a writer), with what it is.
TEST_F(VexaStlTest, SpecialFilesAreRefusedAtOnceNamingWhatTheyAre) {
  const std::string fifo = (dir_ / "pipe.stl").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::symlink("pipe.stl", (dir_ / "link.stl").c_str()), 0);
  const std::string socket_path = (dir_ / "socket.stl").string();
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const struct {
    std::string path;
    const char* fragment;
  } cases[] = {
      {fifo, "it is a named pipe (FIFO), not a regular file"},
      {(dir_ / "link.stl").string(), "it is a named pipe (FIFO), not a regular file"},
      {socket_path, "it is a socket, not a regular file"},
      {"/dev/null", "it is a device, not a regular file"},
      {dir_.string(), "it is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew().m_V.Append(ON_3fPoint(1, 2, 3));
    const CString path(standin::FromUtf8(c.path).c_str());
    std::future<int> result =
        std::async(std::launch::async, [&] { return VexaSTL::STLToMesh(path, meshes); });
    if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      ADD_FAILURE() << "the reader is blocked";
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // frees it
      if (writer >= 0) ::close(writer);
    }
    EXPECT_EQ(result.get(), 0);
    EXPECT_NE(std::wstring(VexaSTL::GetError().GetString()).find(standin::FromUtf8(c.fragment)),
              std::wstring::npos)
        << standin::ToUtf8(VexaSTL::GetError().GetString());
    ASSERT_EQ(meshes.Count(), 1);
    EXPECT_EQ(meshes[0].m_V.Count(), 1);
  }
  ::close(sock);
}

// Bytes this process has read so far (rchar of /proc/self/io), -1 if unknown.
long long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

// Files that the start and the size show to be unreadable are refused
// without being read whole (nor is an endless token): large sparse files
// whose start is given, the rest zeros.
TEST_F(VexaStlTest, HugeFilesThatCannotBeReadAreRefusedWithoutReadingThemWhole) {
  const std::string header = Binary("part", {});
  const std::string padding(600, ' ');  // the start shows text, not binary
  const struct {
    const char* what;
    std::string start;
    uint64_t size;
    const char* fragment;
  } cases[] = {
      {"binary, size does not match the count", WithCount(header, 1000), 1ull << 30,
       "binary STL whose size does not match its facet count: its header counts 1000 facets "
       "(50084 bytes) but the file holds 1073741824 bytes"},
      {"text failing on line 3", "solid x\nfacet\nouter lop\n" + padding, 1ull << 30,
       "line 3: expected \"loop\" after \"outer\" but found \"lop\""},
      {"an endless token", "solid x\nfacet\nouter loop\nvertex 1" + padding, 1ull << 30,
       "line 4: \"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00"
       "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00...\" is not a number (longer than 1000 "
       "characters)"},
      {"UTF-16 text", Utf16(AsciiSolid("x", TwoTriangles()) + AsciiSolid("y", kOne), false, true),
       1ull << 30, "it is UTF-16 text; STL text files must be ASCII"},
      // 2^30 facets: 53,687,091,284 bytes; more vertices than a mesh can number.
      {"binary, more facets than a mesh can number", WithCount(header, 1u << 30),
       84 + 50ull * (1u << 30), "binary STL with 1073741824 facets is too large to read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CString path = Write("huge.stl", c.start);
    ASSERT_EQ(::truncate((dir_ / "huge.stl").c_str(), static_cast<off_t>(c.size)), 0);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew().m_V.Append(ON_3fPoint(1, 2, 3));
    const long long before = BytesReadSoFar();
    EXPECT_EQ(VexaSTL::STLToMesh(path, meshes), 0);
    const long long read = BytesReadSoFar() - before;
    EXPECT_NE(std::wstring(VexaSTL::GetError().GetString()).find(standin::FromUtf8(c.fragment)),
              std::wstring::npos)
        << standin::ToUtf8(VexaSTL::GetError().GetString());
    if (before >= 0) {
      EXPECT_LT(read, 8ll << 20) << "bytes read";
    }
    ASSERT_EQ(meshes.Count(), 1);
    EXPECT_EQ(meshes[0].m_V.Count(), 1);
  }
}

// A huge sparse text file that fails a few lines on costs memory for what
// was read, not for what its size claims: the arrays are presized for at
// most part of the file. Read in a child, whose peak memory is its own.
TEST_F(VexaStlTest, HugeTextFileCostsMemoryForWhatWasRead) {
  const CString path =
      Write("sparse.stl", "solid x\nfacet normal 0 0 1\nouter lop\n" + std::string(600, ' '));
  ASSERT_EQ(::truncate((dir_ / "sparse.stl").c_str(), off_t{6} << 30), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct rusage before, after;
    ::getrusage(RUSAGE_SELF, &before);
    ON_ClassArray<ON_Mesh> meshes;
    const int result = VexaSTL::STLToMesh(path, meshes);
    ::getrusage(RUSAGE_SELF, &after);
    // Refused, with peak memory up by less than 64 MB (ru_maxrss is in KB).
    ::_exit(result != 0 ? 1 : after.ru_maxrss - before.ru_maxrss >= (64 << 10) ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not refused, 2: too much memory";
}

TEST_F(VexaStlTest, ErrorTextIsKeptAfterALaterSuccess) {
  ON_ClassArray<ON_Mesh> meshes;
  EXPECT_EQ(VexaSTL::STLToMesh(Write("bad.stl", "solid\nfacet\n"), meshes), 0);
  const CString failure = VexaSTL::GetError();
  EXPECT_FALSE(failure.IsEmpty());
  EXPECT_NE(VexaSTL::STLToMesh(Write("good.stl", AsciiSolid("x", kOne)), meshes), 0);
  EXPECT_EQ(std::wstring(VexaSTL::GetError().GetString()), std::wstring(failure.GetString()));
}

// Kept fixtures: tests/fixtures/stl/valid holds small files that must be
// read; tests/fixtures/stl/empty well-formed files without a facet, which
// are refused as such; tests/fixtures/stl/fuzz holds inputs with which
// fuzzing once found a fault (checked more closely in stl_parse_test.cpp).
TEST_F(VexaStlTest, KeptFixtures) {
  const char* src = std::getenv("TESSIMO_SOURCE_DIR");
  ASSERT_NE(src, nullptr) << "TESSIMO_SOURCE_DIR is not set";
  const fs::path root = fs::path(src) / "tests" / "fixtures" / "stl";
  int valid = 0;
  for (const auto& entry : fs::directory_iterator(root / "valid")) {
    SCOPED_TRACE(entry.path().string());
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_NE(VexaSTL::STLToMesh(CString(entry.path().c_str()), meshes), 0)
        << standin::ToUtf8(VexaSTL::GetError().GetString());
    for (int i = 0; i < meshes.Count(); ++i) EXPECT_TRUE(meshes[i].IsValid());
    ++valid;
  }
  EXPECT_GT(valid, 0);
  for (const auto& entry : fs::directory_iterator(root / "empty")) {
    SCOPED_TRACE(entry.path().string());
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(VexaSTL::STLToMesh(CString(entry.path().c_str()), meshes), 0);
    EXPECT_NE(std::wstring(VexaSTL::GetError().GetString()).find(L"it holds no facets"),
              std::wstring::npos);
  }
  // Inputs with which fuzzing found faults: a result or a clean failure.
  for (const auto& entry : fs::directory_iterator(root / "fuzz")) {
    SCOPED_TRACE(entry.path().string());
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew();
    if (VexaSTL::STLToMesh(CString(entry.path().c_str()), meshes)) {
      for (int i = 1; i < meshes.Count(); ++i) EXPECT_TRUE(meshes[i].IsValid());
    } else {
      EXPECT_EQ(meshes.Count(), 1);
      EXPECT_FALSE(VexaSTL::GetError().IsEmpty());
    }
  }
}

}  // namespace
