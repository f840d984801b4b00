// System variables: types, read-only flags, ranges, names, test overrides.
#include <gtest/gtest.h>

#include <string>

#include "acedads.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "standin/sysvars.h"

namespace {

// Each test works on a drawing of its own, as the host always has one.
class SysVarTest : public ::testing::Test {
 protected:
  // Each test gets a fresh working database, so the drawing-bound variables (PDMODE, PDSIZE,
  // EXTMIN, EXTMAX, CLAYER) start from a new drawing's values and never see another test's
  // changes.
  void SetUp() override {
    previous_ = acdbHostApplicationServices()->workingDatabase();
    db_ = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db_);
  }
  // The previous database is made working again before db_ is deleted, so the host never points at
  // a freed drawing; resetting afterwards drops any SetSystemVariable overrides left by the test.
  void TearDown() override {
    acdbHostApplicationServices()->setWorkingDatabase(previous_);
    delete db_;
    standin::ResetSystemVariables();
  }

  // Opens the block table for read and model space for write, then appends and closes each object;
  // a failed ASSERT here returns from Append only, not from the calling test. Closing the entity
  // after writing is what adds its extents to the drawing's stored extents
  // (AcDbImpl::entityWritten).
  void Append(AcDbEntity* entity) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db_->getBlockTable(table, AcDb::kForRead));
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite));
    table->close();
    EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(entity));
    entity->close();
    space->close();
  }

  // Uses EXPECT rather than ASSERT so that a failing call still returns a point built from the
  // zeroed buffer.
  static AcGePoint3d GetPoint(const wchar_t* name) {
    resbuf rb{};
    EXPECT_EQ(RTNORM, acedGetVar(name, &rb));
    EXPECT_EQ(RT3DPOINT, rb.restype);
    return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  }

  AcDbDatabase* db_ = nullptr;
  AcDbDatabase* previous_ = nullptr;

  // A failed call or a non-string result yields "<failed>", which no tested variable holds. The
  // text is copied into the std::wstring before acutRelRb frees the buffer.
  static std::wstring GetString(const wchar_t* name) {
    resbuf* rb = acutNewRb(RTSTR);
    std::wstring value = L"<failed>";
    if (acedGetVar(name, rb) == RTNORM && rb->restype == RTSTR) value = rb->resval.rstring;
    acutRelRb(rb);
    return value;
  }

  // The value is narrowed to short before the call, so only values inside -32768..32767 reach the
  // variable's own range check; every case in ShortVariablesCheckTheirRange lies inside that span.
  static int SetShort(const wchar_t* name, int value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    return acedSetVar(name, &rb);
  }

  static int GetShort(const wchar_t* name) {
    resbuf rb{};
    EXPECT_EQ(RTNORM, acedGetVar(name, &rb));
    EXPECT_EQ(RTSHORT, rb.restype);
    return rb.resval.rint;
  }
};

// All four spellings succeed, so lookup ignores case and drops one leading underscore.
TEST_F(SysVarTest, VernumReportsRelease17Point2UnderEveryNameSpelling) {
  for (const wchar_t* name : {L"_VERNUM", L"VERNUM", L"vernum", L"_VerNum"}) {
    EXPECT_EQ(L"C.56.0 (UNICODE)", GetString(name)) << name;
  }
  EXPECT_EQ(L"17.2s (LMS Tech)", GetString(L"ACADVER"));
}

TEST_F(SysVarTest, ReadOnlyVariableRefusesAcedSetVarButTakesTheHostOverride) {
  resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<ACHAR*>(L"D.215.0 (UNICODE)");
  EXPECT_EQ(RTERROR, acedSetVar(L"_VERNUM", &rb));
  EXPECT_EQ(L"C.56.0 (UNICODE)", GetString(L"_VERNUM"));

  // The host override ignores the read-only flag, and its name lookup ignores case as acedGetVar's
  // does.
  EXPECT_EQ(RTNORM, standin::SetSystemVariable(L"_vernum", L"D.215.0 (UNICODE)"));
  EXPECT_EQ(L"D.215.0 (UNICODE)", GetString(L"VERNUM"));
  // Resetting mid-test shows that the default comes back; TearDown resets again.
  standin::ResetSystemVariables();
  EXPECT_EQ(L"C.56.0 (UNICODE)", GetString(L"_VERNUM"));
}

