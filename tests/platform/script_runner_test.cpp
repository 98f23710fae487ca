// The scripted runner in-process with the toy game: what it prints, what it writes, and how it
// stops on a bad step.
#include "headless/script_runner.h"
#include "temp_dir.h"
#include "toy_game.h"

#include "engine/image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::headless::kExitOk;
using engine::headless::kExitScriptError;
using engine::headless::RunnerOptions;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct RunResult {
    int status = -1;
    std::string out, err;

    // Searching backwards from position 0 can match only at the start of a line, so an empty
    // prefix returns the whole output, line by line and in order.
    std::vector<std::string> lines(std::string_view prefix) const {
        std::vector<std::string> found;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }
};

// GoogleTest builds a new fixture for each test, so no test sees another's files; two runs inside
// one test do share the folder.
class ScriptRunner : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no script writes to an empty
        // path.
        ASSERT_TRUE(temp_.ok());
        dir_ = temp_.path();
    }

    // Both streams are captured apart: records are read from out, and the reason for a failure
    // from err, where it starts with the name "test.script" given here.
    RunResult run(std::string_view script, bool anyOutputPath = false) {
        RunnerOptions options;
        options.outDir = dir_.string();
        options.anyOutputPath = anyOutputPath;
        std::ostringstream out, err;
        RunResult r;
        r.status = engine::headless::runScriptText("test.script", script, toy::game(), options, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    testsupport::TempDir temp_;
    fs::path dir_;
};

TEST_F(ScriptRunner, PrintsEveryRecordAndWritesShotsAndDumpsBesideEachOther) {
    RunResult r = run("# a short visit\n"
                      "tap 100 200\n"
                      "frames 3\n"
                      "shot shots/after tap.png\n"
                      "dump scene.json\n"
                      "back\n");
    ASSERT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(r.err, "");
    // The empty prefix takes every line, so an extra, missing or reordered record fails as well as
    // a wrong one.
    EXPECT_THAT(r.lines(""),
                ElementsAre("host: com/example/Host hello ()V",
                            "host: com/example/Host share (Ljava/lang/String;)V Image_Save.png",
                            "screen: ToyHome", "log: toy: set of 1", "log: toy: began 0 (100, 200)",
                            "audio: effect play Tap.wav once -> 1", "log: toy: set of 1",
                            "log: toy: ended 0 (100, 200)", "log: toy: back", "screen: ToyOther"));

    // The name holds a space and a folder that the test did not make: the path runs to the end of
    // the script line, and the runner creates "shots" itself.
    auto shot = engine::loadPngFile((dir_ / "shots" / "after tap.png").string());
    ASSERT_TRUE(shot.ok()) << shot.error;
    EXPECT_EQ(shot.image.width, 768);
    EXPECT_EQ(shot.image.height, 1024);
    // Image rows count the opposite way to the script's y, so y 200 is row 824; at four bytes a
    // pixel, x 100 starts at byte 400. The toy game shows opaque red where it was tapped.
    const std::uint8_t* red = shot.image.row(1024 - 200) + 100 * 4;
    EXPECT_EQ(std::vector<int>(red, red + 4), (std::vector<int>{255, 0, 0, 255}));

    std::ifstream dumpFile(dir_ / "scene.json");
    auto dump = nlohmann::json::parse(dumpFile);
    EXPECT_EQ(dump["screen"], "ToyHome"); // dumped before the back key
    // Time moves in frames of a sixtieth of a second. Five have passed by the dump, and "frames 3"
    // accounts for only three of them, so a change in how many frames the other steps take shows
    // up here.
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 5 / 60.0);
    // The JSON library compares numbers by value, so this matches whether the dump writes 100 or
    // 100.0.
    EXPECT_EQ(dump["nodes"][0]["children"][0]["children"][0]["pos"], nlohmann::json::parse("[100, 200]"));
}

TEST_F(ScriptRunner, FollowingTouchLinesOfOneKindAreOneTouchSet) {
    // Six lines make four sets: the two downs go together, each move of finger 0 goes alone
    // because one set cannot hold the same finger twice, and the two ups go together.
    RunResult r = run("down 100 100 0\n"
                      "down 300 300 1\n"
                      "move 110 100 0\n"
                      "move 120 100 0\n" // the same finger again: a new set
                      "up 120 100 0\n"
                      "up 300 300 1\n");
    ASSERT_EQ(r.status, kExitOk) << r.err;
    EXPECT_THAT(r.lines("log: toy: set"), ElementsAre("log: toy: set of 2", "log: toy: set of 1",
                                                      "log: toy: set of 1", "log: toy: set of 2"));
}

TEST_F(ScriptRunner, StopsAtTheFailingLineWithItsReason) {
    struct Case {
        const char* script;
        int line;
        const char* reason;
    } cases[] = {
        {"frames 2\nup 1 1\n", 2, "finger 0 is not down"},
        {"down 1 1\ndown 2 2\n", 2, "finger 0 is already down"},
        {"down 1 1 3\nmove 5 5 3\n\nmove 5 5 4\n", 4, "finger 4 is not down"},
        {"down 1 1\ntap 5 5\n", 2, "tap uses finger 0, which is still down"},
        {"down 1 1\ndrag 5 5 6 6\n", 2, "drag uses finger 0"},
        {"host isAdColonyAdAvailable\n", 1, "the game has no host callback isAdColonyAdAvailable"},
        {"frames 1\nshot /proc/vellora/x.png\n", 2, "cannot write \"/proc/vellora/x.png\""},
    };
    for (const Case& c : cases) {
        // The /proc case needs any path allowed; otherwise its absolute path would be refused
        // before the game starts and the failing write would never be tried.
        RunResult r = run(c.script, /*anyOutputPath=*/true);
        EXPECT_EQ(r.status, kExitScriptError) << c.script;
        // The reason is matched from its beginning, right after the line number, but may be cut
        // short, as in "drag uses finger 0".
        EXPECT_THAT(r.err, HasSubstr("test.script:" + std::to_string(c.line) + ": " + c.reason)) << c.script;
    }
}

