// The decoration screen as the child uses it: what it is built with, the photo it paints over,
// painting and erasing, the multicolour pencil, stickers, the clear tab, and the ways out.
#include "design_fixture.h"

#include <cmath>

#include "design/DesignLayout.h"
#include "design/PaintStroke.h"
#include "design/RainbowCycle.h"

#include "engine/files.h"
#include "engine/png_writer.h"

#include <cmath>
#include <fstream>

namespace {

using namespace designtest;
using vellora::Design;

// The point where a new sticker's glide ends. Tests wait out the half-second glide and then press
// here to take hold of the sticker.
constexpr Vec2 kStickerHome{370, 450};

// Binary mode keeps the bytes exactly as given, and truncation drops what an earlier case left.
// The stream closes on return, so the file is complete before the screen is opened on it.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST_F(DesignScreen, BuildAsksTheHostAndShowsOnlyThePaintStrips) {
    Design* d = open();
    // open() clears the records first, so this list holds the build's calls alone. It is compared
    // whole: the order counts, and so does the second hideMore.
    ASSERT_NE(d, nullptr);
    const std::vector<std::string> expected = {"vellora.mainScreenFalse", "vellora.hideMore",
                                               "VelloraActivity.showInterstitialAd", "vellora.hideMore",
                                               "VelloraAnalytics.sendScreen Vellora_Design"};
    EXPECT_EQ(shelltest::hostCalls(*s), expected);

    struct Strip {
        const char* name;
        bool shown;
    } strips[] = {{"Paint1_Button_Panel_Menu", true},
                  {"Paint2_Button_Panel_Menu", true},
                  {"Brush_Button_Panel_Menu", false},
                  {"Buttons_Button_Panel_Menu", false},
                  {"Stickers_Button_Panel_Menu", false}};
    for (const Strip& st : strips) {
        auto* strip = s->findAs<vellora::kit::QuenScroll>(st.name);
        ASSERT_NE(strip, nullptr) << st.name;
        EXPECT_EQ(strip->menu->isVisible(), st.shown) << st.name;
        // A hidden strip must also refuse touches, or an invisible button could take a press meant
        // for the canvas or for another strip.
        EXPECT_EQ(strip->touchDisabled, !st.shown) << st.name;
    }
    EXPECT_EQ(vellora::design::Paint2_Button_Panel_Menu, s->find("Paint2_Button_Panel_Menu"));

