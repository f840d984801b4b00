// SAT text against an outside reader and writer: ezdxf's ACIS tools (run
// with /usr/bin/python3, script acis_ezdxf.py beside this file) write
// bodies this library reads, and read the bodies this library writes; both
// sides must see the same faces.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/run_command.h"
#include "acis/sat.h"
#include "test_shapes.h"

namespace acis {
namespace {

constexpr const char* kPython = "/usr/bin/python3";
// ezdxf writes 6 significant digits: its normals, stored and worked out
// from the rounded points of small faces, agree to about 1e-4.
const double kTextNormalTol = 1e-4;

std::string run(const std::string& command, int* status) {
  test_support::CommandRun r = test_support::RunCommand(command);
  *status = r.status;
  return r.output;
}

// A flat face as ezdxf's mesh reader gives it: its normal and the start
// points of its first loop, which must be planar and of straight edges.
struct FlatFace {
  Vec3 normal;
  std::vector<Vec3> points;
};
struct BodyFaces {
  size_t faceCount = 0;  // every face, flat or not
  std::vector<FlatFace> flat;
};

// Starting at the smallest point, so that the same loop compares equal
// whichever coedge it begins with; faces then sorted.
void canonical(std::vector<FlatFace>* faces) {
  auto key = [](Vec3 p) {
    auto r = [](double v) { return std::round(v * 1e6); };
    return std::make_tuple(r(p.x), r(p.y), r(p.z));
  };
  for (FlatFace& f : *faces) {
    auto smallest = std::min_element(f.points.begin(), f.points.end(),
                                     [&](Vec3 a, Vec3 b) { return key(a) < key(b); });
    std::rotate(f.points.begin(), smallest, f.points.end());
  }
  std::sort(faces->begin(), faces->end(), [&](const FlatFace& a, const FlatFace& b) {
    for (size_t i = 0; i < std::min(a.points.size(), b.points.size()); ++i) {
      if (key(a.points[i]) != key(b.points[i])) return key(a.points[i]) < key(b.points[i]);
    }
    return a.points.size() < b.points.size();
  });
}

// The output of each command: its bodies.
std::vector<std::vector<BodyFaces>> parseFaces(const std::string& out) {
  std::vector<std::vector<BodyFaces>> cases;
  std::istringstream in(out);
  std::string tag;
  while (in >> tag) {
    if (tag == "CASE") {
      cases.emplace_back();
    } else if (cases.empty()) {
      break;
    } else if (tag == "BODY") {
      cases.back().emplace_back();
      in >> cases.back().back().faceCount;
    } else if (tag == "F" && !cases.back().empty()) {
      FlatFace f;
      size_t k = 0;
      in >> f.normal.x >> f.normal.y >> f.normal.z >> k;
      f.points.resize(k);
      for (Vec3& p : f.points) in >> p.x >> p.y >> p.z;
      cases.back().back().flat.push_back(f);
    }
  }
  for (auto& bodies : cases) {
    for (BodyFaces& b : bodies) canonical(&b.flat);
  }
  return cases;
}

BodyFaces facesOf(const Body& body) {
  BodyFaces result;
  result.faceCount = body.faces().size();
  for (int f = 0; f < static_cast<int>(body.faces().size()); ++f) {
    if (!body.isPlanar(f)) continue;
    const auto loops = body.faceBoundary(f);
    FlatFace flat;
    flat.normal = body.faceNormal(f);
    bool straight = true;
    for (const Segment& s : loops[0]) {
      straight = straight && s.kind == CurveKind::kLine;
      flat.points.push_back(s.start);
    }
    if (straight) result.flat.push_back(flat);
  }
  canonical(&result.flat);
  return result;
}

void expectSameFaces(const BodyFaces& expected, const BodyFaces& actual, double normalTol) {
  EXPECT_EQ(expected.faceCount, actual.faceCount);
  ASSERT_EQ(expected.flat.size(), actual.flat.size());
  for (size_t f = 0; f < expected.flat.size(); ++f) {
    const FlatFace& e = expected.flat[f];
    const FlatFace& a = actual.flat[f];
    ASSERT_EQ(e.points.size(), a.points.size()) << "face " << f;
    for (size_t i = 0; i < e.points.size(); ++i) {
      EXPECT_NEAR(e.points[i].x, a.points[i].x, 1e-9) << "face " << f;
      EXPECT_NEAR(e.points[i].y, a.points[i].y, 1e-9) << "face " << f;
      EXPECT_NEAR(e.points[i].z, a.points[i].z, 1e-9) << "face " << f;
    }
    EXPECT_NEAR(e.normal.x, a.normal.x, normalTol) << "face " << f;
    EXPECT_NEAR(e.normal.y, a.normal.y, normalTol) << "face " << f;
    EXPECT_NEAR(e.normal.z, a.normal.z, normalTol) << "face " << f;
  }
}

class AcisEzdxfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = 0;
    run(std::string(kPython) + " -c 'import ezdxf.acis.api' 2>/dev/null", &status);
    // A missing reader must fail, not pass silently.
    ASSERT_EQ(0, status) << kPython << " cannot import ezdxf: install python3-ezdxf";
    char dir[] = "/tmp/acis_ezdxf_testXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    dir_ = dir;
  }
  void TearDown() override {
    if (!dir_.empty()) run("rm -rf '" + dir_ + "'", &status_);
  }

