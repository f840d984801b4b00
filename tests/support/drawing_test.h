// GoogleTest fixture for module code that works on the host's drawing.
//
// Each test gets a fresh AcDbDatabase as the working database, a recording
// console (everything printed on the command line, prompts included, with
// scripted input lines), an empty record of message boxes and shell
// executions, and the host's system variables back at their defaults
// ("_VERNUM" included). Everything is put back after the test; the
// database is destroyed with all it holds.
#ifndef TESSIMO_TESTS_SUPPORT_DRAWING_TEST_H_
#define TESSIMO_TESTS_SUPPORT_DRAWING_TEST_H_

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <dbapserv.h>
#include <dbmain.h>
#include <standin/console.h>
#include <standin/recorder.h>

namespace tessimo_test {

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    AcDbDatabase* Db() const { return db_; }

    // Everything printed on the console since the test began (or the last
    // ClearOutput), prompts included.
    const std::wstring& Output() const { return console_.Output(); }
    void ClearOutput() { console_.ClearOutput(); }
    // Queues a line that the next prompt reads.
    void AddInput(const std::wstring& line) { console_.AddInput(line); }

    const std::vector<standin::MessageBoxCall>& MessageBoxes() const {
        return recorder_.messageBoxes;
    }
    const std::vector<standin::ShellExecuteCall>& ShellExecutes() const {
        return recorder_.shellExecutes;
    }
    void ClearRecords() { recorder_.Clear(); }

    // Sets "_VERNUM" (read-only for acedSetVar) for this test.
    void SetVernum(const std::wstring& value);

    // The helpers below read the working database (the test's own, unless
    // the test installed another), or the test's own while none is set.
    AcDbDatabase* WorkingDb() const;

    // ---- model space, in drawing order
    std::vector<AcDbObjectId> ModelSpaceIds() const;
    // Run-time class names of the model-space entities, in order.
    std::vector<std::wstring> ModelSpaceClassNames() const;
    // Number of model-space entities of exactly this class ("AcDbFace").
    int CountModelSpace(const std::wstring& className) const;
    int CountModelSpace() const { return static_cast<int>(ModelSpaceIds().size()); }
    std::map<std::wstring, int> ModelSpaceCountsByClass() const;

    // ---- layers
    // Names of the (unerased) layers, in table order.
    std::vector<std::wstring> LayerNames() const;
    // Id of a layer, or the null id.
    AcDbObjectId FindLayer(const std::wstring& name) const;

private:
    AcDbDatabase* db_ = nullptr;
    AcDbDatabase* previousDb_ = nullptr;
    standin::TestConsole console_;
    standin::Console* previousConsole_ = nullptr;
    standin::Recorder recorder_;
    standin::Recorder* previousRecorder_ = nullptr;
};

}  // namespace tessimo_test

#endif  // TESSIMO_TESTS_SUPPORT_DRAWING_TEST_H_
