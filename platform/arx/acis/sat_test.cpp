// SAT text: a hand-written cylinder in the host's own layout (attribute
// record, seam edge, reversed planar face), the round trip through the
// writer, every class of faulty input, and the DXF substitution.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "acis/sat.h"
#include "sat_roundtrip_check.h"
#include "test_expect.h"
#include "test_shapes.h"

namespace acis {
namespace {

// Radius 3, height 5, axis z. The side face's loop runs round the bottom
// rim, up the seam, back round the top rim and down the seam; the top face
// lies on a plane facing down and is reversed.
const char* const kCylinder =
    "700 0 1 0 \n"
    "@16 Autodesk AutoCAD @12 ACIS 32.0 NT @24 Mon Dec 14 10:00:00 2026 \n"
    "1 9.9999999999999995e-007 1e-010 \n"
    "body $-1 -1 $-1 $1 $-1 $-1 #\n"
    "lump $-1 -1 $-1 $-1 $2 $0 #\n"
    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
    "face $4 -1 $-1 $5 $6 $2 $-1 $7 forward single #\n"
    "color-adesk-attrib $-1 -1 $-1 $-1 $3 256 #\n"
    "face $-1 -1 $-1 $8 $9 $2 $-1 $10 reversed single #\n"
    "loop $-1 -1 $-1 $-1 $11 $3 #\n"
    "cone-surface $-1 -1 $-1 0 0 0 0 0 1 3 0 0 1 I I 0 1 3 forward I I I I #\n"
    "face $-1 -1 $-1 $-1 $12 $2 $-1 $13 forward single #\n"
    "loop $-1 -1 $-1 $-1 $14 $5 #\n"
    "plane-surface $-1 -1 $-1 0 0 5 0 0 -1 1 0 0 forward_v I I I I #\n"
    "coedge $-1 -1 $-1 $15 $17 $18 $19 forward $6 $-1 #\n"
    "loop $-1 -1 $-1 $-1 $18 $8 #\n"
    "plane-surface $-1 -1 $-1 0 0 0 0 0 -1 1 0 0 forward_v I I I I #\n"
    "coedge $-1 -1 $-1 $14 $14 $16 $20 forward $9 $-1 #\n"
    "coedge $-1 -1 $-1 $16 $11 $17 $21 forward $6 $-1 #\n"
    "coedge $-1 -1 $-1 $17 $15 $14 $20 reversed $6 $-1 #\n"
    "coedge $-1 -1 $-1 $11 $16 $15 $21 reversed $6 $-1 #\n"
    "coedge $-1 -1 $-1 $18 $18 $11 $19 reversed $12 $-1 #\n"
    "edge $-1 -1 $-1 $22 0 $22 6.283185307179586 $11 $24 forward @7 unknown #\n"
    "edge $-1 -1 $-1 $23 0 $23 6.283185307179586 $14 $25 forward @7 unknown #\n"
    "edge $-1 -1 $-1 $22 0 $23 5 $15 $26 forward @7 tangent #\n"
    "vertex $-1 -1 $-1 $19 $27 #\n"
    "vertex $-1 -1 $-1 $20 $28 #\n"
    "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 3 0 0 1 I I #\n"
    "ellipse-curve $-1 -1 $-1 0 0 5 0 0 1 3 0 0 1 I I #\n"
    "straight-curve $-1 -1 $-1 3 0 0 0 0 1 I I #\n"
    "point $-1 -1 $-1 3 0 0 #\n"
    "point $-1 -1 $-1 3 0 5 #\n"
    "End-of-ACIS-data \n";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(std::string::npos, at) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

using testing::expectNear;

// The cylinder's faces as read: a cone side and two caps facing out.
void expectCylinder(const Body& body) {
  ASSERT_EQ(3u, body.faces().size());
  EXPECT_EQ(3u, body.edges().size());
  EXPECT_EQ(2u, body.points().size());
  EXPECT_EQ(SurfaceKind::kCone, body.faces()[0].surface.kind);
  EXPECT_EQ(4u, body.faceBoundary(0)[0].size());
  for (int f = 1; f < 3; ++f) {
    double z = f == 1 ? 5 : 0;
    SCOPED_TRACE(z);
    expectNear({0, 0, z == 5 ? 1.0 : -1.0}, body.faceNormal(f));
    auto loops = body.faceBoundary(f);
    ASSERT_EQ(1u, loops.size());
    ASSERT_EQ(1u, loops[0].size());
    const Segment& rim = loops[0][0];
    EXPECT_EQ(CurveKind::kArc, rim.kind);
    expectNear({0, 0, z}, rim.center);
    EXPECT_NEAR(3, rim.radius(), 1e-15);
    EXPECT_NEAR(2 * kPi, rim.endAngle - rim.startAngle, 1e-15);
    // Counter-clockwise about the outward normal.
    expectNear(body.faceNormal(f), rim.normal);
    expectNear({3, 0, z}, rim.start);
  }
}

TEST(AcisSatTest, ReadsTheHostsLayoutAndWritesItBack) {
  std::vector<Body> bodies;
  ASSERT_EQ(Status::kOk, readSat(kCylinder, &bodies));
  ASSERT_EQ(1u, bodies.size());
  expectCylinder(bodies[0]);

  SatWriteOptions options;
  options.product = "Test";
  options.date = "Mon Dec 14 10:00:00 2026";
  std::string text = writeSat(bodies, options);
  EXPECT_EQ(0u, text.find("700 0 1 0 \n@4 Test @12 ACIS 32.0 NT @24 Mon Dec 14 10:00:00 2026 \n"
                          "1 9.9999999999999995e-007 1e-010 \nbody $-1 -1 $-1 $1 $-1 $-1 #\n"));
  EXPECT_EQ(text.size() - 17, text.find("End-of-ACIS-data\n"));
  std::vector<Body> again;
  ASSERT_EQ(Status::kOk, readSat(text, &again));
  ASSERT_EQ(1u, again.size());
  expectCylinder(again[0]);
}

// The cylinder in the version 4.0 layout: no id and pattern pointer after
// the attribute pointer, no parameters and convexity in edges.
std::string version400() {
  std::string text = replaced(kCylinder, "700 0 1 0", "400 0 1 0");
  for (size_t at; (at = text.find(" -1 $-1 ")) != std::string::npos;) text.erase(at, 7);
  text = replaced(text, "$22 0 $22 6.283185307179586", "$22 $22");
  text = replaced(text, "$23 0 $23 6.283185307179586", "$23 $23");
  text = replaced(text, "$22 0 $23 5 $15", "$22 $23 $15");
  for (const char* convexity : {" @7 unknown", " @7 unknown", " @7 tangent"}) {
    text = replaced(text, convexity, "");
  }
  return text;
}

TEST(AcisSatTest, AcceptsTheLayoutsWritersUse) {
  std::string oneLine = kCylinder;
  for (size_t at; (at = oneLine.find("#\n")) != std::string::npos;) oneLine.replace(at, 2, "# ");
  std::string numbered = kCylinder;
  size_t at = numbered.find("body");
  for (int n = 0; at != std::string::npos; ++n) {
    std::string seq = "-" + std::to_string(n) + " ";
    numbered.insert(at, seq);
    at = numbered.find("#\n", at);
    at = numbered.find_first_not_of("#\n", at);
    if (numbered.compare(at, 3, "End") == 0) break;
  }
  const std::string cases[] = {
      oneLine,
      numbered,
      replaced(kCylinder, "$22 0 $23 5 $15", "$22 0\n $23 5\r\n $15"),  // split records
      replaced(kCylinder, "End-of-ACIS-data", "Begin-of-ACIS-History-data"),
      replaced(kCylinder, "700 0 1 0", "20800 29 1 0"),
      version400(),
  };
  for (const std::string& text : cases) {
    std::vector<Body> bodies;
    ASSERT_EQ(Status::kOk, readSat(text, &bodies)) << text;
    ASSERT_EQ(1u, bodies.size());
    expectCylinder(bodies[0]);
  }
}

TEST(AcisSatTest, FaultyDataGivesAStatusAndNoBody) {
  const std::string c = kCylinder;
  struct Case {
    const char* name;
    std::string text;
    Status status;
  };
  // Well-formed text without a body: read, nothing made.
  for (const std::string& text :
       {replaced(c, "body $-1 -1 $-1 $1 $-1 $-1 #", "point $-1 -1 $-1 0 0 0 #"),
        replaced(c, "body $-1 -1 $-1 $1", "body $-1 -1 $-1 $-1"),
        c.substr(0, c.find("body")) + "End-of-ACIS-data\n"}) {
    std::vector<Body> bodies(1);
    EXPECT_EQ(Status::kOk, readSat(text, &bodies)) << text;
    EXPECT_TRUE(bodies.empty());
  }
  const Case cases[] = {
      {"empty", "", Status::kEmpty},
      {"blank", " \n\n", Status::kEmpty},
      {"header only", "700 0 1 0 \n", Status::kTruncated},
      {"version not a number", replaced(c, "700 0 1 0", "7x0 0 1 0"), Status::kBadHeader},
      {"old version", replaced(c, "700 0 1 0", "300 0 1 0"), Status::kUnsupported},
      {"new version", replaced(c, "700 0 1 0", "21800 0 1 0"), Status::kUnsupported},
      {"old layout under the new version", replaced(version400(), "400 0 1 0", "700 0 1 0"),
       Status::kMalformed},
      {"units not a number", replaced(c, "1 9.99", "mm 9.99"), Status::kBadHeader},
      {"no terminator", replaced(c, "End-of-ACIS-data", ""), Status::kTruncated},
      {"last record open", replaced(c, "3 0 5 #", "3 0 5"), Status::kTruncated},
      {"string past the end", replaced(c, "@7 tangent", "@999 tangent"), Status::kTruncated},
      {"pointer past the end", replaced(c, "$19 $27 #", "$19 $29 #"), Status::kBadPointer},
      {"pointer below -1", replaced(c, "$19 $27 #", "$19 $-2 #"), Status::kBadPointer},
      {"attribute pointer past the end", replaced(c, "face $4", "face $400"), Status::kBadPointer},
      {"point is a curve", replaced(c, "$19 $27 #", "$19 $26 #"), Status::kMalformed},
      {"loop is a face", replaced(c, "$-1 $5 $6 $2", "$-1 $5 $8 $2"), Status::kMalformed},
      {"no pointer where one belongs", replaced(c, "$19 $27 #", "$19 27 #"), Status::kMalformed},
      {"coordinate not a number", replaced(c, "3 0 5 #", "3 zero 5 #"), Status::kMalformed},
      {"coordinate not finite", replaced(c, "3 0 5 #", "3 nan 5 #"), Status::kMalformed},
      {"too few fields", replaced(c, "3 0 5 #", "3 0 #"), Status::kMalformed},
      {"unknown sense", replaced(c, "reversed single", "backward single"), Status::kMalformed},
      {"open loop", replaced(c, "$14 $14 $16", "$-1 $14 $16"), Status::kMalformed},
      {"ring missing its start", replaced(c, "$11 $16 $15", "$15 $16 $15"), Status::kMalformed},
      {"face chain cycle", replaced(c, "face $-1 -1 $-1 $-1 $12", "face $-1 -1 $-1 $3 $12"),
       Status::kMalformed},
      {"edge without vertex", replaced(c, "$22 0 $23 5", "$-1 0 $23 5"), Status::kMalformed},
      {"vertex off its plane and rim", replaced(c, "3 0 5 #", "3 0 5.5 #"), Status::kMalformed},
      {"rim off its vertex",
       replaced(c, "0 0 5 0 0 1 3 0 0 1 I I #", "0 0 5 0 0 1 3.1 0 0 1 I I #"), Status::kMalformed},
      {"rim tilted out of its plane",
       replaced(c, "0 0 5 0 0 1 3 0 0 1 I I #", "0 0 5 0 0.6 0.8 3 0 0 1 I I #"),
       Status::kMalformed},
      {"ellipse ratio above 1", replaced(c, "0 0 1 3 0 0 1 I I #", "0 0 1 3 0 0 2 I I #"),
       Status::kMalformed},
      {"spline surface",
       replaced(c, "cone-surface $-1 -1 $-1 0 0 0 0 0 1 3 0 0 1 I I 0 1 3 forward I I I I",
                "spline-surface $-1 -1 $-1 forward { exactsur full nurbs 3 3 }"),
       Status::kUnsupported},
      {"torus surface", replaced(c, "cone-surface", "torus-surface"), Status::kUnsupported},
      {"intcurve", replaced(c, "straight-curve", "intcurve-curve"), Status::kUnsupported},
      {"tolerant vertex", replaced(c, "vertex $-1 -1 $-1 $20", "tvertex-vertex $-1 -1 $-1 $20"),
       Status::kUnsupported},
      {"edge without curve", replaced(c, "$15 $26 forward", "$15 $-1 forward"),
       Status::kUnsupported},
      {"wire body", replaced(c, "body $-1 -1 $-1 $1 $-1", "body $-1 -1 $-1 $1 $2"),
       Status::kUnsupported},
  };
  for (const Case& k : cases) {
    std::vector<Body> bodies(1);
    EXPECT_EQ(k.status, readSat(k.text, &bodies)) << k.name;
    EXPECT_TRUE(bodies.empty()) << k.name;
  }
}

TEST(AcisSatTest, SeveralBodiesInOneFileKeepTheirOwnTopology) {
  Body box, wedge;
  ASSERT_EQ(Status::kOk, makeBox({0, 0, 0}, {1, 2, 3}, &box));
  ASSERT_EQ(Status::kOk, makeWedge({5, 0, 0}, {1, 2, 3}, &wedge));
  std::string text = writeSat({box, Body(), wedge});
  EXPECT_EQ(0u, text.find("700 0 2 0 \n"));
  std::vector<Body> bodies;
  ASSERT_EQ(Status::kOk, readSat(text, &bodies));
  ASSERT_EQ(2u, bodies.size());
  EXPECT_EQ(6u, bodies[0].faces().size());
  EXPECT_EQ(5u, bodies[1].faces().size());
  expectNear(wedge.points()[0], bodies[1].points()[0], 0);

  // The wedge's first coedge made to use an edge of the box: refused.
  std::vector<std::string> lines;
  for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
    lines.push_back(text.substr(at, nl - at));
  }
  const size_t boxRecords = 3 + 3 * 6 + 24 + 2 * 12 + 2 * 8;
  const size_t firstWedgeCoedge = boxRecords + 3 + 3 * 5;  // after faces, loops, surfaces
  std::string& coedge = lines[3 + firstWedgeCoedge];
  ASSERT_EQ(0u, coedge.find("coedge "));
  size_t edgeField = 0;
  for (int field = 0; field < 7; ++field) edgeField = coedge.find(' ', edgeField) + 1;
  coedge.replace(edgeField, coedge.find(' ', edgeField) - edgeField, "$45");
  std::string shared;
  for (const std::string& line : lines) shared += line + "\n";
  EXPECT_EQ(Status::kMalformed, readSat(shared, &bodies));
  EXPECT_TRUE(bodies.empty());
}

TEST(AcisSatTest, EveryCutOfTheTextIsTruncated) {
  const std::string c = kCylinder;
  const size_t records = c.find("body");
  const size_t end = c.find("End-of-ACIS-data") + 16;
  for (size_t cut = 1; cut < end; ++cut) {
    std::vector<Body> bodies;
    Status st = readSat(c.substr(0, cut), &bodies);
    if (cut > records) {
      EXPECT_EQ(Status::kTruncated, st) << cut;
    } else {
      EXPECT_NE(Status::kOk, st) << cut;
    }
    EXPECT_TRUE(bodies.empty());
  }
}

TEST(AcisSatTest, RandomDamageNeverCrashes) {
  std::mt19937 rng(20261214);
  const std::string c = kCylinder;
  const char alphabet[] = "$-#@0123456789 .\nI";
  for (int round = 0; round < 3000; ++round) {
    std::string text = c;
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      size_t at = rng() % text.size();
      switch (rng() % 3) {
        case 0:
          text[at] = alphabet[rng() % (sizeof alphabet - 1)];
          break;
        case 1:
          text.erase(at, 1 + rng() % 8);
          break;
        default:
          text.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]);
          break;
      }
      if (text.empty()) break;
    }
    std::vector<Body> bodies;
    Status st = readSat(text, &bodies);
    if (st != Status::kOk) {
      EXPECT_TRUE(bodies.empty());
    }
    for (const Body& b : bodies) {
      for (int f = 0; f < static_cast<int>(b.faces().size()); ++f) b.faceBoundary(f);
    }
  }
}

