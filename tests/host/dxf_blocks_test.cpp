// Blocks and block references that a drawing cannot hold as the file has
// them: left out and counted, never a crash or a block inside itself; and
// blocks of a file imported into a drawing that has blocks of those names.
#include <gtest/gtest.h>
#include <pthread.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "support/nested_blocks_dxf.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "dxf/dxf_file.h"
#include "dxf_test_util.h"

namespace dxf {
namespace {

std::string File(const std::string& blocks, const std::string& entities) {
    return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
           "0\nENDSEC\n0\nEOF\n";
}

std::string Block(const std::string& name, const std::string& entities, int flags = 0) {
    return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n" + std::to_string(flags) +
           "\n10\n0\n20\n0\n30\n0\n" + entities + "0\nENDBLK\n8\n0\n";
}

std::string Insert(const std::string& name, const std::string& groups = "") {
    return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n1\n20\n2\n30\n0\n" + groups;
}

const std::string kLine = "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
const std::string kPoint = "0\nPOINT\n8\n0\n10\n5\n20\n5\n30\n0\n";

std::string UnreadList(const std::vector<UnreadKind>& unread) {
    std::string s;
    for (const UnreadKind& u : unread) s += std::to_string(u.count) + " " + u.dxf_name + ";";
    return s;
}

// Runs fn on a thread with a stack of 2 MB (the target's main thread has
// 1 MB): work that recursed once per level of nesting would overflow it.
void OnSmallStack(const std::function<void()>& fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, size_t{2} << 20);
    pthread_t thread;
    auto run = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(0, pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&fn)));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

class DxfBlocksTest : public ::testing::Test {
protected:
    // Reads text into db; the unread list.
    std::string Read(AcDbDatabase* db, const std::string& text) {
        dxf_test::WriteFile(dir_.File("case.dxf"), text);
        std::wstring error;
        std::vector<UnreadKind> unread;
        EXPECT_EQ(Acad::eOk,
                  ReadDxf(db, dir_.WFile("case.dxf"), &error, ReadMode::kImport, &unread))
            << ToUtf8(error);
        return UnreadList(unread);
    }

    dxf_test::TempDir dir_;
};

TEST_F(DxfBlocksTest, WhatADrawingCannotHoldIsLeftOutAndCounted) {
    const struct {
        const char* what;
        std::string text;
        const char* unread;
        int model;  // entities of model space
    } kCases[] = {
        {"a reference to a block the file lacks", File("", Insert("Gone")), "1 INSERT;", 0},
        {"a block placing itself", File(Block("A", kLine + Insert("A")), Insert("A")), "1 INSERT;",
         1},
        {"two blocks placing each other",
         File(Block("A", Insert("B")) + Block("B", kLine + Insert("A")), Insert("A")), "1 INSERT;",
         1},
        {"a reference to model space", File("", Insert("*Model_Space")), "1 INSERT;", 0},
        {"rows and columns (MINSERT)", File(Block("A", kLine), Insert("A", "70\n2\n71\n3\n")),
         "1 INSERT;", 0},
        // kept as read, and counted
        {"a scale factor of 0", File(Block("A", kLine), Insert("A", "41\n0\n")), "1 INSERT;", 1},
        {"an external reference", File(Block("X", kLine, 4), Insert("X")), "1 LINE;1 INSERT;", 0},
        {"a second block of a name", File(Block("A", kLine) + Block("a", kPoint), Insert("A")),
         "1 POINT;", 1},
        {"another paper-space layout", File(Block("*Paper_Space0", kLine + kPoint), kPoint),
         "1 LINE;1 POINT;", 1},
        {"attributes",
         File(Block("A", kLine), Insert("A", "66\n1\n") + "0\nATTRIB\n8\n0\n1\nx\n" +
                                     "0\nATTRIB\n8\n0\n1\ny\n0\nSEQEND\n8\n0\n"),
         "2 ATTRIB;", 1},
    };
    for (const auto& c : kCases) {
        AcDbDatabase db;
        EXPECT_EQ(c.unread, Read(&db, c.text)) << c.what;
        EXPECT_EQ(c.model, dxf_test::CountEntities(&db)) << c.what;
        std::wstring error;
        EXPECT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("saved.dxf"), &error))
            << c.what << ": " << ToUtf8(error);
    }
}

