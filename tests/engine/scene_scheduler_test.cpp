/*
 * Checks when scheduled callbacks fire and what happens to them when keys, nodes or timestamps
 * change underneath. The tests drive time themselves: step passes each duration to the director's
 * main loop, which advances the clock and then runs the timers due, so no real waiting is
 * involved. Timers belong to a node and a string key, and tick while that node is in the running
 * scene. The last test covers the conversion of host timestamps into such a duration.
 */
#include "scene_test_support.h"

#include "engine/frame_clock.h"
#include "engine/scheduler.h"

#include <cstdint>
#include <limits>
#include <vector>

using namespace engine;
using scene_test::SceneTest;

namespace {

class SchedulerTest : public SceneTest {
protected:
    void SetUp() override {
        // The base reset must come first, since it would discard a scene started before it. The
        // node is then added to the running scene, without which its timers would stay silent.
        SceneTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    RefPtr<Node> node;
};

TEST_F(SchedulerTest, IntervalFiresWhenTimeReachesItAndKeepsThePhase) {
    std::vector<double> at;
    // Each firing is measured from the fixed 0.25 grid, not from the previous call. Counting anew
    // from 0.3 would put the second call at 0.6 instead of 0.5.
    node->schedule(
        "NormalAnimation", [&](float) { at.push_back(director().now()); }, 0.25f);
    // Frames of 0.1 s: 0.25 is reached at 0.3, 0.5 at 0.5, 0.75 at 0.8, 1.0 at 1.0.
    for (int i = 0; i < 10; ++i) director().mainLoop(0.1);
    ASSERT_EQ(at.size(), 4u);
    const double expected[] = {0.3, 0.5, 0.8, 1.0};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(at[i], expected[i], 1e-9) << i;
}

TEST_F(SchedulerTest, EveryFrameCallbackGetsEachFramesDt) {
    std::vector<float> dts;
    // With no interval given, the callback runs once per frame and receives that frame's length as
    // a float.
    node->schedule("RightRotateAction", [&](float dt) { dts.push_back(dt); });
    step({0.01, 0.02, 0.03});
    EXPECT_EQ(dts, (std::vector<float>{0.01f, 0.02f, 0.03f}));
    node->unschedule("RightRotateAction");
    step({0.01});
    EXPECT_EQ(dts.size(), 3u);
}

TEST_F(SchedulerTest, OnceTimerFiresOnceAfterItsDelay) {
    int fired = 0;
    node->scheduleOnce(
        "EnabledPanel", [&](float) { ++fired; }, 1.0f);
    // 0.5 + 0.25 leaves the 1 s delay unreached, and the next 0.25 meets it exactly, as these
    // fractions are exact in binary.
    step({0.5, 0.25});
    EXPECT_EQ(fired, 0);
    step({0.25});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("EnabledPanel"));
    step({5});
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, RepeatAndDelayCountCallsAsDocumented) {
    std::vector<double> at;
    // First call 0.5 s in, then two more 0.25 s apart.
    node->schedule(
        "x", [&](float) { at.push_back(director().now()); }, 0.25f, 2, 0.5f);
    // Twenty steps cover 2.5 s, well past the third call at 1.0, so a surplus call would show.
    // Steps of 0.125 add up exactly, which allows comparing doubles for equality.
    for (int i = 0; i < 20; ++i) step({0.125});
    EXPECT_EQ(at, (std::vector<double>{0.5, 0.75, 1.0}));
}

// Removal takes effect within the frame, addition waits for the next one: added misses the first
// frame and runs in the two after it.
TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers) {
    int self = 0, other = 0, added = 0;
    node->schedule("self", [&](float) {
        ++self;
        node->unschedule("self");
        node->unschedule("other"); // later in the same frame: must not run
        node->schedule("added", [&](float) { ++added; });
    });
    node->schedule("other", [&](float) { ++other; });
    step({0.016});
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(added, 0); // starts next frame
    step({0.016, 0.016});
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 2);
}

// The tap resolver's pattern: a once-timer that cancels itself and is scheduled again later.
TEST_F(SchedulerTest, OnceTimerCancelledInsideItselfCanBeScheduledAgain) {
    int taps = 0;
    std::function<void(float)> resolver = [&](float) {
        node->unschedule("tapResolver");
        ++taps;
    };
    node->scheduleOnce("tapResolver", resolver, 0.25f);
    step({0.3});
    // The first run has already cancelled its own key, so this must start a fresh timer. Only 0.1
    // of its 0.25 s passes before it is cancelled, which leaves taps at 1.
    node->scheduleOnce("tapResolver", resolver, 0.25f);
    step({0.1});
    node->unschedule("tapResolver"); // cancelled before it is due
    step({1});
    EXPECT_EQ(taps, 1);
}

