// Drawing only what changed: the renderer's clip, and the screen painter against a full redraw
// of the same scene, frame after frame, bit for bit.
#include "engine/director.h"
#include "engine/engine_reset.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "engine/render_target.h"
#include "engine/scene.h"
#include "engine/screen_painter.h"
#include "engine/sprite.h"
#include "render/kernel_level_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A small seeded generator keeps the noise and scenes repeatable, so a failing seed gives the same
// run again. The state wraps modulo 2^32 by unsigned arithmetic.
struct Lcg {
    std::uint32_t s;
    // The comma operator stores the full new state and returns it shifted right by 8. The low bits
    // of a generator with a power-of-two modulus repeat after short cycles, and below() would
    // expose them through its remainder.
    std::uint32_t next() { return s = s * 1664525u + 1013904223u, s >> 8; }
    // Needs n above zero, since it takes a remainder by n; the result lies in 0..n-1.
    int below(int n) { return int(next() % unsigned(n)); }
    // Picks one of 10000 evenly spaced steps starting at lo. between(0, 1) yields 0, 0.0001 and so
    // on up to 0.9999.
    float between(float lo, float hi) { return lo + (hi - lo) * float(next() % 10000u) / 10000.0f; }
    bool chance(int percent) { return below(100) < percent; }
};

// Premultiplied noise in patches of clear, opaque and translucent texels, some pictures with a
// clear border (as most game art has), so every drawing path and the clear-texel cuts run.
Image noisePicture(int w, int h, std::uint32_t seed, bool clearBorder) {
    Image img{w, h, PixelBytes(std::size_t(w) * h * 4, 0)};
    Lcg rng{seed};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.row(y) + x * 4;
            // The border covers the left, right and top edges but not the bottom. For a 24 by 36
            // picture it is columns 0 to 5, columns 18 to 23 and rows 0 to 6.
            const bool border = clearBorder && (x < w / 4 || y < h / 5 || x >= w - w / 4);
            // Patches are 5 texels wide and 3 tall. With seed 3 the top row starts with patch 3
            // (translucent), then 0 (clear) from x = 5 and 1 (opaque) from x = 10. Patches 2 and 3
            // both take a random alpha.
            const int patch = ((x / 5) + (y / 3) * 7 + int(seed)) % 4;
            const int a = border || patch == 0 ? 0 : patch == 1 ? 255 : rng.below(256);
            // Colour is drawn from 0..a, which keeps the texel validly premultiplied; a clear
            // texel gets zero colour and takes no number from the generator.
            for (int k = 0; k < 3; ++k) p[k] = std::uint8_t(a ? rng.below(a + 1) : 0);
            p[3] = std::uint8_t(a);
        }
    }
    return img;
}

// Compares all four bytes of a pixel and stops at the first difference in row order. The size is
// taken from a, so b must be at least as large. where is written only on a mismatch.
bool samePixels(const Framebuffer& a, const Framebuffer& b, std::string* where) {
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (std::equal(a.row(y) + x * 4, a.row(y) + x * 4 + 4, b.row(y) + x * 4)) continue;
            *where = "pixel " + std::to_string(x) + "," + std::to_string(y);
            return false;
        }
    }
    return true;
}

// Runs a body once per inner-loop version this processor has, restoring the best one after.
template <class Body> void forEachKernelLevel(Body body) {
    using render::KernelLevel;
    for (KernelLevel level : {KernelLevel::Scalar, KernelLevel::Sse2, KernelLevel::Avx2}) {
        // Relies on the enum values rising with capability, so that versions above the processor's
        // best are skipped.
        if (static_cast<int>(level) > static_cast<int>(render::bestKernelLevel())) continue;
        render::setKernelLevel(level);
        SCOPED_TRACE(testing::Message() << "kernel level " << static_cast<int>(level));
        body();
    }
    // The chosen level outlives this call, so it is put back for later tests. A failed ASSERT
    // inside a lambda body returns from that lambda alone, so this line is still reached.
    render::setKernelLevel(render::bestKernelLevel());
}

} // namespace

