// The command stack: registration order, lookups, removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aced.h"

namespace {

// The three empty functions are distinct addresses, so the tests can tell which record a lookup
// found by comparing functionAddr() against them.
void First() {}
void Second() {}
void Third() {}

// Walks a fresh iterator from its start until done() and collects each command's global name in
// iteration order; the caller owns the iterator that stack.iterator() returns, so it is deleted
// here.
std::vector<std::wstring> GlobalNames(AcEdCommandStack& stack) {
  std::vector<std::wstring> names;
  AcEdCommandIterator* it = stack.iterator();
  for (; !it->done(); it->next()) names.push_back(it->command()->globalName());
  delete it;
  return names;
}

class CommandStackTest : public ::testing::Test {
 protected:
  // Each test starts from two commands in group QLX_Tessimo and one in OTHER. The third uses the
  // long overload so function code 7 and a resource handle can be read back; a failed ASSERT here
  // stops the test before its body runs.
  void SetUp() override {
    ASSERT_EQ(Acad::eOk, stack.addCommand(L"QLX_Tessimo", L"_Tessimo", L"Tessimo",
                                          ACRX_CMD_TRANSPARENT, First));
    ASSERT_EQ(Acad::eOk, stack.addCommand(L"QLX_Tessimo", L"_TessimoHelp", L"TessimoHelp",
                                          ACRX_CMD_TRANSPARENT, Second));
    ASSERT_EQ(Acad::eOk, stack.addCommand(L"OTHER", L"_Probe", L"Sonde", ACRX_CMD_MODAL, Third,
                                          nullptr, 7, reinterpret_cast<HINSTANCE>(0x1000)));
  }
  // A member stack, so every test gets its own three commands and no state passes between tests.
  AcEdCommandStack stack;
};

TEST_F(CommandStackTest, KeepsRegistrationOrderAndTheRecordsData) {
  // The iterator yields commands in the order they were added, across groups.
  EXPECT_EQ((std::vector<std::wstring>{L"_Tessimo", L"_TessimoHelp", L"_Probe"}),
            GlobalNames(stack));
  AcEdCommand* c = stack.lookupGlobalCmd(L"_Probe");
  ASSERT_NE(nullptr, c);
  EXPECT_STREQ(L"Sonde", c->localName());
  EXPECT_STREQ(L"OTHER", c->groupName());
  EXPECT_EQ(ACRX_CMD_MODAL, c->commandFlags());
  EXPECT_EQ(&Third, c->functionAddr());
  EXPECT_EQ(7, c->functionCode());
  EXPECT_EQ(reinterpret_cast<HINSTANCE>(0x1000), c->resourceHandle());
  EXPECT_EQ(nullptr, c->UIContext());
}

// Each case pairs a name and a lookup kind with the function expected, or nullptr for no match.
// "_TESSIMO" and "tessimo" as global names both find First, so case and the single leading
// underscore are ignored. "Sonde" as a global name and "Probe" as a local name find nothing, so
// the two name kinds are searched separately. "__Tessimo", the prefix "Tessim" and the empty name
// find nothing.
TEST_F(CommandStackTest, LooksUpGlobalNamesWithOrWithoutUnderscoreAndLocalNames) {
  struct Case {
    const wchar_t* name;
    bool global;
    AcRxFunctionPtr expected;
  } cases[] = {
      {L"_Tessimo", true, First},    {L"Tessimo", true, First},  {L"_TESSIMO", true, First},
      {L"tessimo", true, First},     {L"tessimo", false, First}, {L"TESSIMOHELP", false, Second},
      {L"sonde", false, Third},      {L"Sonde", true, nullptr},  {L"Probe", false, nullptr},
      {L"__Tessimo", true, nullptr}, {L"Tessim", true, nullptr}, {L"", true, nullptr},
  };
  for (const Case& c : cases) {
    AcEdCommand* found = stack.lookupCmd(c.name, c.global);
    // On failure the message gives the lookup kind and the length of the name.
    EXPECT_EQ(c.expected, found != nullptr ? found->functionAddr() : nullptr)
        << (c.global ? "global " : "local ") << std::wstring(c.name).size();
  }
  // A null name yields no command rather than a failure.
  EXPECT_EQ(nullptr, stack.lookupGlobalCmd(nullptr));
}

TEST_F(CommandStackTest, RemovesByGroupAndGlobalName) {
  // The group must match as well as the name, so the right name in the wrong group is refused.
  EXPECT_EQ(Acad::eKeyNotFound, stack.removeCmd(L"OTHER", L"_Tessimo"));  // wrong group
  // Group and global name are matched without regard to case and with the underscore optional:
  // "qlx_tessimo" with "tessimo" removes "_Tessimo".
  EXPECT_EQ(Acad::eOk, stack.removeCmd(L"qlx_tessimo", L"tessimo"));
  EXPECT_EQ(nullptr, stack.lookupGlobalCmd(L"_Tessimo"));
  // Removing by global name also takes away the local name "Tessimo".
  EXPECT_EQ(nullptr, stack.lookupLocalCmd(L"Tessimo"));
  EXPECT_EQ(Acad::eKeyNotFound, stack.removeCmd(L"QLX_Tessimo", L"_Tessimo"));
  EXPECT_EQ((std::vector<std::wstring>{L"_TessimoHelp", L"_Probe"}), GlobalNames(stack));

  // removeGroup ignores case; once the group is gone a second removal reports eKeyNotFound.
  EXPECT_EQ(Acad::eOk, stack.removeGroup(L"QLX_TESSIMO"));
  EXPECT_EQ(Acad::eKeyNotFound, stack.removeGroup(L"QLX_Tessimo"));
  EXPECT_EQ((std::vector<std::wstring>{L"_Probe"}), GlobalNames(stack));
}

TEST_F(CommandStackTest, RefusesDuplicatesAndInvalidRecords) {
  // Within a group a new global name collides with an existing one despite case and underscore
  // ("TESSIMO" against "_Tessimo"), and a new local name collides likewise ("tessimo" against
  // "Tessimo").
  EXPECT_EQ(Acad::eDuplicateKey, stack.addCommand(L"QLX_Tessimo", L"TESSIMO", L"Other", 0, First));
  EXPECT_EQ(Acad::eDuplicateKey, stack.addCommand(L"QLX_Tessimo", L"_Other", L"tessimo", 0, First));
  // An empty global name, a null group, a space inside the global name and a null function are
  // each refused as invalid input.
  EXPECT_EQ(Acad::eInvalidInput, stack.addCommand(L"G", L"", L"x", 0, First));
  EXPECT_EQ(Acad::eInvalidInput, stack.addCommand(nullptr, L"_X", L"X", 0, First));
  EXPECT_EQ(Acad::eInvalidInput, stack.addCommand(L"G", L"_X Y", L"X", 0, First));
  EXPECT_EQ(Acad::eInvalidInput, stack.addCommand(L"G", L"_X", L"X", 0, nullptr));
  // made starts as a non-null value, so the check below shows that a refused record writes nullptr
  // to the out-parameter.
  AcEdCommand* made = reinterpret_cast<AcEdCommand*>(1);
  EXPECT_EQ(Acad::eInvalidInput,
            stack.addCommand(L"G", L"", L"X", 0, First, nullptr, -1, nullptr, &made));
  EXPECT_EQ(nullptr, made);
  // None of the refused records was added: the three from SetUp are still the only ones.
  EXPECT_EQ(3u, GlobalNames(stack).size());
}

// Adding group NEWER puts it first in the search, so its "_Tessimo" shadows the older one;
// popGroupToTop moves QLX_Tessimo back in front, and an unknown group gives eKeyNotFound.
TEST_F(CommandStackTest, TheGroupRegisteredLastIsSearchedFirst) {
  ASSERT_EQ(Acad::eOk, stack.addCommand(L"NEWER", L"_Tessimo", L"Tessimo", 0, Third));
  EXPECT_EQ(&Third, stack.lookupGlobalCmd(L"_Tessimo")->functionAddr());
  ASSERT_EQ(Acad::eOk, stack.popGroupToTop(L"QLX_Tessimo"));
  EXPECT_EQ(&First, stack.lookupGlobalCmd(L"_Tessimo")->functionAddr());
  EXPECT_EQ(Acad::eKeyNotFound, stack.popGroupToTop(L"NONE"));
}

// Any change to the stack ends outstanding iterators: done() turns true and command() returns
// nullptr, even with commands left.
TEST_F(CommandStackTest, IteratorEndsWhenTheStackChanges) {
  AcEdCommandIterator* it = stack.iterator();
  ASSERT_FALSE(it->done());
  stack.removeCmd(L"OTHER", L"_Probe");
  EXPECT_TRUE(it->done());
  EXPECT_EQ(nullptr, it->command());
  delete it;
}

TEST(SystemRegistry, HoldsTheCommandStackAndTheDynamicLinker) {
  ASSERT_NE(nullptr, acedRegCmds);
  // acedRegCmds and the system registry entry "ACAD_REGISTERED_COMMANDS" are the same object.
  EXPECT_EQ(acedRegCmds, acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS"));
  EXPECT_NE(nullptr, acrxDynamicLinker);
  // An unknown packet names no application.
  int notAnApp = 0;
  // An address that is not a loaded module's id, such as a local int, makes every flag call return
  // false; unknown file names make the name-based queries and unloading return false too.
  EXPECT_FALSE(acrxDynamicLinker->unlockApplication(&notAnApp));
  EXPECT_FALSE(acrxDynamicLinker->registerAppMDIAware(&notAnApp));
  EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(L"nothing.arx"));
  EXPECT_FALSE(acrxDynamicLinker->loadModule(L"/no/such/module.arx", false));
  EXPECT_FALSE(acrxDynamicLinker->unloadModule(L"nothing.arx"));
}

}  // namespace
