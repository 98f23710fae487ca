// Every screen of the game drawn by the software renderer and through GLES, the photo saved
// through a framebuffer object, and a context thrown away and made again mid-game.
#include "gles_fixture.h"

#include "navigation/GameEntry.h"
#include "photo/PhotoSaver.h"
#include "playarea/Playarea.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/image.h"
#include "engine/scene.h"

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

} // namespace
