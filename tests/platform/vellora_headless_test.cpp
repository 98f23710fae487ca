// The built `vellora --headless`: records on stdout, pictures and dumps on disk, exit statuses.
#include "vellora_test_support.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using platform_test::VelloraRun;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the built executable without a window on small input scripts and checks what comes back:
// the exit status, the records on stdout, the messages on stderr and the files left in the output
// folder. Tests that go through headless() use one data folder and one output folder inside the
// fixture's scratch folder, while the two that compare runs call vellora() directly and give each
// run folders of its own, so neither saved data nor pictures mix. Each run overwrites `err`, so it
// has to be read before the next run starts.
class VelloraHeadless : public VelloraRun {
protected:
    platform_test::CommandResult headless(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--script",   script,  "--assets", VELLORA_ASSET_DIR,
                                         "--data-dir", path("data"), "--out", path("out")};
        // Extras follow the fixed flags as they stand, so a flag and its value are two
        // neighbouring entries, as in {"--seed", "7"}.
        args.insert(args.end(), extra.begin(), extra.end());
        return vellora(args);
    }

    // The position of the first line equal to `line`, or -1.
    static long indexOf(const std::vector<std::string>& lines, const std::string& line) {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : it - lines.begin();
    }
};

TEST_F(VelloraHeadless, AScriptedRunPrintsRecordsAndWritesAShotAndADump) {
    // The fixture creates neither "out" nor "out/dumps", so the run has to make both before it can
    // write.
    auto r = headless(writeScript("frames 10\n"
                                  "tap 398 177   # the play button\n"
                                  "wait 1\n"
                                  "shot home.png\n"
                                  "dump dumps/home.json\n"));
    ASSERT_EQ(r.status, 0) << err;
    auto out = lines(r.output);
    // rfind with position 0 is a starts-with test. "host: " does not cover "host-missing: ",
    // because the colon must follow "host" at once, so each kind of record needs its own prefix
    // here.
    for (const auto& line : out)
        EXPECT_TRUE(line.rfind("log: ", 0) == 0 || line.rfind("host: ", 0) == 0 ||
                    line.rfind("host-missing: ", 0) == 0 || line.rfind("audio: ", 0) == 0 ||
                    line.rfind("screen: ", 0) == 0)
            << line;
    long splash = indexOf(out, "screen: SplashActivity");
    long music = indexOf(out, "audio: music play MainSound.mp3 loop");
    long home = indexOf(out, "screen: HelloWorld");
    // A line that was not found has position -1, which would let the next comparison pass, so the
    // splash must be proved present first. The two comparisons after it then prove both the order
    // and the presence of the music and home lines.
    ASSERT_GE(splash, 0) << r.output;
    EXPECT_GT(music, splash);
    EXPECT_GT(home, music);
    EXPECT_THAT(out,
                Contains(AllOf(StartsWith("host: com/quillmoor/vellora/vellora"), HasSubstr("hideMore"))));

    auto shot = engine::loadPngFile(path("out/home.png"));
    ASSERT_TRUE(shot.ok()) << shot.error;
    EXPECT_EQ(shot.image.width, 768);
    EXPECT_EQ(shot.image.height, 1024);
    EXPECT_GT(litPixels(shot.image), 768u * 1024u / 100u); // a drawn screen, not a blank one

    std::ifstream dumpFile(path("out/dumps/home.json"));
    // A missing or cut-off dump makes parse throw, which GoogleTest reports as a failure of this
    // test.
    auto dump = nlohmann::json::parse(dumpFile);
    EXPECT_EQ(dump["screen"], "HelloWorld");
    // The wait alone passes one second, and the ten frames before it take the time beyond that.
    EXPECT_GT(dump["time"].get<double>(), 1.0);
    EXPECT_EQ(dump["nodes"][0]["type"], "Scene");
    EXPECT_EQ(dump["nodes"][0]["children"][0]["type"], "HelloWorld");
    EXPECT_TRUE(dump["state"].is_object());
}

TEST_F(VelloraHeadless, MissingHostMethodsAreReportedAsMissing) {
    auto r = headless(writeScript("frames 1\n"), {"--host-missing", "hideMore,showMore", "--seed", "7"});
    ASSERT_EQ(r.status, 0) << err;
    EXPECT_THAT(
        lines(r.output),
        Contains("host-missing: com/quillmoor/vellora/vellora hideMore ()Lcom/quillmoor/vellora/vellora;"));
    // The search text cannot match inside the "host-missing: " line, so this separately proves
    // that the call was not also recorded as made.
    EXPECT_THAT(r.output, ::testing::Not(HasSubstr("host: com/quillmoor/vellora/vellora hideMore")));
}