// Every drawing path (copies, scaled, rotated, flipped, tinted, every blend) drawn once whole
// and once through each clip: inside the clip the pixels are the unclipped ones exactly, with
// every loop version and with several threads; outside, the backdrop is untouched.
TEST(RenderClip, InsideTheClipEveryPixelIsTheUnclippedOneAndOutsideNothingIsTouched) {
    auto noise = makeRef<Texture>(noisePicture(40, 30, 3, false), "noise");
    auto framed = makeRef<Texture>(noisePicture(24, 36, 8, true), "framed");
    std::vector<DrawQuad> quads;
    Lcg rng{17};
    for (int i = 0; i < 40; ++i) {
        DrawQuad q;
        q.texture = i % 2 ? noise.get() : framed.get();
        q.texRect = {{0, 0}, {float(q.texture->width()), float(q.texture->height())}};
        // The moduli are mixed so that features combine in different ways. Every fourth quad is
        // unrotated and gets a whole-pixel position below; when i is also a multiple of 3 (0, 12,
        // 24, 36) its scale is 1 too, which makes it a plain texel-for-texel copy.
        const float angle = i % 4 == 0 ? 0 : rng.between(0, 6.3f);
        const float s = i % 3 == 0 ? 1 : rng.between(0.4f, 2.5f);
        q.transform = {std::cos(angle) * s, -std::sin(angle) * s,      std::sin(angle) * s,
                       std::cos(angle) * s, float(rng.below(90)) - 10, float(rng.below(70)) - 10};
        if (i % 4 == 0)
            q.transform.tx = std::round(q.transform.tx), q.transform.ty = std::round(q.transform.ty);
        q.flipX = i % 5 == 1;
        q.flipY = i % 7 == 2;
        if (i % 6 == 3) q.tint = {200, 90, 250};
        if (i % 5 == 4) q.opacity = 150;
        const BlendFunc blends[] = {kBlendPremultiplied,
                                    kBlendStraightAlpha,
                                    kBlendEraser,
                                    {blend::DST_COLOR, blend::ZERO},
                                    {blend::ONE, blend::ONE}};
        // Multiples of 5 step through the table: i = 0, 5, 10, 15, 20 take entries 0 to 4, then 25
        // starts again at 0. The other quads use the premultiplied blend.
        q.blend = blends[i % 5 == 0 ? (i / 5) % 5 : 0];
        quads.push_back(q);
    }
    Framebuffer backdrop(80, 60);
    {
        const Image bg = noisePicture(80, 60, 99, false);
        // Copies 80 * 60 * 4 = 19200 bytes in one run, which depends on both sides storing rows
        // back to back with no padding.
        std::copy(bg.pixels.begin(), bg.pixels.end(), backdrop.data());
    }
    // The right and bottom edges are exclusive. Among these are the whole buffer, a single pixel
    // (31,22), a clip reaching far outside the buffer, and one with x0 equal to x1, which is empty
    // and must leave the whole backdrop untouched.
    const PixelRect clips[] = {{0, 0, 80, 60},      {0, 0, 40, 60},  {7, 5, 53, 41},  {31, 22, 32, 23},
                               {-20, 50, 200, 300}, {60, 0, 80, 13}, {10, 10, 10, 40}};
    forEachKernelLevel([&] {
        // The reference is redrawn for each loop version, so clipped and unclipped drawing are
        // compared within one version, not across versions.
        Framebuffer whole = backdrop;
        SoftwareRenderer all(whole);
        for (const DrawQuad& q : quads) all.drawQuad(q);
        for (const PixelRect& c : clips) {
            for (int threads : {1, 3}) {
                SCOPED_TRACE(testing::Message() << "clip " << c.x0 << "," << c.y0 << " " << c.x1 << ","
                                                << c.y1 << " threads " << threads);
                Framebuffer clipped = backdrop;
                SoftwareRenderer r(clipped, threads);
                r.setClip(c);
                for (const DrawQuad& q : quads) r.drawQuad(q);
                // The pixels are read while r is still in scope, so drawing has to be finished
                // here and not left to its destructor.
                r.flush();
                for (int y = 0; y < 60; ++y) {
                    for (int x = 0; x < 80; ++x) {
                        const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                        const Framebuffer& want = inside ? whole : backdrop;
                        ASSERT_TRUE(std::equal(clipped.row(y) + x * 4, clipped.row(y) + x * 4 + 4,
                                               want.row(y) + x * 4))
                            << "pixel " << x << "," << y << (inside ? " inside" : " outside");
                    }
                }
            }
        }
    });
}