TEST_F(SysVarTest, ScopedOverrideRestoresThePreviousValue) {
  {
    // Nested overrides unwind in reverse order: the inner one restores "B.0", then the outer one
    // restores the default. An empty value reads back as "", not as the "<failed>" of a failed
    // read.
    standin::ScopedSystemVariable vernum(L"_VERNUM", L"B.0");
    EXPECT_EQ(L"B.0", GetString(L"_VERNUM"));
    {
      standin::ScopedSystemVariable empty(L"_VERNUM", L"");
      EXPECT_EQ(L"", GetString(L"_VERNUM"));
    }
    EXPECT_EQ(L"B.0", GetString(L"_VERNUM"));
  }
  EXPECT_EQ(L"C.56.0 (UNICODE)", GetString(L"_VERNUM"));
}

TEST_F(SysVarTest, GetVarSetsTheVariablesTypeWhateverTheBufferHeld) {
  resbuf rb{};
  // The buffer's incoming restype is ignored; acedGetVar overwrites it with the variable's own
  // type.
  rb.restype = RTSTR;  // asked as a string, CMDECHO is a 16-bit integer
  ASSERT_EQ(RTNORM, acedGetVar(L"CMDECHO", &rb));
  EXPECT_EQ(RTSHORT, rb.restype);
  EXPECT_EQ(1, rb.resval.rint);

  // The same buffer is reused, so each call must set restype again.
  ASSERT_EQ(RTNORM, acedGetVar(L"PDSIZE", &rb));
  EXPECT_EQ(RTREAL, rb.restype);
  ASSERT_EQ(RTNORM, acedGetVar(L"INSBASE", &rb));
  EXPECT_EQ(RT3DPOINT, rb.restype);
}

// A rejected value leaves the variable as it was. PDMODE 35 is 3 + 32 and 100 is 4 + 96; 5 has a
// figure above 4, and 31 is neither 0-4 nor 32-36.
TEST_F(SysVarTest, ShortVariablesCheckTheirRange) {
  struct Case {
    const wchar_t* name;
    int value;
    int status;
  } cases[] = {
      {L"CMDECHO", 0, RTNORM},
      {L"CMDECHO", 1, RTNORM},
      {L"CMDECHO", 2, RTERROR},
      {L"FILEDIA", -1, RTERROR},
      {L"SURFTAB1", 1, RTERROR},
      {L"SURFTAB1", 2, RTNORM},
      {L"SURFTAB1", 32766, RTNORM},
      {L"SURFTAB1", 32767, RTERROR},
      {L"_LUPREC", 8, RTNORM},
      {L"PICKBOX", 0, RTNORM},
      {L"PICKBOX", 50, RTNORM},
      {L"PICKBOX", 51, RTERROR},
      {L"PICKBOX", -1, RTERROR},
      {L"USERI1", -32768, RTNORM},
      {L"USERI5", 32767, RTNORM},
      {L"FILEDIA", 0, RTNORM},
      // Point styles: a figure 0-4 plus 0, 32, 64 or 96.
      {L"PDMODE", 3, RTNORM},
      {L"PDMODE", 35, RTNORM},
      {L"PDMODE", 100, RTNORM},
      {L"PDMODE", 5, RTERROR},
      {L"PDMODE", 31, RTERROR},
      {L"PDMODE", 101, RTERROR},
      {L"PDMODE", -1, RTERROR},
  };
  // Reading before is what lets the loop check that a refused value (SURFTAB1 = 1, say) leaves the
  // old value in place.
  for (const Case& c : cases) {
    const int before = GetShort(c.name);
    EXPECT_EQ(c.status, SetShort(c.name, c.value)) << c.name << " = " << c.value;
    EXPECT_EQ(c.status == RTNORM ? c.value : before, GetShort(c.name)) << c.name;
  }
}

