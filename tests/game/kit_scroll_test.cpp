// The scroll kit on a live scene: dragging, snapping back, flinging, the tap-versus-drag rule of
// its items, switching a strip off, and how it shares touches with the screen below.
#include "kit/QuenScrollview.h"

#include "engine/director.h"
#include "engine/engine_reset.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::RefPtr;
using namespace vellora::kit;
using engine::Vec2;

// A screen layer that records which touch phases reach it.
class RecordingLayer : public engine::Layer {
public:
    RecordingLayer() { setTouchEnabled(true); }
    void onTouchesBegan(const std::vector<engine::Touch*>& t) override {
        seen += "B" + std::to_string(t.size());
    }
    void onTouchesMoved(const std::vector<engine::Touch*>& t) override {
        seen += "M" + std::to_string(t.size());
    }
    void onTouchesEnded(const std::vector<engine::Touch*>& t) override {
        seen += "E" + std::to_string(t.size());
    }
    std::string seen;
};

// Ten 100 x 80 buttons, 10 apart, on y 190: the row is 1100 wide, its centre starts at 550 and
// may rest between 218 and 550. Button i is centred at x 55 + 110 i.
class KitScroll : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineReset::director();
        getposX = getposY = 0;
        RefPtr<engine::Texture> picture =
            engine::TextureCache::get().addImage("kit-test-button", blank(100, 80));
        std::vector<RefPtr<engine::MenuItem>> items;
        for (int i = 0; i < 10; ++i) {
            auto item = engine::MenuItemSprite::create(
                engine::Sprite::createWithTexture(picture), nullptr,
                [this](engine::MenuItem* it) { fired.push_back(it->getTag()); });
            item->setTag(i);
            items.push_back(item);
        }
        auto scene = engine::Scene::create();
        screen = new RecordingLayer();
        scene->addChild(RefPtr<engine::Layer>(screen));
        RefPtr<vellora::kit::QuenScroll> made =
            vellora::kit::QuenScroll::create(items, 10, {100, 190}, kSlideHorizontal);
        ASSERT_TRUE(made);
        strip = made.get();
        screen->addChild(made);
        engine::Director::get().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        engine::EngineReset::director();
        engine::EngineReset::textureCache();
    }

    static engine::Image blank(int w, int h) {
        engine::Image img;
        img.width = w;
        img.height = h;
        img.pixels.assign(static_cast<size_t>(w) * h * 4, 255);
        return img;
    }
    static engine::TouchPoint at(int id, Vec2 p) { return {id, p.x, 1024 - p.y}; }
    void down(Vec2 p, int id = 0) { engine::Director::get().touchesBegan({at(id, p)}); }
    void move(Vec2 p, int id = 0) { engine::Director::get().touchesMoved({at(id, p)}); }
    void up(Vec2 p, int id = 0) { engine::Director::get().touchesEnded({at(id, p)}); }
    // A drag in steps of `step` units along x.
    void drag(Vec2 from, float toX, float step) {
        down(from);
        float x = from.x;
        while ((step > 0 && x < toX) || (step < 0 && x > toX)) {
            x += step;
            if ((step > 0 && x > toX) || (step < 0 && x < toX)) x = toX;
            move({x, from.y});
            frames(1);
        }
        up({toX, from.y});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::get().mainLoop(1.0 / 60);
    }
    float menuX() const { return strip->menu->getPositionX(); }

    RecordingLayer* screen = nullptr;
    vellora::kit::QuenScroll* strip = nullptr;
    std::vector<int> fired;
};

TEST_F(KitScroll, CreationLaysTheRowOutFromTheLeftEdge) {
    EXPECT_FLOAT_EQ(strip->halfWidth, 550);
    EXPECT_FLOAT_EQ(strip->itemWidth, 100);
    EXPECT_FLOAT_EQ(strip->itemHeight, 80);
    EXPECT_EQ(strip->menu->getPosition(), (Vec2{550, 190}));
    EXPECT_FLOAT_EQ(strip->menu->getChildren().front()->getPositionX() + 550, 55);
    EXPECT_FALSE(vellora::kit::QuenScroll::create({}, 10, {100, 190}, kSlideHorizontal));
}

