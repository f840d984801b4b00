// The command stack under "ACAD_REGISTERED_COMMANDS": registered commands
// in registration order, looked up by group stack order.
#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "acad_internal.h"
#include "aced.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcEdUIContext, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommand, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommandIterator, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject)

using acad_internal::NormalizedName;

AcEdUIContext::~AcEdUIContext() = default;
// The default UI context offers no menu and ignores command notifications.
void* AcEdUIContext::getMenuContext(const AcRxClass*, const AcDbObjectIdArray&) { return nullptr; }
void AcEdUIContext::onCommand(Adesk::UInt32) {}

// ---------------------------------------------------------------- AcEdCommand

struct AcEdCommand::Impl {
  std::wstring group;
  std::wstring globalName;
  std::wstring localName;
  // Comparisons use these keys; the three name fields keep the text as given for display.
  std::wstring groupKey;  // normalised forms for comparisons
  std::wstring globalKey;
  std::wstring localKey;
  Adesk::Int32 flags = 0;
  AcRxFunctionPtr function = nullptr;
  AcEdUIContext* uiContext = nullptr;
  // Stays -1 until a function code is given.
  int functionCode = -1;
  HINSTANCE resourceHandle = nullptr;
};

AcEdCommand::AcEdCommand() : impl_(new Impl) {}
AcEdCommand::~AcEdCommand() { delete impl_; }

// Only the undefined bit changes; the other flags stay as registered.
void AcEdCommand::commandUndef(bool undefIt) {
  if (undefIt) {
    impl_->flags |= ACRX_CMD_UNDEFINED;
  } else {
    impl_->flags &= ~ACRX_CMD_UNDEFINED;
  }
}
Adesk::Int32 AcEdCommand::commandFlags() const { return impl_->flags; }
AcRxFunctionPtr AcEdCommand::functionAddr() const { return impl_->function; }
void AcEdCommand::functionAddr(AcRxFunctionPtr function) { impl_->function = function; }
AcEdUIContext* AcEdCommand::UIContext() const { return impl_->uiContext; }
int AcEdCommand::functionCode() const { return impl_->functionCode; }
void AcEdCommand::functionCode(int fcode) { impl_->functionCode = fcode; }
HINSTANCE AcEdCommand::resourceHandle() const { return impl_->resourceHandle; }
const ACHAR* AcEdCommand::globalName() const { return impl_->globalName.c_str(); }
const ACHAR* AcEdCommand::localName() const { return impl_->localName.c_str(); }
const ACHAR* AcEdCommand::groupName() const { return impl_->group.c_str(); }

// ---------------------------------------------------------------- AcEdCommandStack

struct AcEdCommandStack::Impl {
  // The stack owns these objects; removeCmd, removeGroup and the destructor delete them.
  std::vector<AcEdCommand*> commands;  // registration order
  // A group is pushed when its first command is added and dropped when its last command goes.
  std::vector<std::wstring> groups;    // group keys, the top of the stack last
  // Iterators compare against it to detect that the command list changed under them.
  unsigned long long generation = 0;   // bumped by every change

  // Searches groups from the top of the stack down and, within a group, commands in registration
  // order, so when two groups both define LINE the group nearest the top wins. addCommand keeps
  // global and local keys unique within a group, so each group yields at most one match.
  AcEdCommand* Lookup(const std::wstring& key, bool global, bool skipUndefined) const {
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
      for (AcEdCommand* c : commands) {
        if (c->impl_->groupKey != *g) continue;
        if (skipUndefined && (c->impl_->flags & ACRX_CMD_UNDEFINED) != 0) continue;
        const std::wstring& name = global ? c->impl_->globalKey : c->impl_->localKey;
        if (name == key) return c;
      }
    }
    return nullptr;
  }

  // Leaves the group in place while any command still belongs to it.
  void DropGroupIfEmpty(const std::wstring& groupKey) {
    for (AcEdCommand* c : commands) {
      if (c->impl_->groupKey == groupKey) return;
    }
    groups.erase(std::remove(groups.begin(), groups.end(), groupKey), groups.end());
  }
};

