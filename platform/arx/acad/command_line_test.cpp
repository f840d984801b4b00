// acedCommand and the command processor: module and host commands, words
// fed to prompts, unknown commands, cancels; keyword matching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aced.h"
#include "standin/commands.h"
#include "standin/console.h"
#include "standin/sysvars.h"

namespace {

// Answers that Probe reads, in order; SetUp clears them.
std::vector<std::wstring> g_answers;
int g_probeRuns = 0;

// A module command with two prompts.
void Probe() {
  ++g_probeRuns;
  for (const wchar_t* prompt : {L"First: ", L"Second: "}) {
    std::wstring line;
    // Probe reports the cancel and stops; the command processor sees end of input through its
    // console and returns RTCAN.
    if (!standin::GetConsole().ReadLine(prompt, line)) {
      acutPrintf(L"*Cancel*\n");
      return;
    }
    g_answers.push_back(line);
  }
}

void Hello() { acutPrintf(L"Hello\n"); }

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_answers.clear();
    g_probeRuns = 0;
    // The global name carries an underscore and the local name differs, so tests reach Probe by
    // "sonde" but not by "_Sonde".
    ASSERT_EQ(Acad::eOk, acedRegCmds->addCommand(L"TEST_GROUP", L"_Probe", L"Sonde", 0, Probe));
    ASSERT_EQ(Acad::eOk, acedRegCmds->addCommand(L"TEST_GROUP", L"_Hello", L"Hello", 0, Hello));
    // A host command that prints and fails, to check that a host command's status is passed back.
    standin::RegisterHostCommand(L"FAILER", L"FAILER", [] {
      acutPrintf(L"failing\n");
      return RTERROR;
    });
  }
  void TearDown() override {
    // Removing the group lets the next SetUp add the same names again instead of getting
    // eDuplicateKey; resetting variables undoes any CMDECHO change.
    acedRegCmds->removeGroup(L"TEST_GROUP");
    standin::UnregisterHostCommand(L"FAILER");
    standin::ResetSystemVariables();
  }

  // Declared before scoped, so the console exists before it is made current and outlives the
  // scope.
  standin::TestConsole console;
  standin::ScopedConsole scoped{&console};
};

TEST_F(CommandLineTest, AcedCommandRunsAModuleCommandWithItsAnswers) {
  // The first word names the command; "one" and the RTSHORT 2, written as "2", answer its two
  // prompts.
  EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"_Probe", RTSTR, L"one", RTSHORT, 2, RTNONE));
  EXPECT_EQ((std::vector<std::wstring>{L"one", L"2"}), g_answers);
  // The "Command: " line comes from the run of words; the prompt lines come from answering prompts
  // with echo on.
  EXPECT_EQ(L"Command: _Probe\nFirst: one\nSecond: 2\n", console.Output());
}

TEST_F(CommandLineTest, AcedCommandFormatsRealsAndPoints) {
  ads_point p = {1.5, -2.0, 0.25};
  // The local name resolves; 0.1 keeps its short form and the point's coordinates are joined with
  // commas.
  EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"sonde", RTREAL, 0.1, RT3DPOINT, p, RTNONE));
  EXPECT_EQ((std::vector<std::wstring>{L"0.1", L"1.5,-2,0.25"}), g_answers);
}

TEST_F(CommandLineTest, LeftoverWordsStartTheNextCommand) {
  // After Hello returns, the empty word is skipped like Enter and "HELLO" runs the command a
  // second time.
  EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"_Hello", RTSTR, L"", RTSTR, L"HELLO", RTNONE));
  EXPECT_EQ(L"Command: _Hello\nHello\nCommand: HELLO\nHello\n", console.Output());
}

TEST_F(CommandLineTest, CmdechoOffRunsQuietly) {
  // The resbuf is static so the pointer handed over is still valid after the lambda returns.
  standin::SetSystemVariable(L"CMDECHO", [] {
    static resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = 0;
    return &rb;
  }());
  EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"_Probe", RTSTR, L"a", RTSTR, L"b", RTNONE));
  EXPECT_EQ(L"", console.Output());
  EXPECT_EQ((std::vector<std::wstring>{L"a", L"b"}), g_answers);
}

TEST_F(CommandLineTest, UnknownAndFailingCommandsGiveRterror) {
  // The unknown first command stops the run, so _Hello never runs.
  EXPECT_EQ(RTERROR, acedCommand(RTSTR, L"_Nonsense", RTSTR, L"_Hello", RTNONE));
  EXPECT_EQ(L"Command: _Nonsense\nUnknown command \"_NONSENSE\".  Press F1 for help.\n",
            console.Output());  // the words after a failure are dropped
  console.ClearOutput();
  // Host commands resolve by global name without regard to case.
  EXPECT_EQ(RTERROR, acedCommand(RTSTR, L"_failer", RTNONE));
  EXPECT_EQ(L"Command: _failer\nfailing\n", console.Output());
  // An unknown type code makes acedCommand fail before running anything; Probe never ran anywhere
  // in this test.
  EXPECT_EQ(RTERROR, acedCommand(RTSTR, L"_Hello", 4242, 1, RTNONE));  // bad argument type
  EXPECT_EQ(0, g_probeRuns);
}