    EXPECT_EQ(d->photoBackdrop->imageName(), "Background_Drawing.png");
    EXPECT_EQ(d->painter.brushSprite->imageName(), "Main_Brush_1.png");
    // The brush starts out red while the palette already holds (38, 43, 26). The two agree only
    // once a coloured pencil has been pressed, so the first stroke in the tests below is red.
    EXPECT_EQ(d->painter.brushSprite->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(d->painter.brushSprite->getZOrder(), -1);
    EXPECT_EQ(d->palette.paintColour, (vellora::design::PaintColour{38, 43, 26}));
    EXPECT_EQ(d->palette.rainbowColour, vellora::design::RainbowColour{});
    EXPECT_FALSE(d->palette.rainbowMode);
    EXPECT_EQ(d->stickers.stickerCount, 0);
    // The resting value is 1, not 0, and it is what the count returns to after a pinch.
    EXPECT_EQ(d->stickers.fingerCount, 1);
    // The numbers in brackets count from 0, so paintItems2[23] is pencil 24.
    for (const char* name :
         {"photoBackdrop", "canvas", "brushSprite", "homeButton", "tabMenu", "paintItems2[23]",
          "brushItems[11]", "stickerItems1[9]", "stickerItems2[9]", "tabItems[4]"})
        EXPECT_NE(s->find(name), nullptr) << name;
    // These members are plain values, not nodes, so they are looked for by name in the text of the
    // dump.
    const std::string dump = s->dump();
    for (const char* member : {"\"stickerCount\"", "\"selectedSticker\"", "\"fingerCount\"",
                               "\"rainbowColour\"", "\"paintColour\"", "\"rainbowMode\""})
        EXPECT_NE(dump.find(member), std::string::npos) << member;
}

TEST_F(DesignScreen, BackdropIsTheSavedPhotoUnlessItCannotBeRead) {
    const engine::PngEncodeResult png = engine::encodePng(solidImage(768, 1024, 40, 120, 200), true);
    ASSERT_TRUE(png.ok());
    const std::string validPng(png.bytes.begin(), png.bytes.end());
    struct Case {
        const char* what;
        bool write;
        std::string bytes;
        bool photo;
    } cases[] = {
        {"no file", false, "", false},
        {"a good photo", true, validPng, true},
        {"cut short", true, validPng.substr(0, validPng.size() / 3), false},
        {"empty", true, "", false},
        {"another format", true, "GIF89a this is not a png at all", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the file the previous one wrote; otherwise the good photo could
        // still be there for a later case.
        std::remove(photoPath().c_str());
        if (c.write) writeBytes(photoPath(), c.bytes);
        Design* d = open();
        ASSERT_NE(d, nullptr);
        const bool complained = !s->recordsStartingWith("log: Design: cannot read").empty();
        // A missing file is an ordinary start and must stay quiet. Only a file that exists but
        // cannot be read is logged, and both end with the drawn background.
        EXPECT_EQ(complained, c.write && !c.photo);
        EXPECT_EQ(d->photoBackdrop->imageName() == "Background_Drawing.png", !c.photo);
        if (c.photo) {
            EXPECT_EQ(pixelAt(s->screenshot(), 384, 700), (Pixel{40, 120, 200, 255}));
        }
    }
}

// The decoration screen over a plain photo, so that paint shows against a known colour.
class DesignOnPhoto : public DesignScreen {
protected:
    // The order matters: the base SetUp boots the session that photoPath() needs, and the photo
    // must be on disk before open(), because the screen picks its backdrop while it is built.
    void SetUp() override {
        DesignScreen::SetUp();
        ASSERT_TRUE(engine::savePng(photoPath(), solidImage(768, 1024, 40, 120, 200), true));
        d = open();
        ASSERT_NE(d, nullptr);
    }
    // Pencils are numbered from 1 and the items from 0, so pencil 6 is paintItems2[5].
    void pressPencil(int pencil) { tapNode(d->panels.paintItems2[pencil - 1]); }
    // Tab constants are tags that start one above kTabTagBase; the subtraction turns them into an
    // index from 0.
    void pressTab(int tab) { tapNode(d->panels.tabItems[tab - vellora::design::kTabTagBase - 1]); }
    // Shows the stickers of one category and presses its n-th thumbnail.
    Vec2 addSticker(int category, int n) {
        // The category's strip has to be showing before the thumbnail is tapped, since hidden
        // strips take no touches. The tapped point is returned because the sticker appears there.
        pressTab(category == 1 ? vellora::design::kStickers1Tab : vellora::design::kStickers2Tab);
        const auto& items = category == 1 ? d->panels.stickerItems1 : d->panels.stickerItems2;
        const Vec2 at = centreOf(items[n - 1]);
        tapAt(at);
        return at;
    }
    // Stickers are found by tag, numbered in the order they were added. The index counts from 0
    // and does not start again after a clear.
    engine::Sprite* sticker(int index) {
        return d->stickers.sticker(vellora::design::kFirstStickerTag + index);
    }

    // Must match the colour SetUp saves. Comparisons are exact, so even a faint trace of paint
    // counts as a difference.
    static constexpr Pixel kPhoto{40, 120, 200, 255};
    // Belongs to the screen now open. A test that leaves the screen must take the pointer again
    // from open().
    Design* d = nullptr;
};

TEST_F(DesignOnPhoto, DragPaintsAlongItsPathAndPencilPressesDoNot) {
    // Six moves of 50 units each. The samples at x 275 and 425 fall between two touch positions,
    // so they are red only if the gaps are filled with dabs.
    s->drag(200, 600, 500, 600, 6);
    const engine::Image shot = s->screenshot();
    for (float x : {200.0f, 275.0f, 350.0f, 425.0f, 500.0f})
        EXPECT_EQ(pixelAt(shot, x, 600), (Pixel{255, 0, 0, 255})) << x;
    EXPECT_EQ(pixelAt(shot, 350, 800), kPhoto);

    // Pressing a pencil picks its colour and hops it, but leaves no paint under the finger.
    const Vec2 pencil = centreOf(d->panels.paintItems2[5]);
    const engine::Image before = s->screenshot();
    pressPencil(6);
    EXPECT_EQ(d->palette.paintColour, (vellora::design::PaintColour{122, 0, 0}));
    EXPECT_EQ(d->painter.brushSprite->getColor(), (engine::Color3B{122, 0, 0}));
    // The hop is read straight after the press, while the pencil is still up. Both paint strips
    // must lift the same pencil by the same amount, and 0.3 seconds later it is down again.
    EXPECT_GT(d->panels.paintItems2[5]->getPositionY(), 0);
    EXPECT_EQ(d->panels.paintItems1[5]->getPositionY(), d->panels.paintItems2[5]->getPositionY());
    s->wait(0.3);
    EXPECT_EQ(d->panels.paintItems2[5]->getPositionY(), 0);
    // Compared with the shot from before the press and not with kPhoto, so the check does not
    // depend on what the panel shows at that spot.
    EXPECT_EQ(pixelAt(s->screenshot(), pencil.x, pencil.y + 60), pixelAt(before, pencil.x, pencil.y + 60));

    s->drag(200, 700, 500, 700, 3);
    EXPECT_EQ(pixelAt(s->screenshot(), 350, 700), (Pixel{122, 0, 0, 255}));
}

TEST_F(DesignOnPhoto, EraserTakesThePaintOffDownToThePhoto) {
    s->drag(150, 650, 600, 650, 9);
    ASSERT_NE(pixelAt(s->screenshot(), 375, 650), kPhoto);
    pressPencil(vellora::design::kEraserPencil);
    // The eraser is the same brush with another blend function. It has no colour, so the palette
    // keeps the one it had.
    EXPECT_EQ(d->painter.brushSprite->getBlendFunc(), engine::kBlendEraser);
    EXPECT_EQ(d->palette.paintColour, (vellora::design::PaintColour{38, 43, 26}));
    s->drag(150, 650, 600, 650, 9);
    const engine::Image shot = s->screenshot();
    // Samples every 25 units, both ends included, so a gap between erasing dabs would show as
    // leftover red.
    for (float x = 150; x <= 600; x += 25) EXPECT_EQ(pixelAt(shot, x, 650), kPhoto) << x;

    // Erasing where there is no paint leaves the photo as it is.
    s->drag(150, 850, 600, 850, 9);
    EXPECT_EQ(pixelAt(s->screenshot(), 375, 850), kPhoto);

    // Back to a colour: the brush paints over the photo again.
    pressPencil(3);
    // Choosing a colour has to put the normal blend back, or the new pencil would go on erasing.
    EXPECT_EQ(d->painter.brushSprite->getBlendFunc(), engine::kBlendPremultiplied);
    s->drag(150, 650, 600, 650, 9);
    EXPECT_EQ(pixelAt(s->screenshot(), 375, 650), (Pixel{235, 0, 0, 255}));
}

TEST_F(DesignOnPhoto, MulticolourStepsOncePerDragDabAndTurnsIn1530) {
    pressPencil(vellora::design::kMulticolourPencil);
    EXPECT_TRUE(d->palette.rainbowMode);
    EXPECT_EQ(d->palette.paintColour, (vellora::design::PaintColour{38, 43, 26}));

    s->down(100, 600);
    EXPECT_EQ(d->palette.rainbowColour, vellora::design::RainbowColour{})
        << "the touch-down dab does not step";
    s->move(600, 600); // 501 dabs
    // The first 255 steps lead to (255, 0, 255); the other 246 take red from 255 down to 9.
    EXPECT_EQ(d->palette.rainbowColour, (vellora::design::RainbowColour{9, 0, 255, 2}));
    EXPECT_EQ(d->painter.brushSprite->getColor(), (engine::Color3B{9, 0, 255}));
    s->move(100, 600); // 1002
    s->move(600, 600); // 1503
    // 26 units make 27 dabs, which brings 1503 to exactly one full turn of 1530.
    s->move(626, 600); // 1530
    s->up(626, 600);
    EXPECT_EQ(d->palette.rainbowColour, vellora::design::RainbowColour{});

    // Another pencil in between: the walk goes on where it stopped.
    s->drag(100, 700, 200, 700, 1); // 101 steps
    // Remembered so that the stroke with pencil 12 can be shown to leave the walk untouched.
    const vellora::design::RainbowColour reached = d->palette.rainbowColour;
    pressPencil(12);
    EXPECT_FALSE(d->palette.rainbowMode);
    s->drag(100, 750, 200, 750, 1);
    EXPECT_EQ(d->palette.rainbowColour, reached);
    pressPencil(vellora::design::kMulticolourPencil);
    // A drag of one unit makes two dabs, hence the two stepRainbow calls below.
    s->drag(300, 800, 301, 800, 1); // 2 more
    vellora::design::RainbowColour expected = reached;
    vellora::design::stepRainbow(expected);
    vellora::design::stepRainbow(expected);
    EXPECT_EQ(d->palette.rainbowColour, expected);
}

TEST_F(DesignOnPhoto, AStepOutToAFarPointPaintsTheCanvasPartAndWalksTheColourForEveryDab) {
    pressPencil(vellora::design::kMulticolourPencil);
    for (const float farX : {1e8f, 3e9f /* past int's range */}) {
        SCOPED_TRACE(farX);
        // The second distance carries on from the colour the first one ended on, so the expected
        // value starts from the current colour and not from the beginning of the wheel.
        vellora::design::RainbowColour expected = d->palette.rainbowColour;
        // The way out and the way back have the same length, hence twice the count. It stays a
        // double because 3e9 does not fit an int.
        const double dabs = 2 * vellora::design::dabCount(engine::distance({100, 600}, {farX, 600}));
        // The walk repeats every 1530 steps, so only the remainder is stepped here instead of
        // hundreds of millions of dabs.
        for (int i = 0; i < static_cast<int>(std::fmod(dabs, vellora::design::kRainbowTurn)); ++i)
            vellora::design::stepRainbow(expected);
        s->down(100, 600);
        s->move(farX, 600);
        s->move(100, 600);
        s->up(100, 600);
        EXPECT_EQ(d->palette.rainbowColour, expected);
        EXPECT_NE(pixelAt(s->screenshot(), 700, 600), kPhoto) << "the canvas part of the stroke is painted";
    }
}

TEST_F(DesignOnPhoto, BrushStripSwapsTheBrushAndKeepsColourAndBlend) {
    // The eraser is chosen first because its blend differs from the normal one; a brush swap that
    // reset the blend would be noticed at the end.
    pressPencil(vellora::design::kEraserPencil);
    pressTab(vellora::design::kBrushTab);
    EXPECT_TRUE(vellora::design::Brush_Button_Panel_Menu->menu->isVisible());
    EXPECT_FALSE(vellora::design::Paint2_Button_Panel_Menu->menu->isVisible());
    tapNode(d->panels.brushItems[3]);
    EXPECT_EQ(d->painter.brushSprite->imageName(), "Main_Brush_4.png");
    EXPECT_EQ(d->painter.brushSprite->getBlendFunc(), engine::kBlendEraser);
}

TEST_F(DesignOnPhoto, StickersSpawnWhereReleasedThenGlideToTheirPlace) {
    struct Case {
        int category, number;
        const char* image;
    } cases[] = {{1, 1, "Category1_Clip_Art_1.png"}, {2, 3, "Category2_Clip_Art_3.png"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].image);
        const Vec2 released = addSticker(cases[i].category, cases[i].number);
        engine::Sprite* st = sticker(i);
        ASSERT_NE(st, nullptr);
        EXPECT_EQ(st->imageName(), cases[i].image);
        EXPECT_EQ(d->stickers.stickerCount, i + 1);
        // One frame of the half-second glide has passed since the release.
        const Vec2 firstFrame = released + (kStickerHome - released) * (1.0f / 30);
        // A frame is 1/60 second, a thirtieth of the glide. A sticker released at x 100 has 270
        // units to go and should be at about 109.
        EXPECT_NEAR(st->getPositionX(), firstFrame.x, 0.5);
        EXPECT_NEAR(st->getPositionY(), firstFrame.y, 0.5);
        s->wait(0.5);
        EXPECT_EQ(st->getPosition(), kStickerHome);
        EXPECT_EQ(st->getScaleX(), 1.0f);
    }
    // The home control draws over the stickers.
    EXPECT_GT(d->homeButton->getZOrder(), sticker(1)->getZOrder());
}

TEST_F(DesignOnPhoto, NewestStickerUnderTheFingerIsTheOneDragged) {
    addSticker(1, 1);
    addSticker(1, 2);
    // Longer than the half-second glide, so both stickers now lie on the same spot and the press
    // has to choose between them. The later one, with the higher tag, must win.
    s->wait(0.6);
    s->down(370, 450);
    EXPECT_EQ(d->stickers.selectedSticker, vellora::design::kFirstStickerTag + 1);
    s->move(420, 520);
    EXPECT_EQ(sticker(1)->getPosition(), (Vec2{420, 520}));
    EXPECT_EQ(sticker(0)->getPosition(), kStickerHome);
    EXPECT_TRUE(sticker(1)->isFlipX());
    s->up(420, 520);
    // 0 means that no sticker is held.
    EXPECT_EQ(d->stickers.selectedSticker, 0);
    // Dragging a sticker paints nothing.
    EXPECT_EQ(pixelAt(s->screenshot(), 300, 700), kPhoto);
}

// A sticker caught while it still glides in stops gliding and follows the finger at once.
TEST_F(DesignOnPhoto, GrabbingAGlidingStickerEndsTheGlide) {
    addSticker(1, 1);
    s->frames(5);
    engine::Sprite* st = sticker(0);
    const Vec2 onIt = st->getPosition();
    ASSERT_NE(onIt, kStickerHome) << "still on its way";
    s->down(onIt.x, onIt.y);
    // The press must stop the glide itself. Left running, it would keep setting the position and
    // pull the sticker away from the finger towards its home.
    EXPECT_EQ(st->numberOfRunningActions(), 0u);
    s->move(300, 600);
    s->frames(3);
    EXPECT_EQ(st->getPosition(), (Vec2{300, 600}));
    s->up(300, 600);
    // Longer than what was left of the glide, so a leftover action would have moved the sticker by
    // now.
    s->wait(0.6);
    EXPECT_EQ(st->getPosition(), (Vec2{300, 600})) << "it stays where it was put";
}

TEST_F(DesignOnPhoto, StickerStaysAboveThePanelsButStillFacesItsWay) {
    addSticker(1, 1);
    s->wait(0.6);
    engine::Sprite* st = sticker(0);
    s->down(370, 450);
    struct Step {
        Vec2 to;
        Vec2 expected;
        bool mirrored;
    } steps[] = {
        {{380, 300}, kStickerHome, true}, {{360, 250}, kStickerHome, false}, {{365, 310}, kStickerHome, true},
        {{300, 400}, {300, 400}, false},  {{330, 311}, {330, 311}, true},
    };
    // Facing depends on the finger's previous x, even when the sticker does not follow. From 370
    // to 380 mirrors it, back to 360 turns it round, and 365 mirrors it again, all while it stays
    // at its home. At y 310 it still stays; at (300, 400) it goes to the finger.
    for (const Step& step : steps) {
        s->move(step.to.x, step.to.y);
        EXPECT_EQ(st->getPosition(), step.expected) << step.to.x << "," << step.to.y;
        EXPECT_EQ(st->isFlipX(), step.mirrored) << step.to.x << "," << step.to.y;
    }
    s->up(330, 311);
}

TEST_F(DesignOnPhoto, PinchScalesWithinOneToThreeAndKeepsTheStickerBetweenTheFingers) {
    addSticker(1, 1);
    s->wait(0.6);
    engine::Sprite* st = sticker(0);
    // The fingers start 10 apart around the sticker's centre at x 370.
    pinchDown({365, 450}, {375, 450});
    EXPECT_EQ(d->stickers.fingerCount, 2);
    EXPECT_EQ(d->stickers.selectedSticker, vellora::design::kFirstStickerTag);
    struct Step {
        float half; // each finger this far from x 370
        float scale;
    } steps[] = {{7.5f, 1.5f}, {10, 2}, {20, 3}, {5, 1}, {3, 1}, {6, 2}};
    // Each step scales by the distance since the previous step, starting from the clamped scale.
    // 15 / 10 gives 1.5 and 20 / 15 gives 2; 40 / 20 would give 4 and is cut to 3; 10 / 40 x 3 =
    // 0.75 is raised to 1. The last step goes from 6 to 12 apart and so gives 2, not the 1.2 that
    // measuring from the first touch would give.
    for (const Step& step : steps) {
        pinch({370 - step.half, 450}, {370 + step.half, 450});
        EXPECT_FLOAT_EQ(st->getScaleX(), step.scale) << step.half;
        EXPECT_FLOAT_EQ(st->getScaleY(), step.scale) << step.half;
        EXPECT_NEAR(st->getPositionX(), 370, 1e-3) << step.half;
        EXPECT_NEAR(st->getPositionY(), 450, 1e-3) << step.half;
    }
    // While two fingers are on it, a one-finger move of the first does not drag it.
    s->move(340, 600, 0);
    EXPECT_NEAR(st->getPositionX(), 370, 1e-3);
    pinchUp({340, 600}, {376, 450});
    // When both fingers lift together, the count returns to its resting value and the sticker is
    // let go.
    EXPECT_EQ(d->stickers.fingerCount, 1);
    EXPECT_EQ(d->stickers.selectedSticker, 0);
}

TEST_F(DesignOnPhoto, AwkwardFingerSetsNeverThrowTheStickerAway) {
    addSticker(1, 1);
    s->wait(0.6);
    engine::Sprite* st = sticker(0);
    // Also checks that the scale lies between 1 and 3. A NaN scale fails those comparisons as
    // well.
    auto finite = [&] {
        return std::isfinite(st->getPositionX()) && std::isfinite(st->getPositionY()) &&
               std::isfinite(st->getScaleX()) && st->getScaleX() >= 1 && st->getScaleX() <= 3;
    };
    // Both fingers down on one point: the first pinch step has no previous distance.
    pinchDown({370, 450}, {370, 450});
    // The distance goes from 0 to 20, which gives no ratio, so the scale stays at 1.
    pinch({360, 450}, {380, 450});
    EXPECT_FLOAT_EQ(st->getScaleX(), 1);
    EXPECT_TRUE(finite());
    // The same points again, and the fingers swapping sides.
    pinch({360, 450}, {380, 450});
    // The distance is 20 before and after; only the sides change.
    pinch({380, 450}, {360, 450});
    EXPECT_TRUE(finite());
    // Lifting one finger: the other neither drags the sticker nor paints.
    const engine::Image before = s->screenshot();
    s->up(380, 450, 0);
    // The sticker stays selected while one finger of the pinch is still down. That keeps the
    // remaining finger's moves from being taken as a brush stroke.
    EXPECT_NE(d->stickers.selectedSticker, 0);
    const Vec2 held = st->getPosition();
    s->move(500, 700, 1);
    s->move(200, 650, 1);
    EXPECT_EQ(st->getPosition(), held);
    // (350, 675) is the midpoint of the line from (500, 700) to (200, 650), where a stroke by the
    // remaining finger would have left paint.
    EXPECT_EQ(pixelAt(s->screenshot(), 350, 675), pixelAt(before, 350, 675));
    s->up(200, 650, 1);
    EXPECT_EQ(d->stickers.selectedSticker, 0);
    EXPECT_EQ(d->stickers.fingerCount, 1);

    // Second finger first in the set, then lifted first.
    s->touches(engine::TouchPhase::Began, {{3, 372, 452}, {2, 368, 448}});
    // The set lists finger 3 before finger 2, so code that took the first entry to be the lowest
    // id would pair the points wrongly.
    s->touches(engine::TouchPhase::Moved, {{3, 390, 470}, {2, 350, 430}});
    EXPECT_TRUE(finite());
    s->up(390, 470, 3);
    s->up(350, 430, 2);
    EXPECT_TRUE(finite());
    EXPECT_EQ(d->stickers.selectedSticker, 0);
}

TEST_F(DesignOnPhoto, ClearTabEmptiesPaintAndStickersAndTagsKeepCounting) {
    s->drag(150, 650, 600, 650, 9);
    addSticker(1, 1);
    s->wait(0.6);
    addSticker(2, 1); // still gliding when cleared
    pressTab(vellora::design::kClearTab);
    // Longer than a whole glide, so the second sticker would be back at its home by now if
    // clearing had not ended its movement.
    s->wait(1);
    const engine::Image shot = s->screenshot();
    EXPECT_EQ(pixelAt(shot, 375, 650), kPhoto);
    EXPECT_EQ(pixelAt(shot, 370, 450), kPhoto);
    // Clearing does not delete the stickers. Both are still found by their tags, parked at the
    // cleared position.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(sticker(i)->getPosition(),
                  (Vec2{vellora::design::kClearedStickerX, vellora::design::kClearedStickerY}))
            << i;
    // The clear tab leaves the strips as they were.
    EXPECT_TRUE(vellora::design::Stickers_Button_Panel_Menu->menu->isVisible());

