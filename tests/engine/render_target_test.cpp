// Render targets: captures equal the screen, paint builds up over passes, the eraser removes
// paint only, and the picture reads back and saves right side up.
#include "engine/director.h"
#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/render_target.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "services_temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

RefPtr<Texture> solid(int w, int h, Color4B premultiplied, const char* name) {
    Image img{w, h, PixelBytes(std::size_t(w) * h * 4, 0)};
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = premultiplied.r;
        img.pixels[i + 1] = premultiplied.g;
        img.pixels[i + 2] = premultiplied.b;
        img.pixels[i + 3] = premultiplied.a;
    }
    return makeRef<Texture>(std::move(img), name);
}

// A soft round dab: opaque in the middle, fading out, clear in the corners.
RefPtr<Texture> dab(Color3B c) {
    Image img{16, 16, PixelBytes(16 * 16 * 4, 0)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            double d = std::hypot(x + 0.5 - 8, y + 0.5 - 8);
            auto a = std::uint8_t(std::lround(std::clamp(7.0 - d, 0.0, 1.0) * 255));
            std::uint8_t* p = img.row(y) + x * 4;
            p[0] = std::uint8_t(c.r * a / 255);
            p[1] = std::uint8_t(c.g * a / 255);
            p[2] = std::uint8_t(c.b * a / 255);
            p[3] = a;
        }
    }
    return makeRef<Texture>(std::move(img), "dab");
}

class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override { EngineReset::director(); }
    void TearDown() override {
        EngineReset::director();
        EngineReset::files();
    }
};

Color4B at(const Image& img, int x, int y) {
    const std::uint8_t* p = img.row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

// The photo button draws the running scene into a window-sized target: it must hold exactly
// what the screen shows.
TEST_F(RenderTargetTest, CaptureOfTheRunningSceneEqualsTheScreenshot) {
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer);
    auto backdrop = Sprite::createWithTexture(solid(768, 1024, {90, 160, 220, 255}, "backdrop"));
    backdrop->setPosition(384, 512);
    layer->addChild(backdrop);
    auto face = Sprite::createWithTexture(dab({250, 200, 170}));
    face->setPosition(300.5f, 600.25f);
    face->setScale(9.0f, 7.5f);
    face->setRotation(17);
    layer->addChild(face, 2);
    auto lock = Sprite::createWithTexture(solid(24, 300, {120, 60, 20, 200}, "lock"));
    lock->setAnchorPoint({0.5f, 0});
    lock->setPosition(420, 640);
    lock->setRotation(-35);
    lock->setOpacity(170);
    layer->addChild(lock, 1);
    Director::get().runWithScene(scene);
    Director::get().mainLoop(1.0 / 60);

    Framebuffer screen = Framebuffer::forScreen();
    renderRunningScene(screen);

    auto target = RenderTarget::create(768, 1024);
    target->setPosition(384, 512);
    target->begin();
    target->visitNode(*scene);
    target->end();
    Image capture = target->newImage();
    ASSERT_EQ(capture.width, 768);
    ASSERT_EQ(capture.height, 1024);
    EXPECT_TRUE(capture.pixels == screen.image().pixels);
    // and it is a picture, not a blank: the face shows over the backdrop.
    EXPECT_NE(at(capture, 300, 1024 - 600), (Color4B{90, 160, 220, 255}));
    EXPECT_EQ(at(capture, 700, 100), (Color4B{90, 160, 220, 255}));
}

// The decoration screen: a photo underneath, a window-sized paint target above it, dabs
// stamped over many passes, the eraser taking paint away again.
TEST_F(RenderTargetTest, PaintBuildsUpOverPassesAndTheEraserRemovesOnlyPaint) {
    const Color4B photo{30, 140, 60, 255};
    auto canvas = RenderTarget::create(768, 1024);
    auto brush = Sprite::createWithTexture(dab({255, 255, 255}));
    brush->setColor({255, 0, 0});
    const Vec2 a{100, 900}, b{600, 120};

    for (Vec2 p : {a, b}) { // one pass per dab, as each touch does
        canvas->begin();
        brush->setPosition(p);
        canvas->visitNode(*brush);
        canvas->end();
    }
    canvas->begin();
    brush->setBlendFunc(kBlendEraser);
    brush->setPosition(a);
    canvas->visitNode(*brush);
    canvas->end();

    // Design (x, y) is pixel (x, 1024 - y) in a window-sized target.
    const Image paint = canvas->newImage();
    EXPECT_EQ(at(paint, 100, 1024 - 900), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(at(paint, 600, 1024 - 120), (Color4B{255, 0, 0, 255}));

    // Shown over the photo, the erased spot shows the photo and the other dab stays red.
    auto scene = Scene::create();
    auto backdrop = Sprite::createWithTexture(solid(768, 1024, photo, "photo"));
    backdrop->setPosition(384, 512);
    scene->addChild(backdrop);
    canvas->setPosition(384, 512);
    scene->addChild(canvas, 1);
    Director::get().runWithScene(scene);
    Framebuffer screen = Framebuffer::forScreen();
    renderRunningScene(screen);
    EXPECT_EQ(screen.pixel(100, 1024 - 900), photo);
    EXPECT_EQ(screen.pixel(600, 1024 - 120), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(screen.pixel(384, 512), photo);

    // Clearing empties the paint.
    canvas->clear(0, 0, 0, 0);
    Image cleared = canvas->newImage();
    EXPECT_TRUE(
        std::all_of(cleared.pixels.begin(), cleared.pixels.end(), [](std::uint8_t v) { return v == 0; }));
}

TEST_F(RenderTargetTest, SavesRightSideUpWithOrWithoutAlpha) {
    engine::testing::TempDir dir;
    Files::get().setWritablePath(dir.path());
    auto target = RenderTarget::create(40, 30);
    target->beginWithClear(0, 0, 0, 0);
    // A half-transparent white square in the top-left corner of the picture.
    auto mark = Sprite::createWithTexture(solid(10, 10, {128, 128, 128, 128}, "mark"));
    mark->setAnchorPoint({0, 1});
    mark->setPosition(0, 30);
    target->visitNode(*mark);
    target->end();

    ASSERT_TRUE(target->saveToFile("Image_Save.png", true));
    ImageResult rgba = loadPngFile(dir.file("Image_Save.png"));
    ASSERT_TRUE(rgba.ok()) << rgba.error;
    EXPECT_EQ(at(rgba.image, 0, 0), (Color4B{128, 128, 128, 128}));
    EXPECT_EQ(at(rgba.image, 9, 9), (Color4B{128, 128, 128, 128}));
    EXPECT_EQ(at(rgba.image, 10, 10), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(at(rgba.image, 0, 29), (Color4B{0, 0, 0, 0}));

    ASSERT_TRUE(target->saveToFile(dir.file("rgb.png"), false));
    ImageResult rgb = loadPngFile(dir.file("rgb.png"));
    ASSERT_TRUE(rgb.ok()) << rgb.error;
    EXPECT_EQ(at(rgb.image, 0, 0), (Color4B{128, 128, 128, 255})); // over black
    EXPECT_EQ(at(rgb.image, 20, 20), (Color4B{0, 0, 0, 255}));

    LogCapture log;
    EXPECT_FALSE(RenderTarget::create(0, 0)->saveToFile("empty.png", true));
    EXPECT_FALSE(log.lines().empty());
    EXPECT_FALSE(Files::fileExists(dir.file("empty.png")));
}