// A value of the wrong type gives RTREJ, but a read-only variable gives RTERROR before its type is
// checked. A real variable accepts RTSHORT, so 3 reads back as 3.0. A 16-bit variable accepts
// RTLONG only inside its range, so 70000 is refused and 0 is taken.
TEST_F(SysVarTest, WrongTypeIsRejectedAndRealsAcceptIntegers) {
  resbuf text{};
  text.restype = RTSTR;
  text.resval.rstring = const_cast<ACHAR*>(L"1");
  EXPECT_EQ(RTREJ, acedSetVar(L"CMDECHO", &text));

  resbuf real{};
  real.restype = RTREAL;
  real.resval.rreal = 1.0;
  EXPECT_EQ(RTREJ, acedSetVar(L"CMDECHO", &real));
  EXPECT_EQ(RTERROR, acedSetVar(L"_VERNUM", &real));  // read-only comes first
  EXPECT_EQ(RTNORM, acedSetVar(L"PDSIZE", &real));

  resbuf shortValue{};
  shortValue.restype = RTSHORT;
  shortValue.resval.rint = 3;
  ASSERT_EQ(RTNORM, acedSetVar(L"pdsize", &shortValue));
  resbuf out{};
  ASSERT_EQ(RTNORM, acedGetVar(L"PDSIZE", &out));
  EXPECT_DOUBLE_EQ(3.0, out.resval.rreal);

  resbuf longValue{};
  longValue.restype = RTLONG;
  longValue.resval.rlong = 70000;  // does not fit a 16-bit variable
  EXPECT_EQ(RTERROR, acedSetVar(L"OSMODE", &longValue));
  longValue.resval.rlong = 0;
  EXPECT_EQ(RTNORM, acedSetVar(L"OSMODE", &longValue));
  EXPECT_EQ(0, GetShort(L"OSMODE"));
}

// PDMODE and PDSIZE are kept in the working database, not in a global store. A negative PDSIZE is
// accepted and stored unchanged.
TEST_F(SysVarTest, PointStyleBelongsToTheDrawing) {
  EXPECT_EQ(RTNORM, SetShort(L"PDMODE", 34));
  EXPECT_EQ(34, db_->pdmode());
  resbuf size{};
  size.restype = RTREAL;
  size.resval.rreal = -5.0;  // negative: a percentage of the screen on the target
  EXPECT_EQ(RTNORM, acedSetVar(L"PDSIZE", &size));
  EXPECT_DOUBLE_EQ(-5.0, db_->pdsize());

  // Another drawing has its own.
  AcDbDatabase other;
  // other is a new drawing, so PDMODE reads 0 there. db_ is made working again before other goes
  // out of scope, so the host is never left on a destroyed database.
  acdbHostApplicationServices()->setWorkingDatabase(&other);
  EXPECT_EQ(0, GetShort(L"PDMODE"));
  ASSERT_EQ(Acad::eOk, other.setPdmode(3));
  EXPECT_EQ(3, GetShort(L"PDMODE"));
  acdbHostApplicationServices()->setWorkingDatabase(db_);
  EXPECT_EQ(34, GetShort(L"PDMODE"));
}

