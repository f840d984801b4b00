// Picking and selection sets on a small drawing: a point, a line, a 3D face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acedads.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "standin/console.h"
#include "standin/documents.h"

namespace {

// Fixture for every test: a fresh document whose model space holds a point at (1,1), a line from
// (0,0) to (10,0) and a 3D face over (20,0), (30,0) and (30,10). The ids vector keeps their object
// ids in that append order, and the expected results below are written against it.
class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AcDbDatabase* db = new AcDbDatabase();
    standin::CreateDocument(db);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db->getSymbolTable(table, AcDb::kForRead));
    AcDbBlockTableRecord* space = nullptr;
    // Model space is opened for write so the entities can be appended; the block table is needed
    // only to find it, so it is closed at once.
    ASSERT_EQ(Acad::eOk, table->getAt(L"*Model_Space", space, AcDb::kForWrite));
    table->close();
    AcDbEntity* entities[] = {
        new AcDbPoint(AcGePoint3d(1, 1, 0)),
        new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)),
        new AcDbFace(AcGePoint3d(20, 0, 0), AcGePoint3d(30, 0, 0), AcGePoint3d(30, 10, 0)),
    };
    for (AcDbEntity* e : entities) {
      AcDbObjectId id;
      ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(id, e));
      ids.push_back(id);
      // appendAcDbEntity leaves the entity open, so it is closed here once it belongs to the
      // database.
      e->close();
    }
    space->close();
  }
  void TearDown() override { standin::DestroyAllDocuments(); }

  // Reads a selection set back in order through acedSSLength and acedSSName and then frees it. The
  // set can be read only once this way, since a second acedSSFree on the same name must fail after
  // the first erased it.
  std::vector<AcDbObjectId> Members(ads_name ss) {
    std::vector<AcDbObjectId> list;
    // Starts at -1 so that, if acedSSLength fails, the loop does not run.
    Adesk::Int32 n = -1;
    EXPECT_EQ(RTNORM, acedSSLength(ss, &n));
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name ent;
      EXPECT_EQ(RTNORM, acedSSName(ss, i, ent));
      AcDbObjectId id;
      EXPECT_EQ(Acad::eOk, acdbGetObjectId(id, ent));
      list.push_back(id);
    }
    ads_name outside;
    // Index n is one past the end and must be refused.
    EXPECT_EQ(RTERROR, acedSSName(ss, n, outside));
    EXPECT_EQ(RTNORM, acedSSFree(ss));
    EXPECT_EQ(RTERROR, acedSSFree(ss));
    return list;
  }

  // Feeds one answer to acedEntSel at its default prompt and returns the picked id, or a null id
  // when a failure is expected. An empty answer adds no input, so the console reaches its end and
  // the call gives RTCAN.
  AcDbObjectId Picked(const std::wstring& answer, int expected = RTNORM) {
    standin::TestConsole console;
    standin::ScopedConsole scoped(&console);
    if (!answer.empty()) console.AddInput(answer);
    ads_name ent = {0, 0};
    ads_point pt = {0, 0, 0};
    EXPECT_EQ(expected, acedEntSel(nullptr, ent, pt)) << std::wstring(answer);
    AcDbObjectId id;
    if (expected == RTNORM) acdbGetObjectId(id, ent);
    return id;
  }

  std::vector<AcDbObjectId> ids;
};

// Filter patterns are upper-cased, so "point" matches the POINT name. "LINE,3D*" is a comma list:
// LINE matches the line, and 3D* matches the face by its wildcard. Group 8 "0" keeps everything on
// layer 0. A filter that matches nothing gives RTERROR, because an empty set is never created.
// Group 62 is refused by the filter parser.
TEST_F(SelectionTest, ModeASelectsEverythingAndGroupZeroFilters) {
  ads_name ss;
  ASSERT_EQ(RTNORM, acedSSGet(L"A", nullptr, nullptr, nullptr, ss));
  EXPECT_EQ(ids, Members(ss));

  resbuf* points = acutBuildList(RTDXF0, L"point", RTNONE);
  ASSERT_EQ(RTNORM, acedSSGet(L"X", nullptr, nullptr, points, ss));
  EXPECT_EQ(std::vector<AcDbObjectId>{ids[0]}, Members(ss));
  acutRelRb(points);

  resbuf* several = acutBuildList(RTDXF0, L"LINE,3D*", 8, L"0", RTNONE);
  ASSERT_EQ(RTNORM, acedSSGet(L"X", nullptr, nullptr, several, ss));
  EXPECT_EQ((std::vector<AcDbObjectId>{ids[1], ids[2]}), Members(ss));
  acutRelRb(several);

  resbuf* none = acutBuildList(RTDXF0, L"CIRCLE", RTNONE);
  EXPECT_EQ(RTERROR, acedSSGet(L"X", nullptr, nullptr, none, ss));
  acutRelRb(none);
  resbuf* unsupported = acutBuildList(62, 1, RTNONE);
  EXPECT_EQ(RTERROR, acedSSGet(L"X", nullptr, nullptr, unsupported, ss));
  acutRelRb(unsupported);
}

