// The decoration screen's undo: strokes, stickers and the clear tab taken back one by one, the
// canvas and the stickers each time exactly as they were, the photo never touched.
#include "design_fixture.h"

#include "design/DesignLayout.h"

#include "engine/png_writer.h"
#include "engine/render_target.h"
#include "engine/sprite.h"

#include <functional>
#include <vector>

namespace designtest {
namespace {

using shelltest::audioCalls;
using vellora::Design;

// What undo must bring back: every canvas pixel and every sticker's place, size and mirroring.
struct Look {
    std::vector<std::uint8_t> canvas;
    // The stickers on the board (one taken back is gone; tags keep counting regardless).
    struct Sticker {
        int tag = 0;
        Vec2 position;
        float scaleX = 0, scaleY = 0;
        bool mirrored = false;
        friend bool operator==(const Sticker&, const Sticker&) = default;
    };
    std::vector<Sticker> stickers;
    friend bool operator==(const Look&, const Look&) = default;
};

class DesignUndo : public DesignScreen {
protected:
    void SetUp() override {
        DesignScreen::SetUp();
        ASSERT_TRUE(engine::savePng(photoPath(), solidImage(768, 1024, 40, 120, 200), true));
        d = open();
        ASSERT_NE(d, nullptr);
    }
    Look look() const {
        Look l;
        const engine::Framebuffer& fb = d->painter.canvas->framebuffer();
        l.canvas.assign(fb.data(), fb.data() + fb.byteSize());
        for (int tag = vellora::design::kFirstStickerTag;
             tag < vellora::design::kFirstStickerTag + d->stickers.stickerCount; ++tag)
            if (const engine::Sprite* sp = d->stickers.sticker(tag))
                l.stickers.push_back(
                    {tag, sp->getPosition(), sp->getScaleX(), sp->getScaleY(), sp->isFlipX()});
        return l;
    }
    void pressTab(int tab) { tapNode(d->panels.tabItems[tab - vellora::design::kTabTagBase - 1]); }
    void addSticker(int n) {
        pressTab(vellora::design::kStickers1Tab);
        tapAt(centreOf(d->panels.stickerItems1[n - 1]));
        s->wait(0.6);
        pressTab(vellora::design::kPaintTab);
    }
    void pressUndo() { tapAt({vellora::design::kUndoX, vellora::design::kUndoY}); }

    Design* d = nullptr;
};

TEST_F(DesignUndo, EachPressTakesBackOneActionExactly) {
    std::vector<Look> looks{look()};
    const engine::Image photo = d->photoBackdrop->getTexture()->image();
    // A stroke, a sticker, a second stroke over the sticker's place, a drag of the sticker, a
    // pinch, an eraser stroke and the clear tab: each is one step.
    const std::vector<std::function<void()>> actions = {
        [&] { s->drag(150, 650, 600, 650, 9); },
        [&] { addSticker(2); },
        [&] { s->drag(300, 400, 450, 520, 7); },
        [&] { s->drag(370, 450, 300, 700, 5); }, // the sticker follows and mirrors
        [&] {
            pinchDown({290, 690}, {310, 710});
            pinch({270, 670}, {330, 730});
            pinchUp({270, 670}, {330, 730});
        },
        [&] {
            tapNode(d->panels.paintItems2[vellora::design::kEraserPencil - 1]);
            s->drag(150, 650, 400, 650, 6);
        },
        [&] { pressTab(vellora::design::kClearTab); },
    };
    for (const auto& act : actions) {
        act();
        looks.push_back(look());
        ASSERT_NE(looks.back(), looks[looks.size() - 2])
            << "action " << looks.size() - 1 << " changed nothing";
    }
    EXPECT_EQ(d->undo.steps(), static_cast<int>(actions.size()));

    for (std::size_t k = actions.size(); k-- > 0;) {
        s->clearRecords();
        pressUndo();
        EXPECT_TRUE(looks[k] == look()) << "after undoing action " << k + 1;
        EXPECT_EQ(audioCalls(*s).size(), 1u) << "the button click";
    }
    EXPECT_EQ(d->undo.steps(), 0);
    EXPECT_EQ(d->stickers.sticker(vellora::design::kFirstStickerTag), nullptr)
        << "the added sticker is gone again";
    EXPECT_EQ(d->photoBackdrop->getTexture()->image().pixels, photo.pixels) << "the photo is never touched";

    // Nothing left: a press only clicks. A new sticker still gets the next tag.
    pressUndo();
    EXPECT_TRUE(looks[0] == look());
    addSticker(1);
    EXPECT_EQ(d->stickers.stickerCount, 2);
    EXPECT_NE(d->stickers.sticker(vellora::design::kFirstStickerTag + 1), nullptr);
}

TEST_F(DesignUndo, PressingTheButtonPaintsNothingAndAStillTouchIsNoStep) {
    const Look before = look();
    pressUndo();
    s->down(384, 600);
    s->up(384, 600); // one dab: a step
    EXPECT_EQ(d->undo.steps(), 1);
    pressTab(vellora::design::kBrushTab); // a tab press changes nothing that undo keeps
    EXPECT_EQ(d->undo.steps(), 1);
    pressUndo();
    EXPECT_TRUE(before == look());
}

TEST_F(DesignUndo, HistoryIsBoundedAndKeepsTheNewestSteps) {
    std::vector<Look> looks;
    for (int i = 0; i < vellora::design::UndoHistory::kMaxSteps + 5; ++i) {
        looks.push_back(look());
        const float y = 330 + static_cast<float>(i) * 9; // somewhere new each time, clear of the buttons
        s->drag(100, y, 680, y + 15, 8);
    }
    EXPECT_EQ(d->undo.steps(), vellora::design::UndoHistory::kMaxSteps);
    EXPECT_LE(d->undo.bytes(), vellora::design::UndoHistory::kMaxBytes);
    for (int k = 0; k < vellora::design::UndoHistory::kMaxSteps; ++k) pressUndo();
    EXPECT_TRUE(looks[5] == look()) << "the oldest five are forgotten, the forty newest come back";
    pressUndo();
    EXPECT_TRUE(looks[5] == look());
}

} // namespace
} // namespace designtest