// Numbers that are finite but so large that what the writer derives from
// them overflows (an edge's length, a direction) make no body (the reader
// gives kMalformed, as for any record that cannot be built), so that no
// "inf" is ever written; a transform that would overflow is refused and
// leaves the body as it was.
TEST(AcisSatTest, CoordinatesThatOverflowMakeNoBody) {
  Body box;
  ASSERT_EQ(Status::kOk, makeBox({0, 0, 0}, {1, 1, 1}, &box));
  const std::string text = writeSat({box});
  const std::string lastPoint = "point $-1 -1 $-1 1 1 1 #";
  const char* const kFar[] = {"1.7e308 1 1", "1e200 1 1", "-1.7e308 1 1"};
  for (const char* far : kFar) {
    std::vector<Body> bodies;
    EXPECT_EQ(
        Status::kMalformed,
        readSat(replaced(text, lastPoint, std::string("point $-1 -1 $-1 ") + far + " #"), &bodies))
        << far;
    EXPECT_TRUE(bodies.empty());
  }
  // A box 1e150 long scaled by 1e5: the length of its long edges overflows.
  Body moved;
  ASSERT_EQ(Status::kOk, makeBox({0, 0, 0}, {1e150, 1, 1}, &moved));
  const Body before = moved;
  Matrix far;
  for (int i = 0; i < 3; ++i) far.m[i][i] = 1e5;
  EXPECT_EQ(Status::kInvalidGeometry, moved.transformBy(far));
  SatWriteOptions fixed;
  fixed.date = "Mon Dec 14 12:00:00 2026";
  EXPECT_EQ(writeSat({before}, fixed), writeSat({moved}, fixed));
  // No written number is anything but a finite number.
  for (const char* word : {"inf", "nan", "INF", "NAN"})
    EXPECT_EQ(std::string::npos, writeSat({box, moved}).find(word)) << word;
}

