// The headless session: what the game sees of touches, keys, tilt and time, and the records and
// pictures the session gives back. Driven with the toy game so that only the session is tested.
#include "headless/headless.h"
#include "toy_game.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/host_bridge.h"
#include "engine/settings.h"
#include "engine/sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using engine::TouchPhase;
using engine::headless::Finger;
using engine::headless::Session;
using engine::headless::SessionOptions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the records that begin with the toy game's own log prefix, in the order they were made.
// The prefix stays in the returned strings, so expectations spell it out. Sound, screen and host
// records are filtered out and have to be checked through records() or hasRecord().
std::vector<std::string> toyLines(const Session& s) {
    return s.recordsStartingWith("log: toy: ");
}

// Nothing is cleared after construction, so the records are exactly what booting produced. A
// method named in missingHostMethods is recorded as host-missing when the game calls it, while
// other host calls are recorded with their arguments.
TEST(Session, BootLaunchesTheGameAndRecordsItsHostCallsAndScreen) {
    SessionOptions options;
    options.missingHostMethods = {"hello"};
    Session s(toy::game(), options);
    EXPECT_THAT(s.records(), ElementsAre("host-missing: com/example/Host hello ()V",
                                         "host: com/example/Host share (Ljava/lang/String;)V Image_Save.png",
                                         "screen: ToyHome"));
    EXPECT_EQ(s.screenName(), "ToyHome");
    EXPECT_EQ(engine::Director::get().getViewSize().width, 768);
    EXPECT_EQ(engine::Director::get().getViewSize().height, 1024);
}

// Fingers that go down or up together reach the game as one set, with one count line followed by a
// line per finger. The single move of finger 3 is a set of its own, although finger 0 is still
// down.
TEST(Session, ATouchSetArrivesWholeInDesignUnitsWithYUp) {
    Session s(toy::game());
    s.clearRecords();
    ASSERT_TRUE(s.touches(TouchPhase::Began, {{0, 100, 200}, {3, 700, 1000}}));
    ASSERT_TRUE(s.move(120, 210, 3));
    ASSERT_TRUE(s.touches(TouchPhase::Ended, {{0, 100, 200}, {3, 120, 210}}));
    EXPECT_THAT(toyLines(s), ElementsAre("log: toy: set of 2", "log: toy: began 0 (100, 200)",
                                         "log: toy: began 3 (700, 1000)", "log: toy: set of 1",
                                         "log: toy: moved 3 (120, 210)", "log: toy: set of 2",
                                         "log: toy: ended 0 (100, 200)", "log: toy: ended 3 (120, 210)"));
    EXPECT_TRUE(s.hasRecord("audio: effect play Tap.wav once -> 1"));
}

TEST(Session, TouchesThatNoDeviceCouldSendAreRefusedAndDeliverNothing) {
    struct Case {
        const char* what;
        std::function<bool(Session&)> step;
    } cases[] = {
        {"lifting a finger that is not down", [](Session& s) { return s.up(1, 1, 2); }},
        {"moving a finger that is not down", [](Session& s) { return s.move(1, 1); }},
        {"touching down twice", [](Session& s) { return s.down(1, 1, 5) && s.down(2, 2, 5); }},
        {"a finger number above 9", [](Session& s) { return s.down(1, 1, 10); }},
        {"a negative finger number", [](Session& s) { return s.down(1, 1, -1); }},
        {"one finger twice in a set",
         [](Session& s) {
             // The two entries differ in position, so it is the repeated finger number that has to
             // be refused.
             return s.touches(TouchPhase::Began, {{1, 0, 0}, {1, 5, 5}});
         }},
        {"an empty set", [](Session& s) { return s.touches(TouchPhase::Began, {}); }},
    };
    // Each case gets a session of its own, so a finger left down by one cannot change the outcome
    // of the next.
    for (const Case& c : cases) {
        Session s(toy::game());
        s.clearRecords();
        s.down(1, 1, 5); // a finger already down for the "twice" case; harmless for the others
        // The setup touch logs lines of its own; without this second clear they would fail the
        // check that nothing was delivered.
        s.clearRecords();
        // Read after the setup touch, because an accepted touch runs a frame and moves the clock.
        double before = s.time();
        EXPECT_FALSE(c.step(s)) << c.what;
        EXPECT_THAT(toyLines(s), IsEmpty()) << c.what;
        // Compared exactly: a refused touch must not run even one frame.
        EXPECT_EQ(s.time(), before) << c.what;
    }
}

