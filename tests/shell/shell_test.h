// Fixture of the shell's in-process tests: a fresh drawing with a recording
// console and message-box record (DrawingTest), scripted dialogs, a registry
// file of the test's own in a temporary folder, and the test executable
// attached as the module (DllMain), so that the shell's resources (compiled
// into the test) are found as the module's.
#ifndef TESSIMO_TESTS_SHELL_SHELL_TEST_H_
#define TESSIMO_TESTS_SHELL_SHELL_TEST_H_

#include <string>

#include <standin/dialogs.h>

#include "support/drawing_test.h"
#include "shell/shell_sdk.h"
#include "support/stl_files.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);

namespace tessimo_test {

// The instance handle of the test executable (where its resources are).
HINSTANCE TestInstance();

class ShellTest : public DrawingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    standin::ScriptedDialogDriver& Dialogs() { return dialogs_; }
    const TempDir& Temp() const { return temp_; }

    // Starts a new, empty registry file.
    void ResetRegistry();
    // Registry values under the shell's key; absent values read as missing.
    void StoreImportAs(int value);
    void StoreWarning(bool value);
    // The stored value, or `missing` when there is none.
    int StoredImportAs(int missing = -1000) const;
    int StoredWarning(int missing = -1000) const;

    // Wide form of a narrow path.
    static std::wstring Wide(const std::string& text);

private:
    TempDir temp_;
    standin::ScriptedDialogDriver dialogs_;
    standin::DialogDriver* previousDriver_ = nullptr;
    std::string previousRegistry_;
    int registryFiles_ = 0;
};

}  // namespace tessimo_test

#endif  // TESSIMO_TESTS_SHELL_SHELL_TEST_H_