// Reals round-trip exactly: what is read is written in the shortest form
// that reads back to the same double, and unit normals are not scaled
// again, so reading and writing changes no digit however often it is done.
TEST(AcisSatTest, RealsRoundTripExactly) {
  Body box;
  ASSERT_EQ(Status::kOk,
            makeBox({1.0 / 3, 0.1, -2.5e-7}, {0.30000000000000004, 1e7 / 3, 4.9}, &box));
  // A rotation by 0.3 rad about z and 0.7 about x, and an awkward offset:
  // normals and directions that are unit only within rounding.
  Matrix m;
  const double c = std::cos(0.3), sn = std::sin(0.3), c2 = std::cos(0.7), s2 = std::sin(0.7);
  const double rows[3][4] = {{c, -sn * c2, sn * s2, 1e-5 / 7},
                             {sn, c * c2, -c * s2, 123456.78901234567},
                             {0, s2, c2, -9.87e-3}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) m.m[i][j] = rows[i][j];
  }
  ASSERT_EQ(Status::kOk, box.transformBy(m));
  Body cylinder;
  ASSERT_EQ(
      Status::kOk,
      makeExtrusion({{Segment::arc({0.1, 0.2, 0.3}, {0.6, 0.8, 0}, {0.8, -0.6, 0}, 1, 0, 2 * kPi)}},
                    {0.6, 0.8, 1e-3}, &cylinder));
  // The points read are the very doubles of the body written (reading may
  // number them in another order).
  auto sorted = [](std::vector<Vec3> points) {
    std::vector<std::array<double, 3>> out;
    for (Vec3 p : points) out.push_back({p.x, p.y, p.z});
    std::sort(out.begin(), out.end());
    return out;
  };
  std::vector<Body> bodies;
  ASSERT_EQ(Status::kOk, readSat(writeSat({box, cylinder}), &bodies));
  ASSERT_EQ(2u, bodies.size());
  EXPECT_EQ(sorted(box.points()), sorted(bodies[0].points()));
  EXPECT_EQ(sorted(cylinder.points()), sorted(bodies[1].points()));
  // From then on the text stays the same, digit for digit.
  const std::string first = writeSat(bodies);
  std::string text = first;
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(Status::kOk, readSat(text, &bodies));
    text = writeSat(bodies);
    ASSERT_EQ(first.substr(first.find('\n', first.find('\n') + 1)),
              text.substr(text.find('\n', text.find('\n') + 1)))
        << "round " << round;
  }
}