namespace {

// A running scene at half the screen's size, drawn by a painter and by a full redraw.
class PainterTest : public ::testing::Test {
protected:
    // Shared by the painter and the full redraw; with different scales the two buffers would not
    // have matching sizes.
    static constexpr float kScale = 0.5f;
    void SetUp() override {
        EngineReset::director();
        auto s = Scene::create();
        scene = s.get();
        Director::get().runWithScene(s);
        // A zero time step runs the loop once without advancing animation, before a test starts
        // painting.
        Director::get().mainLoop(0);
    }
    void TearDown() override { EngineReset::director(); }

    // Paints a frame and checks it against a full redraw; returns the rectangles painted.
    std::vector<PixelRect> paintAndCompare(Color4B clear = {0, 0, 0, 255}) {
        // The comparison covers the whole screen, not just the returned rectangles, so a changed
        // area the painter failed to report shows up as stale pixels.
        const std::vector<PixelRect> rects = painter.paint(clear);
        Framebuffer full = Framebuffer::forScreen(kScale);
        renderRunningScene(full, clear);
        std::string where;
        EXPECT_TRUE(samePixels(painter.screen(), full, &where)) << where;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_FALSE(rects[i].empty());
            EXPECT_TRUE(rects[i].x0 >= 0 && rects[i].y0 >= 0 && rects[i].x1 <= full.width() &&
                        rects[i].y1 <= full.height());
            // Since no two rectangles overlap, the sum from area() is the exact number of pixels
            // repainted, and the tests can hold it against the screen size.
            for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].intersects(rects[j]));
        }
        return rects;
    }
    static long long area(const std::vector<PixelRect>& rects) {
        long long a = 0;
        for (const PixelRect& r : rects) a += r.area();
        return a;
    }

    // Not an owning pointer: the local reference in SetUp ends there, so this is valid while the
    // director keeps the scene.
    Scene* scene = nullptr;
    ScreenPainter painter{kScale};
};

// Even seeds give a picture with a clear border, odd seeds one without.
RefPtr<Sprite> pictureSprite(int seed, int w, int h, Vec2 at) {
    auto s = Sprite::createWithTexture(
        makeRef<Texture>(noisePicture(w, h, std::uint32_t(seed), seed % 2 == 0), "p"));
    s->setPosition(at);
    return s;
}

} // namespace