TEST_F(ScriptRunner, ABadLineStopsTheRunBeforeTheGameStarts) {
    // The first two lines are good and the third is not, so an empty output and no first.png show
    // that the whole script is parsed before its first line runs.
    RunResult r = run("tap 1 2\nshot first.png\nfly 3 4\n");
    EXPECT_EQ(r.status, kExitScriptError);
    EXPECT_EQ(r.err, "test.script:3: unknown command \"fly\"\n");
    EXPECT_EQ(r.out, ""); // not even the launch ran
    EXPECT_FALSE(fs::exists(dir_ / "first.png"));
}

// Scripts are shared and replayed by others: their shots and dumps stay inside the output folder.
// An absolute path or a ".." is refused with its line before the game starts, unless the command
// line allows any path; a folder inside the output folder is made as before.
TEST_F(ScriptRunner, ShotsAndDumpsStayInTheOutputFolderUnlessAnyPathIsAllowed) {
    // The test never creates this folder, so finding it later means that the runner did.
    const fs::path outside = dir_ / "outside";
    // The output folder sits one level down, so a path that climbs out of it still lands in the
    // test's own folder, where the checks can look for it.
    fs::create_directories(dir_ / "out");
    struct Case {
        std::string script;
        int line;
        const char* why; // "" when the script runs
        fs::path written;
    };
    // From out, "deep/../../deeper.png" goes down one level and up two, ending beside out.
    // "sub/../fine.json" would end inside out and is refused all the same: the rule looks for ".."
    // in the path, not at where it leads.
    const Case cases[] = {
        {"frames 1\nshot " + (outside / "abs.png").string() + "\n", 2, "an absolute path",
         outside / "abs.png"},
        {"dump ../escaped.json\n", 1, "holds \"..\"", dir_ / "escaped.json"},
        {"frames 1\nshot deep/../../deeper.png\n", 2, "holds \"..\"", dir_ / "deeper.png"},
        {"dump sub/../fine.json\n", 1, "holds \"..\"", dir_ / "out" / "fine.json"},
        {"shot sub/inside.png\n", 0, "", dir_ / "out" / "sub" / "inside.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunnerOptions options;
        options.outDir = (dir_ / "out").string();
        std::ostringstream out, err;
        int status = engine::headless::runScriptText("test.script", c.script, toy::game(), options, out, err);
        // An empty reason marks the script that must run under the default options; its line
        // number is not used.
        if (*c.why == 0) {
            EXPECT_EQ(status, kExitOk) << err.str();
            EXPECT_TRUE(fs::exists(c.written));
            continue;
        }
        EXPECT_EQ(status, kExitScriptError);
        EXPECT_THAT(err.str(), HasSubstr("test.script:" + std::to_string(c.line) + ": "));
        EXPECT_THAT(err.str(), HasSubstr(c.why));
        EXPECT_EQ(out.str(), "") << "refused before the game started";
        EXPECT_FALSE(fs::exists(c.written));
        // The refusal comes before any folder is made, not just before the file is written.
        EXPECT_FALSE(fs::exists(outside));

        // Allowed on the command line, the same script writes where it says.
        options.anyOutputPath = true;
        std::ostringstream out2, err2;
        EXPECT_EQ(engine::headless::runScriptText("test.script", c.script, toy::game(), options, out2, err2),
                  kExitOk)
            << err2.str();
        EXPECT_TRUE(fs::exists(c.written));
        fs::remove(c.written);
        // The allowed run of the first case creates this folder; left in place, it would fail the
        // check that it does not exist in the next case.
        fs::remove_all(outside);
    }
}

TEST_F(ScriptRunner, AFailedWriteLeavesNothingHalfWritten) {
    // A folder under the target name makes the write fail for every user, where file permissions
    // would not stop root.
    fs::create_directories(dir_ / "taken.json"); // a folder where the dump should go
    fs::create_directories(dir_ / "taken.png");
    for (const char* script : {"dump taken.json\n", "shot taken.png\n"}) {
        RunResult r = run(script);
        EXPECT_EQ(r.status, kExitScriptError) << script;
        EXPECT_THAT(r.err, HasSubstr("test.script:1: cannot write")) << script;
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_THAT(left, ElementsAre("taken.json", "taken.png")); // no temporary files stayed behind
    // A file moved into the folder instead of over it would not show in the listing above.
    EXPECT_TRUE(fs::is_empty(dir_ / "taken.json"));
}

TEST_F(ScriptRunner, AScriptThatCannotBeReadIsAnError) {
    std::ostringstream out, err;
    int status =
        engine::headless::runScriptFile((dir_ / "missing.script").string(), toy::game(), {}, out, err);
    // An unreadable script gives the same exit status as a bad line, but its message has no line
    // number, since no line was reached.
    EXPECT_EQ(status, kExitScriptError);
    EXPECT_THAT(err.str(), HasSubstr("missing.script: cannot read the script"));
}

} // namespace