TEST_F(SysVarTest, ExtentsAreReadOnlyAndFollowTheDrawingsStoredExtents) {
  // An empty drawing has the empty extents.
  EXPECT_EQ(AcGePoint3d(1e20, 1e20, 1e20), GetPoint(L"EXTMIN"));
  EXPECT_EQ(AcGePoint3d(-1e20, -1e20, -1e20), GetPoint(L"EXTMAX"));
  resbuf p{};
  p.restype = RT3DPOINT;
  EXPECT_EQ(RTERROR, acedSetVar(L"EXTMIN", &p));
  EXPECT_EQ(RTERROR, acedSetVar(L"_EXTMAX", &p));

  // Drawing grows them; ZOOM Extents (updateExt) also shrinks them.
  Append(new AcDbLine(AcGePoint3d(-1, 2, 0), AcGePoint3d(4, 5, 6)));
  // The line from (-1,2,0) to (4,5,6) sets EXTMIN to its start point. The point at (0,-3,-1) then
  // lowers y and z, giving (-1,-3,-1), and EXTMAX stays at (4,5,6).
  EXPECT_EQ(AcGePoint3d(-1, 2, 0), GetPoint(L"EXTMIN"));
  Append(new AcDbPoint(AcGePoint3d(0, -3, -1)));
  EXPECT_EQ(AcGePoint3d(-1, -3, -1), GetPoint(L"EXTMIN"));
  EXPECT_EQ(AcGePoint3d(4, 5, 6), GetPoint(L"EXTMAX"));
  // The getter reports the stored value, even when that value is larger than the entities need.
  // updateExt counts the entities again and shrinks EXTMAX back to (4,5,6).
  ASSERT_EQ(Acad::eOk, db_->setExtmax(AcGePoint3d(100, 100, 100)));  // as a file may hold
  EXPECT_EQ(AcGePoint3d(100, 100, 100), GetPoint(L"EXTMAX"));
  ASSERT_EQ(Acad::eOk, db_->updateExt());
  EXPECT_EQ(AcGePoint3d(-1, -3, -1), GetPoint(L"EXTMIN"));
  EXPECT_EQ(AcGePoint3d(4, 5, 6), GetPoint(L"EXTMAX"));
}

// The layer record and the table are closed before CLAYER is set.
TEST_F(SysVarTest, CurrentLayerMustNameAnExistingLayer) {
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(Acad::eOk, db_->getLayerTable(table, AcDb::kForWrite));
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"Walls");
  ASSERT_EQ(Acad::eOk, table->add(layer));
  layer->close();
  table->close();

  resbuf value{};
  value.restype = RTSTR;
  value.resval.rstring = const_cast<ACHAR*>(L"walls");
  // "walls" matches "Walls" because the name is compared without case, and the stored spelling is
  // what reads back. An unknown name is refused, and the current layer stays unchanged.
  EXPECT_EQ(RTNORM, acedSetVar(L"CLAYER", &value));
  EXPECT_EQ(L"Walls", GetString(L"CLAYER"));
  value.resval.rstring = const_cast<ACHAR*>(L"Doors");
  EXPECT_EQ(RTERROR, acedSetVar(L"CLAYER", &value));
  EXPECT_EQ(L"Walls", GetString(L"CLAYER"));
}

// For an RTPOINT value, z is ignored: 99 is dropped and 0 is stored.
TEST_F(SysVarTest, PointVariableTakesTwoAndThreeDimensionalPoints) {
  resbuf p{};
  p.restype = RTPOINT;
  p.resval.rpoint[0] = 1.0;
  p.resval.rpoint[1] = 2.0;
  p.resval.rpoint[2] = 99.0;
  ASSERT_EQ(RTNORM, acedSetVar(L"INSBASE", &p));
  resbuf out{};
  ASSERT_EQ(RTNORM, acedGetVar(L"INSBASE", &out));
  EXPECT_DOUBLE_EQ(2.0, out.resval.rpoint[1]);
  EXPECT_DOUBLE_EQ(0.0, out.resval.rpoint[2]);
}

// "__VERNUM" fails because only one leading underscore is dropped. A null name, a null result
// buffer or a null value each give RTERROR, as does an unknown name on set, through acedSetVar or
// through the override.
TEST_F(SysVarTest, UnknownNamesAndNullArgumentsFail) {
  resbuf rb{};
  EXPECT_EQ(RTERROR, acedGetVar(L"NOSUCHVAR", &rb));
  EXPECT_EQ(RTERROR, acedGetVar(L"__VERNUM", &rb));  // only one underscore is dropped
  EXPECT_EQ(RTERROR, acedGetVar(L"", &rb));
  EXPECT_EQ(RTERROR, acedGetVar(nullptr, &rb));
  EXPECT_EQ(RTERROR, acedGetVar(L"VERNUM", nullptr));
  EXPECT_EQ(RTERROR, acedSetVar(L"CMDECHO", nullptr));
  EXPECT_EQ(RTERROR, acedSetVar(L"NOSUCHVAR", &rb));
  EXPECT_EQ(RTERROR, standin::SetSystemVariable(L"NOSUCHVAR", L"x"));
}

}  // namespace
