// The mesh readers end to end: arxhost opens a drawing that ezdxf wrote and
// loads a test-only module whose commands pick and select meshes with the
// toolkit; what they print is held against ezdxf's reading of the drawing.
// Its ACIS commands import a file that ezdxf wrote and export model space
// for ezdxf to read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using test_support::RunCommand;
using test_support::ShellQuote;

std::string BinDir() {
    const char* dir = std::getenv("TESSIMO_BIN_DIR");
    return dir != nullptr ? dir : ".";
}

class MeshReaderE2eTest : public ::testing::Test {
protected:
    // The transcript of arxhost over the script lines, which end with the
    // exit status given (1: the drawing's changes were discarded).
    std::string Host(const std::vector<std::string>& lines, int status = 0) {
        std::ofstream(temp_.File("s.scr"), std::ios::binary) << Join(lines);
        const test_support::CommandRun run =
            RunCommand("cd " + ShellQuote(BinDir()) + " && ./arxhost --script " +
                       ShellQuote(temp_.File("s.scr")) + " < /dev/null 2>&1");
        EXPECT_EQ(run.status, status) << run.output;
        std::ofstream(temp_.File("out.txt"), std::ios::binary) << run.output;
        return run.output;
    }
    static std::string Join(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        return text;
    }
    std::string Oracle(const std::string& args) {
        return RunCommand("/usr/bin/python3 " + ShellQuote(MESH_ORACLE_SCRIPT) + " " + args +
                          " 2>&1")
            .output;
    }

    test_support::TempDir temp_;
};

TEST_F(MeshReaderE2eTest, PickedAndSelectedMeshesAreThoseEzdxfReads) {
    const std::string dxf = temp_.File("meshes.dxf");
    ASSERT_EQ(Oracle("write " + ShellQuote(dxf)), "");
    const std::string out =
        Host({"_arx", "Load", BinDir() + "/mesh_test_module.arx", "_dxfin", dxf, "SelectMeshes",
              "ALL", "", "ReadReferences", "PickMesh", "60,60", "43,2", "PickMesh"},
             1);  // the script ends in a prompt, the imported drawing not saved
    // Every 3D face, polyface and polygon mesh, in drawing order; the 2D
    // solid and the three block references are filtered out.
    EXPECT_NE(out.find("Selected 7 meshes"), std::string::npos) << out;
    EXPECT_NE(out.find("4 object(s) were filtered out"), std::string::npos) << out;
    EXPECT_NE(Oracle("check " + ShellQuote(dxf) + " " + ShellQuote(temp_.File("out.txt")))
                  .find("meshes match: 7"),
              std::string::npos)
        << out;
    // The block references of model space and the one inside a block, read
    // through the dispatcher: each names its block's definition and places
    // it as ezdxf does.
    EXPECT_NE(Oracle("references " + ShellQuote(dxf) + " " + ShellQuote(temp_.File("out.txt")))
                  .find("references match: 4"),
              std::string::npos)
        << out;
    // The first pick misses; the second takes the grid closed both ways.
    EXPECT_NE(out.find("Object not selected"), std::string::npos) << out;
    EXPECT_NE(out.find("Picked mesh: 48 vertices, 12 faces"), std::string::npos) << out;
    // End of input cancels the last pick.
    EXPECT_NE(out.find("PickMesh failed: Object selection cancelled"), std::string::npos) << out;
}