TEST_F(KitScroll, DragMovesTheRowOnlyInsideTheBand) {
    // Between buttons 0 and 1 (x 105..115 is the gap) the menu does not claim the touch.
    down({110, 200});
    move({90, 200});
    EXPECT_FLOAT_EQ(menuX(), 530);
    move({60, 225});
    EXPECT_FLOAT_EQ(menuX(), 500);
    move({40, 240}); // left the band: the row stays and the step is not taken
    EXPECT_FLOAT_EQ(menuX(), 500);
    move({30, 200}); // back in: moves from the last point taken inside
    EXPECT_FLOAT_EQ(menuX(), 470);
    up({30, 200});

    // A drag that starts above the band moves nothing, even when it comes down into it.
    frames(30);
    const float before = menuX();
    down({300, 260});
    move({280, 200});
    move({200, 200});
    EXPECT_FLOAT_EQ(menuX(), before);
    up({200, 200});
}

TEST_F(KitScroll, ReleaseSnapsAStripThatLeftItsPlaceBack) {
    struct Case {
        float toX;
        float restX;
        const char* what;
    } cases[] = {
        {160, 550, "left end dragged into the window: back to the start"},
        {-560, 218, "right end dragged into the window: to the right edge"},
    };
    for (const Case& c : cases) {
        drag({110, 190}, c.toX, c.toX > 110 ? 5.0f : -5.0f);
        frames(7); // 0.1 s and a frame
        EXPECT_FLOAT_EQ(menuX(), c.restX) << c.what;
        frames(60);
        EXPECT_FLOAT_EQ(menuX(), c.restX) << c.what << " (stays)";
    }
    EXPECT_TRUE(fired.empty());
}

TEST_F(KitScroll, QuickReleaseCoastsThreeLastStepsFurther) {
    down({110, 190});
    move({60, 190});
    move({40, 190}); // last step 20 to the left
    up({40, 190});
    EXPECT_FLOAT_EQ(menuX(), 480);
    frames(13); // the 0.2 s eased coast
    EXPECT_NEAR(menuX(), 420, 1e-3);

    // A slow last step (10 or less) does not coast.
    down({110, 190});
    move({100, 190});
    move({90, 190});
    up({90, 190});
    frames(30);
    EXPECT_NEAR(menuX(), 400, 1e-3);

    // Neither does a quick release outside the release band (a whole item height).
    down({110, 190});
    move({90, 190});
    move({70, 225});
    up({70, 280});
    frames(30);
    EXPECT_NEAR(menuX(), 360, 1e-3);
}

