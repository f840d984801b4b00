// End to end: arxhost (the stand-in host, a separate process) loads the built
// Tessimo.arx and runs command-line scripts; the transcript, the saved DXF
// and the settings file are checked. One test loads the built module into
// this process to send it the application messages a script cannot.
#include <dlfcn.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <aced.h>
#include <dbsymtb.h>
#include <rxdlinkr.h>
#include <dxf/dxf_file.h>
#include <standin/menus.h>
#include <standin/utf8.h>

#include "support/stl_files.h"
#include "support/drawing_test.h"
#include "support/run_command.h"

namespace tessimo_test {
namespace {

namespace fs = std::filesystem;
using test_support::CommandRun;
using test_support::RunCommand;
using test_support::ShellQuote;

// The build's bin folder: arxhost, Tessimo.arx, .mnu, .chm.
fs::path BinDir() {
    if (const char* dir = std::getenv("TESSIMO_BIN_DIR")) return dir;
    return fs::read_symlink("/proc/self/exe").parent_path();
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// arxhost on a pseudo-terminal, typed at as a user would.
class PtyHost {
public:
    PtyHost(const fs::path& arxhost, const std::string& folder, const std::string& registry) {
        pid_ = forkpty(&fd_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            if (chdir(folder.c_str()) != 0) _exit(127);
            setenv("TESSIMO_REGISTRY_FILE", registry.c_str(), 1);
            execl(arxhost.c_str(), "arxhost", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~PtyHost() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    bool Started() const { return pid_ > 0; }
    void Type(const std::string& keys) {
        ssize_t n = write(fd_, keys.data(), keys.size());
        (void)n;
    }
    void Load(const std::string& module) {
        Expect("Command: ");
        Type("_arx\nLoad\n" + module + "\n");
    }
    // Reads until text appears after what earlier calls matched (5 s at most).
    bool Expect(const std::string& text) {
        for (int waited = 0; waited < 5000;) {
            size_t at = transcript_.find(text, matched_);
            if (at != std::string::npos) {
                matched_ = at + text.size();
                return true;
            }
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) {
                waited += 50;
                continue;
            }
            char buffer[4096];
            ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) return false;
            transcript_.append(buffer, static_cast<size_t>(n));
        }
        return false;
    }
    // The exit status (-1 for a signal or after 10 s). The output is drained
    // meanwhile; once the terminal hangs up, reads fail at once, so each round
    // also sleeps, or a child still exiting would be given up on too soon.
    int Wait() {
        for (int waited = 0; waited < 10000; waited += 10) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                waited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 0) > 0) {
                char buffer[4096];
                ssize_t n = read(fd_, buffer, sizeof buffer);
                if (n > 0) transcript_.append(buffer, static_cast<size_t>(n));
            }
            usleep(10000);
        }
        return -1;
    }
    const std::string& Transcript() const { return transcript_; }

private:
    int fd_ = -1;
    pid_t pid_ = -1;
    bool waited_ = false;
    std::string transcript_;
    size_t matched_ = 0;
};

class EndToEndTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        registry_ = temp_.File("registry.ini");
        // A desktop opener that only notes what it was asked to open.
        fs::create_directories(temp_.File("fakebin"));
        std::string opener = temp_.File("fakebin/xdg-open");
        WriteTextFile(opener,
                      "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + temp_.File("opened.txt") + "'\n");
        fs::permissions(opener, fs::perms::owner_all);
        WriteAsciiStl(temp_.File("three.stl"), ThreeSolids());
    }

