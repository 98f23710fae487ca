// The room's extras on the colour page: the backdrop button that steps through the sixteen
// backgrounds, and for characters 2 to 4 the camera with its flash and print, all reached by
// touch the way a child reaches them.
#include "playarea_session.h"

#include "file_size_limit.h"

#include "engine/image.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

#include <fstream>
#include <string>

namespace vellora::playarea::testing {
namespace {

using characters::TrayItem;

// Taps the two extras at fixed window points and follows the result through menu positions, the
// backdrop sprite, the saved picture and the print. Tests first find the colour page in the
// character's profile and turn to it, as both extras are parked elsewhere. The camera tests build
// on the same fixture: a snap, a wait until the print has landed, a touch that dismisses it, and a
// check that the page arrows work again.
constexpr engine::Vec2 kBackdropButtonAt{190, 112};
constexpr engine::Vec2 kCameraAt{580, 112};
// The backdrop is put away at a point of its own, not at kParked. Ten million is below 2^24, so a
// float holds it exactly and the positions can be compared with ==.
constexpr engine::Vec2 kParkedBackdrop{10000000, 10000000};

// The parameter is the character number; every test gets its own session for it.
class RoomExtras : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { p = std::make_unique<PlayareaSession>(GetParam()); }
    PlayareaState& st() { return p->pa->st; }
    bool hasCamera() const { return GetParam() >= 2; }

