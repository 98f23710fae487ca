// The gesture layer on the engine's clock: which callbacks a touch of a given path and duration
// produces, in which order.
#include "gesture/GestureLayer.h"

#include "engine/director.h"
#include "engine/engine_reset.h"
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using gesture::SwipeDirection;

const char* directionName(SwipeDirection d) {
    switch (d) {
    case SwipeDirection::LEFT:
        return "LEFT";
    case SwipeDirection::RIGHT:
        return "RIGHT";
    case SwipeDirection::UP:
        return "UP";
    case SwipeDirection::DOWN:
        return "DOWN";
    }
    return "?";
}

std::string at(const char* what, engine::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.0f,%.0f", what, static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

// Writes down every callback the layer makes.
class RecordingGestures : public gesture::GestureLayer {
public:
    std::vector<std::string> events;

    void onTouchDown(const gesture::Touches&) override { events.push_back("down-set"); }
    void onDrag(const gesture::Touches&) override { drags++; }
    void onTouchUp(const gesture::Touches&) override { events.push_back("up-set"); }
    void onTouchDownAt(engine::Vec2 p) override { events.push_back(at("down", p)); }
    void onTouchUpAt(engine::Vec2 p) override { events.push_back(at("up", p)); }
    void onTap(engine::Vec2 p) override { events.push_back(at("tap", p)); }
    void onDoubleTap(engine::Vec2 p) override { events.push_back(at("double", p)); }
    void onLongTap(engine::Vec2 p) override { events.push_back(at("long", p)); }
    void onSwipe(SwipeDirection d, float distance, float speed) override {
        char buf[64];
        std::snprintf(buf, sizeof buf, "swipe %s %.0f %.2f", directionName(d), static_cast<double>(distance),
                      static_cast<double>(speed));
        events.push_back(buf);
    }

    int drags = 0;

    // Only the gestures, without the touch callbacks around them.
    std::vector<std::string> gestures() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind("down", 0) != 0 && e.rfind("up", 0) != 0) out.push_back(e);
        return out;
    }
};

class GestureLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineReset::director();
        auto scene = engine::Scene::create();
        auto layer = engine::makeRef<RecordingGestures>();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        layer_ = layer.get();
        engine::Director::get().runWithScene(scene);
        frames(1);
    }
    void TearDown() override { engine::EngineReset::director(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::get().mainLoop(1.0 / 60);
    }
    // The view is 768 x 1024 pixels, so only y flips between view and design units.
    static engine::TouchPoint view(engine::Vec2 p) { return {0, p.x, 1024 - p.y}; }

    // Down at `from`, then one move per frame reaching `to` after `frameCount` frames, up at `to`.
    // With moves = false the finger stays still and is lifted at `to`.
    void touch(engine::Vec2 from, engine::Vec2 to, int frameCount, bool moves = true) {
        auto& d = engine::Director::get();
        d.touchesBegan({view(from)});
        for (int i = 1; i <= frameCount; ++i) {
            frames(1);
            if (moves) {
                const float t = static_cast<float>(i) / static_cast<float>(frameCount);
                d.touchesMoved({view({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t})});
            }
        }
        d.touchesEnded({view(to)});
    }

    RecordingGestures* layer_ = nullptr;
};

struct GestureCase {
    const char* name;
    engine::Vec2 from, to;
    int frames; // 1/60 s each
    bool moves;
    std::vector<std::string> gestures; // after the tap resolver had its time
};