// Trace of 9,1: it is 8 from the point at (1,1) and 1 from the line, so with PICKBOX 3 the line is
// taken. Typing it again adds nothing new, and "0 found" counts only new members. "all" then adds
// the point and the face, so the order is line, point, face. The ":$" mode takes the two prompts
// through pt1.
TEST_F(SelectionTest, PromptedSelectionTakesPointsHandlesAndAll) {
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  const ACHAR* prompts[2] = {L"Select points: ", L"Remove objects"};
  console.AddInput(L"9,1");  // nearest: the line
  console.AddInput(L"9,1");  // again: nothing new
  console.AddInput(L"all");
  console.AddInput(L"");
  ads_name ss;
  ASSERT_EQ(RTNORM, acedSSGet(L":$", prompts, nullptr, nullptr, ss));
  EXPECT_EQ((std::vector<AcDbObjectId>{ids[1], ids[0], ids[2]}), Members(ss));
  EXPECT_EQ(
      L"Select points: 9,1\n1 found\nSelect points: 9,1\n0 found\nSelect points: all\n"
      L"2 found\nSelect points: \n",
      console.Output());

  console.AddInput(L"");
  // An Enter at once ends the loop with nothing chosen, which gives RTERROR rather than an empty
  // set.
  EXPECT_EQ(RTERROR, acedSSGet(nullptr, nullptr, nullptr, nullptr, ss));  // nothing selected
  // The console has no more input, so the read fails and the prompt counts as cancelled.
  EXPECT_EQ(RTCAN, acedSSGet(nullptr, nullptr, nullptr, nullptr, ss));    // end of input
  EXPECT_EQ(RTERROR, acedSSGet(L"W", nullptr, nullptr, nullptr, ss));     // mode not offered
}

// The target's answers at "Select objects:": Window takes what lies inside,
// Crossing also what the rectangle touches, Last the newest entity, Remove
// and Add switch what the answers do.
TEST_F(SelectionTest, WindowCrossingLastRemoveAndAdd) {
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  // Window -1,-1 to 11,2 holds the point and the line. Crossing 25,-1 to 40,1 does not hold the
  // face's box (20..30, 0..10), but the face's bottom edge from (20,0) to (30,0) runs through it.
  // "r" switches to the Remove prompt, and "l" then takes away the face. "a" switches back. A lone
  // "#" skips keyword matching and leaves an empty handle, so it finds nothing.
  for (const wchar_t* line : {L"w", L"-1,-1", L"11,2",  // point and line inside
                              L"C", L"25,-1", L"40,1",  // crosses the face
                              L"r", L"l",               // remove the last: the face
                              L"a", L"#", L""}) {
    console.AddInput(line);
  }
  ads_name ss;
  ASSERT_EQ(RTNORM, acedSSGet(nullptr, nullptr, nullptr, nullptr, ss));
  EXPECT_EQ((std::vector<AcDbObjectId>{ids[0], ids[1]}), Members(ss));
  EXPECT_EQ(
      L"Select objects: w\nSpecify first corner: -1,-1\nSpecify opposite corner: 11,2\n"
      L"2 found\nSelect objects: C\nSpecify first corner: 25,-1\n"
      L"Specify opposite corner: 40,1\n1 found\nSelect objects: r\nRemove objects: l\n"
      L"1 found, 1 removed\nRemove objects: a\nSelect objects: #\n0 found\n"
      L"Select objects: \n",
      console.Output());

  // A window that only crosses the face does not take it.
  console.AddInput(L"W");
  console.AddInput(L"25,-1");
  console.AddInput(L"40,1");
  console.AddInput(L"");
  // The face's box only overlaps this rectangle and Window needs it inside, so nothing is chosen
  // and the call fails.
  EXPECT_EQ(RTERROR, acedSSGet(nullptr, nullptr, nullptr, nullptr, ss));
}

