// arxhost end to end: loading, commands, unloading and the command line
// itself, driven by scripts, checked on the transcript and exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/nested_blocks_dxf.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

std::string BinDir() {
    const char* dir = std::getenv("TESSIMO_BIN_DIR");
    return dir != nullptr ? dir : ".";
}

struct HostRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using test_support::ShellQuote;

class ArxhostTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return temp_.File(name); }

    std::string WriteScript(const std::vector<std::string>& lines,
                            const std::string& name = "s.scr") {
        std::ofstream out(Path(name), std::ios::binary);
        for (const std::string& l : lines) out << l << "\n";
        return Path(name);
    }

    // Runs arxhost in the bin folder with args; stdin from /dev/null.
    HostRun Host(const std::string& args, int seconds = 60) {
        // timeout: a host that hangs fails the test (status 124) instead of
        // stalling the run.
        const std::string cmd = "cd " + ShellQuote(BinDir()) + " && timeout " +
                                std::to_string(seconds) + " ./arxhost " + args + " < /dev/null > " +
                                ShellQuote(Path("out.txt")) + " 2> " + ShellQuote(Path("err.txt"));
        HostRun r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = ReadFile(Path("out.txt"));
        r.err = ReadFile(Path("err.txt"));
        return r;
    }

    HostRun Script(const std::vector<std::string>& lines, const std::string& extra = "",
                   int seconds = 60) {
        return Host(extra + " --script " + ShellQuote(WriteScript(lines)), seconds);
    }

    std::string ModuleA() const { return BinDir() + "/arxhost_test_module_a.arx"; }
    std::string ModuleB() const { return BinDir() + "/arxhost_test_module_b.arx"; }

    test_support::TempDir temp_;
};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++n;
    return n;
}

TEST_F(ArxhostTest, LoadRegistersTheCommandsInOrderUnderBothNames) {
    HostRun r = Script({"_arx", "Load", ModuleA(), "_arx", "_Commands", "_Greet", "greet", "FRAGE",
                        "hello", "_Ask", "there"});
    EXPECT_EQ(0, r.status) << r.err;
    const std::string expectedStart =
        "Command: _arx\n"
        "Enter an option [?/Load/Unload/Commands]: Load\n"
        "Runtime extension file: " +
        ModuleA() +
        "\n"
        "DllMain attach\n";
    EXPECT_EQ(expectedStart, r.out.substr(0, expectedStart.size())) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("init A: instance ok, file "));
    EXPECT_NE(std::string::npos, r.out.find("arxhost_test_module_a.arx successfully loaded.\n"));
    EXPECT_NE(std::string::npos,
              r.out.find("ARXHOST_TEST: _Greet (Greet)\nARXHOST_TEST: _Ask (Frage)\n"));
    EXPECT_EQ(2u, Count(r.out, "Greetings from A\n"));
    EXPECT_NE(std::string::npos, r.out.find("Say something: hello\nYou said \"hello\"\n"));
    EXPECT_NE(std::string::npos, r.out.find("Say something: there\nYou said \"there\"\n"));
    // At the end of input the host unloads the module.
    EXPECT_NE(std::string::npos, r.out.find("Command: \nunload A\nDllMain detach\n")) << r.out;
}

TEST_F(ArxhostTest, UnloadRemovesTheCommandsAndAReloadBringsThemBack) {
    HostRun r =
        Script({"_arx", "l", "arxhost_test_module_a", "_arx", "u", "arxhost_test_module_a.arx",
                "_Greet", "_arx", "_load", "arxhost_test_module_a", "tessimo", "greet"});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_NE(
        std::string::npos,
        r.out.find("unload A\nDllMain detach\narxhost_test_module_a.arx successfully unloaded.\n"))
        << r.out;
    EXPECT_NE(std::string::npos,
              r.out.find("Command: _Greet\nUnknown command \"_GREET\".  Press F1 for help.\n"));
    EXPECT_EQ(2u, Count(r.out, "DllMain attach\n"));
    EXPECT_EQ(2u, Count(r.out, "init A: instance ok"));
    EXPECT_EQ(1u, Count(r.out, "Greetings from A\n"));
    EXPECT_NE(std::string::npos, r.out.find("Unknown command \"TESSIMO\".  Press F1 for help.\n"));
}