TEST_F(GestureLayerTest, ReleasesAreClassifiedByPathAndDuration) {
    const std::vector<GestureCase> cases = {
        // 120 units is 46.9 window-three-hundredths of 768: a swipe when quick.
        {"quick move to the right", {100, 500}, {220, 500}, 18, true, {"swipe LEFT 120 0.40"}},
        {"quick move to the left", {400, 500}, {280, 500}, 18, true, {"swipe RIGHT 120 0.40"}},
        {"quick move down", {300, 700}, {300, 500}, 12, true, {"swipe UP 200 1.00"}},
        {"quick move up", {300, 500}, {300, 700}, 12, true, {"swipe DOWN 200 1.00"}},
        // The same drag taking 600 ms: a tap attempt that the resolver drops because it moved.
        {"slow move", {100, 500}, {220, 500}, 36, true, {}},
        // Exactly 500 ms is no longer quick.
        {"move of exactly 500 ms", {100, 500}, {220, 500}, 30, true, {}},
        // 76 units is 29.7 / 300 of the width, 77 is 30.1.
        {"short move", {100, 500}, {176, 500}, 6, true, {}},
        {"just long enough", {100, 500}, {177, 500}, 6, true, {"swipe LEFT 77 0.77"}},
        // A diagonal with equal legs is neither horizontal nor vertical.
        {"diagonal", {100, 500}, {300, 700}, 6, true, {}},
        {"still tap", {50, 60}, {50, 60}, 3, false, {"tap 50,60"}},
        {"held for 2 s", {50, 60}, {50, 60}, 120, false, {"long 50,60"}},
        {"held just under 2 s", {50, 60}, {50, 60}, 119, false, {"tap 50,60"}},
        {"held 2 s while moving a little", {50, 60}, {60, 60}, 120, true, {"long 60,60"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        touch(c.from, c.to, c.frames, c.moves);
        frames(20); // past the 0.25 s resolver
        EXPECT_EQ(layer_->gestures(), c.gestures);
        EXPECT_EQ(layer_->pendingTapCount(), 0);
    }
}

TEST_F(GestureLayerTest, CallbacksComeInOrderPointBeforeSet) {
    touch({100, 500}, {220, 500}, 18);
    const std::vector<std::string> expected = {"down 100,500", "down-set", "swipe LEFT 120 0.40",
                                               "up 220,500", "up-set"};
    EXPECT_EQ(layer_->events, expected);
    EXPECT_EQ(layer_->drags, 18);
}

TEST_F(GestureLayerTest, TapCountDecidesBetweenTapDoubleTapAndNothing) {
    struct Case {
        const char* name;
        int taps;
        std::vector<std::string> gestures;
    };
    const std::vector<Case> cases = {
        {"one", 1, {"tap 40,40"}},
        {"two", 2, {"double 40,40"}},
        {"three", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Each tap lasts two frames, one frame apart: all inside the 0.25 s window.
        for (int i = 0; i < c.taps; ++i) {
            touch({40, 40}, {40, 40}, 2, false);
            frames(1);
        }
        EXPECT_EQ(layer_->gestures(), std::vector<std::string>{}) << "nothing before the resolver runs";
        frames(15);
        EXPECT_EQ(layer_->gestures(), c.gestures);
    }
}

TEST_F(GestureLayerTest, DoubleTapIgnoresMovementWhileSingleTapDoesNot) {
    // A still tap, then a short slow drag: two attempts, so a double tap although the last moved.
    touch({40, 40}, {40, 40}, 2, false);
    frames(1);
    touch({40, 40}, {45, 40}, 3, true);
    frames(20);
    EXPECT_EQ(layer_->gestures(), std::vector<std::string>{"double 45,40"});
}

TEST_F(GestureLayerTest, ResolverStartsFromTheFirstReleaseOnly) {
    // Second tap 0.2 s after the first release: the resolver fires 0.25 s after the first one,
    // and sees both attempts.
    touch({40, 40}, {40, 40}, 1, false);
    frames(12);
    touch({40, 40}, {40, 40}, 1, false);
    frames(3);
    EXPECT_EQ(layer_->gestures(), std::vector<std::string>{"double 40,40"});
    // A later tap starts a fresh count.
    frames(30);
    touch({40, 40}, {40, 40}, 1, false);
    frames(20);
    EXPECT_EQ(layer_->gestures(), (std::vector<std::string>{"double 40,40", "tap 40,40"}));
}

TEST_F(GestureLayerTest, CancelledTouchEndsWithoutGesture) {
    auto& d = engine::Director::get();
    d.touchesBegan({view({40, 40})});
    frames(130);
    d.touchesCancelled({view({40, 40})});
    frames(20);
    const std::vector<std::string> expected = {"down 40,40", "down-set", "up 40,40", "up-set"};
    EXPECT_EQ(layer_->events, expected);
}

TEST(GestureRules, ClockMillisTruncatesAfterRoundingToMicroseconds) {
    struct Case {
        double seconds;
        std::int64_t millis;
    };
    const Case cases[] = {
        {0.0, 0},  {0.4999999999, 500},     {0.5, 500},       {1.9999, 1999},
        {-3.0, 0}, {1e300, 10000000000000}, {30.0 / 60, 500},
    };
    for (const auto& c : cases) EXPECT_EQ(gesture::clockMillis(c.seconds), c.millis) << c.seconds;
}

TEST(GestureRules, ZeroSizedWindowNeverSwipes) {
    const auto r = gesture::classifyRelease({0, 0}, {500, 0}, 100, {0, 0});
    EXPECT_EQ(r.kind, gesture::ReleaseKind::TapAttempt);
    const auto instant = gesture::classifyRelease({0, 0}, {500, 0}, 0, {768, 1024});
    EXPECT_EQ(instant.kind, gesture::ReleaseKind::Swipe);
    EXPECT_FLOAT_EQ(instant.speed, 500);
}

} // namespace