    addSticker(1, 4);
    // The count goes on to 3 and the tag to the third number. Starting again from the first tag
    // would give the new sticker the same tag as a parked one.
    EXPECT_EQ(d->stickers.stickerCount, 3);
    ASSERT_NE(sticker(2), nullptr);
    EXPECT_EQ(sticker(2)->imageName(), "Category1_Clip_Art_4.png");
    s->wait(0.6);
    s->down(370, 450);
    // Only the new sticker lies at the home point now; the parked ones must not be picked up
    // there.
    EXPECT_EQ(d->stickers.selectedSticker, vellora::design::kFirstStickerTag + 2);
    s->up(370, 450);
}

TEST_F(DesignOnPhoto, PaintStripsScrollTogetherAndADragOverThemPressesNothing) {
    const float start = vellora::design::Paint2_Button_Panel_Menu->menu->getPositionX();
    const Vec2 p = centreOf(d->panels.paintItems2[4]);
    s->drag(p.x, p.y, p.x - 120, p.y, 6);
    const float moved = vellora::design::Paint2_Button_Panel_Menu->menu->getPositionX();
    // At least 100 of the finger's 120 units must reach the strip.
    EXPECT_LT(moved, start - 100);
    EXPECT_EQ(vellora::design::Paint1_Button_Panel_Menu->menu->getPositionX(), moved);
    // The drag began on pencil 5, yet the colour is unchanged: a touch that scrolls the strip does
    // not count as a press when it is released.
    EXPECT_EQ(d->palette.paintColour, (vellora::design::PaintColour{38, 43, 26}));
    // Time for the strips to go on moving after the release; they must still be level with each
    // other afterwards.
    s->wait(0.3);
    EXPECT_EQ(vellora::design::Paint1_Button_Panel_Menu->menu->getPositionX(),
              vellora::design::Paint2_Button_Panel_Menu->menu->getPositionX());
}

TEST_F(DesignOnPhoto, HomeControlGoesHomeAndBackKeyToCharacterSelection) {
    tapNode(d->homeButton);
    EXPECT_EQ(s->screenName(), "HelloWorld");
    const auto audio = shelltest::audioCalls(*s);
    // Compares only the start of the record, so whatever follows the file name does not matter.
    EXPECT_TRUE(std::any_of(audio.begin(), audio.end(),
                            [](const std::string& a) { return a.find("effect play Button.m4a") == 0; }));

    // The home control has left the decoration screen, so it is opened afresh for the back key,
    // which leads to a different screen.
    d = open();
    ASSERT_NE(d, nullptr);
    s->back();
    EXPECT_EQ(s->screenName(), "LevelScreen");
    EXPECT_TRUE(s->hasRecord("log: Tested OK"));
}

} // namespace
