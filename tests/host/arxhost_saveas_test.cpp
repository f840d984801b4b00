// arxhost's SAVEAS in-process: the drawing is saved as DXF, and entities of
// kinds a DXF file cannot hold are reported on the command line instead of
// vanishing without a word.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "acdocman.h"
#include "adscodes.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "host_commands.h"
#include "standin/commands.h"
#include "standin/console.h"
#include "standin/documents.h"
#include "support/temp_dir.h"
#include "support/test_custom_entity.h"

namespace {

using tessimo_test::TestCustomEntity;

void AppendToModelSpace(AcDbDatabase* db, AcDbEntity* ent) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db->getBlockTable(table, AcDb::kForRead));
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite));
    table->close();
    ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(ent));
    ent->close();
    space->close();
}

class ArxhostSaveAsTest : public ::testing::Test {
protected:
    void SetUp() override { arxhost::RegisterHostCommands(&state_); }
    void TearDown() override {
        standin::DestroyAllDocuments();
        arxhost::UnregisterHostCommands();
    }

    // Runs _SAVEAS on a new drawing holding the given numbers of lines and
    // test entities; returns the command line's text.
    std::wstring SaveAs(int lines, int custom) {
        auto* db = new AcDbDatabase();
        for (int i = 0; i < lines; ++i)
            AppendToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(i + 1, 0, 0)));
        for (int i = 0; i < custom; ++i) AppendToModelSpace(db, new TestCustomEntity());
        standin::CreateDocument(db);
        standin::TestConsole console;
        standin::ScopedConsole scoped(&console);
        console.AddInput(L"");
        console.AddInput(Path());
        EXPECT_EQ(RTNORM, standin::RunCommand(L"_saveas"));
        EXPECT_TRUE(std::filesystem::exists(temp_.File("saved.dxf")));
        return console.Output();
    }

    std::wstring Path() const {
        const std::string path = temp_.File("saved");
        return std::wstring(path.begin(), path.end());
    }

    test_support::TempDir temp_;
    arxhost::HostState state_;
};

TEST_F(ArxhostSaveAsTest, ReportsEntitiesLeftOut) {
    const std::wstring out = SaveAs(2, 3);
    EXPECT_NE(std::wstring::npos,
              out.find(L"\n3 entities of kinds a DXF file cannot hold yet were left out.\n"))
        << std::string(out.begin(), out.end());
}

TEST_F(ArxhostSaveAsTest, SaysNothingWhenNothingIsLeftOut) {
    const std::wstring out = SaveAs(2, 0);
    EXPECT_EQ(std::wstring::npos, out.find(L"left out")) << std::string(out.begin(), out.end());
}

}  // namespace
