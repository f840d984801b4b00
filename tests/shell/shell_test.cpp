// The shell tests' fixture: attaches the test executable as the module and
// gives each test its own dialogs and registry file.
#include "shell_test.h"

#include <standin/registry.h>
#include <standin/resources.h>
#include <standin/utf8.h>

#include "shell/module_entry.h"

namespace tessimo_test {

HINSTANCE TestInstance() {
    return standin::ModuleHandleOf(reinterpret_cast<const void*>(&TestInstance));
}

void ShellTest::SetUp() {
    DrawingTest::SetUp();
    previousDriver_ = standin::SetDialogDriver(&dialogs_);
    previousRegistry_ = standin::SetRegistryFile(temp_.File("registry.ini"));
    ResetRegistry();
    DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr);
}

void ShellTest::TearDown() {
    DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
    standin::SetDialogDriver(previousDriver_);
    standin::SetRegistryFile(previousRegistry_);
    DrawingTest::TearDown();
}

void ShellTest::ResetRegistry() {
    // A new file name each time, so that no earlier value is seen.
    standin::SetRegistryFile(temp_.File("registry" + std::to_string(++registryFiles_) + ".ini"));
}

void ShellTest::StoreImportAs(int value) {
    QLXRegistry registry;
    registry.SetKey(CString(L"Software\\Quenlix\\Tessimo for AutoCAD"), 1);
    registry.WriteInt(CString(L"Import As"), value);
}

void ShellTest::StoreWarning(bool value) {
    QLXRegistry registry;
    registry.SetKey(CString(L"Software\\Quenlix\\Tessimo for AutoCAD"), 1);
    registry.WriteBool(CString(L"Warning"), value ? 1 : 0);
}

int ShellTest::StoredImportAs(int missing) const {
    QLXRegistry registry;
    registry.SetKey(CString(L"Software\\Quenlix\\Tessimo for AutoCAD"), 1);
    return registry.ReadInt(CString(L"Import As"), missing);
}

int ShellTest::StoredWarning(int missing) const {
    QLXRegistry registry;
    registry.SetKey(CString(L"Software\\Quenlix\\Tessimo for AutoCAD"), 1);
    // A stored flag reads as 0 or 1; ReadInt keeps the default for absence.
    return registry.ReadInt(CString(L"Warning"), missing);
}

std::wstring ShellTest::Wide(const std::string& text) { return standin::FromUtf8(text); }

}  // namespace tessimo_test