TEST_F(CommandLineTest, WhenWordsRunOutTheUserAnswersAndEndOfInputCancels) {
  // The typed line answers the first prompt; the second prompt meets end of input.
  console.AddInput(L"typed");
  EXPECT_EQ(RTCAN, acedCommand(RTSTR, L"_Probe", RTNONE));
  EXPECT_EQ((std::vector<std::wstring>{L"typed"}), g_answers);
  EXPECT_NE(std::wstring::npos, console.Output().find(L"*Cancel*"));
}

TEST_F(CommandLineTest, RunCommandResolvesPrefixesAndNames) {
  struct Case {
    const wchar_t* input;
    int status;
  } cases[] = {
      {L"_Hello", RTNORM},    {L"hello", RTNORM},   {L".HELLO", RTNORM}, {L"'_hello", RTNORM},
      {L"  Hello  ", RTNORM}, {L"_Sonde", RTERROR},  // a local name is no global name
      {L"", RTNONE},          {L"Hel", RTERROR},
  };
  // Prefixes may be mixed and blanks around the name are trimmed, but a name must be whole: "Hel"
  // is unknown, and empty input gives RTNONE.
  for (const Case& c : cases) {
    console.ClearOutput();
    // The input's length is streamed to tell failing cases apart.
    EXPECT_EQ(c.status, standin::RunCommand(c.input)) << std::wstring(c.input).size();
  }
  console.ClearOutput();
  EXPECT_EQ(RTERROR, standin::RunCommand(L"X"));
  EXPECT_EQ(L"Unknown command \"X\".  Press F1 for help.\n", console.Output());
  // ARX is the host command registered during static initialisation; IsCommand only resolves and
  // runs nothing.
  EXPECT_TRUE(standin::IsCommand(L"_arx"));
  EXPECT_TRUE(standin::IsCommand(L"menuload"));
  // The underscore forces a global lookup, and "Sonde" is only a local name.
  EXPECT_FALSE(standin::IsCommand(L"_sonde"));
}

TEST_F(CommandLineTest, RunCommandReportsACancelledPrompt) {
  console.AddInput(L"only one");
  // RunCommand has no words, so the second prompt hits end of input.
  EXPECT_EQ(RTCAN, standin::RunCommand(L"_Probe"));
  console.AddInput(L"1");
  console.AddInput(L"2");
  EXPECT_EQ(RTNORM, standin::RunCommand(L"_Probe"));
}

TEST_F(CommandLineTest, AModuleCommandMayRunHostCommands) {
  // Static so the lambdas, which capture nothing, can still reach it.
  static int nested = 0;
  nested = 0;
  standin::RegisterHostCommand(L"INNER", L"", [] {
    ++nested;
    return RTNORM;
  });
  ASSERT_EQ(Acad::eOk, acedRegCmds->addCommand(L"TEST_GROUP", L"_Outer", L"Outer", 0, [] {
    // The inner acedCommand makes its own console with echo taken from CMDECHO, so "Command:
    // _inner" is written even though RunCommand does not echo; the number printed is the inner
    // call's status.
    acutPrintf(L"%d\n", acedCommand(RTSTR, L"_inner", RTNONE));
  }));
  EXPECT_EQ(RTNORM, standin::RunCommand(L"outer"));
  EXPECT_EQ(1, nested);
  EXPECT_EQ(L"Command: _inner\n5100\n", console.Output());
  standin::UnregisterHostCommand(L"INNER");
}

TEST(Keywords, MatchTheCapitalLettersOrALongerAbbreviation) {
  // Letters up to the last capital are needed: "x" is eXit's shortcut and "ex" an abbreviation,
  // but "e" is too short, and "o" is too short for ON for the same reason.
  const std::wstring kw = L"? Load Unload Commands LType eXit ON";
  struct Case {
    const wchar_t* input;
    const wchar_t* keyword;
  } cases[] = {
      {L"L", L"Load"},     {L"lo", L"Load"},    {L"LOAD", L"Load"}, {L"_load", L"Load"},
      {L"u", L"Unload"},   {L"unl", L"Unload"}, {L"?", L"?"},       {L"LT", L"LType"},
      {L"ltyp", L"LType"}, {L"x", L"eXit"},     {L"ex", L"eXit"},   {L"exit", L"eXit"},
      {L"e", L""},         {L"on", L"ON"},      {L"o", L""},        {L"loads", L""},
      {L"", L""},          {L"_", L""},         {L"Z", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::wstring(c.keyword), standin::MatchKeyword(kw, c.input)) << std::wstring(c.input);
  }
}