AcEdCommandStack::AcEdCommandStack() : impl_(new Impl) {}

AcEdCommandStack::~AcEdCommandStack() {
  for (AcEdCommand* c : impl_->commands) delete c;
  delete impl_;
}

namespace {

// Rejects null, empty, and any name containing whitespace.
bool ValidName(const ACHAR* name) {
  if (name == nullptr || *name == 0) return false;
  for (const ACHAR* p = name; *p != 0; ++p) {
    if (std::iswspace(static_cast<wint_t>(*p))) return false;
  }
  return true;
}

}  // namespace

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* cmdGroupName,
                                               const ACHAR* cmdGlobalName,
                                               const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                               AcRxFunctionPtr functionAddr,
                                               AcEdUIContext* UIContext, int fcode,
                                               HINSTANCE hResourceHandle, AcEdCommand** cmdPtrRet) {
  // Cleared first so every failure leaves the out pointer null.
  if (cmdPtrRet != nullptr) *cmdPtrRet = nullptr;
  // A missing local name takes the global one and is then validated with it.
  if (cmdLocalName == nullptr) cmdLocalName = cmdGlobalName;
  if (!ValidName(cmdGroupName) || !ValidName(cmdGlobalName) || !ValidName(cmdLocalName) ||
      functionAddr == nullptr) {
    return Acad::eInvalidInput;
  }
  // The group key is only upper-cased, while command names go through NormalizedName.
  const std::wstring groupKey = acad_internal::Upper(cmdGroupName);
  const std::wstring globalKey = NormalizedName(cmdGlobalName);
  const std::wstring localKey = NormalizedName(cmdLocalName);
  // A clash within the group on either the global or the local key is refused; other groups may
  // reuse the same names.
  for (AcEdCommand* c : impl_->commands) {
    if (c->impl_->groupKey == groupKey &&
        (c->impl_->globalKey == globalKey || c->impl_->localKey == localKey)) {
      return Acad::eDuplicateKey;
    }
  }
  AcEdCommand* cmd = new AcEdCommand;
  cmd->impl_->group = cmdGroupName;
  cmd->impl_->globalName = cmdGlobalName;
  cmd->impl_->localName = cmdLocalName;
  cmd->impl_->groupKey = groupKey;
  cmd->impl_->globalKey = globalKey;
  cmd->impl_->localKey = localKey;
  cmd->impl_->flags = commandFlags;
  cmd->impl_->function = functionAddr;
  cmd->impl_->uiContext = UIContext;
  cmd->impl_->functionCode = fcode;
  cmd->impl_->resourceHandle = hResourceHandle;
  impl_->commands.push_back(cmd);
  // A new group goes on top; adding to an existing group leaves its place in the stack unchanged.
  if (std::find(impl_->groups.begin(), impl_->groups.end(), groupKey) == impl_->groups.end()) {
    impl_->groups.push_back(groupKey);
  }
  // Any iterator made before this call now reports done.
  ++impl_->generation;
  if (cmdPtrRet != nullptr) *cmdPtrRet = cmd;
  return Acad::eOk;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* cmdName) {
  if (cmdName == nullptr) return nullptr;
  return impl_->Lookup(NormalizedName(cmdName), true, false);
}

AcEdCommand* AcEdCommandStack::lookupLocalCmd(const ACHAR* cmdName) {
  if (cmdName == nullptr) return nullptr;
  return impl_->Lookup(NormalizedName(cmdName), false, false);
}

AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* cmdName, bool globalFlag) {
  return globalFlag ? lookupGlobalCmd(cmdName) : lookupLocalCmd(cmdName);
}

// The third argument is ignored; only this overload can skip undefined commands.
AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* cmdName, bool globalLookup, bool,
                                         bool skipUndefed) {
  if (cmdName == nullptr) return nullptr;
  return impl_->Lookup(NormalizedName(cmdName), globalLookup, skipUndefed);
}

