// The "DynamicLinker": loads modules as the host does (dlopen, DllMain,
// initialise message), keeps their lock and MDI flags, and unloads them.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "acad_internal.h"
#include "aced.h"
#include "modules_internal.h"
#include "rxdlinkr.h"
#include "rxregsvc.h"
#include "standin/modules.h"
#include "standin/utf8.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

namespace {

// The module's acrxEntryPoint: the second argument passed is the module's Module record, which
// serves as its app id.
typedef AcRx::AppRetCode (*EntryPoint)(AcRx::AppMsgCode, void*);
// DllMain is called with the module's mapped base address as the instance.
typedef BOOL (*DllMainFunction)(HINSTANCE, DWORD, LPVOID);

struct Module {
  std::wstring path;  // as found (absolute)
  std::wstring name;  // file name
  // handle is what dlopen returned; instance is the base address from dladdr.
  void* handle = nullptr;
  HINSTANCE instance = nullptr;
  EntryPoint entry = nullptr;
  DllMainFunction dllMain = nullptr;
  bool unlocked = false;  // a module is locked until it unlocks itself
  bool mdiAware = false;
  bool initialised = false;  // the initialise message was answered
};

std::vector<std::unique_ptr<Module>>& Modules() {
  // Never destroyed: modules may still call in during static destruction.
  static auto* modules = new std::vector<std::unique_ptr<Module>>;
  // Holds every module from the moment it is mapped, including one still being initialised.
  return *modules;
}

Module* FromAppId(void* appId) {
  for (auto& m : Modules()) {
    // An app id is a Module record's address, so lookup compares pointers; any other address finds
    // nothing.
    if (m.get() == appId) return m.get();
  }
  return nullptr;
}

// Sets one flag of the module of appId; false when appId names none.
bool SetModuleFlag(void* appId, bool Module::*flag, bool value) {
  Module* m = FromAppId(appId);
  if (m == nullptr) return false;
  // flag is a pointer to member, so the one helper serves both the lock and the MDI flags.
  m->*flag = value;
  return true;
}

std::wstring FileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// A loaded module by path or file name, case-insensitive (as on the target).
Module* FindLoaded(const std::wstring& nameOrPath) {
  // Uppercasing both sides makes the match ignore case.
  const std::wstring key = acad_internal::Upper(nameOrPath);
  // A name without separators is compared with file names, also with ".ARX" added ("tool" finds
  // "tool.arx"); anything else is compared with absolute paths. Modules not yet initialised are
  // skipped.
  const bool byName = nameOrPath.find_first_of(L"/\\") == std::wstring::npos;
  for (auto& m : Modules()) {
    if (!m->initialised) continue;
    const std::wstring candidate = acad_internal::Upper(byName ? m->name : m->path);
    if (candidate == key || (byName && candidate == key + L".ARX")) return m.get();
  }
  return nullptr;
}

bool IsFile(const std::string& path) {
  struct stat st;
  // Only regular files count; a folder with the same name is passed over.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Absolute(const std::string& path) {
  // realpath allocates the result with malloc, hence the free below; if it fails the path is
  // returned as given.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string r(resolved);
  std::free(resolved);
  return r;
}

std::string ExecutableFolder() {
  std::vector<char> buf(4096);
  // readlink writes no terminator, so the length n is used; the result ends with '/' and is empty
  // when the link cannot be read.
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::string();
  std::string exe(buf.data(), static_cast<size_t>(n));
  return exe.substr(0, exe.find_last_of('/') + 1);
}

// The module's file: the path as given, or a file name looked for in the
// current folder and beside the program, with ".arx" added when the name
// has no extension. Empty when not found.
std::string Locate(const std::wstring& fileName) {
  // For "tool" the candidates are "tool", "tool.arx", then the same two beside the program; a name
  // with a '/' is only tried as given. The first existing regular file wins.
  const std::string given = standin::ToUtf8(fileName);
  std::vector<std::string> candidates;
  const bool hasFolder = given.find('/') != std::string::npos;
  const std::string base = given.substr(given.find_last_of('/') + 1);
  const bool hasExtension = base.find('.') != std::string::npos;
  std::vector<std::string> folders{""};
  if (!hasFolder) folders.push_back(ExecutableFolder());
  for (const std::string& folder : folders) {
    candidates.push_back(folder + given);
    if (!hasExtension) candidates.push_back(folder + given + ".arx");
  }
  for (const std::string& c : candidates) {
    if (IsFile(c)) return Absolute(c);
  }
  return std::string();
}

void Report(bool print, const std::wstring& text) {
  // Prints only when print is set.
  if (print) acutPrintf(L"%s\n", text.c_str());
}

void Unmap(Module* m) {
  // Erasing the entry destroys the Module, so m must not be used after this call.
  if (m->handle != nullptr) ::dlclose(m->handle);
  auto& list = Modules();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [m](const std::unique_ptr<Module>& p) { return p.get() == m; }),
             list.end());
}

