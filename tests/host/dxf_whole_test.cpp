// A drawing opened and saved keeps what the host does not interpret: ezdxf
// writes a drawing with header variables, text and dimension styles,
// application ids, linetype patterns, lineweights and plot flags, entity
// thickness, linetype scale and transparency, aligned and fitted text, a
// gradient hatch, extended data, and what the drawing cannot build (a
// zero-radius arc, an ellipse whose ratio is past 1 by rounding, a block
// reference whose Z scale is 0) or name (layers with "?" and quotes); ezdxf
// reads the saved file back with every entity, record and variable equal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/run_command.h"
#include "dxf/dxf_file.h"
#include "dxf_test_util.h"

namespace dxf {
namespace {

using test_support::RunCommand;
using test_support::ShellQuote;

constexpr const char* kPython = "/usr/bin/python3";

std::string Counts(const std::vector<UnreadKind>& unread) {
    std::string text;
    for (const UnreadKind& u : unread) {
        text += std::to_string(u.count) + " " + u.dxf_name + (u.why.empty() ? "" : " " + u.why) +
                (u.kept ? " (kept)" : "") + ";";
    }
    return text;
}

TEST(DxfWholeTest, OpenAndSaveKeepEverythingTheDrawingHolds) {
    dxf_test::TempDir dir;
    const std::string source = dir.File("source.dxf");
    test_support::CommandRun made = RunCommand(std::string(kPython) + " " + DXF_WHOLE_SCRIPT +
                                               " make " + ShellQuote(source) + " 2>&1");
    ASSERT_EQ(0, made.status) << made.output;

    AcDbDatabase db;
    std::wstring error;
    std::vector<UnreadKind> unread;
    ASSERT_EQ(Acad::eOk, ReadDxf(&db, dxf_test::Widen(source), &error, ReadMode::kOpen, &unread))
        << ToUtf8(error);
    // The extension dictionary lies in the OBJECTS section, which is not
    // read; the zero-radius arc and the reference whose Z scale is 0 stay as
    // read. Each count says why.
    EXPECT_EQ(
        "1 CIRCLE whose extension dictionary is not kept (kept);"
        "1 ARC that the drawing cannot hold (its radius must be positive and its normal not "
        "zero), kept as read (kept);"
        "1 INSERT whose Z scale is 0, kept as read (kept);",
        Counts(unread));
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir.WFile("saved.dxf"), &error)) << ToUtf8(error);

    test_support::CommandRun compared =
        RunCommand(std::string(kPython) + " " + DXF_WHOLE_SCRIPT + " compare " +
                   ShellQuote(source) + " " + ShellQuote(dir.File("saved.dxf")) + " 2>&1");
    ASSERT_EQ(0, compared.status) << compared.output;
    EXPECT_EQ("entity 3 CIRCLE: extension dictionary True -> False\n", compared.output);

    // Saved again, and the saved file opened and saved: the same bytes.
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir.WFile("twice.dxf"), &error)) << ToUtf8(error);
    AcDbDatabase again;
    unread.clear();
    ASSERT_EQ(Acad::eOk, ReadDxf(&again, dir.WFile("saved.dxf"), &error, ReadMode::kOpen, &unread));
    ASSERT_EQ(Acad::eOk, WriteDxf(&again, dir.WFile("again.dxf"), &error)) << ToUtf8(error);
    const std::string saved = dxf_test::ReadFile(dir.File("saved.dxf"));
    EXPECT_EQ(saved, dxf_test::ReadFile(dir.File("twice.dxf")));
    EXPECT_EQ(saved, dxf_test::ReadFile(dir.File("again.dxf")));
}

}  // namespace
}  // namespace dxf
