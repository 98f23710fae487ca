// The banner squeeze and the host's other callbacks.
#include "shell_fixture.h"

#include "host/BannerSpace.h"
#include "shell/Globals.h"

#include "engine/scene.h"
#include "engine/settings.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

using namespace shelltest;

// A null pointer and an empty text both read as 0. Otherwise leading white space and one sign are
// passed over and digits count up to the first character that is not one, so "9 0" gives 9, "0x10"
// gives 0 and "- 5" gives 0 because the space follows the sign. Values beyond an int are held at
// the nearer limit.
TEST(BannerPercent, ReadsLikeAtoiAndHoldsOutOfRangeValues) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {nullptr, 0},
        {"", 0},
        {"90", 90},
        {"  \t\n90", 90},
        {"+42abc", 42},
        {"-5", -5},
        {"abc", 0},
        {"- 5", 0},
        {"+", 0},
        {"9 0", 9},
        {"0x10", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999999999", INT_MIN},
        {"000000000000000000000000000000090", 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(vellora::host::parseBannerPercent(c.text), c.value);
        // Wherever atoi is defined (the value fits an int), the two agree.
        if (c.text && c.value != INT_MAX && c.value != INT_MIN) {
            // The guard goes by the expected value, so it also skips the two texts that equal the
            // int limits exactly, although atoi could read those.
            EXPECT_EQ(vellora::host::parseBannerPercent(c.text), std::atoi(c.text));
        }
    }
}

// In these rows the scale is percent / 100 + 0.01, so 90 gives 0.91. The two banner positions part
// only below zero: -50 works out to -0.49, which the bottom banner keeps and the top banner turns
// into 0.49.
TEST(BannerScale, TopBannerPinsTheBottomEdgeAndBottomBannerTheTop) {
    struct Case {
        float percent;
        bool bottom;
        float scale;
    };
    const Case cases[] = {
        {90, false, 0.91f}, {100, false, 1.01f}, {0, false, 0.01f},   {-50, false, 0.49f},
        {90, true, 0.91f},  {0, true, 0.01f},    {-50, true, -0.49f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << (c.bottom ? " bottom" : " top"));
        EXPECT_FLOAT_EQ(vellora::host::bannerScale(c.percent, c.bottom), c.scale);
    }
}

class BannerSqueeze : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the reset, bootGame() would build the new session before the assignment
        // destroyed the old one. That matters because a test may call SetUp again in a loop; on
        // the first call the pointer is empty and this does nothing.
        s.reset(); // one session at a time
        s = bootGame();
        toHome(*s);
        // Drops what the boot and the splash recorded, so the exact log lists in the tests begin
        // with the first banner report.
        s->clearRecords();
    }
    // Asked afresh each time, because a change of screen puts another scene in place and a kept
    // pointer would still mean the old one.
    engine::Scene* scene() const { return s->scene(); }
    std::unique_ptr<Session> s;
};