    // Searches the profile for the page holding the colour bottle, because its number can differ
    // between characters. Pages count from 1, hence the + 1, which leaves 0 free to mean that no
    // page has it.
    int colourPage() const {
        const auto pages = p->pa->profile().pages;
        for (std::size_t i = 0; i < pages.size(); ++i)
            for (const characters::TrayPlacement& item : pages[i].items)
                if (item.item == TrayItem::ColourBottle) return static_cast<int>(i) + 1;
        return 0;
    }
    void tapAt(engine::Vec2 at) { p->s.tap(at.x, at.y); }
    // The screen box of a button in its own menu.
    engine::Rect boxOf(const MenuButton& b) const {
        // The button's box is in its menu's coordinates, so the origin is converted and the size
        // is kept. That is right as long as the menus are neither scaled nor turned.
        const engine::Rect local = b.button->boundingBox();
        const engine::Vec2 origin = b.menu->convertToWorldSpace(local.origin);
        return {origin, local.size};
    }
    std::unique_ptr<PlayareaSession> p;
};

TEST_P(RoomExtras, TheExtrasShowOnTheColourPageOnlyAndCoverNoOtherControl) {
    const int colour = colourPage();
    ASSERT_GT(colour, 0);
    for (int page = 1; page <= p->pa->profile().lastPage(); ++page) {
        p->showPage(page);
        const bool here = page == colour;
        EXPECT_EQ(st().dressUp.backgroundButton.menu->getPosition(), here ? kBackdropButtonAt : kParked)
            << "page " << page;
        for (const MenuButton& c : st().photo.cameraButtons) {
            // Character 1 has no camera, and its entries hold null menus.
            if (!c.menu) continue;
            EXPECT_EQ(c.menu->getPosition(), here ? kCameraAt : kParked) << "page " << page;
        }
    }
    // The loop ended on the last page. Without going back, the extras would be parked and overlap
    // nothing, and the checks below would pass without testing anything.
    p->showPage(colour);
    // Nothing else a child can press on that page lies under the new buttons.
    std::vector<MenuButton> extras = {st().dressUp.backgroundButton};
    // One camera button is enough here, as the loop above found both menus at the same point.
    if (hasCamera()) extras.push_back(st().photo.cameraButtons[1]);
    for (const MenuButton& extra : extras) {
        const engine::Rect box = boxOf(extra);
        for (const MenuButton& other : {st().palette.colourBottle, st().tray.trayToggle,
                                        st().tray.prevPageButton, st().tray.nextPageButton})
            EXPECT_FALSE(box.intersectsRect(boxOf(other)))
                << extra.button->getName() << " covers " << other.button->getName();
        EXPECT_FALSE(box.intersectsRect(st().tray.touchShield->boundingBox())) << extra.button->getName();
    }
    // For character 1 the camera must not exist at all; being parked would not do.
    EXPECT_EQ(hasCamera(), st().photo.cameraButtons[0].menu != nullptr);
}

TEST_P(RoomExtras, EachTouchOfTheBackdropButtonShowsTheNextBackgroundAndAPageTurnPutsItAway) {
    p->showPage(colourPage());
    engine::Sprite* backdrop = p->s.findAs<engine::Sprite>("backgroundSprite");
    ASSERT_NE(backdrop, nullptr);
    // The index starts at 0, so the nth touch must show picture n, and the index and the file name
    // have to agree at every step.
    for (int n = 1; n <= 16; ++n) {
        tapAt(kBackdropButtonAt);
        EXPECT_EQ(st().dressUp.backgroundIndex, n);
        EXPECT_EQ(backdrop->imageName(), "Play_BackGround" + std::to_string(n) + ".png");
        EXPECT_EQ(backdrop->getPosition(), engine::Vec2(384, 512));
    }
    // The seventeenth touch wraps to 0, which has a picture of its own instead of hiding the
    // sprite.
    tapAt(kBackdropButtonAt);
    EXPECT_EQ(st().dressUp.backgroundIndex, 0) << "after the sixteenth, back to none";
    EXPECT_EQ(backdrop->imageName(), "Play_BackGround0.png");

    tapAt(kBackdropButtonAt);
    p->tapButton("nextPageMenu");
    EXPECT_EQ(backdrop->getPosition(), kParkedBackdrop);
    EXPECT_EQ(st().dressUp.backgroundIndex, 1) << "the choice outlives the page turn";
    EXPECT_EQ(st().dressUp.backgroundButton.menu->getPosition(), kParked);
    // Coming back does not restore the backdrop by itself in this check; the next touch goes from
    // the kept index 1 to picture 2, where a reset index would give picture 1.
    p->tapButton("prevPageMenu");
    tapAt(kBackdropButtonAt);
    EXPECT_EQ(backdrop->imageName(), "Play_BackGround2.png");
}

// Instantiated only for characters 2 to 4, so the helpers may use both camera buttons without a
// null check.
class CameraByTouch : public RoomExtras {
protected:
    // Touches the camera on the colour page and lets the print land.
    void snapAndLand() {
        p->showPage(colourPage());
        tapAt(kCameraAt);
        // A failed ASSERT leaves only this helper, not the calling test, so callers check the
        // print again before they use it.
        ASSERT_TRUE(st().photo.photoTaken);
        ASSERT_NE(st().photo.photoSprite, nullptr);
        // Long enough for the print to finish its way to the middle; position, scale and turn are
        // only final after that.
        p->s.wait(2.7);
    }
    void expectArrowsBack() {
        for (engine::Menu* m : {st().tray.prevPageButton.menu, st().tray.nextPageButton.menu}) {
            EXPECT_TRUE(m->isVisible()) << m->getName();
            EXPECT_TRUE(m->isEnabled()) << m->getName();
        }
        for (const MenuButton& b : st().photo.cameraButtons) EXPECT_TRUE(b.button->isEnabled());
        // This check really turns a page, so it belongs at the end of a test and needs a further
        // page after the current one.
        const int page = st().tray.trayPage;
        p->tapButton("nextPageMenu");
        EXPECT_EQ(st().tray.trayPage, page + 1) << "the arrows turn pages again";
    }
};

TEST_P(CameraByTouch, SavesTheSnapshotAndThePrintLandsUnsquashedInTheMiddle) {
    snapAndLand();
    const engine::ImageResult saved = engine::loadPngFile(p->s.dataDir() + "/Image_Save.png");
    // Stops here if the file did not load, as the sizes below would mean nothing.
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(saved.image.width, 768);
    EXPECT_EQ(saved.image.height, 1024);

    engine::Sprite* print = st().photo.photoSprite;
    ASSERT_NE(print, nullptr);
    // The middle of the 768 by 1024 window. At half scale the print measures 384 by 512, so equal
    // factors on both axes keep its shape.
    EXPECT_EQ(print->getPosition(), engine::Vec2(384, 512));
    EXPECT_FLOAT_EQ(print->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(print->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(print->getFlipTurn(), 1.0f) << "facing front";
    const engine::Rect box = print->boundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 384.0f);
    EXPECT_FLOAT_EQ(box.size.height, 512.0f) << "the print keeps the window's proportions";
    // Compares the texture itself: the print must use the cached entry under this key, not another
    // copy of the picture.
    EXPECT_EQ(print->getTexture(), engine::TextureCache::get().textureForKey("Image_Key"));

    // The touch-down alone removes the print. The finger is lifted before the arrows are tried, so
    // that their tap starts as a new touch.
    p->s.down(384, 600);
    EXPECT_EQ(st().photo.photoSprite, nullptr);
    EXPECT_EQ(st().photo.flashBlack->getOpacity(), 0);
    p->s.up(384, 600);
    expectArrowsBack();
}

// A colour picked while the print is out drops the pick, which clears photoTaken; the arrows the
// landing print put away still come back with the next touch.
TEST_P(CameraByTouch, TheArrowsComeBackAfterAToolWasPickedWithThePrintOut) {
    snapAndLand();
    // Confirms that the landing hid the arrows; otherwise finding them visible at the end would
    // prove nothing.
    ASSERT_FALSE(st().tray.nextPageButton.menu->isVisible());
    p->tapButton("colourBottleMenu");
    p->s.wait(0.3); // past the double-tap time, when the swatches take touches
    const MenuButton& swatch = st().palette.colourSwatches[0];
    p->s.tap(swatch.menu->getPositionX(), swatch.menu->getPositionY());
    // The swatch may turn on the spray or set a colour mode, and either one shows that the tap
    // really picked a colour.
    ASSERT_TRUE(st().palette.sprayOn || st().palette.colourMode != 0);
    ASSERT_FALSE(st().photo.photoTaken);
    // With the palette closed, the next touch reaches the salon, where it can dismiss the print.
    p->tapButton("paletteCloseMenu");
    p->s.down(384, 600);
    p->s.up(384, 600);
    EXPECT_EQ(st().photo.photoSprite, nullptr);
    expectArrowsBack();
}

// A full disk: the save fails with a log line, and the print still shows the picture just taken,
// from memory.
TEST_P(CameraByTouch, AFailedSaveIsLoggedAndThePrintShowsThePictureJustTaken) {
    // Clears older records so that the log line found below must come from this save.
    p->s.clearRecords();
    {
        // The limit of 4096 bytes lasts only for this block, so it covers the snap and is lifted
        // before the checks.
        testsupport::FileSizeLimit full(4096);
        snapAndLand();
    }
    // An opened stream converts to true, so this also fails if a cut-off file was left behind.
    EXPECT_FALSE(std::ifstream(p->s.dataDir() + "/Image_Save.png"));
    EXPECT_TRUE(p->s.hasRecord("log: Camera photo not saved"));
    ASSERT_NE(st().photo.photoSprite, nullptr);
    EXPECT_EQ(st().photo.photoSprite->getTexture(), engine::TextureCache::get().textureForKey("Image_Key"));
    // The full width of 768 shows that the cached picture is whole although the file could not be
    // written.
    EXPECT_EQ(st().photo.photoSprite->getTexture()->image().width, 768);
}

INSTANTIATE_TEST_SUITE_P(Characters, RoomExtras, ::testing::Values(1, 2, 3, 4),
                         [](const auto& i) { return "character" + std::to_string(i.param); });
// Tests written for RoomExtras are not run again here: GoogleTest ties each one to the fixture
// named in its TEST_P, even when another fixture inherits from it.
INSTANTIATE_TEST_SUITE_P(Characters, CameraByTouch, ::testing::Values(2, 3, 4),
                         [](const auto& i) { return "character" + std::to_string(i.param); });

} // namespace
} // namespace vellora::playarea::testing