TEST_F(ArxhostTest, ModulesLoadedTogetherKeepTheirOwnCommands) {
    HostRun r = Script(
        {"_arx", "Commands", "wave", "greet", "_arx", "Unload", "arxhost_test_module_b", "wave"},
        "--load " + ShellQuote(ModuleA()) + " --load arxhost_test_module_b");
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_NE(std::string::npos,
              r.out.find("ARXHOST_TEST: _Greet (Greet)\nARXHOST_TEST: _Ask (Frage)\n"
                         "ARXHOST_TEST_B: _Wave (Wave)\nCommand: "))
        << r.out;
    EXPECT_EQ(2u, Count(r.out, "B waves\n"));
    EXPECT_EQ(1u, Count(r.out, "Greetings from A\n"));
    // B keeps itself locked: the host refuses to unload it, also at the end.
    EXPECT_NE(
        std::string::npos,
        r.out.find("Unable to unload arxhost_test_module_b.arx: the application is locked.\n"));
    EXPECT_EQ(1u, Count(r.out, "DllMain detach\n"));
    EXPECT_EQ(0u, Count(r.out, "unload B"));
}

TEST_F(ArxhostTest, CommandLineMessages) {
    HostRun r = Script({"Nonsense", "", "_menuload", Path("missing.mnu"), "_arx", "Load",
                        Path("nothing.arx"), "_zoom", "_extents", "_quit", "_Greet"});
    EXPECT_EQ(0, r.status);
    EXPECT_NE(std::string::npos,
              r.out.find("Command: Nonsense\nUnknown command \"NONSENSE\".  Press F1 for help.\n"));
    EXPECT_NE(std::string::npos, r.out.find("Unable to load menu file \"" + Path("missing.mnu") +
                                            "\": cannot open the file.\n"));
    EXPECT_NE(std::string::npos, r.out.find("AcRxDynamicLinker failed to load '" +
                                            Path("nothing.arx") + "': file not found.\n"));
    // _quit ends the session: the last line is never read.
    EXPECT_EQ(std::string::npos, r.out.find("_Greet"));
    EXPECT_EQ("Command: _quit\n", r.out.substr(r.out.size() - 15));
}

TEST_F(ArxhostTest, EndOfInputInsideAPromptIsACancel) {
    HostRun r = Script({"_arx"});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("Command: _arx\nEnter an option [?/Load/Unload/Commands]: *Cancel*\nCommand: \n",
              r.out);

    r = Script({"_Ask"}, "--load arxhost_test_module_a.arx");
    EXPECT_EQ(0, r.status);
    EXPECT_NE(std::string::npos, r.out.find("Say something: *Cancel*\nAsk cancelled\nCommand: \n"))
        << r.out;
}

TEST_F(ArxhostTest, ReadsItsCommandLineFromStandardInputToo) {
    const std::string script = WriteScript({"_arx", "?"});
    const std::string cmd = "cd " + ShellQuote(BinDir()) +
                            " && ./arxhost --load arxhost_test_module_a < " + ShellQuote(script) +
                            " > " + ShellQuote(Path("out.txt"));
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(0, WEXITSTATUS(raw));
    const std::string out = ReadFile(Path("out.txt"));
    EXPECT_NE(std::string::npos, out.find("Enter an option [?/Load/Unload/Commands]: ?\n/")) << out;
    EXPECT_NE(std::string::npos, out.find("arxhost_test_module_a.arx\nCommand: "));
}