    // Runs arxhost over the script lines; the transcript. With a drawing,
    // arxhost opens it. The exit status goes to *status when asked for;
    // otherwise it must be 0.
    std::string RunHost(const std::vector<std::string>& lines, int* status = nullptr,
                        const std::string& drawing = "") {
        std::string script = temp_.File("script" + std::to_string(++scripts_) + ".txt");
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        WriteTextFile(script, text);
        std::string command = "cd " + ShellQuote(temp_.Path()) +
                              " && TESSIMO_REGISTRY_FILE=" + ShellQuote(registry_) +
                              " PATH=" + ShellQuote(temp_.File("fakebin")) +
                              ":\"$PATH\" LD_LIBRARY_PATH=" + ShellQuote(BinDir().string()) + " " +
                              ShellQuote((BinDir() / "arxhost").string()) + " --script " +
                              ShellQuote(script) +
                              (drawing.empty() ? "" : " " + ShellQuote(drawing)) + " 2>&1";
        CommandRun run = RunCommand(command);
        if (status != nullptr) *status = run.status;
        // The session ran, and (in a sanitizer build) without a report.
        if (status == nullptr) {
            EXPECT_EQ(run.status, 0) << run.output;
        }
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("runtime error:"), std::string::npos) << run.output;
        return run.output;
    }

    std::string Module() const { return (BinDir() / "Tessimo.arx").string(); }
    static std::vector<std::string> Load(const std::string& module) {
        return {"_arx", "Load", module};
    }
    // The import with the options given as the host asks them.
    std::vector<std::string> Import(const std::string& form, const std::string& warning) {
        return {"Tessimo", temp_.File("three.stl"), form, warning, "OK"};
    }
    std::vector<std::string> SaveAs(const std::string& dxf) { return {"_saveas", "", dxf}; }

    // What the desktop opener was asked to open, waiting a little for it
    // (it runs detached).
    std::string Opened(bool expectSomething) {
        std::string path = temp_.File("opened.txt");
        for (int i = 0; expectSomething && i < 100 && !fs::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir temp_;
    std::string registry_;
    int scripts_ = 0;
};

std::vector<std::string> Script(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(EndToEndTest, LoadingRegistersTheThreeCommandsAndLoadsTheMenu) {
    int status = 0;
    std::string out = RunHost(
        Script({Load(Module()),
                {"_arx", "Commands", "TessimoAbout", "_TessimoAbout", "tessimoabout", "_quit"}}),
        &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("Command: _menuload\nEnter name of menu file to load: " +
                       (BinDir() / "Tessimo.mnu").string() +
                       "\nMenu group \"Tessimo\" loaded.\n"
                       "Tessimo.arx successfully loaded.\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Enter an option [?/Load/Unload/Commands]: Commands\n"
                       "QLX_Tessimo: _Tessimo (Tessimo)\n"
                       "QLX_Tessimo: _TessimoHelp (TessimoHelp)\n"
                       "QLX_Tessimo: _TessimoAbout (TessimoAbout)\n"
                       "Command: "),
              std::string::npos)
        << out;
    // Local name, global name, any case: the about box each time.
    EXPECT_EQ(Count(out, "| Tessimo for AutoCAD 2009 version 1.0 |"), 3) << out;
}

TEST_F(EndToEndTest, UnloadRemovesTheCommandsAndReloadWorks) {
    std::string out = RunHost(
        Script({Load(Module()),
                {"_arx", "Unload", "Tessimo.arx", "_arx", "Commands", "Tessimo", "_TessimoHelp"},
                Load(Module()),
                {"TessimoAbout", "_quit"}}));
    EXPECT_NE(
        out.find("Tessimo.arx successfully unloaded.\n"
                 "Command: _arx\nEnter an option [?/Load/Unload/Commands]: Commands\n"
                 "Command: Tessimo\nUnknown command \"TESSIMO\".  Press F1 for help.\n"
                 "Command: _TessimoHelp\nUnknown command \"_TESSIMOHELP\".  Press F1 for help.\n"),
        std::string::npos)
        << out;
    // Loading again issues the menu load again; the menu group is still
    // loaded from the first time, which the host reports.
    EXPECT_EQ(Count(out, "Command: _menuload\n"), 2) << out;
    EXPECT_EQ(Count(out, "Menu group \"Tessimo\" loaded."), 1) << out;
    EXPECT_EQ(Count(out, "Tessimo.arx successfully loaded."), 2) << out;
    EXPECT_EQ(Count(out, "| Tessimo for AutoCAD 2009 version 1.0 |"), 1) << out;
}

// The built module in this process: the messages that no script can send.
TEST_F(EndToEndTest, OtherMessagesChangeNothing) {
    standin::ResetMenus();
    std::wstring module = standin::FromUtf8(Module());
    ASSERT_TRUE(acrxDynamicLinker->loadModule(module.c_str(), true));
    void* handle = dlopen(Module().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
    auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, "acrxEntryPoint"));
    ASSERT_NE(entry, nullptr);

    auto commands = [] {
        std::vector<std::wstring> names;
        AcEdCommandIterator* it = acedRegCmds->iterator();
        for (; !it->done(); it->next())
            if (std::wstring(it->commandGroup()) == L"QLX_Tessimo")
                names.push_back(it->command()->globalName());
        delete it;
        return names;
    };
    const std::vector<std::wstring> kRegistered = {L"_Tessimo", L"_TessimoHelp", L"_TessimoAbout"};
    EXPECT_EQ(commands(), kRegistered);
    for (int msg : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 1000}) {
        EXPECT_EQ(entry(static_cast<AcRx::AppMsgCode>(msg), nullptr), 0) << msg;
        EXPECT_EQ(commands(), kRegistered) << msg;
    }
    ClearOutput();
    EXPECT_EQ(entry(static_cast<AcRx::AppMsgCode>(10), nullptr), 0);
    EXPECT_EQ(Output(), L"");
    dlclose(handle);
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(module.c_str(), true));
    EXPECT_TRUE(commands().empty());
    EXPECT_NE(standin::FindMenuGroup(L"Tessimo"), nullptr);
    standin::ResetMenus();
}