  // Runs the script's commands in one interpreter (its start-up is slow);
  // the bodies each command printed.
  std::vector<std::vector<BodyFaces>> ezdxf(const std::vector<std::string>& commands) {
    std::string args;
    for (const std::string& c : commands) args += (args.empty() ? "" : " + ") + c;
    std::string out = run(std::string(kPython) + " " + ACIS_EZDXF_SCRIPT + " " + args, &status_);
    EXPECT_EQ(0, status_) << args << "\n" << out;
    auto cases = parseFaces(out);
    EXPECT_EQ(commands.size(), cases.size()) << out;
    cases.resize(commands.size());
    return cases;
  }

  std::string dir_;
  int status_ = 0;
};

// The SAT text of the 3DSOLID in an R2000 DXF file: its group 1 and 3
// values, pairs of lines after the entity's start.
std::vector<DxfTextGroup> solidGroups(const std::string& path) {
  std::ifstream in(path);
  std::vector<DxfTextGroup> groups;
  std::string code, value;
  bool inSolid = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    int c = std::stoi(code);
    if (c == 0) inSolid = value == "3DSOLID";
    if (inSolid && (c == 1 || c == 3)) groups.push_back({c, value});
  }
  return groups;
}

TEST_F(AcisEzdxfTest, BodiesWrittenByEzdxfReadWithTheSameFaces) {
  struct Case {
    const char* shape;
    size_t lumps;
    bool doubleSided;
  };
  const Case cases[] = {{"cube", 1, false},  {"moved_box", 1, false}, {"prism", 1, false},
                        {"torus", 1, false}, {"open_box", 1, true},   {"two_cubes", 2, false}};
  std::vector<std::string> commands;
  for (const Case& c : cases) {
    commands.push_back(std::string("make ") + c.shape + " " + dir_ + "/" + c.shape + ".sat");
    commands.push_back(std::string("dxf ") + c.shape + " " + dir_ + "/" + c.shape + ".dxf");
  }
  const auto made = ezdxf(commands);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.shape);
    ASSERT_EQ(1u, made[2 * i].size());
    const BodyFaces& expected = made[2 * i][0];
    std::vector<Body> bodies;
    ASSERT_EQ(Status::kOk, readSatFile(dir_ + "/" + c.shape + ".sat", &bodies));
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ(c.lumps, bodies[0].lumps().size());
    for (const Face& f : bodies[0].faces()) EXPECT_EQ(c.doubleSided, f.doubleSided);
    expectSameFaces(expected, facesOf(bodies[0]), kTextNormalTol);

    // The same body inside a 3DSOLID of an R2000 drawing.
    ASSERT_EQ(1u, made[2 * i + 1].size());
    std::string sat;
    ASSERT_EQ(Status::kOk, decodeFromDxf(solidGroups(dir_ + "/" + c.shape + ".dxf"), &sat));
    ASSERT_EQ(Status::kOk, readSat(sat, &bodies));
    expectSameFaces(made[2 * i + 1][0], facesOf(bodies[0]), kTextNormalTol);
  }
}

TEST_F(AcisEzdxfTest, BodiesWrittenHereAreReadByEzdxfWithTheSameFaces) {
  Body box, wedge, tube, region, holed, slanted;
  ASSERT_EQ(Status::kOk, makeBox({1, 2, 3}, {2, 3, 4}, &box));
  ASSERT_EQ(Status::kOk, makeWedge({-1, -1, 0}, {2, 2, 1}, &wedge));
  ASSERT_EQ(Status::kOk, testing::makeTorus(24, 12, true, &tube));
  Segment hole = Segment::arc({5, 5, 0}, {0, 0, 1}, {2, 0, 0}, 1, 0, 2 * kPi);
  ASSERT_EQ(Status::kOk, makeRegion({testing::square(0, 0, 10), {hole}}, &region));
  ASSERT_EQ(Status::kOk, makeExtrusion({testing::square(0, 0, 10), {hole}}, {0, 0, 4}, &holed));
  Segment bulge = Segment::arc({5, 0, 0}, {0, 0, 1}, {5, 0, 0}, 0.5, kPi, 2 * kPi);
  ASSERT_EQ(Status::kOk,
            makeExtrusion({{Segment::line({10, 0, 0}, {0, 0, 0}), bulge}}, {1, 1, 3}, &slanted));
  Matrix turn;  // a quarter turn about x and a shift
  turn.m[1][1] = 0, turn.m[1][2] = -1, turn.m[2][1] = 1, turn.m[2][2] = 0, turn.m[0][3] = 7;
  ASSERT_EQ(Status::kOk, slanted.transformBy(turn));

  const std::vector<std::vector<Body>> files = {{box},   {wedge},   {tube},      {region},
                                                {holed}, {slanted}, {box, wedge}};
  std::vector<std::string> commands;
  for (size_t i = 0; i < files.size(); ++i) {
    std::string file = dir_ + "/out" + std::to_string(i) + ".sat";
    ASSERT_EQ(Status::kOk, writeSatFile(file, files[i]));
    commands.push_back("read " + file);
    // The same text substituted as in a DXF file, for ezdxf to decode.
    std::string coded = dir_ + "/out" + std::to_string(i) + ".txt";
    std::ofstream out(coded);
    std::string line;
    for (const DxfTextGroup& g : encodeForDxf(writeSat(files[i]))) {
      if (g.code == 1 && !line.empty()) out << line << "\n";
      line = g.code == 1 ? g.text : line + g.text;
    }
    out << line << "\n";
    commands.push_back("decode " + coded);
  }
  const auto read = ezdxf(commands);
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    for (int form = 0; form < 2; ++form) {
      const auto& bodies = read[2 * i + form];
      ASSERT_EQ(files[i].size(), bodies.size());
      for (size_t b = 0; b < bodies.size(); ++b) {
        expectSameFaces(facesOf(files[i][b]), bodies[b], 1e-9);
      }
    }
  }
}

}  // namespace
}  // namespace acis
