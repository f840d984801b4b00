// The drawing fixture: swaps in a fresh working database, a recording
// console and recorder for each test, and reads model space back for checks.
#include "support/drawing_test.h"

#include <acutmem.h>
#include <adscodes.h>
#include <dbents.h>
#include <dbsymtb.h>
#include <standin/sysvars.h>

namespace tessimo_test {

// The host's system variables are reset first, so each test starts from their defaults whatever
// the previous test set.
void DrawingTest::SetUp() {
    standin::ResetSystemVariables();
    previousConsole_ = standin::SetConsole(&console_);
    previousRecorder_ = standin::SetRecorder(&recorder_);
    previousDb_ = acdbHostApplicationServices()->workingDatabase();
    db_ = new AcDbDatabase();
    // Each value replaced here is saved, so that TearDown can put it back in reverse order.
    acdbHostApplicationServices()->setWorkingDatabase(db_);
}

void DrawingTest::TearDown() {
    // The previous working database is reinstated before db_ is deleted, so the host never holds a
    // deleted database as the working one.
    acdbHostApplicationServices()->setWorkingDatabase(previousDb_);
    delete db_;
    db_ = nullptr;
    standin::SetRecorder(previousRecorder_);
    standin::SetConsole(previousConsole_);
    standin::ResetSystemVariables();
}

void DrawingTest::SetVernum(const std::wstring& value) {
    // ASSERT_EQ only returns from this helper, so a failure stops the test at this point only if
    // the caller checks for fatal failures.
    ASSERT_EQ(standin::SetSystemVariable(L"_VERNUM", value), RTNORM);
}

AcDbDatabase* DrawingTest::WorkingDb() const {
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    // Falls back to the test's own database while the host has no working database set.
    return pDb != nullptr ? pDb : db_;
}

std::vector<AcDbObjectId> DrawingTest::ModelSpaceIds() const {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTable* pTable = nullptr;
    if (WorkingDb()->getSymbolTable(pTable, AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecord* pModelSpace = nullptr;
    Acad::ErrorStatus es = pTable->getAt(L"*Model_Space", pModelSpace, AcDb::kForRead);
    // The table is closed as soon as model space is fetched, so an early return below leaves
    // nothing open.
    pTable->close();
    if (es != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* pIterator = nullptr;
    if (pModelSpace->newIterator(pIterator) == Acad::eOk) {
        for (; !pIterator->done(); pIterator->step()) {
            AcDbObjectId id;
            // Entities whose id cannot be read are skipped, so the list may be shorter than model
            // space.
            if (pIterator->getEntityId(id) == Acad::eOk) ids.push_back(id);
        }
        delete pIterator;
    }
    pModelSpace->close();
    return ids;
}

std::vector<std::wstring> DrawingTest::ModelSpaceClassNames() const {
    std::vector<std::wstring> names;
    for (const AcDbObjectId& id : ModelSpaceIds()) {
        AcDbEntity* pEntity = nullptr;
        // Entities that fail to open are skipped, so the result may hold fewer names than
        // ModelSpaceIds has ids.
        if (acdbOpenAcDbEntity(pEntity, id, AcDb::kForRead) != Acad::eOk) continue;
        names.push_back(pEntity->isA()->name());
        pEntity->close();
    }
    return names;
}

int DrawingTest::CountModelSpace(const std::wstring& className) const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const std::wstring& name : ModelSpaceClassNames()) count += (name == className);
    return count;
}

std::map<std::wstring, int> DrawingTest::ModelSpaceCountsByClass() const {
    std::map<std::wstring, int> counts;
    // std::map keeps the classes sorted by name, not in drawing order.
    for (const std::wstring& name : ModelSpaceClassNames()) ++counts[name];
    return counts;
}

std::vector<std::wstring> DrawingTest::LayerNames() const {
    std::vector<std::wstring> names;
    AcDbLayerTable* pTable = nullptr;
    if (WorkingDb()->getSymbolTable(pTable, AcDb::kForRead) != Acad::eOk) return names;
    AcDbLayerTableIterator* pIterator = nullptr;
    if (pTable->newIterator(pIterator) == Acad::eOk) {
        for (; !pIterator->done(); pIterator->step()) {
            AcDbLayerTableRecord* pRecord = nullptr;
            if (pIterator->getRecord(pRecord, AcDb::kForRead) != Acad::eOk) continue;
            ACHAR* pName = nullptr;
            if (pRecord->getName(pName) == Acad::eOk) {
                // getName hands back a copy that the caller must free with acutDelString once it
                // has been copied into the vector.
                names.push_back(pName);
                acutDelString(pName);
            }
            pRecord->close();
        }
        delete pIterator;
    }
    pTable->close();
    return names;
}

AcDbObjectId DrawingTest::FindLayer(const std::wstring& name) const {
    AcDbObjectId id;
    AcDbLayerTable* pTable = nullptr;
    if (WorkingDb()->getSymbolTable(pTable, AcDb::kForRead) != Acad::eOk) return id;
    // The status of getAt is ignored: on failure id keeps its default, the null id.
    pTable->getAt(name.c_str(), id);
    pTable->close();
    return id;
}

}  // namespace tessimo_test
