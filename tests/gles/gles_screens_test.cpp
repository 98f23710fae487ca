// Every screen of the game drawn by the software renderer and through GLES, the photo saved
// through a framebuffer object, and a context thrown away and made again mid-game.
#include "gles_fixture.h"

#include "Design.h"
#include "navigation/GameEntry.h"
#include "photo/PhotoSaver.h"
#include "playarea/Playarea.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/image.h"
#include "engine/render_target.h"
#include "engine/scene.h"
#include "engine/texture.h"

#include <GLES2/gl2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::headless::Session;

std::unique_ptr<Session> boot() {
    engine::headless::SessionOptions o;
    o.assetDir = VELLORA_ASSET_DIR;
    return std::make_unique<Session>(vellora::navigation::gameEntry(), std::move(o));
}

class GlesScreens : public glestest::GlesTest {
protected:
    // The running screen drawn both ways, the GLES one drawn second so both see the same scene.
    void expectBothWaysAlike(const std::string& where) {
        SCOPED_TRACE(where);
        engine::RenderDevice* gpu = engine::renderDevice();
        ASSERT_NE(gpu, nullptr);
        engine::setRenderDevice(nullptr);
        const engine::Image software = s->screenshot();
        engine::setRenderDevice(gpu);
        const engine::Image gles = s->screenshot();
        EXPECT_TRUE(glestest::closeEnough(software, gles));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    void strokes() {
        s->tap(115, 80); // the first tool of the tray
        s->wait(0.5);
        s->drag(250, 560, 520, 560, 20);
        s->drag(520, 500, 250, 500, 20);
        s->wait(0.5);
    }
    void takePhoto() {
        auto* pa = dynamic_cast<vellora::playarea::Playarea*>(s->screen());
        ASSERT_NE(pa, nullptr);
        const engine::Vec2 at = pa->st.screen.photoButton->getPosition();
        s->tap(at.x, at.y);
        s->wait(1);
        vellora::photo::finishPhotoSaves(); // the file is written on the saver's thread
        ASSERT_EQ(s->screenName(), "Design");
    }
    void paint() {
        s->tap(165, 190); // the red pencil
        s->wait(0.2);
        s->drag(200, 700, 560, 640, 30);
        s->drag(560, 600, 200, 560, 30);
        s->wait(0.5);
    }

    std::unique_ptr<Session> s;
};

// The road through the game, every stop drawn both ways (the game runs with GLES installed, so
// its render targets draw through framebuffer objects).
TEST_F(GlesScreens, EveryScreenLooksTheSameBothWays) {
    s = boot();
    s->frames(30);
    expectBothWaysAlike("splash");
    s->tap(398, 177);
    s->wait(1);
    expectBothWaysAlike("home");
    s->tap(382, 144);
    s->wait(1);
    for (int character = 1; character <= 4; ++character) {
        expectBothWaysAlike("character selection " + std::to_string(character));
        s->tap(710, 400);
        s->wait(0.5);
    }
    for (int character = 1; character <= 4; ++character) {
        vellora::shell::goTo(vellora::shell::playareaScene(character));
        s->wait(0.5);
        expectBothWaysAlike("play area " + std::to_string(character));
    }
    strokes();
    expectBothWaysAlike("play area 4 after strokes");
    takePhoto();
    expectBothWaysAlike("photo decoration");
    paint();
    expectBothWaysAlike("photo decoration painted");
    s->back();
    s->wait(0.5);
    expectBothWaysAlike("back to the character selection");
}

// The photo is drawn into a framebuffer object and read back upright into the same PNG path:
// the file matches the one the software renderer writes.
TEST_F(GlesScreens, PhotoThroughAFramebufferObjectMatchesTheSoftwareOne) {
    engine::RenderDevice* gpu = engine::renderDevice();
    std::vector<engine::Image> photos;
    for (bool useGles : {false, true}) {
        engine::setRenderDevice(useGles ? gpu : nullptr);
        s = boot();
        vellora::shell::goTo(vellora::shell::playareaScene(3));
        s->wait(0.5);
        strokes();
        takePhoto();
        const engine::ImageResult photo = engine::loadPngFile(s->dataDir() + "Image_Save.png");
        ASSERT_TRUE(photo.ok()) << photo.error;
        photos.push_back(photo.image);
        s.reset();
    }
    engine::setRenderDevice(gpu);
    EXPECT_TRUE(glestest::closeEnough(photos[0], photos[1]));
}

// A context thrown away mid-game: the very same frame comes out of the new one (textures and
// the decoration canvas's framebuffer object made again from the engine's own pixels), and
// after the game reloads for the new surface it still draws like the software renderer.
TEST_F(GlesScreens, ContextMadeAgainMidGameDrawsTheSameFrame) {
    s = boot();
    vellora::shell::goTo(vellora::shell::playareaScene(2));
    s->wait(0.5);
    strokes();
    const engine::Image salon = s->screenshot();
    ASSERT_TRUE(replaceContext()) << why;
    engine::gles::resetStats();
    EXPECT_TRUE(glestest::compare(salon, s->screenshot(), 0).over == 0)
        << "the salon after the context was lost";
    EXPECT_GT(engine::gles::stats().uploads, 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    s->surface();
    expectBothWaysAlike("salon after the surface came back");

    takePhoto();
    paint();
    const engine::Image painted = s->screenshot();
    ASSERT_TRUE(replaceContext()) << why;
    EXPECT_TRUE(glestest::compare(painted, s->screenshot(), 0).over == 0)
        << "the painting after the context was lost";
    s->surface();
    // Painting goes on into the canvas made again in the new context.
    s->drag(300, 300, 500, 350, 20);
    s->wait(0.2);
    expectBothWaysAlike("painting in the new context");
}

// Painting keeps the canvas on the GPU: frames of a stroke read nothing back, and the pixels
// come back, only where the stroke went, when something wants them, the same as a read of the
// whole picture. A context lost mid-stroke (nothing read back yet) gives the very same frame,
// the stroke goes on, and undo puts the canvas back bit for bit, on the screen too.
TEST_F(GlesScreens, PaintingReadsTheCanvasBackOnlyWhenItsPixelsAreWanted) {
    s = boot();
    vellora::shell::goTo(vellora::shell::designScene());
    s->wait(0.5);
    auto* design = dynamic_cast<vellora::Design*>(s->screen());
    ASSERT_NE(design, nullptr);
    engine::RenderTarget* canvas = design->painter.canvas;
    s->tap(165, 190); // the red pencil
    s->wait(0.2);
    const engine::Image unpainted = s->screenshot();
    const engine::Image canvasBefore = canvas->newImage();

    engine::gles::resetStats();
    s->down(200, 700);
    for (int i = 1; i <= 6; ++i) {
        s->move(200 + 20.0f * i, 700 - 5.0f * i);
        (void)s->screenshot();
    }
    EXPECT_EQ(engine::gles::stats().readBacks, 0u) << "frames of a stroke read the canvas back";
    const engine::Image midStroke = s->screenshot();
    EXPECT_GT(glestest::compare(unpainted, midStroke, 8).over, 100u) << "the stroke does not show";

    ASSERT_TRUE(replaceContext()) << why;
    EXPECT_EQ(glestest::compare(midStroke, s->screenshot(), 0).over, 0u) << "the frame after the loss";
    for (int i = 7; i <= 12; ++i) s->move(200 + 20.0f * i, 700 - 5.0f * i);
    // The stroke's end is an undo step: what it changed is read, once.
    engine::gles::resetStats();
    s->up(440, 640);
    s->wait(0.2);
    const engine::Image painted = s->screenshot();
    EXPECT_EQ(engine::gles::stats().readBacks, 1u);
    EXPECT_LT(engine::gles::stats().readBackBytes, std::uint64_t(canvas->framebuffer().byteSize() / 4))
        << "more than the stroke was read";
    const engine::Image lazily = canvas->newImage();
    EXPECT_EQ(engine::gles::stats().readBacks, 1u);
    // The whole picture read at the end of an empty pass gives the same pixels.
    engine::gles::setReadBackEveryPass(true);
    canvas->begin();
    canvas->end();
    engine::gles::setReadBackEveryPass(false);
    EXPECT_EQ(engine::gles::stats().readBacks, 2u);
    EXPECT_EQ(canvas->newImage().pixels, lazily.pixels);
    EXPECT_GT(glestest::compare(canvasBefore, lazily, 0).over, 100u);

    ASSERT_TRUE(design->undo.undo());
    s->frames(1);
    EXPECT_EQ(canvas->newImage().pixels, canvasBefore.pixels) << "undo on the canvas";
    EXPECT_EQ(glestest::compare(unpainted, s->screenshot(), 0).over, 0u) << "undo on the screen";
    EXPECT_GT(glestest::compare(unpainted, painted, 8).over, 100u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The context goes mid-stroke and none comes back: the software renderer takes over with the
// paint the GPU had not handed back drawn again from what it kept, so nothing is lost.
TEST_F(GlesScreens, PaintOfAContextGoneForGoodComesBackThroughTheSoftwareRenderer) {
    s = boot();
    vellora::shell::goTo(vellora::shell::designScene());
    s->wait(0.5);
    s->tap(165, 190);
    s->wait(0.2);
    s->down(200, 700);
    for (int i = 1; i <= 8; ++i) s->move(200 + 30.0f * i, 700 - 10.0f * i);
    const engine::Image onTheGpu = s->screenshot();
    context.close();
    engine::gles::contextLost();
    engine::gles::deactivate();
    const engine::Image inSoftware = s->screenshot();
    EXPECT_TRUE(glestest::closeEnough(inSoftware, onTheGpu));
    s->up(440, 620);
    auto* design = dynamic_cast<vellora::Design*>(s->screen());
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->keptPicture.hasDrawing());
}

// The gallery's picture is drawn from the canvas's framebuffer object into a target of its own:
// the same picture as the software renderer composes.
TEST_F(GlesScreens, KeptPictureThroughGlesMatchesTheSoftwareOne) {
    s = boot();
    vellora::shell::goTo(vellora::shell::designScene());
    s->wait(0.5);
    paint();
    auto* design = dynamic_cast<vellora::Design*>(s->screen());
    ASSERT_NE(design, nullptr);
    const engine::Image gles = design->keptPicture.compose();
    engine::RenderDevice* gpu = engine::renderDevice();
    engine::setRenderDevice(nullptr);
    const engine::Image software = design->keptPicture.compose();
    engine::setRenderDevice(gpu);
    EXPECT_TRUE(glestest::closeEnough(software, gles));
    // Painting goes on through GLES after the software pass.
    s->drag(300, 300, 500, 350, 10);
    expectBothWaysAlike("painting after a software pass");
}

// Packaged pictures let their CPU copy go once uploaded; after a lost context they are decoded
// again for the upload and let go again, and the frame is the very same. The software renderer
// drawing them takes them back for good (no decoding over and over).
TEST_F(GlesScreens, UploadedPicturesLetTheirCpuCopyGoAndComeBackForALoss) {
    s = boot();
    vellora::shell::goTo(vellora::shell::playareaScene(2));
    s->wait(0.5);
    engine::RenderDevice* gpu = engine::renderDevice();
    engine::setRenderDevice(nullptr);
    const engine::Image software = s->screenshot(); // every picture of the salon held on the CPU
    engine::setRenderDevice(gpu);
    vellora::shell::goTo(vellora::shell::playareaScene(3));
    s->wait(0.5);
    vellora::shell::goTo(vellora::shell::playareaScene(2));
    s->wait(0.5);
    const std::size_t decoded = engine::textureMemory().liveBytes;
    const engine::Image first = s->screenshot();
    const std::size_t uploaded = engine::textureMemory().liveBytes;
    EXPECT_LT(uploaded + (std::size_t{8} << 20), decoded) << "the CPU copies stayed";

    ASSERT_TRUE(replaceContext()) << why;
    engine::gles::resetStats();
    EXPECT_EQ(glestest::compare(first, s->screenshot(), 0).over, 0u) << "the frame after the loss";
    EXPECT_GT(engine::gles::stats().uploads, 0u);
    EXPECT_LE(engine::textureMemory().liveBytes, uploaded);

    engine::setRenderDevice(nullptr);
    EXPECT_EQ(glestest::compare(software, s->screenshot(), 0).over, 0u) << "the pictures decoded again";
    engine::setRenderDevice(gpu);
    const std::size_t taken = engine::textureMemory().liveBytes;
    (void)s->screenshot();
    EXPECT_EQ(engine::textureMemory().liveBytes, taken);
}

} // namespace