TEST(AcisSatTest, FilesAreReadAndReplacedWhole) {
  char dir[] = "/tmp/acis_sat_testXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  std::string path = std::string(dir) + "/body.sat";
  std::vector<Body> bodies;
  EXPECT_EQ(Status::kFileNotFound, readSatFile(path, &bodies));
  EXPECT_EQ(Status::kReadFailed, readSatFile(dir, &bodies));

  Body box;
  ASSERT_EQ(Status::kOk, makeBox({0, 0, 0}, {1, 1, 1}, &box));
  ASSERT_EQ(Status::kOk, writeSatFile(path, {box}));
  ASSERT_EQ(Status::kOk, readSatFile(path, &bodies));
  EXPECT_EQ(6u, bodies[0].faces().size());
  // Replacing a file keeps its permissions.
  ASSERT_EQ(0, chmod(path.c_str(), 0640));
  ASSERT_EQ(Status::kOk, writeSatFile(path, {box}));
  struct stat st;
  ASSERT_EQ(0, stat(path.c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777u);
  // A target that cannot be replaced (a directory) fails and leaves no
  // temporary file; a missing folder fails too.
  std::string sub = std::string(dir) + "/sub";
  ASSERT_EQ(0, mkdir(sub.c_str(), 0700));
  EXPECT_EQ(Status::kWriteFailed, writeSatFile(sub, {box}));
  EXPECT_EQ(Status::kWriteFailed, writeSatFile(std::string(dir) + "/none/x.sat", {box}));
  std::string listing;
  FILE* ls = popen(("ls -A " + std::string(dir)).c_str(), "r");
  char buf[256];
  while (fgets(buf, sizeof buf, ls)) listing += buf;
  pclose(ls);
  EXPECT_EQ("body.sat\nsub\n", listing);
  std::remove(path.c_str());
  rmdir(sub.c_str());
  rmdir(dir);
}

// What is no SAT text file is refused without blocking or reading it into
// memory: a FIFO (its open would wait for a writer), /dev/zero (endless), a
// sparse file larger than any SAT file, and one within the size limit
// whose holes read as NUL bytes. Run in a child, so that a hang ends it
// (alarm) and its peak memory is its own.
TEST(AcisSatTest, FilesThatAreNoSatTextAreRefusedWithoutReadingThem) {
  char dir[] = "/tmp/acis_sat_testXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  const std::string pipe = std::string(dir) + "/pipe.sat";
  ASSERT_EQ(0, mkfifo(pipe.c_str(), 0644));
  auto sparse = [&](const char* name, off_t size) {
    const std::string path = std::string(dir) + "/" + name;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string head = "700 0 1 0 \n";
    EXPECT_EQ(static_cast<ssize_t>(head.size()), write(fd, head.data(), head.size()));
    EXPECT_EQ(0, ftruncate(fd, size));
    close(fd);
    return path;
  };
  const std::string paths[] = {pipe, "/dev/zero", sparse("huge.sat", off_t{1} << 30),
                               sparse("holes.sat", off_t{200} << 20)};
  for (const std::string& path : paths) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(20);
      struct rusage before, after;
      getrusage(RUSAGE_SELF, &before);
      std::vector<Body> bodies;
      const Status st = readSatFile(path, &bodies);
      getrusage(RUSAGE_SELF, &after);
      // Peak memory grows by no more than 32 MB (ru_maxrss is in KB).
      _exit(st != Status::kReadFailed ? 1 : after.ru_maxrss - before.ru_maxrss > 32 << 10 ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status)) << path << ": blocked or killed";
    EXPECT_EQ(0, WEXITSTATUS(status)) << path << ": 1 not refused, 2 too much memory";
  }
  for (const char* name : {"/pipe.sat", "/huge.sat", "/holes.sat"})
    std::remove((std::string(dir) + name).c_str());
  rmdir(dir);
}