TEST_F(VelloraHeadless, ScriptErrorsNameTheLineAndExitNonZero) {
    // Messages begin with the script's line number, counted from 1 with blank lines included: in
    // "frames 1\n\nwait soon\n" the bad line is 3.
    struct Case {
        const char* script;
        const char* message; // after "FILE:"
        // With --any-output-path the /proc path gets as far as the write and fails there, as no
        // file can be made under /proc. Without the flag the same path is refused for lying
        // outside the output folder.
        std::vector<std::string> flags;
    } cases[] = {
        {"frames 1\njump 3\n", "2: unknown command \"jump\"", {}},
        {"tap 100\n", "1: missing argument", {}},
        {"frames 1\n\nwait soon\n", "3: SECONDS is not a number: \"soon\"", {}},
        {"down 1 1 12\n", "1: finger 12 is out of range 0..9", {}},
        {"frames 1\nshot /proc/vellora/shot.png\n",
         "2: cannot write \"/proc/vellora/shot.png\"",
         {"--any-output-path"}},
        {"frames 1\ndump /proc/vellora/scene.json\n",
         "2: cannot write \"/proc/vellora/scene.json\"",
         {"--any-output-path"}},
        {"frames 1\nshot /proc/vellora/shot.png\n",
         "2: the file \"/proc/vellora/shot.png\" is not in the output folder",
         {}},
        {"frames 1\n\ndump ../../scene.json\n",
         "3: the file \"../../scene.json\" is not in the output folder",
         {}},
    };
    for (const Case& c : cases) {
        std::string script = writeScript(c.script);
        auto r = headless(script, c.flags);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_THAT(err, HasSubstr(script + ":" + c.message)) << c.script;
    }
}

TEST_F(VelloraHeadless, BadFlagsAreAUsageError) {
    // No test writes x.script, so these runs have to fail on the flags themselves. The last entry
    // of each list labels its failures, so no list may be empty.
    const std::vector<std::vector<std::string>> cases = {
        {"--headless"},
        {"--script", "x.script"},
        {"--headless", "--script"},
        {"--headless", "--script", "x.script", "--seed", "many"},
        {"--window", "big"},
        {"--click-at", "3:4"},
        {"--frobnicate"},
        {"--renderer", "vulkan"},
    };
    for (const auto& args : cases) {
        auto r = vellora(args);
        // Status 2 sets a wrong command line apart from a failing script, which ends with 1.
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_THAT(err, HasSubstr("usage: vellora")) << args.back();
    }
}

TEST_F(VelloraHeadless, TheDemoVisitsTheScreensAndLeavesItsPictures) {
    auto r = headless(VELLORA_DEMO_SCRIPT);
    ASSERT_EQ(r.status, 0) << err;
    auto out = lines(r.output);
    for (const char* screen : {"screen: SplashActivity", "screen: HelloWorld", "screen: LevelScreen",
                               "screen: Playarea2", "screen: Design"})
        EXPECT_THAT(out, Contains(screen));
    std::size_t pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path("out"))) {
        if (entry.path().extension() != ".png") continue;
        auto shot = engine::loadPngFile(entry.path().string());
        EXPECT_TRUE(shot.ok()) << entry.path() << ": " << shot.error;
        ++pictures;
    }
    // Without a minimum, an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(pictures, 3u);
}