TEST(Keywords, AnAbbreviationMustNameOneKeywordOnly) {
  // "li" fits both list and Line, so it is ambiguous; "lin" is too short for LINEtype, which needs
  // its four capitals, so only Line remains.
  const std::wstring kw = L"load list Line LINEtype";
  struct Case {
    const wchar_t* input;
    const wchar_t* keyword;
  } cases[] = {
      {L"lo", L"load"},
      {L"LIS", L"list"},
      {L"l", L"Line"},  // the capital wins
      {L"li", L""},
      {L"lin", L"Line"},
      {L"LINE", L"Line"},
      {L"linet", L"LINEtype"},
      {L"linetype", L"LINEtype"},
      {L"lines", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::wstring(c.keyword), standin::MatchKeyword(kw, c.input)) << std::wstring(c.input);
  }
  EXPECT_EQ(L"", standin::MatchKeyword(L"load list", L"l"));  // ambiguous
}

TEST(Keywords, GetKeywordAsksAgainAfterAnInvalidAnswer) {
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  // The invalid answer prints a message and the prompt comes back; the TestConsole writes each
  // prompt followed by the answer it gave.
  console.AddInput(L"nope");
  console.AddInput(L"u");
  std::wstring result;
  EXPECT_EQ(RTNORM, standin::GetKeyword(L"Option [Load/Unload]: ", L"Load Unload", false, result));
  EXPECT_EQ(L"Unload", result);
  EXPECT_EQ(L"Option [Load/Unload]: nope\nInvalid option keyword.\nOption [Load/Unload]: u\n",
            console.Output());
  // A blank answer is accepted as RTNONE when allowed; the next call finds no input left and
  // cancels.
  console.AddInput(L"");
  EXPECT_EQ(RTNONE, standin::GetKeyword(L"? ", L"Load", true, result));
  EXPECT_EQ(RTCAN, standin::GetKeyword(L"? ", L"Load", true, result));
}

}  // namespace

namespace {

TEST(UserInput, GetKwordUsesTheKeywordsOfAcedInitGetOnce) {
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  ACHAR result[20] = L"";
  console.AddInput(L"l");
  // acedInitGet sets keywords for the next acedGetKword only; "l" names "Lines" by its capital.
  ASSERT_EQ(RTNORM, acedInitGet(0, L"Mesh 3DFaces Lines Points"));
  EXPECT_EQ(RTNORM, acedGetKword(L"Import as [Mesh/3DFaces/Lines/Points]: ", result));
  EXPECT_STREQ(L"Lines", result);
  // The keywords were for one request only.
  console.AddInput(L"l");
  // With no keywords set, the same answer makes acedGetKword fail.
  EXPECT_EQ(RTERROR, acedGetKword(L"again: ", result));

  console.AddInput(L"");
  acedInitGet(0, L"Yes No");
  EXPECT_EQ(RTNONE, acedGetKword(L"Sure? ", result));
  console.AddInput(L"");
  console.AddInput(L"maybe");
  console.AddInput(L"N");
  // With RSG_NONULL the blank answer and the invalid "maybe" are both asked again before "N" gives
  // "No".
  acedInitGet(RSG_NONULL, L"Yes No");
  EXPECT_EQ(RTNORM, acedGetKword(L"Sure? ", result));
  EXPECT_STREQ(L"No", result);
  acedInitGet(0, L"Yes No");
  EXPECT_EQ(RTCAN, acedGetKword(L"Sure? ", result));  // end of input
}

TEST(UserInput, GetKwordAsksAgainAfterAnAmbiguousAnswer) {
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  ACHAR result[20] = L"";
  console.AddInput(L"l");
  console.AddInput(L"LIS");
  // "l" fits both load and list, so acedGetKword asks again until "LIS" names list.
  ASSERT_EQ(RTNORM, acedInitGet(RSG_NONULL, L"load list"));
  EXPECT_EQ(RTNORM, acedGetKword(L"Which? ", result));
  EXPECT_STREQ(L"list", result);
  EXPECT_EQ(L"Which? l\nInvalid option keyword.\nWhich? LIS\n", console.Output());
}

TEST(UserInput, GetStringStopsAtABlankUnlessCrOnlyAndCutsLongAnswers) {
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  ACHAR result[133];
  console.AddInput(L"  two words");
  // With cronly 0 leading blanks are skipped and the answer ends at the next blank.
  EXPECT_EQ(RTNORM, acedGetString(0, L"Name: ", result));
  EXPECT_STREQ(L"two", result);
  console.AddInput(L"two words");
  EXPECT_EQ(RTNORM, acedGetString(1, L"Name: ", result));
  EXPECT_STREQ(L"two words", result);
  console.AddInput(std::wstring(300, L'x'));
  // The buffer holds 132 characters plus the terminator, so the 300-character answer is cut to
  // 132.
  EXPECT_EQ(RTNORM, acedGetString(1, L"Name: ", result));
  EXPECT_EQ(132u, std::wstring(result).size());
  // No input is left, so the request is cancelled.
  EXPECT_EQ(RTCAN, acedGetString(1, L"Name: ", result));
}

}  // namespace