TEST(AcisSatTest, DxfSubstitutionRoundTrips) {
  EXPECT_EQ("^ ", encodeDxfLine("A"));
  EXPECT_EQ("A", decodeDxfLine("^ "));
  std::string printable;
  for (char ch = ' '; ch < 127; ++ch) printable += ch;
  EXPECT_EQ(printable, decodeDxfLine(encodeDxfLine(printable)));

  // A line longer than 255 characters continues in groups 3.
  std::string sat = "body $-1 -1 $-1 $1 $-1 $-1 #\n" + std::string(600, 'A') + "\n";
  auto groups = encodeForDxf(sat);
  ASSERT_EQ(6u, groups.size());  // 1 + 1200 substituted characters in 5 pieces
  EXPECT_EQ(1, groups[0].code);
  EXPECT_EQ(1, groups[1].code);
  for (size_t i = 2; i < groups.size(); ++i) EXPECT_EQ(3, groups[i].code);
  for (const auto& g : groups) EXPECT_LE(g.text.size(), 255u);
  std::string back;
  ASSERT_EQ(Status::kOk, decodeFromDxf(groups, &back));
  EXPECT_EQ(sat, back);
  EXPECT_EQ(Status::kMalformed, decodeFromDxf({{3, "x"}}, &back));
  EXPECT_EQ(Status::kMalformed, decodeFromDxf({{1, "x"}, {2, "y"}}, &back));
  EXPECT_TRUE(back.empty());
}

// What the fuzz target checks, on every SAT fixture and every input with
// which fuzzing found a fault (tests/fixtures/sat/fuzz): read, written and
// read again, the text gives the same bodies.
TEST(AcisSatTest, FixturesAndFuzzFindingsReadBackAsRead) {
  const char* src = std::getenv("TESSIMO_SOURCE_DIR");
  ASSERT_NE(src, nullptr) << "TESSIMO_SOURCE_DIR is not set";
  int files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(src) + "/tests/fixtures/sat")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("", checkRoundTrip(text)) << entry.path();
  }
  EXPECT_GE(files, 2);
}

}  // namespace
}  // namespace acis