struct FormCase {
    const char* name;
    const char* answer;  // the list entry typed at the prompt
    const char* lines;   // what the command prints
    const wchar_t* className;
    const char* dxfType;
    int entities;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class EndToEndFormTest : public EndToEndTest, public testing::WithParamInterface<FormCase> {};

TEST_P(EndToEndFormTest, ImportsEveryMeshAndSavesItAsDxf) {
    const FormCase& c = GetParam();
    std::string dxf = temp_.File("out.dxf");
    std::string out =
        RunHost(Script({Load(Module()), Import(c.answer, "No"), SaveAs(dxf), {"_quit"}}));
    EXPECT_NE(out.find(std::string("Import as [Mesh/3D Faces/Lines/Points] <Mesh>: ") + c.answer +
                       "\nDisplay polyface mesh limit warning [Yes/No] <Yes>: No\n"
                       "[OK/Cancel] <OK>: OK\n" +
                       c.lines + "Command: _saveas\n"),
              std::string::npos)
        << out;

    // Read back with the host's DXF reader.
    std::wstring error;
    ASSERT_EQ(dxf::ReadDxf(Db(), standin::FromUtf8(dxf), &error), Acad::eOk)
        << standin::ToUtf8(error);
    EXPECT_EQ(CountModelSpace(c.className), c.entities);
    EXPECT_EQ(CountModelSpace(), c.entities);

    // And with ezdxf, an independent reader, when the system Python has it.
    CommandRun check = RunCommand(
        "/usr/bin/python3 " + ShellQuote(TESSIMO_CHECK_DXF_SCRIPT) + " " + ShellQuote(dxf) +
        " | /usr/bin/python3 -c 'import json,sys; d=json.load(sys.stdin); "
        "print(d[\"counts\"]); "
        "[print(len(e[\"vertices\"]), len(e[\"faces\"])) for e in d[\"entities\"] "
        "if e.get(\"kind\") == \"polyface\"]'");
    if (check.status != 0 || check.output.find("ezdxf is not installed") != std::string::npos) {
        GTEST_SKIP() << "ezdxf check unavailable: " << check.output;
    }
    EXPECT_NE(
        check.output.find("'" + std::string(c.dxfType) + "': " + std::to_string(c.entities) + "}"),
        std::string::npos)
        << check.output;
    if (std::string(c.dxfType) == "POLYLINE") {
        // Vertices and face records of each polyface mesh, in order.
        EXPECT_TRUE(EndsWith(check.output, "4 4\n4 2\n6 2\n")) << check.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, EndToEndFormTest,
    testing::Values(FormCase{"Mesh", "Mesh",
                             "Created polyface mesh consisting of 4 vertices and 4 faces\n"
                             "Created polyface mesh consisting of 4 vertices and 2 faces\n"
                             "Created polyface mesh consisting of 6 vertices and 2 faces\n",
                             L"AcDbPolyFaceMesh", "POLYLINE", 3},
                    FormCase{"Faces3d", "3D Faces",
                             "Created 4 3d faces\nCreated 2 3d faces\nCreated 2 3d faces\n",
                             L"AcDbFace", "3DFACE", 8},
                    FormCase{"Lines", "Lines",
                             "Created 6 lines\nCreated 5 lines\nCreated 6 lines\n", L"AcDbLine",
                             "LINE", 17},
                    FormCase{"Points", "Points",
                             "Created 4 points\nCreated 4 points\nCreated 6 points\n", L"AcDbPoint",
                             "POINT", 14}),
    [](const testing::TestParamInfo<FormCase>& param_info) {
        return std::string(param_info.param.name);
    });

// A drawing of ezdxf whose current layer is "Walls", opened, imported into
// (an STL by the module, then the drawing itself by _dxfin) and saved: the
// module's lines land on "Walls", the saved file keeps it current and every
// entity the host could keep, twice; opening and _dxfin tell what they
// could not keep, saving tells all of it.
TEST_F(EndToEndTest, ImportLandsOnTheOpenedDrawingsCurrentLayer) {
    const std::string source = temp_.File("walls.dxf");
    CommandRun made = RunCommand("/usr/bin/python3 " + ShellQuote(TESSIMO_MAKE_KINDS_SCRIPT) + " " +
                                 ShellQuote(source) + " 2 all 2>&1");
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string dxf = temp_.File("out.dxf");
    std::string out = RunHost(
        Script({Load(Module()), Import("Lines", "No"), {"_dxfin", source}, SaveAs(dxf), {"_quit"}}),
        nullptr, source);
    const std::string kinds = "1 DIMENSION, 1 3DSOLID.\n";
    EXPECT_EQ(
        out.rfind("2 entities could not be read and will not be saved: " + kinds + "Command: ", 0),
        0u)
        << out;
    // The import keeps the drawing's blocks of the file's names (the block
    // and the dimension's arrow) and says so.
    EXPECT_NE(out.find("Enter name of file to import: " + source +
                       "\n4 entities could not be read and will not be saved: 2 BLOCK, " + kinds),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Save drawing as <" + source + ">: " + dxf +
                       "\n6 entities could not be read and were not saved: "
                       "2 DIMENSION, 2 3DSOLID, 2 BLOCK.\n"),
              std::string::npos)
        << out;

    std::wstring error;
    ASSERT_EQ(dxf::ReadDxf(Db(), standin::FromUtf8(dxf), &error, dxf::ReadMode::kOpen), Acad::eOk)
        << standin::ToUtf8(error);
    AcDbLayerTableRecord* current = nullptr;
    ASSERT_EQ(acdbOpenObject(current, Db()->clayer(), AcDb::kForRead), Acad::eOk);
    const ACHAR* name = nullptr;
    current->getName(name);
    EXPECT_EQ(std::wstring(name), L"Walls");
    current->close();

    // ezdxf: the 17 imported lines beside the file's own 2 twice, all on
    // "Walls"; every kept kind; no audit error.
    CommandRun check = RunCommand(
        "/usr/bin/python3 " + ShellQuote(TESSIMO_CHECK_DXF_SCRIPT) + " " + ShellQuote(dxf) +
        " | /usr/bin/python3 -c 'import json,sys; d=json.load(sys.stdin); "
        "print(sorted(d[\"counts\"].items())); print(d[\"audit_errors\"]); "
        "print(sorted(set(e[\"layer\"] for e in d[\"entities\"] if e[\"type\"] == \"LINE\")))'");
    EXPECT_EQ(check.output,
              "[('3DFACE', 4), ('ARC', 4), ('CIRCLE', 4), ('ELLIPSE', 4), ('HATCH', 2), "
              "('INSERT', 2), ('LEADER', 2), ('LINE', 21), ('LWPOLYLINE', 6), ('MLINE', 2), "
              "('MTEXT', 2), "
              "('POINT', 4), "
              "('SPLINE', 4), ('TEXT', 4)]\n[]\n['Walls']\n");
}

// A drawing in another code page than Windows-1252 (Cyrillic, and Shift-JIS
// with its double bytes) is saved in its own: ezdxf reads the saved names
// and descriptions as it reads them in the original, and audits it clean.
TEST_F(EndToEndTest, SavesTextInTheDrawingsCodePage) {
    const struct {
        const char* encoding;
        const char* layer;
        const char* linetype;
        const char* description;
    } kCases[] = {
        {"cp1251", "\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB9", "\xD0\x9B\xD0\xB8\xD0\xBD\xD0\xB8\xD1\x8F",
         "\xD0\xBE\xD0\xBF\xD0\xB8\xD1\x81 \xE2\x84\x96"},  // Слой, Линия, опис №
        {"cp932", "\xE5\x9B\xB3\xE9\x9D\xA2\xE3\x82\xBD", "\xE7\xB7\x9A\xE7\xA8\xAE",
         "\xE8\xAA\xAC\xE6\x98\x8E \\ \xE3\x82\xBD \xEF\xBD\xB1"},  // 図面ソ, 線種, 説明 \ ソ ｱ
    };
    // What ezdxf reads: the code page, the layers, the file's own linetypes
    // with their descriptions, the line's layer and linetype, the audit's
    // errors.
    const std::string read =
        " | /usr/bin/python3 -c 'import ezdxf,sys; d=ezdxf.readfile(sys.stdin.readline().strip()); "
        "print(d.encoding, [l.dxf.name for l in d.layers]); "
        "print([(t.dxf.name, t.dxf.description) for t in d.linetypes if t.dxf.name not in "
        "(\"ByBlock\", \"ByLayer\", \"Continuous\")]); "
        "print([(e.dxf.layer, e.dxf.linetype) for e in d.modelspace()]); "
        "print(len(d.audit().errors))'";
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.encoding);
        const std::string source = temp_.File(std::string(c.encoding) + ".dxf");
        const std::string saved = temp_.File(std::string(c.encoding) + "-saved.dxf");
        CommandRun made =
            RunCommand("/usr/bin/python3 " + ShellQuote(TESSIMO_MAKE_EZDXF_SCRIPT) + " " +
                       ShellQuote(source) + " R2000 " + c.encoding + " " + ShellQuote(c.layer) +
                       " " + ShellQuote(c.linetype) + " " + ShellQuote(c.description) + " 2>&1");
        ASSERT_EQ(made.status, 0) << made.output;
        RunHost(Script({SaveAs(saved), {"_quit"}}), nullptr, source);
        const CommandRun original = RunCommand("echo " + ShellQuote(source) + read);
        const CommandRun copy = RunCommand("echo " + ShellQuote(saved) + read);
        ASSERT_EQ(copy.status, 0) << copy.output;
        EXPECT_EQ(copy.output, original.output);
        EXPECT_EQ(copy.output.rfind(
                      std::string(c.encoding) + " ['0', 'Defpoints', '" + c.layer + "']\n", 0),
                  0u)
            << copy.output;
        EXPECT_TRUE(EndsWith(copy.output, "\n0\n")) << copy.output;
    }
}

