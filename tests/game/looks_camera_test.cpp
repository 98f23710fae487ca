// The tray's camera: the framed snapshot with its flash, the saved photo file, the print's
// flight, and the next touch putting it all away. Characters 2 to 4 have the camera.
#include "playarea_session.h"

#include "engine/image.h"
#include "engine/texture_cache.h"

#include <fstream>

namespace vellora::playarea::testing {
namespace {

// Each test gets its own session for the character given as the parameter, built in SetUp and
// freed with the fixture, so no picture or tray state carries over. The tests read the play area's
// state directly through st().
class CameraFixture : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { p = std::make_unique<PlayareaSession>(GetParam()); }
    PlayareaState& st() { return p->pa->st; }
    // Calls the first camera button's action directly instead of tapping it. That matters because
    // a touch is itself what puts the print and black backdrop away. The one frame that follows
    // lets the state settle before it is checked.
    void press() {
        st().photo.cameraButtons[0].button->activate();
        p->s.frames(1);
    }
    std::string photoPath() const { return p->s.dataDir() + "/Image_Save.png"; }

    std::unique_ptr<PlayareaSession> p;
};

TEST_P(CameraFixture, SnapsTheFramedSalonWithoutItsControlsAndSavesItWithoutAlpha) {
    p->showPage(2);
    p->tapButton("hairOilMenu");
    // Taken before the press, while the controls still show, as the baseline that the saved
    // picture must differ from.
    const engine::Image screen = p->s.screenshot();
    press();
    EXPECT_TRUE(st().photo.photoTaken);
    EXPECT_FALSE(st().tray.hairOilSelected) << "the pick is dropped";
    EXPECT_EQ(st().photo.flashWhite->numberOfRunningActions(), 1u);
    EXPECT_EQ(st().photo.flashBlack->getOpacity(), 255);
    EXPECT_FALSE(st().photo.photoFrame->isVisible()) << "the frame is only in the picture";
    // The casts give the braced list a single element type, which the range-for needs because the
    // members are pointers to different node classes.
    for (const engine::Node* n :
         {static_cast<engine::Node*>(st().tray.trayShelf), static_cast<engine::Node*>(st().tray.trayPipe),
          static_cast<engine::Node*>(st().tray.trayToggle.menu),
          static_cast<engine::Node*>(st().tray.prevPageButton.menu),
          static_cast<engine::Node*>(st().tray.nextPageButton.menu),
          static_cast<engine::Node*>(st().washing.showerHead)})
        EXPECT_TRUE(n->isVisible()) << n->getName() << " shows again after the picture";
    for (const MenuButton& b : st().photo.cameraButtons) EXPECT_FALSE(b.button->isEnabled());
    EXPECT_FALSE(st().tray.prevPageButton.menu->isEnabled());
    EXPECT_FALSE(st().tray.nextPageButton.menu->isEnabled());

    std::ifstream file(photoPath(), std::ios::binary);
    ASSERT_TRUE(file) << photoPath();
    // A PNG starts with an 8-byte signature, then 4 bytes of length, 4 of chunk name, 4 of width,
    // 4 of height and 1 of bit depth. The colour type is therefore byte 25, and 26 bytes are
    // enough. The raw file is read because the decoded image is indexed at four bytes per pixel
    // below whatever the file holds.
    char header[26] = {};
    file.read(header, sizeof header);
    EXPECT_EQ(header[25], 2) << "RGB, no alpha channel";
    const engine::ImageResult saved = engine::loadPngFile(photoPath());
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(saved.image.width, 768);
    EXPECT_EQ(saved.image.height, 1024);
    engine::RefPtr<engine::Texture> kept = engine::TextureCache::get().textureForKey("Image_Key");
    ASSERT_NE(kept, nullptr);
    // The photo frame's left edge is in the picture, not on screen.
    auto pixel = [](const engine::Image& im, int x, int y) {
        // Rows are packed with four bytes per pixel. For x 30, y 600 and width 768 the offset is
        // (600 * 768 + 30) * 4 = 1843320. Only the first three bytes are returned, so alpha takes
        // no part in the comparison.
        const std::size_t at =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(im.width) + static_cast<std::size_t>(x)) *
            4;
        return std::vector<std::uint8_t>(im.pixels.begin() + static_cast<long>(at),
                                         im.pixels.begin() + static_cast<long>(at) + 3);
    };
    EXPECT_NE(pixel(kept->image(), 30, 600), pixel(screen, 30, 600));
    EXPECT_EQ(pixel(kept->image(), 30, 600), pixel(saved.image, 30, 600))
        << "the file holds the same picture";
}