TEST_F(ArxhostTest, SavesTheDrawingAsDxfAndReadsItBack) {
    const std::string dxf = Path("saved");
    HostRun r = Script(
        {"_saveas", "", dxf, "_dxfin", dxf + ".dxf", "_dxfin", Path("none.dxf"), "_quit", "N"});
    EXPECT_EQ(0, r.status) << r.err;
    const std::string saved = ReadFile(dxf + ".dxf");
    EXPECT_EQ(0u, saved.find("  0\nSECTION")) << saved.substr(0, 40);
    EXPECT_NE(std::string::npos, r.out.find("Save drawing as <Drawing1.dxf>: " + dxf + "\n"));
    // The failing import is reported with the file's name (echo + message).
    EXPECT_GE(Count(r.out, "none.dxf"), 2u) << r.out;
    // Opening the saved drawing from the command line works too.
    r = Script({}, ShellQuote(dxf + ".dxf"));
    EXPECT_EQ(0, r.status) << r.err;
}

// Blocks nested 30,000 deep and a fan-out of two references per level 25
// deep (2^24 placements of the innermost block) open, import and save (a
// time limit roomy enough for a sanitizer build on a loaded machine still
// catches work that grows exponentially with the depth); the saved file's
// extents hold the whole nesting.
TEST_F(ArxhostTest, DeepAndWideNestingOpensImportsAndSaves) {
    const struct {
        int levels, copies;
        const char* extmax;
    } kCases[] = {{30000, 1, "30000.0"}, {25, 2, "33554431.0"}};
    for (const auto& c : kCases) {
        std::ofstream(Path("nested.dxf"), std::ios::binary)
            << test_support::NestedBlocksDxf(c.levels, c.copies, false);
        const std::string saved_as = Path("saved" + std::to_string(c.levels));
        HostRun r = Script({"_dxfin", Path("nested.dxf"), "_saveas", "", saved_as, "_quit"},
                           ShellQuote(Path("nested.dxf")), 300);
        EXPECT_EQ(0, r.status) << c.levels << ": " << r.err;
        EXPECT_NE(std::string::npos,
                  r.out.find(std::to_string(c.levels) + " entities could not be read"))
            << r.out;  // the imported file's blocks: the drawing has them
        const std::string saved = ReadFile(saved_as + ".dxf");
        EXPECT_NE(std::string::npos,
                  saved.find(std::string("$EXTMAX\n 10\n") + c.extmax + "\n 20\n1.0\n"))
            << c.levels;
    }
}

TEST_F(ArxhostTest, HelpAndBadArguments) {
    HostRun r = Host("--help");
    EXPECT_EQ(0, r.status);
    EXPECT_NE(std::string::npos, r.out.find("Usage: arxhost"));
    EXPECT_NE(std::string::npos, r.out.find("--script FILE"));

    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"--bogus", "unknown option --bogus"},
        {"--script", "--script needs a file name"},
        {"--script " + ShellQuote(Path("missing.scr")), "cannot open script"},
        {"a.dxf b.dxf", "only one drawing may be given"},
        {ShellQuote(Path("missing.dxf")), "missing.dxf"},
        {"--load " + ShellQuote(Path("missing.arx")), ""},
        {"--script " + ShellQuote(temp_.Path()), "is a folder, not a file"},
        {ShellQuote(Path("empty.dxf")), "empty.dxf\": the file is empty\n"},
        {ShellQuote(Path("pipe.dxf")), "pipe.dxf\": not a regular file"},
        // Another kind of file: said plainly, with what its first line is.
        {ShellQuote(Path("house.stl")),
         "house.stl\": not a DXF drawing (line 1: bad group code \"solid box\")\n"},
    };
    WriteScript({}, "empty.dxf");
    WriteScript({"solid box", "  facet normal 0 0 1"}, "house.stl");
    ASSERT_EQ(0, mkfifo(Path("pipe.dxf").c_str(), 0644));
    for (const Case& c : cases) {
        r = Host(c.args);
        EXPECT_EQ(2, r.status) << c.args;
        EXPECT_NE(std::string::npos, r.err.find(c.message)) << c.args << ": " << r.err;
    }
}