// Commands that a module left on the command stack would call into an
// unloaded file: take them off before the file goes.
void RemoveLeftoverCommands(HINSTANCE instance) {
  // Commands are matched by which mapped file holds their function address.
  AcEdCommandStack* stack = acedRegCmds;
  if (stack == nullptr) return;
  // Each pass removes at most one command and starts a fresh iterator, since removeCmd ends any
  // open iterator; the loop stops on a pass that finds none.
  for (;;) {
    AcEdCommandIterator* it = stack->iterator();
    std::wstring group, name;
    for (; !it->done(); it->next()) {
      const AcEdCommand* c = it->command();
      if (acad_internal::InstanceOfAddress(reinterpret_cast<const void*>(c->functionAddr())) ==
          instance) {
        group = c->groupName();
        name = c->globalName();
        break;
      }
    }
    delete it;
    if (name.empty()) return;
    stack->removeCmd(group.c_str(), name.c_str());
  }
}

}  // namespace

namespace acad_internal {

// dladdr gives the base of the file that contains the address, used as that file's instance; a
// null or unmapped address gives nullptr.
HINSTANCE InstanceOfAddress(const void* address) {
  Dl_info info;
  if (address == nullptr || ::dladdr(address, &info) == 0) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

}  // namespace acad_internal

AcRxDynamicLinker::AcRxDynamicLinker() = default;
AcRxDynamicLinker::~AcRxDynamicLinker() = default;

// Lock and unlock find the module by app id, so they work during initialisation, before the module
// is marked initialised.
bool AcRxDynamicLinker::unlockApplication(void* appId) const {
  return SetModuleFlag(appId, &Module::unlocked, true);
}

bool AcRxDynamicLinker::lockApplication(void* appId) const {
  return SetModuleFlag(appId, &Module::unlocked, false);
}

// Locked means loaded, initialised and not unlocked; a null or unknown name is reported as not
// locked.
bool AcRxDynamicLinker::isApplicationLocked(const ACHAR* appName) const {
  if (appName == nullptr) return false;
  Module* m = FindLoaded(appName);
  return m != nullptr && !m->unlocked;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) const {
  return SetModuleFlag(appId, &Module::mdiAware, true);
}

bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) const {
  return SetModuleFlag(appId, &Module::mdiAware, false);
}

bool AcRxDynamicLinker::isAppMDIAware(const ACHAR* appName) const {
  if (appName == nullptr) return false;
  Module* m = FindLoaded(appName);
  return m != nullptr && m->mdiAware;
}

// The third argument is unused. The file is located, checked against loaded modules, opened, and
// must export acrxEntryPoint; DllMain is optional.
bool AcRxDynamicLinker::loadModule(const ACHAR* fileName, bool printit, bool) {
  if (fileName == nullptr || *fileName == 0) {
    Report(printit, L"AcRxDynamicLinker failed to load '': no file name.");
    return false;
  }
  const std::wstring given = fileName;
  const std::string path = Locate(given);
  if (path.empty()) {
    Report(printit, L"AcRxDynamicLinker failed to load '" + given + L"': file not found.");
    return false;
  }
  const std::wstring widePath = standin::FromUtf8(path);
  // Compared by absolute path, so the same file reached through another name counts as already
  // loaded.
  if (FindLoaded(widePath) != nullptr) {
    Report(printit, L"AcRxDynamicLinker failed to load '" + given + L"': already loaded.");
    return false;
  }
  // RTLD_NOW resolves every symbol at open, so an unresolved one fails here; RTLD_LOCAL keeps this
  // module's symbols from satisfying later loads.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = ::dlerror();
    Report(printit, L"AcRxDynamicLinker failed to load '" + given + L"': " +
                        standin::FromUtf8(error != nullptr ? error : "cannot open the file"));
    return false;
  }
  auto entry = reinterpret_cast<EntryPoint>(::dlsym(handle, "acrxEntryPoint"));
  if (entry == nullptr) {
    ::dlclose(handle);
    Report(printit, L"AcRxDynamicLinker failed to load '" + given +
                        L"': not an application (no acrxEntryPoint).");
    return false;
  }
  // Recorded before DllMain and the initialise message, so the entry point can already pass its
  // app id to the lock and MDI calls.
  auto owned = std::make_unique<Module>();
  Module* m = owned.get();
  m->path = widePath;
  m->name = FileNameOf(widePath);
  m->handle = handle;
  m->entry = entry;
  m->instance = acad_internal::InstanceOfAddress(reinterpret_cast<const void*>(entry));
  m->dllMain = reinterpret_cast<DllMainFunction>(::dlsym(handle, "DllMain"));
  Modules().push_back(std::move(owned));

  // If DllMain returns FALSE the file is unmapped without a detach call.
  if (m->dllMain != nullptr && !m->dllMain(m->instance, DLL_PROCESS_ATTACH, nullptr)) {
    Unmap(m);
    Report(printit, L"AcRxDynamicLinker failed to load '" + given + L"': DllMain refused.");
    return false;
  }
  // On a failed initialise, commands the module already registered are removed while its code is
  // still mapped, then it is detached and unmapped.
  if (m->entry(AcRx::kInitAppMsg, m) != AcRx::kRetOK) {
    RemoveLeftoverCommands(m->instance);
    if (m->dllMain != nullptr) m->dllMain(m->instance, DLL_PROCESS_DETACH, nullptr);
    Unmap(m);
    Report(printit, L"AcRxDynamicLinker failed to load '" + given +
                        L"': the application failed to initialise.");
    return false;
  }
  // Only from here is the module found by name, counted and listed.
  m->initialised = true;
  return true;
}