// The import form is typed as at any keyword prompt: a shortcut, a unique
// prefix or the entry's number, in any case; anything else is asked again.
TEST_F(EndToEndTest, ImportFormTakesShortcutsPrefixesAndNumbers) {
    const struct {
        const char* answer;
        const char* created;
    } kCases[] = {{"m", "Created polyface mesh consisting of 4 vertices and 4 faces\n"},
                  {"3d", "Created 4 3d faces\n"},
                  {"3df", "Created 4 3d faces\n"},
                  {"3DFACES", "Created 4 3d faces\n"},
                  {"l", "Created 6 lines\n"},
                  {"poi", "Created 4 points\n"},
                  {"3", "Created 6 lines\n"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.answer);
        std::string out = RunHost(Script({Load(Module()), Import(c.answer, "No"), {"_quit", "N"}}));
        EXPECT_NE(out.find(std::string(">: ") + c.answer + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find(c.created), std::string::npos) << out;
    }
    std::string out = RunHost(Script({Load(Module()), Import("x", "No"), {"_quit", "N"}}));
    EXPECT_NE(out.find(">: x\nInvalid option keyword.\n"), std::string::npos) << out;
}

// The file prompt names a folder or a missing file and asks again; an empty
// answer cancels the command.
TEST_F(EndToEndTest, FilePromptAsksAgainForAFileThatIsThere) {
    std::string out = RunHost(Script(
        {Load(Module()), {"Tessimo", temp_.Path(), temp_.File("missing.stl"), "", "_quit"}}));
    EXPECT_NE(out.find("\"" + temp_.Path() + "\" is a folder, not a file.\nEnter file name: "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Cannot find the file \"" + temp_.File("missing.stl") +
                       "\".\nEnter file name: \nFailure [Command cancelled]\n"),
              std::string::npos)
        << out;
}

// The file prompt finds a file whose name differs only in case, with the
// default extension added, as on the target's file system: "part" opens
// PART.STL, in a folder typed in another case too.
TEST_F(EndToEndTest, FilePromptIgnoresCaseAsTheTargetDoes) {
    fs::create_directories(temp_.File("Models"));
    fs::copy_file(temp_.File("three.stl"), temp_.File("Models/PART.STL"));
    std::string out = RunHost(Script({Load(Module()),
                                      {"Tessimo", temp_.File("models/part"), "Lines", "No", "OK"},
                                      {"_quit", "N"}}));
    EXPECT_EQ(out.find("Cannot find the file"), std::string::npos) << out;
    EXPECT_EQ(Count(out, "Created "), 3) << out;
}

// Nothing is destroyed without asking: saving over a file asks first (No
// by default, and then another name is asked), quitting with unsaved
// changes asks whether to save them, and a script that ends with changes
// not saved is told that they are discarded.
TEST_F(EndToEndTest, AsksBeforeReplacingAFileOrDroppingChanges) {
    const std::string dxf = temp_.File("kept.dxf");
    WriteTextFile(dxf, "not a drawing, but the user's file\n");
    const std::string other = temp_.File("other.dxf");
    std::string out = RunHost(Script({Load(Module()),
                                      Import("Lines", "No"),
                                      {"_saveas", "", dxf, "", other},
                                      {"_saveas", "", dxf, "Y"},
                                      Import("Points", "No"),
                                      {"_quit", "Cancel", "_quit", "N"}}));
    const std::string ask =
        "A drawing with this name already exists.\nDo you want to replace it? [Yes/No] <No>: ";
    EXPECT_NE(out.find(dxf + "\n" + ask + "\nSave drawing as <Drawing1.dxf>: " + other + "\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(dxf + "\n" + ask + "Y\n"), std::string::npos) << out;
    EXPECT_NE(ReadTextFile(dxf).find("LINE"), std::string::npos);
    EXPECT_NE(out.find("Command: _quit\nSave changes to " + dxf +
                       "? [Yes/No/Cancel] <Yes>: Cancel\nCommand: _quit\nSave changes to " + dxf +
                       "? [Yes/No/Cancel] <Yes>: N\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(ReadTextFile(dxf).find("POINT"), std::string::npos);  // No: not saved

    // Yes saves (asking for the name, as SAVEAS does) before the session ends.
    const std::string yes = temp_.File("yes.dxf");
    out = RunHost(Script({Load(Module()), Import("Points", "No"), {"_quit", "", "", yes}}));
    EXPECT_NE(ReadTextFile(yes).find("POINT"), std::string::npos) << out;

    // No one left to answer: said plainly, naming the drawing as it would
    // be saved, and told by the exit status; at "Command:" and inside the
    // question of _quit alike.
    for (const std::vector<std::string>& end :
         {std::vector<std::string>{}, std::vector<std::string>{"_quit"}}) {
        int status = 0;
        out = RunHost(Script({Load(Module()), Import("Points", "No"), end}), &status);
        EXPECT_NE(out.find("The changes to Drawing1.dxf were not saved and are discarded.\n"),
                  std::string::npos)
            << out;
        EXPECT_EQ(status, 1) << out;
    }
    // Answered No: the user's choice, the session ends well.
    int status = -1;
    out = RunHost(Script({Load(Module()), Import("Points", "No"), {"_quit", "N"}}), &status);
    EXPECT_NE(out.find("Save changes to Drawing1.dxf? [Yes/No/Cancel] <Yes>: N\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(status, 0) << out;
    // Nothing changed: nothing asked.
    out = RunHost(Script({Load(Module()), {"_quit"}}));
    EXPECT_EQ(out.find("Save changes"), std::string::npos) << out;
}

// On a terminal, Ctrl-C cancels the prompt (or the line at "Command:") and
// the session goes on; Ctrl-D cancels a prompt, and at "Command:" ends the
// session, asking about unsaved changes first.
TEST_F(EndToEndTest, CtrlCAndCtrlDOnATerminalCancelAndGoOn) {
    PtyHost host(BinDir() / "arxhost", temp_.Path(), registry_);
    ASSERT_TRUE(host.Started());
    host.Load(Module());
    ASSERT_TRUE(host.Expect("Command: "));
    host.Type("Tessimo\n");
    ASSERT_TRUE(host.Expect("Enter file name: "));
    host.Type("\x03");  // Ctrl-C
    ASSERT_TRUE(host.Expect("*Cancel*")) << host.Transcript();
    ASSERT_TRUE(host.Expect("Command: ")) << host.Transcript();
    host.Type("Tessimo\n");
    ASSERT_TRUE(host.Expect("Enter file name: "));
    host.Type("\x04");  // Ctrl-D
    ASSERT_TRUE(host.Expect("*Cancel*")) << host.Transcript();
    ASSERT_TRUE(host.Expect("Command: ")) << host.Transcript();
    host.Type("Tessimo\n" + temp_.File("three.stl") + "\nPoints\nNo\nOK\n");
    ASSERT_TRUE(host.Expect("Created 6 points")) << host.Transcript();
    ASSERT_TRUE(host.Expect("Command: ")) << host.Transcript();
    host.Type("\x03");
    ASSERT_TRUE(host.Expect("*Cancel*")) << host.Transcript();
    ASSERT_TRUE(host.Expect("Command: ")) << host.Transcript();
    host.Type("\x04");
    ASSERT_TRUE(host.Expect("Save changes to Drawing1.dxf? [Yes/No/Cancel] <Yes>: "))
        << host.Transcript();
    host.Type("N\n");
    EXPECT_EQ(host.Wait(), 0) << host.Transcript();
}

// A file name that is not UTF-8 (Latin-1 "café") is opened as it is.
TEST_F(EndToEndTest, ImportsAFileWhoseNameIsNotUtf8) {
    const std::string name = temp_.File("caf\xE9.stl");
    fs::copy_file(temp_.File("three.stl"), name);
    std::string out =
        RunHost(Script({Load(Module()), {"Tessimo", name, "Points", "No", "OK", "_quit", "N"}}));
    EXPECT_NE(out.find("Created 6 points\n"), std::string::npos) << out;
}

TEST_F(EndToEndTest, SettingsAreKeptBetweenRuns) {
    std::string first = RunHost(Script({Load(Module()), Import("Points", "No"), {"_quit", "N"}}));
    ASSERT_NE(first.find("Created 4 points\n"), std::string::npos) << first;
    // The second run takes the defaults it is offered.
    std::string second = RunHost(
        Script({Load(Module()), {"Tessimo", temp_.File("three.stl"), "", "", "", "_quit", "N"}}));
    EXPECT_NE(second.find("Import as [Mesh/3D Faces/Lines/Points] <Points>: \n"
                          "Display polyface mesh limit warning [Yes/No] <No>: \n"
                          "[OK/Cancel] <OK>: \n"
                          "Created 4 points\nCreated 4 points\nCreated 6 points\n"),
              std::string::npos)
        << second;
    std::ifstream in(registry_);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[Software\\Quenlix\\Tessimo for AutoCAD]\n"), std::string::npos);
    EXPECT_NE(text.str().find("Import As=int:3\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Warning=bool:0\n"), std::string::npos) << text.str();
}

TEST_F(EndToEndTest, CancelInEitherDialog) {
    std::string out = RunHost(Script(
        {Load(Module()),
         {"Tessimo", "", "Tessimo", temp_.File("three.stl"), "Lines", "Yes", "Cancel", "_quit"}}));
    EXPECT_NE(out.find("Command: Tessimo\nEnter file name: \nFailure [Command cancelled]\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("[OK/Cancel] <OK>: Cancel\nFailure [Command cancelled]\nCommand: _quit"),
              std::string::npos)
        << out;
    EXPECT_FALSE(fs::exists(registry_));
}

TEST_F(EndToEndTest, UnreadableFileShowsTheReadersTextUnderTheCaption) {
    const struct {
        const char* content;
        const char* says;
    } kCases[] = {
        {"solid broken\n  facet normal 0 0 1\n", "line 3: expected \"outer loop\""},
        {"solid empty\nendsolid empty\n", "\": it holds no facets."},  // nothing to import
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.content);
        std::string bad = temp_.File("bad.stl");
        WriteTextFile(bad, c.content);
        std::string out = RunHost(Script({Load(Module()), {"Tessimo", bad, "_quit"}}));
        EXPECT_NE(out.find("Enter file name: " + bad + "\nTessimo for AutoCAD 2009 version 1.0\n"),
                  std::string::npos)
            << out;
        const size_t text = out.find("bad.stl", out.find("version 1.0\n"));
        EXPECT_NE(text, std::string::npos) << out;
        EXPECT_NE(out.find(c.says, text), std::string::npos) << out;
        EXPECT_EQ(out.find("Import as"), std::string::npos) << out;
        EXPECT_EQ(out.find("Created"), std::string::npos) << out;
    }
}

// The help file is looked for beside the module, whatever the module file
// is called: here a copy named Other.arx in a folder of its own.
TEST_F(EndToEndTest, HelpOpensTheHelpFileBesideTheModule) {
    fs::path folder = temp_.File("plugin");
    fs::create_directories(folder);
    fs::copy_file(BinDir() / "Tessimo.arx", folder / "Other.arx");
    fs::copy_file(BinDir() / "Tessimo.chm", folder / "Tessimo.chm");
    std::string out =
        RunHost(Script({Load((folder / "Other.arx").string()), {"TessimoHelp", "_quit"}}));
    EXPECT_NE(out.find("Command: TessimoHelp\nCommand: _quit"), std::string::npos) << out;
    EXPECT_EQ(Opened(true), (folder / "Tessimo.chm").string() + "\n");
}

TEST_F(EndToEndTest, HelpWithoutTheHelpFileShowsTheBox) {
    fs::path folder = temp_.File("plugin");
    fs::create_directories(folder);
    fs::copy_file(BinDir() / "Tessimo.arx", folder / "Tessimo.arx");
    std::string out =
        RunHost(Script({Load((folder / "Tessimo.arx").string()), {"_TessimoHelp", "_quit"}}));
    EXPECT_NE(out.find("Command: _TessimoHelp\nTessimo for AutoCAD 2009 version 1.0\n"
                       "Error displaying Tessimo for AutoCAD help file.\nCommand: _quit"),
              std::string::npos)
        << out;
    EXPECT_EQ(Opened(false), "");
}

TEST_F(EndToEndTest, AboutShowsTheCaptionOfTheRunningRelease) {
    std::string out = RunHost(Script({Load(Module()), {"TessimoAbout", "_quit"}}));
    EXPECT_NE(out.find("Command: TessimoAbout\n"
                       "+--------------------------------------+\n"
                       "| Tessimo for AutoCAD 2009 version 1.0 |\n"),
              std::string::npos)
        << out;
}

}  // namespace
}  // namespace tessimo_test