// A report sets the anchor at once and then animates only the y scale. A top banner anchors the
// scene at its bottom edge (y 0), a bottom banner at its top edge (y 1), so the scene shrinks away
// from the banner. The bottom case logs no "Scale :e" line.
TEST_F(BannerSqueeze, ReportsSqueezeTheRunningSceneOverHalfASecond) {
    struct Case {
        const char* text;
        bool bottom;
        engine::Vec2 anchor;
        float scale;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"90",
         false,
         {0.5f, 0},
         0.91f,
         {"log: 90 View Scale", "log: Scale :e 90.000000", "log: Scale : 0.910000", "log: Scale : 0.910000"}},
        {"100",
         false,
         {0.5f, 0},
         1.01f,
         {"log: 100 View Scale", "log: Scale :e 100.000000", "log: Scale : 1.010000",
          "log: Scale : 1.010000"}},
        {"no digits",
         false,
         {0.5f, 0},
         0.01f,
         {"log: 0 View Scale", "log: Scale :e 0.000000", "log: Scale : 0.010000", "log: Scale : 0.010000"}},
        {"80",
         true,
         {0.5f, 1},
         0.81f,
         {"log: 80 View Scale", "log: Scale : 0.810000", "log: Scale : 0.810000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each row needs a scene still at scale 1 and an empty log, so the game is booted again,
        // even for the first row.
        SetUp();
        // This has to follow SetUp, since a launch sets the gravity back to false.
        engine::Settings::get().setBool("Ad_Gravity_Bottom", c.bottom);
        s->host("ScaleMyView", c.text);
        EXPECT_EQ(scene()->getAnchorPoint(), c.anchor);
        EXPECT_EQ(scene()->getScaleX(), 1.0f);
        EXPECT_NE(scene()->getScaleY(), c.scale) << "the squeeze is animated";
        s->wait(0.5);
        EXPECT_FLOAT_EQ(scene()->getScaleY(), c.scale);
        EXPECT_EQ(s->recordsStartingWith("log: "), c.log);
        // Throws away the values in memory and reads the file, so the next check proves the new
        // ratio was stored. The default of -1 would expose a missing key.
        engine::Settings::get().reload();
        EXPECT_EQ(engine::Settings::get().getFloat("Scale_Ratio", -1), scene()->getScaleY());
    }
}

// A repeated report puts the anchor back and logs one "Scale :" line instead of two, but starts no
// action and leaves the stored ratio alone. It does so with 0.5 in memory, so the stored ratio is
// not what tells a repeat from a new value.
TEST_F(BannerSqueeze, SameReportTwiceOnlyMovesTheAnchor) {
    s->host("ScaleMyView", "90");
    // Longer than the half-second squeeze: the scene must rest at 0.91, or the first squeeze would
    // still count as a running action below.
    s->wait(0.6);
    scene()->setAnchorPoint({0.5f, 0.5f});
    engine::Settings::get().setFloat("Scale_Ratio", 0.5f); // in memory only: a write would flush it
    s->clearRecords();
    s->host("ScaleMyView", "90");
    EXPECT_EQ(scene()->getAnchorPoint(), (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(scene()->numberOfRunningActions(), 0u);
    const std::vector<std::string> log = {"log: 90 View Scale", "log: Scale :e 90.000000",
                                          "log: Scale : 0.910000"};
    EXPECT_EQ(s->recordsStartingWith("log: "), log);
    engine::Settings::get().reload();
    EXPECT_FLOAT_EQ(engine::Settings::get().getFloat("Scale_Ratio", -1), 0.91f);
}

TEST_F(BannerSqueeze, ScreensBuiltLaterStartUnscaled) {
    s->host("ScaleMyView", "90");
    s->wait(0.6);
    ASSERT_FLOAT_EQ(scene()->getScaleY(), 0.91f);
    // The finger going down is enough to leave home. The point lies well within the play zone's
    // height of 17 to 272, even if the squeeze shifts it: 150 / 0.91 is about 165.
    s->down(380, 150);
    ASSERT_EQ(s->screenName(), "LevelScreen");
    EXPECT_EQ(scene()->getScaleY(), 1.0f);
    // The squeeze belongs to the scene that was running, while the reported percent outlives it.
    EXPECT_EQ(vellora::host::ScalePixels, 90.0f);
}

TEST_F(BannerSqueeze, AnyHostTextIsSafe) {
    struct Case {
        const char* text;
        float percent;
    };
    // The rows share one session, so the first four also send 0 again and again to a scene already
    // squeezed to 0.01. In "12\0003" the octal escape takes three digits, which ends the text
    // after 12 and leaves the 3 unread.
    const Case cases[] = {
        {nullptr, 0},
        {"", 0},
        {"-", 0},
        {"\xff\xfe", 0},
        {"12\0003", 12},
        {"99999999999999999999999", static_cast<float>(INT_MAX)},
        {"-99999999999999999999999", static_cast<float>(INT_MIN)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        s->host("ScaleMyView", c.text);
        s->wait(0.6);
        EXPECT_EQ(s->screenName(), "HelloWorld");
        EXPECT_EQ(vellora::host::ScalePixels, c.percent);
        EXPECT_TRUE(std::isfinite(scene()->getScaleY()));
        EXPECT_FLOAT_EQ(scene()->getScaleY(), vellora::host::bannerScale(c.percent, false));
    }
}

TEST(HostCallbacks, VideoAdsStoreTheSettingAndShareLogs) {
    struct Case {
        const char* callback;
        const char* log;
        bool available; // the setting after the call
    };
    // Both callbacks write the same key, so the second row also shows a stored true being turned
    // back to false.
    const Case cases[] = {
        {"isAdColonyAdAvailable", "log: MessageBox: AdColony ad Available: AdColony ad Available", true},
        {"AdColonyVideoShown", "log: MessageBox: AdColony Video Compelte: AdColony Video Compelte", false},
    };
    auto s = bootGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callback);
        s->clearRecords();
        ASSERT_TRUE(s->host(c.callback));
        EXPECT_TRUE(s->hasRecord(c.log));
        engine::Settings::get().reload(); // what was flushed to the file
        EXPECT_TRUE(engine::Settings::get().contains("isAdColonyAdAvailable"));
        // The default is the opposite of the expected value, so a missing key cannot pass for a
        // stored one.
        EXPECT_EQ(engine::Settings::get().getBool("isAdColonyAdAvailable", !c.available), c.available);
    }
    s->clearRecords();
    s->host("saveShareCallback");
    EXPECT_EQ(s->recordsStartingWith("log: "), std::vector<std::string>{"log: Sharing Done"});
}

TEST(HostCallbacks, LaunchResetsTheBannerSettings) {
    auto s = bootGame();
    engine::Settings& settings = engine::Settings::get();
    // Reads the file back, so the checks see what the launch stored and not just what it left in
    // memory. The defaults below differ from the expected values for the same reason.
    settings.reload();
    EXPECT_EQ(settings.getFloat("Scale_Ratio", -1), 1.0f);
    EXPECT_TRUE(settings.contains("Ad_Gravity_Bottom"));
    EXPECT_FALSE(settings.getBool("Ad_Gravity_Bottom", true));
}

} // namespace