// 1.2,1.1 lies about 0.22 from the point. 5,-2,0 lies 2 from the line, within the pick distance of
// 3. 29,5 lies 1 from the face's right edge. A handle is accepted bare or after '#'.
TEST_F(SelectionTest, EntSelPicksTheNearestEntityOrAHandle) {
  EXPECT_EQ(ids[0], Picked(L"1.2,1.1"));
  EXPECT_EQ(ids[1], Picked(L"5,-2,0"));
  EXPECT_EQ(ids[2], Picked(L"29,5"));
  AcDbHandle handle;
  AcDbEntity* e = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(e, ids[2], AcDb::kForRead));
  e->getAcDbHandle(handle);
  e->close();
  ACHAR hex[17];
  // 17 characters hold up to 16 hex digits and the terminator, the most a typed handle may have.
  ASSERT_TRUE(handle.getIntoAsciiBuffer(hex));
  EXPECT_EQ(ids[2], Picked(hex));
  EXPECT_EQ(ids[2], Picked(L"#" + std::wstring(hex)));
  Picked(L"50,50", RTERROR);    // nothing within the pick distance
  Picked(L"FFFFFF", RTERROR);   // no such handle
  // Four coordinates are more than a point can take, and the answer is not a handle either.
  Picked(L"1,2,3,4", RTERROR);  // not a point
  Picked(L"", RTCAN);           // end of input
}

// The polyline runs from (1,1) to (1,5) and gives no pick points, so a typed point can never pick
// it and only its handle can.
TEST_F(SelectionTest, KindsWithoutGripPointsArePickedByHandleOnly) {
  // A 3D polyline through (1,1,0), right on the point entity.
  AcDbBlockTable* table = nullptr;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  ASSERT_EQ(Acad::eOk, db->getSymbolTable(table, AcDb::kForRead));
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(Acad::eOk, table->getAt(L"*Model_Space", space, AcDb::kForWrite));
  table->close();
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(1, 1, 0));
  pts.append(AcGePoint3d(1, 5, 0));
  auto* pline = new AcDb3dPolyline(AcDb::k3dSimplePoly, pts);
  AcDbObjectId plineId;
  ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(plineId, pline));
  AcDbHandle plineHandle, faceHandle;
  pline->getAcDbHandle(plineHandle);
  pline->close();
  space->close();
  AcDbEntity* face = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(face, ids[2], AcDb::kForRead));
  face->getAcDbHandle(faceHandle);
  face->close();

  // 1,3 lies 2 from the point entity, and the polyline, though it passes through 1,3, is never a
  // candidate.
  EXPECT_EQ(ids[0], Picked(L"1,3"));  // the point, though the polyline passes there
  // By handle: the picked point is the first grip point, the origin without one.
  const struct {
    AcDbHandle handle;
    AcDbObjectId id;
    AcGePoint3d at;
  } cases[] = {{plineHandle, plineId, AcGePoint3d(0, 0, 0)},
               {faceHandle, ids[2], AcGePoint3d(20, 0, 0)}};
  for (const auto& c : cases) {
    ACHAR hex[17];
    ASSERT_TRUE(c.handle.getIntoAsciiBuffer(hex));
    standin::TestConsole console;
    standin::ScopedConsole scoped(&console);
    console.AddInput(hex);
    ads_name ent = {0, 0};
    // Preset to 9s so the test shows that acedEntSel overwrites every coordinate.
    ads_point pt = {9, 9, 9};
    ASSERT_EQ(RTNORM, acedEntSel(nullptr, ent, pt));
    AcDbObjectId id;
    acdbGetObjectId(id, ent);
    EXPECT_EQ(c.id, id);
    EXPECT_EQ(c.at, AcGePoint3d(pt[0], pt[1], pt[2])) << hex;
  }
}

}  // namespace