// A fling near an end stops at that end: the strip never comes to rest with a gap beside it.
// The strip is 1100 wide in a 768 window, so its centre keeps between 218 and 550.
TEST_F(KitScroll, AFlingComesToRestWithinTheStripsEnds) {
    struct Case {
        const char* what;
        float firstX, secondX, thirdX; // down, a long step, the last quick step of 20
        float rest;
    } cases[] = {
        {"towards the right end", 600, 300, 280, 218},
        {"back towards the start", 300, 590, 610, 550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        down({c.firstX, 190});
        move({c.secondX, 190});
        move({c.thirdX, 190});
        const float released = menuX();
        ASSERT_GT(released, 218);
        ASSERT_LT(released, 550);
        up({c.thirdX, 190});
        frames(30);
        EXPECT_NEAR(menuX(), c.rest, 1e-3);
    }
}

TEST_F(KitScroll, ItemsFireOnTapsButNotOnSidewaysDrags) {
    // A tap on button 2.
    down({275, 190});
    up({275, 190});
    ASSERT_EQ(fired, (std::vector<int>{2}));
    EXPECT_EQ(getposX, 275);
    EXPECT_EQ(getposY, 190);

    // 14 units sideways and some way up still counts as a press, and updates the spawn point.
    down({280, 180});
    move({294, 220});
    up({294, 220});
    EXPECT_EQ(fired, (std::vector<int>{2, 2}));
    EXPECT_EQ(getposX, 294);

    // A sideways drag of 20 that ends on the same button does not fire (the row moved under it:
    // the finger ends on button 2 at its new place).
    frames(30);
    down({230, 190});
    move({240, 190});
    move({250, 190});
    up({250, 190});
    EXPECT_EQ(fired, (std::vector<int>{2, 2}));
    EXPECT_EQ(getposX, 294);
}

TEST_F(KitScroll, StripSwitchedOffNeitherDragsNorPressesButStillSnapsBack) {
    drag({110, 190}, 60, -10); // leaves the row at 500
    strip->touchOff(true);
    EXPECT_TRUE(strip->touchDisabled);
    frames(1);
    down({275, 190});
    move({200, 190});
    EXPECT_FLOAT_EQ(menuX(), 500);
    up({200, 190});
    EXPECT_TRUE(fired.empty());

    // Knock it out of place while off (as a reset would) and release somewhere else entirely.
    strip->menu->setPositionX(700);
    down({600, 900});
    up({600, 900});
    frames(7);
    EXPECT_FLOAT_EQ(menuX(), 550);

    strip->touchOff(false);
    frames(1);
    down({275, 190});
    up({275, 190});
    EXPECT_EQ(fired, (std::vector<int>{2}));
}

TEST_F(KitScroll, HiddenRowAndResetPosition) {
    strip->applyHidden(true);
    EXPECT_FALSE(strip->menu->isVisible());
    down({275, 190});
    up({275, 190});
    EXPECT_TRUE(fired.empty());
    strip->applyHidden(false);
    EXPECT_TRUE(strip->menu->isVisible());

    strip->menu->setPositionX(300);
    strip->resetPosition();
    EXPECT_FLOAT_EQ(menuX(), 300);
    frames(1);
    EXPECT_FLOAT_EQ(menuX(), 550);
}

TEST_F(KitScroll, ScreenBelowGetsDragsBetweenItemsButNotPressesOnThem) {
    // Between two buttons: the strip scrolls and the screen gets the same touch.
    down({110, 190});
    move({100, 190});
    up({100, 190});
    EXPECT_EQ(screen->seen, "B1M1E1");
    EXPECT_FLOAT_EQ(menuX(), 540);

    // On a button: the menu claims and swallows it, the strip still sees it first.
    screen->seen.clear();
    down({275, 190});
    move({270, 190});
    up({270, 190});
    EXPECT_EQ(screen->seen, "");
    EXPECT_FLOAT_EQ(menuX(), 535);
    EXPECT_EQ(fired, (std::vector<int>{2}));
}

TEST_F(KitScroll, MenuPhasesWithoutAClaimedTouchAreLoggedAndIgnored) {
    engine::LogCapture log;
    engine::Touch stray(7, {10, 10}, {10, 1014});
    strip->menu->onTouchMoved(&stray);
    strip->menu->onTouchEnded(&stray);
    strip->menu->onTouchCancelled(&stray);
    ASSERT_EQ(log.lines().size(), 3u);
    const char* phases[] = {"[Menu ccTouchMoved] -- invalid state", "[Menu ccTouchEnded] -- invalid state",
                            "[Menu ccTouchCancelled] -- invalid state"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(log.lines()[i].find(phases[i]), std::string::npos) << log.lines()[i];
        EXPECT_NE(log.lines()[i].find("QuenScrollview.cpp:"), std::string::npos) << log.lines()[i];
    }
    EXPECT_TRUE(fired.empty());
    // The menu still works afterwards.
    down({275, 190});
    up({275, 190});
    EXPECT_EQ(fired, (std::vector<int>{2}));
}

} // namespace
