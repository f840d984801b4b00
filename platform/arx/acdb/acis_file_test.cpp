// ACIS SAT files through AcDbBody::acisIn and acisOut: the entity class each
// body of a file becomes, the statuses of bad files (nothing made), and
// writing that refuses other entities and never leaves a half file.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "acis/sat.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "test_util.h"

namespace {

using AcisFile = DbTest;

std::wstring Wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> Listing(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

// Closes (and so frees) the new entities of a read, returning their class
// names and face counts in order.
std::vector<std::pair<std::wstring, size_t>> Take(AcDbVoidPtrArray& entities) {
  std::vector<std::pair<std::wstring, size_t>> made;
  for (int i = 0; i < entities.length(); ++i) {
    auto* e = static_cast<standin::ModelerEntity*>(entities[i]);
    made.emplace_back(e->isA()->name(), e->acisBody().faces().size());
    closeOrDelete(e);
  }
  entities.setLogicalLength(0);
  return made;
}

acis::Body Square() {
  const acis::Vec3 a{0, 0, 0}, b{2, 0, 0}, c{2, 2, 0}, d{0, 2, 0};
  acis::Body body;
  EXPECT_EQ(acis::Status::kOk,
            acis::makeRegion({{acis::Segment::line(a, b), acis::Segment::line(b, c),
                               acis::Segment::line(c, d), acis::Segment::line(d, a)}},
                             &body));
  return body;
}

acis::Body Box() {
  acis::Body body;
  EXPECT_EQ(acis::Status::kOk, acis::makeBox({1, 2, 3}, {4, 5, 6}, &body));
  return body;
}

// Two faces of a cube: an open sheet.
acis::Body Corner() {
  acis::Body body;
  EXPECT_EQ(acis::Status::kOk,
            acis::makePolyhedron({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}},
                                 {{0, 3, 2, 1}, {0, 1, 5, 4}}, &body));
  return body;
}

// A closed disc extruded: a solid with a curved face.
acis::Body Cylinder() {
  acis::Body body;
  const acis::Segment circle =
      acis::Segment::arc({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1, 0, acis::kTwoPi);
  EXPECT_EQ(acis::Status::kOk, acis::makeExtrusion({{circle}}, {0, 0, 2}, &body));
  return body;
}

// One planar face, single-sided: neither a closed solid nor a sheet.
acis::Body LoneSolidFace() {
  acis::Body sheet = Square();
  std::string sat = acis::writeSat({sheet});
  sat.replace(sat.find("double out"), 10, "single");
  std::vector<acis::Body> bodies;
  EXPECT_EQ(acis::Status::kOk, acis::readSat(sat, &bodies));
  return bodies.empty() ? acis::Body() : bodies[0];
}

TEST_F(AcisFile, EachBodyBecomesTheEntityClassOfItsShape) {
  test_support::TempDir dir;
  const struct {
    const char* name;
    std::vector<acis::Body> bodies;
    std::vector<std::pair<std::wstring, size_t>> made;
  } kCases[] = {
      {"box", {Box()}, {{L"AcDb3dSolid", 6}}},
      {"cylinder", {Cylinder()}, {{L"AcDb3dSolid", 3}}},
      {"square", {Square()}, {{L"AcDbRegion", 1}}},
      {"corner", {Corner()}, {{L"AcDbBody", 2}}},
      {"lone face", {LoneSolidFace()}, {{L"AcDbBody", 1}}},
      {"three",
       {Square(), Box(), Corner()},
       {{L"AcDbRegion", 1}, {L"AcDb3dSolid", 6}, {L"AcDbBody", 2}}},
      {"none", {}, {}},
  };
  for (const auto& c : kCases) {
    const std::string path = dir.File(std::string(c.name) + ".sat");
    ASSERT_EQ(acis::Status::kOk, acis::writeSatFile(path, c.bodies)) << c.name;
    AcDbVoidPtrArray entities;
    EXPECT_EQ(Acad::eOk, AcDbBody::acisIn(Wide(path).c_str(), entities)) << c.name;
    EXPECT_EQ(c.made, Take(entities)) << c.name;
  }
  // The box keeps its place and size.
  const std::string path = dir.File("box.sat");
  AcDbVoidPtrArray entities;
  ASSERT_EQ(Acad::eOk, AcDbBody::acisIn(Wide(path).c_str(), entities));
  ASSERT_EQ(1, entities.length());
  AcDbExtents box;
  ASSERT_EQ(Acad::eOk, static_cast<AcDbEntity*>(entities[0])->getGeomExtents(box));
  EXPECT_EQ(AcGePoint3d(1, 2, 3), box.minPoint());
  EXPECT_EQ(AcGePoint3d(5, 7, 9), box.maxPoint());
  Take(entities);
}

TEST_F(AcisFile, BadFilesGiveTheirStatusAndMakeNothing) {
  test_support::TempDir dir;
  std::string valid = acis::writeSat({Box()});
  const struct {
    const char* name;
    std::string text;  // empty name: no file at all
    Acad::ErrorStatus status;
  } kCases[] = {
      {"missing.sat", "", Acad::eFileNotFound},
      {"empty.sat", "", Acad::eCannotRestoreFromAcisFile},
      {"header.sat", "700 0 1 0\n", Acad::eCannotRestoreFromAcisFile},
      {"cut.sat", valid.substr(0, valid.size() / 2), Acad::eCannotRestoreFromAcisFile},
      {"words.sat", "this is no ACIS file\n", Acad::eCannotRestoreFromAcisFile},
  };
  for (const auto& c : kCases) {
    const std::string path = dir.File(c.name);
    if (c.status != Acad::eFileNotFound) std::ofstream(path, std::ios::binary) << c.text;
    AcDbVoidPtrArray entities;
    EXPECT_EQ(c.status, AcDbBody::acisIn(Wide(path).c_str(), entities)) << c.name;
    EXPECT_EQ(0, entities.length()) << c.name;
  }
  // A folder cannot be read as a file; a FIFO is refused without waiting
  // for a writer (alarm: a hang ends the run).
  AcDbVoidPtrArray entities;
  EXPECT_EQ(Acad::eFileAccessErr, AcDbBody::acisIn(Wide(dir.Path()).c_str(), entities));
  ASSERT_EQ(0, mkfifo(dir.File("pipe.sat").c_str(), 0644));
  alarm(20);
  EXPECT_EQ(Acad::eFileAccessErr, AcDbBody::acisIn(Wide(dir.File("pipe.sat")).c_str(), entities));
  alarm(0);
  EXPECT_EQ(Acad::eInvalidInput, AcDbBody::acisIn(nullptr, entities));
  EXPECT_EQ(0, entities.length());
}

TEST_F(AcisFile, WrittenEntitiesReadBackAsTheSameShapes) {
  test_support::TempDir dir;
  auto* region = new AcDbRegion();
  auto* solid = new AcDb3dSolid();
  auto* body = new AcDbBody();
  ASSERT_EQ(Acad::eOk, region->setAcisBody(Square()));
  ASSERT_EQ(Acad::eOk, solid->setAcisBody(Cylinder()));
  ASSERT_EQ(Acad::eOk, body->setAcisBody(Corner()));
  AcDbVoidPtrArray list;
  for (AcDbEntity* e : std::vector<AcDbEntity*>{solid, region, body}) list.append(e);
  const std::string path = dir.File("out.sat");
  ASSERT_EQ(Acad::eOk, AcDbBody::acisOut(Wide(path).c_str(), list));
  AcDbVoidPtrArray entities;
  ASSERT_EQ(Acad::eOk, AcDbBody::acisIn(Wide(path).c_str(), entities));
  ASSERT_EQ(3, entities.length());
  // The same SAT text as the bodies written again.
  std::vector<acis::Body> again;
  for (int i = 0; i < entities.length(); ++i)
    again.push_back(static_cast<standin::ModelerEntity*>(entities[i])->acisBody());
  std::vector<acis::Body> read;
  ASSERT_EQ(acis::Status::kOk, acis::readSatFile(path, &read));
  acis::SatWriteOptions fixed;
  fixed.date = "Mon Dec 14 12:00:00 2026";
  EXPECT_EQ(acis::writeSat(read, fixed), acis::writeSat(again, fixed));
  EXPECT_EQ((std::vector<std::pair<std::wstring, size_t>>{
                {L"AcDb3dSolid", 3}, {L"AcDbRegion", 1}, {L"AcDbBody", 2}}),
            Take(entities));
  EXPECT_EQ(std::set<std::string>{"out.sat"}, Listing(dir.Path()));
  for (AcDbEntity* e : std::vector<AcDbEntity*>{solid, region, body}) closeOrDelete(e);
}

TEST_F(AcisFile, RefusedAndFailedWritesKeepTheExistingFile) {
  test_support::TempDir dir;
  const std::string path = dir.File("kept.sat");
  std::ofstream(path, std::ios::binary) << "the user's file\n";
  auto* solid = new AcDb3dSolid();
  ASSERT_EQ(Acad::eOk, solid->setAcisBody(Box()));
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  auto* empty = new AcDb3dSolid();

  // Another entity, a null solid or a null pointer anywhere in the list.
  for (AcDbEntity* bad : std::vector<AcDbEntity*>{line, empty, nullptr}) {
    AcDbVoidPtrArray list;
    list.append(solid);
    list.append(bad);
    EXPECT_EQ(Acad::eInvalidInput, AcDbBody::acisOut(Wide(path).c_str(), list));
  }
  AcDbVoidPtrArray list;
  list.append(solid);
  EXPECT_EQ(Acad::eInvalidInput, AcDbBody::acisOut(nullptr, list));
  EXPECT_EQ(Acad::eFileAccessErr, AcDbBody::acisOut(Wide(dir.File("none/x.sat")).c_str(), list));
  // The file is written beside its target first: a write that fails midway
  // leaves the old file as it was and no temporary behind.
  {
    test_support::FileSizeLimit limit;
    EXPECT_EQ(Acad::eFileAccessErr, AcDbBody::acisOut(Wide(path).c_str(), list));
  }
  EXPECT_EQ("the user's file\n", ReadAll(path));
  EXPECT_EQ((std::set<std::string>{"kept.sat"}), Listing(dir.Path()));

  EXPECT_EQ(Acad::eOk, AcDbBody::acisOut(Wide(path).c_str(), list));
  std::vector<acis::Body> read;
  ASSERT_EQ(acis::Status::kOk, acis::readSatFile(path, &read));
  ASSERT_EQ(1u, read.size());
  EXPECT_EQ(6u, read[0].faces().size());
  EXPECT_EQ(std::set<std::string>{"kept.sat"}, Listing(dir.Path()));

  // The save every file takes: a read-only target is refused and kept; a
  // link is written through, so the linked file changes and the link stays.
  const std::string locked = dir.File("locked.sat");
  std::ofstream(locked, std::ios::binary) << "read-only\n";
  ASSERT_EQ(0, chmod(locked.c_str(), 0444));
  EXPECT_EQ(Acad::eFileAccessErr, AcDbBody::acisOut(Wide(locked).c_str(), list));
  EXPECT_EQ("read-only\n", ReadAll(locked));
  struct stat st;
  ASSERT_EQ(0, stat(locked.c_str(), &st));
  EXPECT_EQ(0444u, st.st_mode & 07777u);
  ASSERT_EQ(0, mkdir(dir.File("real").c_str(), 0700));
  const std::string real = dir.File("real/body.sat");
  std::ofstream(real, std::ios::binary) << "old\n";
  ASSERT_EQ(0, chmod(real.c_str(), 0640));
  ASSERT_EQ(0, symlink("real/body.sat", dir.File("link.sat").c_str()));
  EXPECT_EQ(Acad::eOk, AcDbBody::acisOut(Wide(dir.File("link.sat")).c_str(), list));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.sat")));
  ASSERT_EQ(acis::Status::kOk, acis::readSatFile(real, &read));
  EXPECT_EQ(1u, read.size());
  ASSERT_EQ(0, stat(real.c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777u);
  EXPECT_EQ((std::set<std::string>{"kept.sat", "link.sat", "locked.sat", "real"}),
            Listing(dir.Path()));
  for (AcDbEntity* e : std::vector<AcDbEntity*>{solid, line, empty}) closeOrDelete(e);
}

}  // namespace