// `--renderer gles` draws the shots through an EGL context without a window: the demo's
// pictures match the software renderer's (within 3 per channel on 99.9 % of the pixels) and the
// records are the same.
TEST_F(VelloraHeadless, GlesRendererDrawsTheSamePictures) {
    std::vector<std::string> outputs;
    for (const char* renderer : {"software", "gles"}) {
        auto r = vellora({"--headless", "--script", VELLORA_DEMO_SCRIPT, "--assets", VELLORA_ASSET_DIR,
                          "--data-dir", path(std::string("data-") + renderer), "--out", path(renderer),
                          "--renderer", renderer});
        ASSERT_EQ(r.status, 0) << renderer << ": " << err;
        outputs.push_back(r.output);
    }
    // Both runs must print the same bytes, so a record that named the renderer or its output
    // folder would break this.
    EXPECT_EQ(outputs[0], outputs[1]);
    std::size_t pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path("software"))) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        auto soft = engine::loadPngFile(entry.path().string());
        auto gles = engine::loadPngFile(path("gles") + "/" + entry.path().filename().string());
        ASSERT_TRUE(soft.ok() && gles.ok());
        // The loop below indexes both pictures by the size of the first, so the sizes must agree
        // before it starts.
        ASSERT_EQ(soft.image.pixels.size(), gles.image.pixels.size());
        std::size_t off = 0;
        for (std::size_t i = 0; i + 3 < soft.image.pixels.size(); i += 4) {
            int worst = 0;
            for (std::size_t k = 0; k < 4; ++k)
                worst =
                    std::max(worst, std::abs(int(soft.image.pixels[i + k]) - int(gles.image.pixels[i + k])));
            off += worst > 3;
        }
        // Multiplying instead of dividing keeps the 0.1 % limit exact in integers: of the 786432
        // pixels in a 768 x 1024 picture, 786 may be off (786000 < 786432) but 787 may not.
        EXPECT_LT(off * 1000, soft.image.pixels.size() / 4);
        ++pictures;
    }
    EXPECT_GE(pictures, 9u);
}

// With `--renderer gles` a `surface` line throws the GLES context away and draws on through a
// new one. Lost with a tool's stroke under way and again in the middle of a painting, the
// pictures afterwards are those of a run that kept its context (within 1 per channel), and the
// paint put down before the loss is still there.
TEST_F(VelloraHeadless, GlesContextLossMidToolAndMidPaintingChangesNoPicture) {
    // LOSE is a placeholder, replaced before each run. Both stand between a "down" and its "up",
    // and tool.png and paint.png are taken with the finger still down.
    const std::string script = R"(frames 30
tap 398 177
wait 1
tap 382 144
wait 1
tap 390 415
wait 1
tap 115 80
wait 0.5
down 250 560
move 300 560
move 350 560
LOSE
move 400 560
move 450 560
shot tool.png
up 450 560
wait 0.5
tap 630 750
wait 1
tap 165 190
wait 0.2
down 200 700
move 300 680
move 400 660
LOSE
move 500 640
shot paint.png
up 500 640
wait 0.5
shot painted.png
)";
    std::vector<std::string> outputs;
    for (const char* run : {"kept", "lost"}) {
        std::string text = script;
        // The kept run gets a plain frame in the same place, so the two scripts differ in nothing
        // but these lines.
        const std::string with = std::string(run) == "lost" ? "surface" : "frames 1";
        // The 4 is the length of "LOSE". The search restarts from the beginning each time and ends
        // because neither replacement contains the word.
        for (std::size_t at; (at = text.find("LOSE")) != std::string::npos;) text.replace(at, 4, with);
        auto r = vellora({"--headless", "--script", writeScript(text, std::string(run) + ".script"),
                          "--assets", VELLORA_ASSET_DIR, "--data-dir", path(std::string("data-") + run),
                          "--out", path(run), "--renderer", "gles"});
        ASSERT_EQ(r.status, 0) << run << ": " << err;
        outputs.push_back(r.output);
    }
    auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    // The shorter phrase is part of the full message below, so finding none of it rules that
    // message out too. The lost run must report two, one for each LOSE.
    EXPECT_EQ(count(outputs[0], "GLES context was lost"), 0u);
    EXPECT_EQ(count(outputs[1], "the GLES context was lost and made again"), 2u) << outputs[1];
    for (const char* shot : {"tool.png", "paint.png", "painted.png"}) {
        SCOPED_TRACE(shot);
        auto kept = engine::loadPngFile(path("kept") + "/" + shot);
        auto lost = engine::loadPngFile(path("lost") + "/" + shot);
        ASSERT_TRUE(kept.ok() && lost.ok());
        ASSERT_EQ(kept.image.pixels.size(), lost.image.pixels.size());
        int worst = 0;
        for (std::size_t i = 0; i < kept.image.pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(kept.image.pixels[i]) - int(lost.image.pixels[i])));
        // Unlike the comparison of the two renderers, this allows no stray pixels: a single byte
        // that differs by 2 fails the picture.
        EXPECT_LE(worst, 1);
    }
}

} // namespace
