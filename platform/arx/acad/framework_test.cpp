// The application framework in-process: message dispatch, the command table
// walked from its section in table order, registration on initialise with
// the instance slot that DllMain fills, and removal on unload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arxEntryPoint.h"

namespace {

std::vector<std::wstring> g_log;

}  // namespace

// The instance handle that the test's "DllMain" stores in the slot.
HINSTANCE g_testInstance = reinterpret_cast<HINSTANCE>(0x7000);

class CFrameworkTestApp : public AcRxArxApp {
 public:
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
    AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
    g_log.push_back(L"init");
    return result;
  }
  AcRx::AppRetCode On_kLoadDwgMsg(void*) override {
    g_log.push_back(L"load dwg");
    return AcRx::kRetOK;
  }
  void RegisterServerComponents() override { g_log.push_back(L"server components"); }

  static void FWTEST_First() { g_log.push_back(L"first"); }
  static void FWTEST_Second() { g_log.push_back(L"second"); }
  static void OnThird() { g_log.push_back(L"third"); }
};

IMPLEMENT_ARX_ENTRYPOINT(CFrameworkTestApp)
ACED_ARXCOMMAND_ENTRY_AUTO(CFrameworkTestApp, FWTEST, _First, First, ACRX_CMD_TRANSPARENT, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CFrameworkTestApp, FWTEST, _Second, Zweite, ACRX_CMD_MODAL, NULL)
// A record written out, for a function of another name, as a module does.
_ARXCOMMAND_ENTRY g_thirdEntry = {
    L"FWTEST", L"_Third", L"Third", ACRX_CMD_TRANSPARENT, CFrameworkTestApp::OnThird, NULL, -1};
extern "C" __declspec(allocate("ARXCOMMAND$__m"))
    _ARXCOMMAND_ENTRY* const __pArxCmdMap_Third = &g_thirdEntry;

namespace {

struct Registered {
  std::wstring group, global, local;
  Adesk::Int32 flags;
  HINSTANCE resource;
  int fcode;
};

std::vector<Registered> GroupCommands(const wchar_t* group) {
  std::vector<Registered> list;
  AcEdCommandIterator* it = acedRegCmds->iterator();
  for (; !it->done(); it->next()) {
    if (std::wstring(it->commandGroup()) != group) continue;
    const AcEdCommand* c = it->command();
    list.push_back({c->groupName(), c->globalName(), c->localName(), c->commandFlags(),
                    c->resourceHandle(), c->functionCode()});
  }
  delete it;
  return list;
}

TEST(Framework, InitialiseRegistersTheTableInOrderAndUnloadRemovesIt) {
  g_log.clear();
  int packet = 0;  // not a loaded module: the DynamicLinker calls just fail
  // The framework never fills the instance slot: left empty, as by a
  // DllMain that forgets it, the initialise message fails and no command
  // is registered (it would have no resources).
  ASSERT_EQ(nullptr, _hdllInstance);
  EXPECT_EQ(AcRx::kRetError, acrxEntryPoint(AcRx::kInitAppMsg, &packet));
  EXPECT_TRUE(GroupCommands(L"FWTEST").empty());
  EXPECT_EQ(nullptr, _hdllInstance);
  EXPECT_EQ(acrxGetApp(), &theArxApplication);

  g_log.clear();
  _hdllInstance = g_testInstance;  // as DllMain does
  EXPECT_EQ(AcRx::kRetOK, acrxEntryPoint(AcRx::kInitAppMsg, &packet));
  EXPECT_EQ((std::vector<std::wstring>{L"server components", L"init"}), g_log);
  EXPECT_EQ(g_testInstance, theArxApplication.GetModuleInstance());

  std::vector<Registered> cmds = GroupCommands(L"FWTEST");
  ASSERT_EQ(3u, cmds.size());
  EXPECT_EQ(L"_First", cmds[0].global);
  EXPECT_EQ(L"First", cmds[0].local);
  EXPECT_EQ(L"_Second", cmds[1].global);
  EXPECT_EQ(L"Zweite", cmds[1].local);
  EXPECT_EQ(ACRX_CMD_MODAL, cmds[1].flags);
  EXPECT_EQ(L"_Third", cmds[2].global);
  for (const Registered& r : cmds) {
    EXPECT_EQ(L"FWTEST", r.group);
    EXPECT_EQ(g_testInstance, r.resource);
    EXPECT_EQ(-1, r.fcode);
  }
  acedRegCmds->lookupLocalCmd(L"zweite")->functionAddr()();
  EXPECT_EQ(L"second", g_log.back());

  EXPECT_EQ(AcRx::kRetOK, acrxEntryPoint(AcRx::kUnloadAppMsg, &packet));
  EXPECT_TRUE(GroupCommands(L"FWTEST").empty());
}

TEST(Framework, OtherMessagesAnswerSuccessAndUnknownNumbersZero) {
  g_log.clear();
  int packet = 0;
  for (int msg = 0; msg <= 15; ++msg) {
    if (msg == AcRx::kInitAppMsg || msg == AcRx::kUnloadAppMsg) continue;
    EXPECT_EQ(AcRx::kRetOK, acrxEntryPoint(static_cast<AcRx::AppMsgCode>(msg), &packet)) << msg;
  }
  EXPECT_EQ((std::vector<std::wstring>{L"load dwg"}), g_log);  // only the overridden handler
  for (int msg : {16, 99, -1}) {
    EXPECT_EQ(0, acrxEntryPoint(static_cast<AcRx::AppMsgCode>(msg), &packet)) << msg;
  }
  EXPECT_TRUE(GroupCommands(L"FWTEST").empty());
  EXPECT_EQ(17, acrxGetApiVersion());
}

}  // namespace