TEST_P(CameraFixture, ThePrintRisesFlipsLandsInTheMiddleAndGoesWithTheNextTouch) {
    press();
    // The raw pointer is good only until the touch further down, which removes the node, so later
    // checks go through the state and a lookup by name.
    engine::Sprite* print = st().photo.photoSprite;
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->getName(), "photoSprite");
    EXPECT_EQ(print->getPosition(), engine::Vec2(535, 140));
    EXPECT_EQ(print->getZOrder(), 9) << "under the black backdrop at first";
    EXPECT_FLOAT_EQ(print->getScaleY(), 0.13f);
    p->s.wait(1.15);
    EXPECT_EQ(print->getZOrder(), 40) << "above the black backdrop once raised";
    // Together with the first wait this is 2.65 seconds after the press, by which time the flight
    // has ended and the position and scale are final.
    p->s.wait(1.5);
    EXPECT_EQ(print->getPosition(), engine::Vec2(384, 512));
    EXPECT_FLOAT_EQ(print->getScaleY(), 0.5f);
    EXPECT_FALSE(st().tray.prevPageButton.menu->isVisible());
    EXPECT_FALSE(st().tray.nextPageButton.menu->isVisible());
    for (const MenuButton& b : st().photo.cameraButtons) EXPECT_EQ(b.menu->getPosition(), kParked);
    EXPECT_EQ(st().dressUp.backgroundButton.menu->getPosition(), kParked);

    // The checks that follow run while the finger is still down, so it is the touch-down that
    // clears everything, not the release.
    p->s.down(384, 600);
    EXPECT_EQ(st().photo.photoSprite, nullptr);
    EXPECT_EQ(p->node("photoSprite"), nullptr);
    EXPECT_EQ(st().photo.flashBlack->getOpacity(), 0);
    EXPECT_TRUE(st().tray.prevPageButton.menu->isVisible());
    EXPECT_TRUE(st().tray.nextPageButton.menu->isEnabled());
    for (const MenuButton& b : st().photo.cameraButtons) EXPECT_TRUE(b.button->isEnabled());
    p->s.up(384, 600);
    // The arrows work again.
    p->tapButton("nextPageMenu");
    EXPECT_EQ(st().tray.trayPage, 2);
}

// The picture must restore the tray as it was, not simply show it: in the first test the shelf
// comes back, here it was hidden beforehand and has to stay so.
TEST_P(CameraFixture, APutAwayTrayStaysPutAwayAfterThePicture) {
    p->tapButton("trayToggleMenu");
    ASSERT_FALSE(st().tray.trayShelf->isVisible());
    press();
    EXPECT_FALSE(st().tray.trayShelf->isVisible());
    EXPECT_FALSE(st().tray.nextPageButton.button->isVisible());
}

// Character 1 is left out because its camera buttons are null and press() calls through the first
// one.
INSTANTIATE_TEST_SUITE_P(Characters, CameraFixture, ::testing::Values(2, 3, 4),
                         [](const auto& i) { return "character" + std::to_string(i.param); });

TEST(CameraButtons, OnlyTheCharactersWithACameraHaveThem) {
    PlayareaSession p(1);
    for (const MenuButton& b : p.pa->st.photo.cameraButtons) EXPECT_EQ(b.button, nullptr);
    // Every touch still clears the black backdrop, camera or not.
    p.pa->st.photo.flashBlack->setOpacity(255);
    // The backdrop was made opaque by hand because this character has no camera button to do it.
    p.s.tap(384, 600);
    EXPECT_EQ(p.pa->st.photo.flashBlack->getOpacity(), 0);
}

} // namespace
} // namespace vellora::playarea::testing