TEST(Session, TapAndDragAreFramesApartAndEndWhereTheySay) {
    Session s(toy::game());
    s.clearRecords();
    double start = s.time();
    ASSERT_TRUE(s.drag(0, 0, 100, 50, 4));
    EXPECT_DOUBLE_EQ(s.time() - start, 6 / 60.0); // down, 4 moves, up: one frame each
    // The four moves split the way evenly, 25 across and 12.5 up each. The heights 12.5 and 37.5
    // are logged as 12 and 38, because the tie goes to the even number.
    EXPECT_THAT(s.recordsStartingWith("log: toy: moved"),
                ElementsAre("log: toy: moved 0 (25, 12)", "log: toy: moved 0 (50, 25)",
                            "log: toy: moved 0 (75, 38)", "log: toy: moved 0 (100, 50)"));
    EXPECT_TRUE(s.hasRecord("log: toy: ended 0 (100, 50)"));
    EXPECT_FALSE(s.isDown(0));
    ASSERT_TRUE(s.tap(30, 40));
    // The tap adds two frames, one for down and one for up, to the six of the drag.
    EXPECT_DOUBLE_EQ(s.time() - start, 8 / 60.0);
}

TEST(Session, TheClockStepsExactlyOneSixtiethAndStandsStillWhilePaused) {
    Session s(toy::game());
    // The toy's tick count is read from the state in the dump, so it shows how often the game
    // itself was updated, apart from the session's clock.
    auto ticks = [&] { return nlohmann::json::parse(s.dump())["state"]["ticks"].get<int>(); };
    int t0 = ticks();
    s.frames(60);
    // Exact equality is meant: adding 1/60 sixty times in floating point could miss 1.0. The
    // director's own clock is only held to a small tolerance below.
    EXPECT_EQ(s.time(), 1.0);
    EXPECT_EQ(ticks() - t0, 60);
    EXPECT_NEAR(engine::Director::get().now(), 1.0, 1e-9);

    s.pause(); // the toy stops the loop and mutes the effects
    EXPECT_TRUE(s.hasRecord("audio: effect volume 0"));
    double paused = s.time();
    int pausedTicks = ticks();
    // Two seconds would be 120 frames if the loop were running; while paused, neither the clock
    // nor the game may move.
    s.wait(2.0);
    EXPECT_EQ(s.time(), paused);
    EXPECT_EQ(ticks(), pausedTicks);

    s.resume(); // the foreground call is followed by one frame, which ticks again
    EXPECT_EQ(s.time(), paused + 1 / 60.0);
    s.wait(0.5);
    // One tick from the frame that resume runs, and 30 from the half second.
    EXPECT_EQ(ticks(), pausedTicks + 31);
}

TEST(Session, BackTiltSurfaceAndHostCallbacksReachTheGame) {
    Session s(toy::game());
    s.clearRecords();
    s.tilt(0.5, -0.25);
    s.surface();
    EXPECT_TRUE(s.host("ScaleMyView", "90"));
    // A callback without an argument must reach the game as a null string, not as an empty one.
    EXPECT_TRUE(s.host("ScaleMyView"));
    EXPECT_TRUE(s.host("saveShareCallback"));
    // An unknown callback name returns false and leaves no record, which the full list below
    // confirms.
    EXPECT_FALSE(s.host("noSuchCallback"));
    s.back();
    EXPECT_THAT(s.records(), ElementsAre("log: toy: tilt 0.50 -0.25 0.00", "log: toy: surface again",
                                         "log: toy: scale 90", "log: toy: scale (null)", "log: Sharing Done",
                                         "log: toy: back", "screen: ToyOther"));
    EXPECT_EQ(s.screenName(), "ToyOther");
    EXPECT_NE(s.find("marker"), nullptr);
}

// A long scripted run keeps nothing it was not asked to: with records off, every line still
// reaches onRecord as it happens, yet neither the session nor its sound and host recorders hold
// on to the calls, so memory stays flat however long the script.
TEST(Session, WithRecordsOffNothingPilesUpOverALongRun) {
    struct Case {
        bool keep;
        std::size_t mostKept; // the most events either recorder may hold at the end
    };
    for (const Case& c : {Case{false, 1}, Case{true, 1000}}) {
        SCOPED_TRACE(c.keep ? "records kept" : "records off");
        SessionOptions options;
        options.keepRecords = c.keep;
        // Declared before the session so that it outlives it: the callback holds a reference to
        // this counter.
        std::size_t seen = 0;
        options.onRecord = [&seen](const std::string&) { ++seen; };
        Session s(toy::game(), options);
        for (int i = 0; i < 500; ++i) {
            s.tap(100, 200); // a sound each
            engine::hostBridge().callStatic("com/example/Host", "hello", "()V", std::nullopt);
        }
        // A floor of three lines for each of the 500 turns: the sound, the host call and at least
        // one touch line.
        EXPECT_GE(seen, 1500u) << "every record still reaches onRecord";
        if (c.keep) {
            EXPECT_GE(s.audio().events().size(), 500u);
            EXPECT_GE(s.hostBridge().calls().size(), 500u);
            continue;
        }
        EXPECT_THAT(s.records(), IsEmpty());
        EXPECT_LE(s.audio().events().size(), c.mostKept);
        EXPECT_LE(s.hostBridge().calls().size(), c.mostKept);
    }
}

