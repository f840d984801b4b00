// What the writer benchmarks read back from the drawing they wrote.
#ifndef TESSIMO_BENCH_MODEL_SPACE_H_
#define TESSIMO_BENCH_MODEL_SPACE_H_

#include <dbmain.h>
#include <dbsymtb.h>

namespace bench {

// Number of entities in model space of db; -1 when it cannot be read.
inline long CountModelSpace(AcDbDatabase* db) {
    long count = 0;
    AcDbBlockTable* pBlocks = nullptr;
    if (db->getSymbolTable(pBlocks, AcDb::kForRead) != Acad::eOk) return -1;
    AcDbBlockTableRecord* pModel = nullptr;
    Acad::ErrorStatus es = pBlocks->getAt(L"*Model_Space", pModel, AcDb::kForRead);
    pBlocks->close();
    if (es != Acad::eOk) return -1;
    AcDbBlockTableRecordIterator* pIterator = nullptr;
    if (pModel->newIterator(pIterator) == Acad::eOk) {
        for (; !pIterator->done(); pIterator->step()) ++count;
        delete pIterator;
    }
    pModel->close();
    return count;
}

}  // namespace bench

#endif  // TESSIMO_BENCH_MODEL_SPACE_H_
