// The graph of screens: what each move leads to, what every screen asks of the host when it is
// built, and the back key of each screen.
#include "shell_fixture.h"

#include "host/GoogleAnalytics.h"

#include "engine/sprite.h"

#include <functional>

namespace {

using namespace shelltest;

using Step = std::function<void(Session&)>;

// Presses and lifts at one point with no wait in between. Where a screen acts on the touch-down,
// the release arrives after that screen has already reacted.
void touchDown(Session& s, float x, float y) {
    s.down(x, y);
    s.up(x, y);
}

// Looks the node up by name when the step runs, so it needs the character selection to be on
// screen at that moment.
void tapCharacter(Session& s) {
    tapNode(s, s.find("characterSprite"));
}

// Moves one character on. The selection starts at character 1 and has four, so three presses reach
// the last one, where the arrow is parked out of reach.
void pressNext(Session& s) {
    tapNode(s, s.find("nextButton"));
}

void openDropDown(Session& s) {
    // The handle bobs up and down, so its centre is read right before the touch; an earlier
    // reading could miss it.
    const engine::Vec2 handle = centreOf(s.find("dropDownHandle"));
    touchDown(s, handle.x, handle.y);
    // The menu slides for about a second. Waiting it out leaves the buttons at rest, so a
    // following tap lands on them.
    s.wait(1.1);
}

// Host calls made by the steps in `before` are not part of `host`. That list is compared whole and
// in order, and an empty one means the move must not call the host at all.
struct Route {
    const char* name;
    std::vector<Step> before; // from the boot
    Step move;
    const char* screen;            // where the move leads
    std::vector<std::string> host; // the host calls the move made
};

TEST(ShellNavigation, EveryMoveLeadsWhereItShouldAndAsksTheHostInOrder) {
    const std::string home[] = {"vellora.mainScreenTrue", "vellora.showMore",
                                "VelloraAnalytics.sendScreen Vellora_HelloWorld"};
    const std::string level[] = {"vellora.mainScreenFalse", "vellora.hideMore",
                                 "VelloraActivity.showInterstitialAd",
                                 "VelloraAnalytics.sendScreen Vellora_LevelScreen"};
    const std::vector<std::string> toHomeCalls(std::begin(home), std::end(home));
    const std::vector<std::string> toLevelCalls(std::begin(level), std::end(level));
    // Choosing a character hides "more", then the play area's own build asks the host.
    auto toPlayarea = [](int n) {
        // "vellora.hideMore" stands twice on purpose: once for the choice and once for the play
        // area's build. For n = 2 the last entry ends in "Vellora_Playarea2".
        return std::vector<std::string>{"vellora.hideMore", "vellora.mainScreenFalse", "vellora.hideMore",
                                        "VelloraAnalytics.sendScreen Vellora_Playarea" + std::to_string(n)};
    };

    // The back key leads one screen back from the play area and from the character selection. On
    // the splash and at home the screen stays, and the move only asks the host for its instance.
    const std::vector<Route> routes = {
        {"splash: tap outside the play picture",
         {},
         [](Session& s) { s.tap(600, 700); },
         "SplashActivity",
         {}},
        {"splash: tap on the play picture",
         {},
         [](Session& s) { s.tap(398, 177); },
         "HelloWorld",
         toHomeCalls},
        {"splash: finger down on the picture, up elsewhere",
         {},
         [](Session& s) {
             // The splash wants press and release both on the picture, so lifting elsewhere does
             // nothing. Home differs: there the touch-down alone opens the character selection.
             s.down(398, 177);
             s.up(600, 700);
         },
         "SplashActivity",
         {}},
        {"home: touch-down in the play zone",
         {toHome},
         [](Session& s) { s.down(380, 150); },
         "LevelScreen",
         toLevelCalls},
        {"home: touch on the play sprite above the zone",
         {toHome},
         [](Session& s) { touchDown(s, 383, 521); },
         "HelloWorld",
         {}},
        {"character selection: the character", {toLevel}, tapCharacter, "Playarea1", toPlayarea(1)},
        {"character selection: next, then the character",
         {toLevel, pressNext},
         tapCharacter,
         "Playarea2",
         toPlayarea(2)},
        {"character selection: three times next, then the character",
         {toLevel, pressNext, pressNext, pressNext},
         tapCharacter,
         "Playarea4",
         toPlayarea(4)},
        {"character selection: home in the drop-down menu",
         {toLevel, openDropDown},
         [](Session& s) { tapNode(s, s.find("homeButton")); },
         "HelloWorld",
         toHomeCalls},
        {"character selection: back key", {toLevel}, [](Session& s) { s.back(); }, "HelloWorld", toHomeCalls},
        {"play area stand-in: back key",
         {toLevel, tapCharacter},
         [](Session& s) { s.back(); },
         "LevelScreen",
         toLevelCalls},
        {"splash: back key", {}, [](Session& s) { s.back(); }, "SplashActivity", {"vellora.getInstance"}},
        {"home: back key", {toHome}, [](Session& s) { s.back(); }, "HelloWorld", {"vellora.getInstance"}},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        // Every route gets its own game. The session ends with the loop body, before the next
        // boot, so two never overlap.
        auto s = bootGame();
        for (const auto& step : r.before) step(*s);
        // Must come after the preparing steps and before the move, or their host calls would show
        // up in the comparison.
        s->clearRecords();
        r.move(*s);
        EXPECT_EQ(s->screenName(), r.screen);
        EXPECT_EQ(hostCalls(*s), r.host);
    }
}

TEST(ShellNavigation, LaunchSetsTheTrackerResetsTheSettingsAndRunsTheSplash) {
    auto s = bootGame();
    EXPECT_EQ(s->screenName(), "SplashActivity");
    // The tracker is set before "more" is hidden. The id is taken from the host code, so a changed
    // id needs no change here.
    const std::vector<std::string> launch = {std::string("VelloraAnalytics.setTrackerWithTrackingId ") +
                                                 vellora::host::analyticsTrackingId(),
                                             "vellora.hideMore"};
    EXPECT_EQ(hostCalls(*s), launch);
    // The splash reports no analytics screen and starts no music.
    EXPECT_TRUE(audioCalls(*s).empty());
}

TEST(ShellNavigation, PlayZoneBoundsAreStrict) {
    struct Case {
        float x, y;
        bool opens;
    };
    // Pairs one unit apart on each side of the zone: it opens for x above 250 and below 515, and
    // for y above 17 and below 272. The other coordinate stays well inside, so one edge is tested
    // at a time.
    const Case cases[] = {{250, 150, false}, {251, 150, true}, {515, 150, false}, {514, 150, true},
                          {380, 17, false},  {380, 18, true},  {380, 272, false}, {380, 271, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        auto s = bootGame();
        toHome(*s);
        s->down(c.x, c.y);
        EXPECT_EQ(s->screenName(), c.opens ? "LevelScreen" : "HelloWorld");
    }
}

TEST(ShellNavigation, BackKeysLogAndScreensStartFresh) {
    auto s = bootGame();
    toLevel(*s);
    pressNext(*s);
    // Moving on to character 2 first gives the later check its meaning: a selection that kept its
    // state would still show (390, 415) and not (394, 410).
    ASSERT_EQ(s->find("characterSprite")->getPosition(), (engine::Vec2{390, 415}));
    s->clearRecords();
    s->back();
    EXPECT_TRUE(s->hasRecord("log: Tested OK"));
    // Coming back builds the screen again: character 1, menu closed.
    s->down(380, 150);
    ASSERT_EQ(s->screenName(), "LevelScreen");
    // The node is looked up again because the selection was built anew; the one found earlier
    // belonged to the old screen.
    EXPECT_EQ(s->find("characterSprite")->getPosition(), (engine::Vec2{394, 410}));
}

TEST(ShellNavigation, HostWithoutPromotionMethodsStillPlays) {
    SessionOptions options;
    // The analytics methods stay available here. In the log check below, "mainScreen" covers both
    // of its variants, as it is the start of each name.
    options.missingHostMethods = {"showMore", "hideMore", "mainScreenTrue", "mainScreenFalse", "getInstance"};
    auto s = bootGame(options);
    toLevel(*s);
    tapCharacter(*s);
    EXPECT_EQ(s->screenName(), "Playarea1");
    // Missing methods are skipped without a word in the log.
    for (const std::string& line : s->recordsStartingWith("log: "))
        for (const char* method : {"showMore", "hideMore", "mainScreen", "getInstance"})
            EXPECT_EQ(line.find(method), std::string::npos) << line;
}

TEST(ShellNavigation, AnalyticsWithoutHostMethodsLogsOnce) {
    SessionOptions options;
    options.missingHostMethods = {"setTrackerWithTrackingId", "sendScreen"};
    auto s = bootGame(options);
    // The tracker is set during the boot, so this has to be checked before the records are
    // cleared.
    EXPECT_TRUE(
        s->hasRecord("log: GoogleAnalyticsJni: Failed to find static method of setTrackerWithTrackingId"));
    s->clearRecords();
    toHome(*s);
    // Comparing the whole list shows that one screen report leaves one "called" line and one
    // failure line, and that the game still reaches home.
    const auto logs = s->recordsStartingWith("log: GoogleAnalyticsJni: ");
    const std::vector<std::string> expected = {
        "log: GoogleAnalyticsJni: called",
        "log: GoogleAnalyticsJni: Failed to find static method of sendScreen"};
    EXPECT_EQ(logs, expected);
}

} // namespace