// One change at a time to one small picture among others: each is seen, and only a small part
// of the screen is drawn again; with no change nothing is drawn at all.
TEST_F(PainterTest, EachKindOfChangeRedrawsASmallAreaAndNoChangeRedrawsNothing) {
    auto backdrop = pictureSprite(1, 768, 1024, {384, 512});
    scene->addChild(backdrop);
    auto other = pictureSprite(5, 60, 60, {300, 300});
    scene->addChild(other, 1);
    auto sprite = pictureSprite(2, 40, 50, {200, 700});
    scene->addChild(sprite, 2);
    auto target = RenderTarget::create(64, 64);
    target->setPosition(600, 200);
    scene->addChild(target, 3);
    // Same 40 by 50 size as the sprite's own picture, so swapping it in changes the texels but not
    // the area covered.
    auto spare = makeRef<Texture>(noisePicture(40, 50, 9, true), "spare");

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The order matters because each change starts from the state the last one left. Showing needs
    // the sprite hidden first, adding needs it removed, and the two reorderings need it lying over
    // the other picture, which has order 1, for the order to affect pixels.
    const Change changes[] = {
        {"move", [&] { sprite->setPosition(230, 690); }},
        {"turn", [&] { sprite->setRotation(30); }},
        {"scale", [&] { sprite->setScale(1.5f, 0.5f); }},
        {"picture", [&] { sprite->setTexture(spare); }},
        {"texture rectangle",
         [&] {
             sprite->setTextureRect({{4, 4}, {30, 40}});
         }},
        {"tint",
         [&] {
             sprite->setColor({255, 100, 100});
         }},
        {"opacity", [&] { sprite->setOpacity(90); }},
        {"flip", [&] { sprite->setFlipX(!sprite->isFlipX()); }},
        {"blend", [&] { sprite->setBlendFunc(kBlendStraightAlpha); }},
        {"hidden", [&] { sprite->setVisible(false); }},
        {"shown", [&] { sprite->setVisible(true); }},
        {"over another", [&] { sprite->setPosition(310, 310); }},
        {"below it", [&] { scene->reorderChild(sprite.get(), 0); }},
        {"above again", [&] { scene->reorderChild(sprite.get(), 2); }},
        {"removed", [&] { sprite->removeFromParent(); }},
        {"added", [&] { scene->addChild(sprite, 2); }},
        {"render target drawn into",
         [&] {
             // The dab is gone when this lambda ends and the target node keeps its position and
             // size, so the painter has to notice that the target's contents changed.
             auto dab = pictureSprite(3, 16, 16, {20, 20});
             target->begin();
             target->visitNode(*dab);
             target->end();
         }},
    };
    // Paints the starting scene so the first change is measured against a finished frame rather
    // than counted together with the initial drawing.
    paintAndCompare();
    const long long screen = painter.screen().width() * static_cast<long long>(painter.screen().height());
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        const std::vector<PixelRect> rects = paintAndCompare();
        EXPECT_FALSE(rects.empty());
        // At half scale a 40 by 50 picture covers about 20 by 25, or 500 pixels, so its old and
        // new places together stay far below a tenth of the screen.
        EXPECT_LT(area(rects), screen / 10);
        EXPECT_TRUE(paintAndCompare().empty()) << "nothing changed since";
    }
    // A new clear colour, and another scene, are the whole screen.
    EXPECT_EQ(area(paintAndCompare({20, 40, 60, 255})), screen);
    Director::get().replaceScene(Scene::create());
    Director::get().mainLoop(0);
    // The clear colour is the same as in the previous paint, so the full repaint here comes from
    // the scene change alone.
    EXPECT_EQ(area(paintAndCompare({20, 40, 60, 255})), screen);
}