TEST(Session, FindsNodesByNameInTheRunningScene) {
    Session s(toy::game());
    EXPECT_EQ(s.find("nothing"), nullptr);
    auto* marker = s.findAs<engine::Sprite>("marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->imageName(), "marker.png");
    EXPECT_EQ(s.findAll("marker").size(), 1u);
    EXPECT_EQ(s.screen()->getChildByName("marker"), marker);
}

TEST(Session, ScreenshotShowsTheSceneRightSideUp) {
    Session s(toy::game());
    s.tap(100, 200); // the red marker now sits centred on (100, 200), y up
    engine::Image shot = s.screenshot();
    // These sizes are asserted, not just expected, because px reads straight from the pixel rows
    // and would run outside a smaller picture.
    ASSERT_EQ(shot.width, 768);
    ASSERT_EQ(shot.height, 1024);
    auto px = [&](int x, int y) { // y counted from the top, as the picture is stored
        const std::uint8_t* p = shot.row(y) + x * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(px(100, 1024 - 200), (std::vector<int>{255, 0, 0, 255}));
    // The marker is 20 units square, so it covers 90 to 110 across and 190 to 210 up. This pixel
    // lies just inside its upper left corner, and x = 111 below lies just past its right edge.
    EXPECT_EQ(px(91, 1024 - 209), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(px(100, 200), (std::vector<int>{0, 0, 0, 255})); // where y down would have put it
    EXPECT_EQ(px(111, 1024 - 200), (std::vector<int>{0, 0, 0, 255}));
}

TEST(Session, DumpDescribesEveryNodeAndTheScreensState) {
    Session s(toy::game());
    s.tap(100, 200);
    s.frames(4);
    auto dump = nlohmann::json::parse(s.dump());
    EXPECT_EQ(dump["screen"], "ToyHome");
    // Two frames for the tap and four more; the toy's ticks below count the same six.
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 6 / 60.0);
    ASSERT_EQ(dump["nodes"].size(), 1u);
    const auto& scene = dump["nodes"][0];
    EXPECT_EQ(scene["type"], "Scene");
    const auto& screen = scene["children"][0];
    EXPECT_EQ(screen["type"], "ToyHome");
    EXPECT_EQ(screen["size"], nlohmann::json::parse("[768, 1024]"));
    const auto& marker = screen["children"][0];
    // The whole object is compared, so a field added to or dropped from the dump fails here. The
    // bbox is the position less half the size: 100 - 10 = 90 and 200 - 10 = 190.
    EXPECT_EQ(marker, nlohmann::json::parse(R"({
        "name": "marker", "type": "Sprite", "tag": -1, "z": 0, "pos": [100, 200], "anchor": [0.5, 0.5],
        "size": [20, 20], "scale": [1, 1], "rotation": 0, "opacity": 255, "color": [255, 255, 255],
        "visible": true, "image": "marker.png", "bbox": [90, 190, 20, 20], "actions": 0, "children": []})"));
    EXPECT_EQ(dump["state"],
              nlohmann::json::parse(R"({"ticks": 6, "touched": true, "lastTouch": [100, 200]})"));
    // Looking up a key in a const json requires it to be present, so a node without a picture has
    // to carry image as null instead of leaving it out.
    EXPECT_TRUE(screen["image"].is_null());
}

TEST(Session, WritesIntoAFreshDataFolderThatGoesAwayWithIt) {
    std::string folder;
    {
        Session s(toy::game());
        folder = s.dataDir();
        ASSERT_FALSE(folder.empty());
        // rfind from position 0 gives 0 only when the writable path starts with the session's
        // folder.
        EXPECT_EQ(engine::Files::get().writablePath().rfind(folder, 0), 0u);
        engine::Settings::get().setBool("isAdColonyAdAvailable", true);
        // Flushing puts a real file in the folder, so the removal checked after the scope is that
        // of a folder with contents.
        ASSERT_TRUE(engine::Settings::get().flush());
        EXPECT_TRUE(std::filesystem::exists(engine::Settings::get().filePath()));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    Session again(toy::game()); // a new session starts from empty settings
    // Settings are reached through a global accessor, so a true left over from the first session
    // would show up here.
    EXPECT_FALSE(engine::Settings::get().getBool("isAdColonyAdAvailable", false));
    EXPECT_NE(again.dataDir(), folder);
}

TEST(Session, AGivenDataFolderIsUsedAndKept) {
    auto dir = std::filesystem::temp_directory_path() / "vellora-session-test-kept";
    // A file left by an earlier run that stopped midway would let the final check pass without
    // this session writing anything.
    std::filesystem::remove_all(dir);
    {
        SessionOptions options;
        options.dataDir = dir.string();
        Session s(toy::game(), options);
        engine::Settings::get().setFloat("Scale_Ratio", 0.91f);
        ASSERT_TRUE(engine::Settings::get().flush());
    }
    // Checked after the session is destroyed, since that is when a folder of its own making would
    // be deleted. The test then has to remove the given folder itself.
    EXPECT_TRUE(std::filesystem::exists(dir / engine::Settings::kFileName));
    std::filesystem::remove_all(dir);
}

} // namespace