// The multi-file DXF import end to end: every file of the stem, whatever
// the case of its name, merged into the drawing and then deleted; a file
// that fails is kept; files of other stems are left alone.
TEST_F(MeshReaderE2eTest, ImportDxfFilesMergesEveryFileOfTheStem) {
    const std::string python =
        "import ezdxf, sys\n"
        "for i, name in enumerate(sys.argv[1:]):\n"
        "    doc = ezdxf.new('R2000')\n"
        "    doc.modelspace().add_line((i, 0), (i, 1))\n"
        "    doc.saveas(name)\n";
    std::ofstream(temp_.File("make.py")) << python;
    ASSERT_EQ(
        RunCommand("/usr/bin/python3 " + ShellQuote(temp_.File("make.py")) + " " +
                   ShellQuote(temp_.File("part1.dxf")) + " " + ShellQuote(temp_.File("PART2.DXF")) +
                   " " + ShellQuote(temp_.File("other.dxf")))
            .status,
        0);
    std::ofstream(temp_.File("part3.dxf")) << "0\nSECTION\n";  // cut short: fails
    const std::string saved = temp_.File("merged.dxf");
    const std::string out =
        Host({"_arx", "Load", BinDir() + "/mesh_test_module.arx", "ImportDxfFiles",
              temp_.File("part"), "_saveas", "", saved, "_quit"});
    EXPECT_NE(out.find("ImportDxfFiles: 0, 2 files"), std::string::npos) << out;
    EXPECT_NE(out.find("Unable to read 2D data from part3.dxf"), std::string::npos) << out;
    std::ifstream kept(temp_.File("part3.dxf"));
    EXPECT_TRUE(kept.good());
    EXPECT_FALSE(std::ifstream(temp_.File("part1.dxf")).good());
    EXPECT_FALSE(std::ifstream(temp_.File("PART2.DXF")).good());
    EXPECT_TRUE(std::ifstream(temp_.File("other.dxf")).good());
    const test_support::CommandRun lines = RunCommand(
        "/usr/bin/python3 -c \"import ezdxf,sys; "
        "print(len(ezdxf.readfile(sys.argv[1]).modelspace().query('LINE')))\" " +
        ShellQuote(saved));
    EXPECT_EQ(lines.output, "2\n") << out;
}

// ACIS files end to end: ezdxf's cube imported (moved by 10 in x), the
// drawing exported and saved; ezdxf reads the exported body and the saved
// 3D solid. A missing file fails with its status text.
TEST_F(MeshReaderE2eTest, AcisFilesImportAndExportThroughTheToolkit) {
    const std::string cube = temp_.File("cube.sat"), out_sat = temp_.File("out.sat");
    const std::string saved = temp_.File("solid.dxf");
    const auto acis = [](const std::string& args) {
        return RunCommand("/usr/bin/python3 " + ShellQuote(ACIS_EZDXF_SCRIPT) + " " + args +
                          " 2>&1")
            .output;
    };
    ASSERT_NE(acis("make cube " + ShellQuote(cube)).find("BODY 6"), std::string::npos);
    const std::string out =
        Host({"_arx", "Load", BinDir() + "/mesh_test_module.arx", "ImportAcis", cube, "ImportAcis",
              temp_.File("missing.sat"), "ExportAcis", out_sat, "_saveas", "", saved, "_quit"});
    EXPECT_NE(out.find("ImportAcisFile: 1"), std::string::npos) << out;
    EXPECT_NE(out.find("Command: _zoom"), std::string::npos) << out;
    EXPECT_NE(out.find("ImportAcisFile: 0 File Not Found"), std::string::npos) << out;
    EXPECT_NE(out.find("ExportAcisFile: 1"), std::string::npos) << out;
    // ezdxf's cube spans -0.5 to 0.5: every corner now has x = 9.5 or 10.5.
    const std::string read = acis("read " + ShellQuote(out_sat));
    EXPECT_NE(read.find("BODY 6"), std::string::npos) << read;
    std::istringstream faces(read);
    std::string tag;
    int corners = 0;
    while (faces >> tag) {
        if (tag != "F") continue;
        double normal[3], point[3];
        int count = 0;
        faces >> normal[0] >> normal[1] >> normal[2] >> count;
        for (int k = 0; k < count && faces >> point[0] >> point[1] >> point[2]; ++k, ++corners)
            EXPECT_TRUE(point[0] == 9.5 || point[0] == 10.5) << read;
    }
    EXPECT_EQ(corners, 24) << read;
    const test_support::CommandRun solids = RunCommand(
        "/usr/bin/python3 -c \"import ezdxf,sys; "
        "print(len(ezdxf.readfile(sys.argv[1]).modelspace().query('3DSOLID')))\" " +
        ShellQuote(saved));
    EXPECT_EQ(solids.output, "1\n") << out;
}

}  // namespace