// Blocks nested 30,000 deep (listed outermost or innermost first) and a
// fan-out of two references per level 40 deep (2^39 placements of the
// innermost block) open, save and import again, on a small stack, with the
// box of the whole nesting in the drawing, in the reference and in the
// saved file's header. The time bound is generous: it catches work that
// grows exponentially with the depth (bench/ measures the speed).
TEST_F(DxfBlocksTest, DeepAndWideNestingOpensAndSaves) {
    const struct {
        const char* what;
        int levels, copies;
        bool innermost_first;
    } kCases[] = {
        {"a chain of 30,000 blocks", 30000, 1, false},
        {"a chain of 30,000 blocks, innermost first", 30000, 1, true},
        {"a fan-out of two references per level, 40 levels", 40, 2, false},
    };
    for (const auto& c : kCases) {
        double width = 0;
        dxf_test::WriteFile(
            dir_.File("nested.dxf"),
            test_support::NestedBlocksDxf(c.levels, c.copies, c.innermost_first, &width));
        const AcGePoint3d min(0, 0, 0), max(width, 1, 0);
        const std::clock_t start = std::clock();  // processor time: load does not count
        OnSmallStack([&] {
            AcDbDatabase db;
            std::wstring error;
            std::vector<UnreadKind> unread;
            ASSERT_EQ(Acad::eOk,
                      ReadDxf(&db, dir_.WFile("nested.dxf"), &error, ReadMode::kOpen, &unread))
                << c.what << ": " << ToUtf8(error);
            EXPECT_EQ("", UnreadList(unread)) << c.what;
            EXPECT_EQ(min, db.extmin()) << c.what;
            EXPECT_EQ(max, db.extmax()) << c.what;
            int references = 0;
            dxf_test::ForEachEntity(&db, ACDB_MODEL_SPACE, [&](AcDbEntity* ent) {
                AcDbExtents box;
                ASSERT_EQ(Acad::eOk, ent->getGeomExtents(box)) << c.what;
                EXPECT_EQ(min, box.minPoint()) << c.what;
                EXPECT_EQ(max, box.maxPoint()) << c.what;
                ++references;
            });
            EXPECT_EQ(1, references) << c.what;

            ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("saved.dxf"), &error))
                << c.what << ": " << ToUtf8(error);
            const std::string saved = dxf_test::ReadFile(dir_.File("saved.dxf"));
            double extmin[3], extmax[3];
            dxf_test::HeaderPoint(saved, "$EXTMIN", extmin);
            dxf_test::HeaderPoint(saved, "$EXTMAX", extmax);
            EXPECT_EQ(min, AcGePoint3d(extmin[0], extmin[1], extmin[2])) << c.what;
            EXPECT_EQ(max, AcGePoint3d(extmax[0], extmax[1], extmax[2])) << c.what;

            // Imported into the drawing that has the blocks: the file's are
            // left out, its reference places the drawing's.
            ASSERT_EQ(Acad::eOk,
                      ReadDxf(&db, dir_.WFile("saved.dxf"), &error, ReadMode::kImport, &unread))
                << c.what << ": " << ToUtf8(error);
            EXPECT_EQ(std::to_string(c.levels) + " BLOCK;", UnreadList(unread)) << c.what;
            EXPECT_EQ(2, dxf_test::CountEntities(&db)) << c.what;
            EXPECT_EQ(max, db.extmax()) << c.what;
        });
        EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 120.0) << c.what;
    }
}

// A reference tilted by a normal that is no unit vector: saved, read back
// and saved again, the file is the same (the normal is unitised once, to a
// vector that unitising leaves as it is).
TEST_F(DxfBlocksTest, TiltedReferenceSavesTheSameAfterReadingBack) {
    AcDbDatabase db;
    EXPECT_EQ("",
              Read(&db, File(Block("A", kLine), Insert("A", "50\n30\n210\n0\n220\n1\n230\n1\n"))));
    std::wstring error;
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("first.dxf"), &error)) << ToUtf8(error);
    AcDbDatabase copy;
    EXPECT_EQ("", Read(&copy, dxf_test::ReadFile(dir_.File("first.dxf"))));
    ASSERT_EQ(Acad::eOk, WriteDxf(&copy, dir_.WFile("second.dxf"), &error)) << ToUtf8(error);
    EXPECT_EQ(dxf_test::ReadFile(dir_.File("first.dxf")),
              dxf_test::ReadFile(dir_.File("second.dxf")));
}

// The drawing's block of a name keeps its definition, as its layers do; the
// file's anonymous block takes a free name and its reference follows it.
TEST_F(DxfBlocksTest, ImportKeepsTheDrawingsBlocksAndRenamesAnonymousOnes) {
    AcDbDatabase db;
    dxf_test::AddBlock(&db, L"A", AcGePoint3d::kOrigin,
                       {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
    dxf_test::AddBlock(&db, L"*U1", AcGePoint3d::kOrigin, {});
    EXPECT_EQ("1 BLOCK;", Read(&db, File(Block("A", kPoint + kPoint) + Block("*U1", kPoint, 1),
                                         Insert("A") + Insert("*U1"))));
    EXPECT_EQ(1, dxf_test::CountEntities(&db, L"A"));
    EXPECT_EQ(0, dxf_test::CountEntities(&db, L"*U1"));
    EXPECT_EQ(1, dxf_test::CountEntities(&db, L"*U2"));
    std::vector<AcDbObjectId> placed;
    dxf_test::ForEachEntity(&db, ACDB_MODEL_SPACE, [&](AcDbEntity* ent) {
        if (auto* ref = AcDbBlockReference::cast(ent)) placed.push_back(ref->blockTableRecord());
    });
    ASSERT_EQ(2u, placed.size());
    EXPECT_EQ(dxf_test::BlockId(&db, L"A"), placed[0]);
    EXPECT_EQ(dxf_test::BlockId(&db, L"*U2"), placed[1]);
}

}  // namespace
}  // namespace dxf
