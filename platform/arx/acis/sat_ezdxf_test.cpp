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
#include "ezdxf_faces.h"
#include "test_shapes.h"

namespace acis {
namespace {

using testing::BodyFaces;
using testing::expectSameFaces;
using testing::facesOf;
using testing::parseFaces;

constexpr const char* kPython = "/usr/bin/python3";
// ezdxf writes 6 significant digits: its normals, stored and worked out
// from the rounded points of small faces, agree to about 1e-4.
const double kTextNormalTol = 1e-4;

std::string run(const std::string& command, int* status) {
  test_support::CommandRun r = test_support::RunCommand(command);
  *status = r.status;
  return r.output;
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