TEST_F(SchedulerTest, ReschedulingAKeyUpdatesItsInterval) {
    int fired = 0;
    node->schedule(
        "pulse", [&](float) { ++fired; }, 1.0f);
    node->schedule(
        "pulse", [&](float) { fired += 10; }, 0.5f);
    // The second schedule replaces both callback and interval under the same key; a fired value of
    // 11 would mean that the two ran side by side.
    EXPECT_EQ(director().getScheduler().countForTarget(node.get()), 1u);
    step({0.5});
    EXPECT_EQ(fired, 10);
}

TEST_F(SchedulerTest, LongFrameFiresOnceAndKeepsPhase) {
    std::vector<float> dts;
    node->schedule(
        "t", [&](float dt) { dts.push_back(dt); }, 0.25f);
    step({2.125}); // eight intervals and a half: one call, no burst of catching up
    ASSERT_EQ(dts.size(), 1u);
    EXPECT_FLOAT_EQ(dts[0], 2.125f);
    step({0.0625});
    EXPECT_EQ(dts.size(), 1u);
    step({0.0625}); // 0.125 carried + 0.125 = one interval
    EXPECT_EQ(dts.size(), 2u);
}

TEST_F(SchedulerTest, NodesOutsideTheRunningSceneDoNotTick) {
    int fired = 0;
    auto loose = Node::create();
    loose->schedule("u", [&](float) { ++fired; });
    step({0.1});
    EXPECT_EQ(fired, 0);
    scene->addChild(loose);
    step({0.1});
    EXPECT_EQ(fired, 1);
    // Passing false keeps the timer with the node but paused, and it resumes on re-entry. The
    // default removal further down drops it.
    loose->removeFromParent(false);
    step({0.1});
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(loose->isScheduled("u"));
    scene->addChild(loose);
    step({0.1});
    EXPECT_EQ(fired, 2);
    loose->removeFromParent(); // cleans up
    EXPECT_FALSE(loose->isScheduled("u"));
}

// The local type overrides update, so the total proves that the scheduler reaches it through the
// virtual call.
TEST_F(SchedulerTest, ScheduleUpdateCallsTheVirtualUpdate) {
    struct Ticker : Node {
        float total = 0;
        void update(float dt) override { total += dt; }
    };
    auto t = makeRef<Ticker>();
    scene->addChild(t);
    t->scheduleUpdate();
    step({0.25, 0.5});
    EXPECT_FLOAT_EQ(t->total, 0.75f);
    t->unscheduleAllSelectors();
    step({1});
    EXPECT_FLOAT_EQ(t->total, 0.75f);
}

TEST_F(SchedulerTest, DestroyedNodeLeavesNoTimerBehind) {
    int fired = 0;
    {
        auto temp = Node::create();
        temp->schedule("u", [&](float) { ++fired; });
        scene->addChild(temp);
        // The local reference is the last one, so the node dies at the closing brace with its
        // timer still scheduled.
        temp->removeFromParent(false); // keeps the timer, then the node dies
    }
    step({0.1});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director().getScheduler().countForTarget(nullptr), 0u);
}

} // namespace

// A host's frame timestamps of any value, in any order, give a duration within 0..longest.
TEST(FrameClock, DurationsAreHeldBetweenZeroAndTheLongestFrameForAnyTimestamps) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t previous, now;
        double seconds;
    } cases[] = {
        {1'000'000'000, 1'016'666'667, 0.016666667}, // one frame
        {5, 5, 0},                                   // the clock stood still
        {2'000'000'000, 1'000'000'000, 0},           // it ran backwards
        {0, 3'000'000'000, 0.25},                    // a stall is one longest frame
        {kMin, kMax, 0.25},                          // the farthest apart two timestamps can be
        {kMax, kMin, 0},
        {-100'000'000, 100'000'000, 0.2}, // across zero
        {kMax - 10'000'000, kMax, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previous << " -> " << c.now);
        // Plain subtraction of kMin from kMax would overflow 64 bits, yet must come out as the
        // 0.25 limit. Ordinary pairs are in nanoseconds: a difference of 200,000,000 gives 0.2.
        EXPECT_NEAR(engine::frameSeconds(c.previous, c.now, 0.25), c.seconds, 1e-12);
    }
}