// Random scenes (nested nodes, pictures with every kind of change, snow, a render target) moved
// at random frame after frame: every frame the painter's pixels are a full redraw's.
TEST_F(PainterTest, RandomChangesToRandomScenesMatchAFullRedrawEveryFrame) {
    // Sizes run from 8 by 60 for i = 0 to 73 by 25 for i = 5, tall and narrow to wide and low.
    std::vector<RefPtr<Texture>> pictures;
    for (int i = 0; i < 6; ++i)
        pictures.push_back(
            makeRef<Texture>(noisePicture(8 + 13 * i, 60 - 7 * i, std::uint32_t(i), i % 2 == 0), "r"));
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Lcg rng{seed};
        auto root = Node::create();
        scene->addChild(root);
        // Raw pointers suffice because the mutations detach sprites but never groups, so root's
        // tree holds them until the end of the seed.
        std::vector<Node*> groups{root.get()};
        // Holding references here keeps a detached sprite alive, so a later mutation can change
        // it, draw it into the target or add it back.
        std::vector<RefPtr<Sprite>> sprites;
        auto addSprite = [&] {
            auto s = Sprite::createWithTexture(pictures[std::size_t(rng.below(6))]);
            // Crowded in the middle, so that most pictures overlap others; a few reach past the edges.
            s->setPosition(rng.between(150, 620), rng.between(250, 780));
            if (rng.chance(10)) s->setPosition(rng.between(-50, 800), rng.between(-50, 1070));
            s->setScale(rng.between(0.3f, 3));
            groups[std::size_t(rng.below(int(groups.size())))]->addChild(s, rng.below(5) - 2);
            sprites.push_back(s);
        };
        for (int g = 0; g < 3; ++g) {
            auto n = Node::create();
            n->setPosition(rng.between(-100, 100), rng.between(-100, 100));
            n->setCascadeOpacityAndColor(rng.chance(50));
            // The parent is picked among the groups made so far, so nesting can go three levels
            // below root and no cycle can form.
            groups[std::size_t(rng.below(int(groups.size())))]->addChild(n, rng.below(3) - 1);
            groups.push_back(n.get());
        }
        for (int k = 0; k < 24; ++k) addSprite();
        auto target = RenderTarget::create(96, 96);
        target->setPosition(rng.between(0, 768), rng.between(0, 1024));
        root->addChild(target, 1);
        if (seed % 3 == 0) {
            auto snow = ParticleSystem::createSnow(40);
            snow->setTexture(pictures[0]);
            snow->setPosition(384, 900);
            snow->setScale(4);
            root->addChild(snow, 2);
        }
        const BlendFunc blends[] = {
            kBlendPremultiplied, kBlendStraightAlpha, kBlendEraser, {blend::ONE, blend::ONE}};
        using Mutation = std::function<void(Sprite&)>;
        const Mutation mutations[] = {
            [&](Sprite& s) {
                s.setPosition(s.getPosition() + Vec2{rng.between(-40, 40), rng.between(-40, 40)});
            },
            [&](Sprite& s) {
                s.setRotation(rng.chance(30) ? 90.0f * float(rng.below(4)) : rng.between(-180, 180));
            },
            [&](Sprite& s) { s.setScale(rng.between(-3, 3), rng.between(0.2f, 3)); },
            [&](Sprite& s) { s.setTexture(pictures[std::size_t(rng.below(6))]); },
            [&](Sprite& s) {
                s.setColor({std::uint8_t(rng.below(256)), 255, std::uint8_t(rng.below(256))});
            },
            [&](Sprite& s) { s.setOpacity(std::uint8_t(rng.below(256))); },
            [&](Sprite& s) { s.setVisible(!s.isVisible()); },
            [&](Sprite& s) { s.setFlipY(!s.isFlipY()); },
            [&](Sprite& s) { s.setBlendFunc(blends[rng.below(4)]); },
            [&](Sprite& s) {
                if (s.getParent()) s.getParent()->reorderChild(&s, rng.below(5) - 2);
            },
            [&](Sprite& s) {
                // Acts as a toggle: an attached sprite is removed, a detached one returns under a
                // random group, possibly not its former one.
                if (s.getParent())
                    s.removeFromParent();
                else
                    groups[std::size_t(rng.below(int(groups.size())))]->addChild(RefPtr<Node>(&s),
                                                                                 rng.below(5) - 2);
            },
            [&](Sprite&) {
                // Turning a group moves everything beneath it, and index 0 is root itself, so a
                // single change can shift the whole picture.
                groups[std::size_t(rng.below(int(groups.size())))]->setRotation(rng.between(-20, 20));
            },
            [&](Sprite& s) {
                target->begin();
                target->visitNode(s);
                target->end();
            },
        };
        // Each seed begins with a fresh tree, so the painter is told to drop what it knows of the
        // previous seed's last frame.
        painter.invalidate();
        for (int frame = 0; frame < 24; ++frame) {
            // Frames 5, 11, 17 and 23 change nothing; the others make one or two changes. Frame 0
            // is never a quiet one, so the repaint after invalidate() does not meet the emptiness
            // check below.
            const int changes = frame % 6 == 5 ? 0 : rng.chance(70) ? 1 : 2;
            for (int c = 0; c < changes; ++c) {
                if (rng.chance(8)) addSprite();
                // The 13 must equal the number of entries in mutations: a larger value would index
                // past the end, a smaller one would leave the last entries unused.
                mutations[rng.below(13)](*sprites[std::size_t(rng.below(int(sprites.size())))]);
            }
            Director::get().mainLoop(1.0 / 60);
            const std::vector<PixelRect> rects = paintAndCompare();
            // Seeds divisible by 3 have snow, which moves by itself as the loop advances, so an
            // empty result can't be expected of them. Nothing is demanded in the other direction,
            // since a random change may hit a hidden or detached sprite.
            if (changes == 0 && seed % 3 != 0) {
                EXPECT_TRUE(rects.empty()) << "frame " << frame;
            }
            // The checks in paintAndCompare() don't stop the test, so without this one wrong frame
            // would be followed by a flood of reports from later ones.
            if (HasFailure()) return;
        }
        // Takes this seed's whole tree out of the scene, so the next seed doesn't draw on top of
        // it.
        root->removeFromParent();
    }
}