// Reorders groups only, so the generation is not bumped and live iterators, which walk commands in
// registration order, keep going.
Acad::ErrorStatus AcEdCommandStack::popGroupToTop(const ACHAR* cmdGroupName) {
  if (cmdGroupName == nullptr) return Acad::eInvalidInput;
  const std::wstring key = acad_internal::Upper(cmdGroupName);
  auto it = std::find(impl_->groups.begin(), impl_->groups.end(), key);
  // Groups with no commands left have been dropped, so they are not found either.
  if (it == impl_->groups.end()) return Acad::eKeyNotFound;
  impl_->groups.erase(it);
  impl_->groups.push_back(key);
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* cmdGroupName,
                                              const ACHAR* cmdGlobalName) {
  if (cmdGroupName == nullptr || cmdGlobalName == nullptr) return Acad::eInvalidInput;
  const std::wstring groupKey = acad_internal::Upper(cmdGroupName);
  const std::wstring globalKey = NormalizedName(cmdGlobalName);
  auto& cmds = impl_->commands;
  for (auto it = cmds.begin(); it != cmds.end(); ++it) {
    if ((*it)->impl_->groupKey == groupKey && (*it)->impl_->globalKey == globalKey) {
      // The command object is deleted, so pointers obtained from earlier lookups must not be used
      // afterwards.
      delete *it;
      cmds.erase(it);
      impl_->DropGroupIfEmpty(groupKey);
      ++impl_->generation;
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* groupName) {
  if (groupName == nullptr) return Acad::eInvalidInput;
  const std::wstring groupKey = acad_internal::Upper(groupName);
  auto& cmds = impl_->commands;
  bool any = false;
  // erase returns the following element, so the iterator advances only when nothing was removed.
  for (auto it = cmds.begin(); it != cmds.end();) {
    if ((*it)->impl_->groupKey == groupKey) {
      delete *it;
      it = cmds.erase(it);
      any = true;
    } else {
      ++it;
    }
  }
  // An unknown or already empty group changes nothing and bumps no generation.
  if (!any) return Acad::eKeyNotFound;
  impl_->DropGroupIfEmpty(groupKey);
  ++impl_->generation;
  return Acad::eOk;
}

// ---------------------------------------------------------------- AcEdCommandIterator

struct AcEdCommandIterator::Impl {
  AcEdCommandStack* stack = nullptr;
  // The stack's generation when the iterator was made.
  unsigned long long generation = 0;
  size_t index = 0;

  // A null stack, any add or remove since creation, or running past the last command all make the
  // iterator done.
  bool Valid() const {
    return stack != nullptr && generation == stack->impl_->generation &&
           index < stack->impl_->commands.size();
  }
};

AcEdCommandIterator::AcEdCommandIterator() : impl_(new Impl) {}
AcEdCommandIterator::~AcEdCommandIterator() { delete impl_; }

bool AcEdCommandIterator::done() const { return !impl_->Valid(); }

// Returns false once the step lands past the end; a stale iterator stays where it is.
bool AcEdCommandIterator::next() {
  if (!impl_->Valid()) return false;
  ++impl_->index;
  return impl_->Valid();
}

// Null when done, which commandGroup passes on.
const AcEdCommand* AcEdCommandIterator::command() const {
  return impl_->Valid() ? impl_->stack->impl_->commands[impl_->index] : nullptr;
}

const ACHAR* AcEdCommandIterator::commandGroup() const {
  const AcEdCommand* c = command();
  return c != nullptr ? c->groupName() : nullptr;
}

// Starts at the first command in registration order, and on an empty stack is done at once; the
// caller owns the iterator and must delete it, as ArxCommand does.
AcEdCommandIterator* AcEdCommandStack::iterator() {
  AcEdCommandIterator* it = new AcEdCommandIterator;
  it->impl_->stack = this;
  it->impl_->generation = impl_->generation;
  return it;
}