// Looks the module up by the name as given, then by the located file's path. It refuses a module
// that is not loaded, still locked, running a command, or answering the unload message with
// anything but kRetOK; messages print only when asCmd is set.
bool AcRxDynamicLinker::unloadModule(const ACHAR* fileName, bool asCmd) {
  const std::wstring given = fileName != nullptr ? fileName : L"";
  Module* m = FindLoaded(given);
  if (m == nullptr) {
    const std::string path = Locate(given);
    if (!path.empty()) m = FindLoaded(standin::FromUtf8(path));
  }
  if (m == nullptr) {
    Report(asCmd, L"Unable to unload " + given + L": the application is not loaded.");
    return false;
  }
  if (!m->unlocked) {
    Report(asCmd, L"Unable to unload " + m->name + L": the application is locked.");
    return false;
  }
  if (acad_internal::IsCommandOfInstanceRunning(m->instance)) {
    Report(asCmd, L"Unable to unload " + m->name + L": one of its commands is running.");
    return false;
  }
  if (m->entry(AcRx::kUnloadAppMsg, m) != AcRx::kRetOK) {
    Report(asCmd, L"Unable to unload " + m->name + L": the application refused.");
    return false;
  }
  // Leftover commands go while the file is still mapped, then DllMain detaches and the file is
  // unmapped.
  RemoveLeftoverCommands(m->instance);
  if (m->dllMain != nullptr) m->dllMain(m->instance, DLL_PROCESS_DETACH, nullptr);
  Unmap(m);
  return true;
}

int AcRxDynamicLinker::loadedApplicationCount() const {
  int n = 0;
  // Counts only initialised modules.
  for (auto& m : Modules()) n += m->initialised ? 1 : 0;
  return n;
}

const ACHAR* AcRxDynamicLinker::loadedApplication(int index) const {
  int n = 0;
  for (auto& m : Modules()) {
    if (!m->initialised) continue;
    // index counts initialised modules in load order; an index out of range gives nullptr.
    if (n++ == index) return m->path.c_str();
  }
  return nullptr;
}

// Each free function forwards to the global linker.
bool acrxUnlockApplication(void* appId) { return acrxDynamicLinker->unlockApplication(appId); }
bool acrxLockApplication(void* appId) { return acrxDynamicLinker->lockApplication(appId); }
bool acrxApplicationIsLocked(const ACHAR* name) {
  return acrxDynamicLinker->isApplicationLocked(name);
}
bool acrxRegisterAppMDIAware(void* appId) { return acrxDynamicLinker->registerAppMDIAware(appId); }
bool acrxRegisterAppNotMDIAware(void* appId) {
  return acrxDynamicLinker->registerAppNotMDIAware(appId);
}
bool acrxLoadModule(const ACHAR* name, bool printit, bool asCmd) {
  return acrxDynamicLinker->loadModule(name, printit, asCmd);
}
bool acrxUnloadModule(const ACHAR* name, bool asCmd) {
  return acrxDynamicLinker->unloadModule(name, asCmd);
}

namespace standin {

int UnloadAllModules() {
  // Counts modules left loaded because they are locked or their unload was refused.
  int left = 0;
  // Newest first, as the host does at exit.
  std::vector<std::wstring> paths;
  // Paths are collected first because each unload erases from the module list being walked.
  for (auto& m : Modules()) {
    if (m->initialised) paths.push_back(m->path);
  }
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    // Looked up again, as an earlier unload may already have taken this module off the list; such
    // modules are skipped and not counted.
    Module* m = FindLoaded(*it);
    if (m == nullptr) continue;
    // A locked module is counted without trying to unload it.
    if (!m->unlocked || !acrxDynamicLinker->unloadModule(it->c_str(), false)) ++left;
  }
  return left;
}

}  // namespace standin