// What a drawing names reaches the terminal as text: escape sequences and
// other control characters in caret notation, bytes that are no UTF-8 as
// \xNN; a FIFO given to _dxfin is refused at once.
TEST_F(ArxhostTest, DrawingTextIsPrintedSafely) {
    const std::string head =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1021\n"
        "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n  8\n";
    const std::string tail = "\n  0\nENDSEC\n  0\nEOF\n";
    std::ofstream(Path("escape.dxf"), std::ios::binary)
        << head << "A\x1b]0;owned\x07\x1b[2J" << tail;
    std::ofstream(Path("bytes.dxf"), std::ios::binary) << head << "B\xFF\x01" << tail;
    ASSERT_EQ(0, mkfifo(Path("pipe.dxf").c_str(), 0644));
    HostRun r = Script(
        {"_dxfin", Path("escape.dxf"), "_dxfin", Path("bytes.dxf"), "_dxfin", Path("pipe.dxf")});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(std::string::npos, r.out.find('\x1b')) << r.out;
    EXPECT_EQ(std::string::npos, r.out.find('\x07')) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("the layer name \"A^[]0;owned^G^[[2J\" is not allowed"))
        << r.out;
    EXPECT_NE(std::string::npos, r.out.find("the layer name \"B\\xFF^A\" is not allowed")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("pipe.dxf\": not a regular file\n")) << r.out;
}

// File names that are not valid UTF-8 (Linux allows any bytes) open and
// save, from the command line and from the prompts.
TEST_F(ArxhostTest, FileNamesThatAreNoUtf8OpenAndSave) {
    const std::string latin1 = Path("caf\xE9");
    HostRun r = Script({"_saveas", "", latin1});
    EXPECT_EQ(0, r.status) << r.err;
    const std::string saved = ReadFile(latin1 + ".dxf");
    EXPECT_EQ(0u, saved.find("  0\nSECTION")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("caf\\xE9")) << r.out;  // the echo, shown as \xE9
    r = Script({"_dxfin", latin1 + ".dxf", "_quit", "N"}, ShellQuote(latin1 + ".dxf"));
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    EXPECT_EQ(std::string::npos, r.out.find("cannot")) << r.out;
}

// Under a file-size limit (ulimit -f) a save that cannot be written says
// why, keeps the old file, leaves no temporary file, and the session goes
// on; arxhost is not killed by SIGXFSZ. The transcript goes through a pipe,
// which the limit does not touch.
TEST_F(ArxhostTest, SaveUnderAFileSizeLimitFailsAndTheSessionGoesOn) {
    const std::string dxf = Path("limited.dxf");
    std::ofstream(dxf, std::ios::binary) << "old";
    const std::string script = WriteScript({"_saveas", "", dxf, "Yes", "NextCommand"});
    const std::string cmd =
        "cd " + ShellQuote(BinDir()) + " && (ulimit -f 4; timeout 60 ./arxhost" + " --script " +
        ShellQuote(script) + " < /dev/null; echo $? > " + ShellQuote(Path("status.txt")) +
        ") 2>&1 | cat > " + ShellQuote(Path("out.txt"));
    ASSERT_EQ(0, std::system(cmd.c_str()));
    const std::string out = ReadFile(Path("out.txt"));
    EXPECT_EQ("0\n", ReadFile(Path("status.txt"))) << out;
    EXPECT_NE(std::string::npos, out.find("limited.dxf\": cannot write the file: File too large"))
        << out;
    EXPECT_NE(std::string::npos, out.find("Unknown command \"NEXTCOMMAND\"")) << out;
    EXPECT_EQ("old", ReadFile(dxf));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Path("")))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"limited.dxf", "out.txt", "s.scr", "status.txt"}), names);
}

}  // namespace
