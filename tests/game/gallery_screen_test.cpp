// The gallery screen by touch: reached from the home panel and the decoration screen, its strip
// newest first, a tap showing one picture large, the two-second hold that deletes, the share
// through the home screen's host call, home and back, and files it cannot use skipped.
#include "gallery_fixture.h"

#include "Gallery.h"
#include "HelloWorld.h"
#include "gallery/GalleryLayout.h"

#include "engine/files.h"
#include "engine/sprite.h"

#include <filesystem>
#include <fstream>

namespace gallerytest {
namespace {

// Picture n of a fixture is one colour, told apart by its red.
engine::Image pictureNumber(long n) {
    return solidImage(768, 1024, static_cast<std::uint8_t>(20 * n), 90, 160);
}

class GalleryScreen : public GalleryFixture {
protected:
    // Pictures 1..count in the folder, as the keeper writes them.
    void keepPictures(int count) {
        const std::string dir = vellora::gallery::folderPath();
        for (int n = 1; n <= count; ++n)
            ASSERT_TRUE(vellora::gallery::writePicture(dir, n, pictureNumber(n)));
    }
    vellora::Gallery* openGallery(bool fromHome = true) {
        s->clearRecords();
        vellora::shell::goTo(fromHome ? vellora::shell::galleryFromHomeScene()
                                      : vellora::shell::galleryFromDesignScene());
        s->frames(2);
        g = dynamic_cast<vellora::Gallery*>(s->screen());
        EXPECT_NE(g, nullptr) << s->screenName();
        return g;
    }
    // The colour in the middle of the big frame.
    Pixel shown() { return pixelAt(s->screenshot(), vellora::gallery::kViewX, vellora::gallery::kViewY); }
    void holdDelete(double seconds) {
        const Vec2 at = centreOf(g->deleteButton);
        s->down(at.x, at.y);
        s->wait(seconds);
        s->up(at.x, at.y);
    }

    vellora::Gallery* g = nullptr;
};

TEST_F(GalleryScreen, OpensFromTheHomePanelAndTheDecorationScreen) {
    shelltest::toHome(*s);
    auto* home = dynamic_cast<vellora::HelloWorld*>(s->screen());
    ASSERT_NE(home, nullptr);
    tapNode(home->settingsButton);
    s->wait(1.1); // unfolded and enabled
    const Vec2 at = centreOf(home->galleryButton);
    // Third in the row, clear of the settings, sound and share buttons.
    for (const engine::MenuItem* b : {static_cast<engine::MenuItem*>(home->settingsButton),
                                      static_cast<engine::MenuItem*>(home->soundButton),
                                      static_cast<engine::MenuItem*>(home->shareButton)})
        EXPECT_GT(std::abs(centreOf(b).x - at.x), 100) << b->getName();
    tapAt(at);
    EXPECT_EQ(s->screenName(), "Gallery");
    s->back();
    EXPECT_EQ(s->screenName(), "HelloWorld");

    ASSERT_NE(openOnPhoto(), nullptr);
    tapNode(d->galleryButton);
    EXPECT_EQ(s->screenName(), "Gallery");
    s->back();
    EXPECT_EQ(s->screenName(), "LevelScreen");
    // No new analytics name for the gallery: the host's list stays as it is.
    for (const std::string& call : testsupport::hostCalls(*s))
        EXPECT_EQ(call.find("sendScreen Gallery"), std::string::npos);
}

TEST_F(GalleryScreen, TheStripShowsTheNewestFirstAndATapShowsOnePictureLarge) {
    keepPictures(7);
    ASSERT_NE(openGallery(), nullptr);
    ASSERT_EQ(g->thumbs.size(), 7u);
    EXPECT_EQ(g->pictures, (std::vector<long>{7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(shown(), (Pixel{140, 90, 160, 255}));
    // Leftwards along the strip are the older ones; a tap on the third shows picture 5.
    tapNode(g->thumbs[2]);
    s->frames(1);
    EXPECT_EQ(g->pictures[g->shownIndex], 5);
    EXPECT_EQ(shown(), (Pixel{100, 90, 160, 255}));
    EXPECT_EQ(g->viewSprite->getTexture()->width(), 768) << "the picture, not its thumbnail";

    // Seven thumbnails are wider than the window: a drag moves the strip and presses nothing.
    const float startX = g->strip->menu->getPositionX();
    const Vec2 on = centreOf(g->thumbs[3]);
    s->drag(on.x, on.y, on.x - 300, on.y, 10);
    s->wait(0.5);
    EXPECT_LT(g->strip->menu->getPositionX(), startX - 100);
    EXPECT_EQ(g->pictures[g->shownIndex], 5);
    tapNode(g->thumbs[6]);
    s->frames(1);
    EXPECT_EQ(shown(), (Pixel{20, 90, 160, 255}));
}

TEST_F(GalleryScreen, DeletingTakesATwoSecondHoldWithTheBarFilling) {
    keepPictures(3);
    ASSERT_NE(openGallery(), nullptr);
    const Vec2 at = centreOf(g->deleteButton);
    // A tap, and a hold let go early, delete nothing, and the bar empties again.
    s->tap(at.x, at.y);
    s->down(at.x, at.y);
    s->wait(1.0);
    EXPECT_NEAR(g->deleteHold, 0.5, 0.05);
    EXPECT_GT(g->holdFill->getScaleX(), 0.4f);
    s->up(at.x, at.y);
    EXPECT_EQ(g->deleteHold, 0);
    EXPECT_EQ(g->holdFill->getScaleX(), 0);
    // A finger that slides off the button lets go too.
    s->down(at.x, at.y);
    s->wait(1.5);
    s->move(at.x - 200, at.y);
    s->wait(1.0);
    s->up(at.x - 200, at.y);
    EXPECT_EQ(keptPictures(), (std::vector<long>{1, 2, 3}));

    holdDelete(2.1);
    EXPECT_EQ(keptPictures(), (std::vector<long>{1, 2}));
    EXPECT_FALSE(std::filesystem::exists(folder() + vellora::gallery::thumbnailName(3)));
    EXPECT_EQ(g->thumbs.size(), 2u);
    EXPECT_EQ(g->pictures[g->shownIndex], 2);
    s->frames(1);
    EXPECT_EQ(shown(), (Pixel{40, 90, 160, 255}));

    holdDelete(2.1);
    holdDelete(2.1);
    EXPECT_TRUE(keptPictures().empty());
    EXPECT_EQ(g->shownIndex, -1);
    EXPECT_FALSE(g->deleteButton->isVisible());
    EXPECT_FALSE(g->shareButton->isVisible());
    // With nothing left, a hold where the button was does nothing.
    holdDelete(2.1);
    EXPECT_EQ(s->screenName(), "Gallery");
}

TEST_F(GalleryScreen, ShareCopiesThePictureForTheHostsShareCall) {
    keepPictures(2);
    ASSERT_NE(openGallery(), nullptr);
    tapNode(g->thumbs[1]);
    s->clearRecords();
    tapNode(g->shareButton);
    const auto read = [](const std::string& path) {
        return engine::Files::readFile(path, engine::kPictureFileLimit).bytes;
    };
    EXPECT_EQ(read(photoPath()), read(folder() + vellora::gallery::pictureName(1)));
    EXPECT_EQ(testsupport::hostCalls(*s),
              (std::vector<std::string>{"AndroidJNI.SaveImageAndroidJNI Image_Save.png"}));
    // A second tap right away shares nothing more; after two seconds it may again.
    tapNode(g->shareButton);
    EXPECT_EQ(testsupport::hostCalls(*s).size(), 1u);
    s->wait(2.1);
    tapNode(g->shareButton);
    EXPECT_EQ(testsupport::hostCalls(*s).size(), 2u);
}

TEST_F(GalleryScreen, HomeAndBackLeaveAsOnTheOtherScreens) {
    struct Case {
        bool fromHome;
        bool homeButton;
        const char* screenAfter;
    };
    for (const Case c : {Case{true, true, "HelloWorld"}, Case{false, true, "HelloWorld"},
                         Case{true, false, "HelloWorld"}, Case{false, false, "LevelScreen"}}) {
        SCOPED_TRACE(std::string(c.fromHome ? "from home, " : "from the decoration screen, ") +
                     (c.homeButton ? "home button" : "back key"));
        ASSERT_NE(openGallery(c.fromHome), nullptr);
        if (c.homeButton)
            tapNode(g->homeButton);
        else
            s->back();
        EXPECT_EQ(s->screenName(), c.screenAfter);
    }
}

TEST_F(GalleryScreen, FilesItCannotUseAreSkippedWithALogLine) {
    keepPictures(2);
    const std::string dir = folder();
    std::ofstream(dir + "notes.txt") << "a foreign file";
    std::ofstream(dir + vellora::gallery::pictureName(5)) << "not a png at all";
    std::filesystem::create_directory(dir + "picture-00000006.png"); // a folder by a picture's name
    // A picture whose thumbnail went missing gets one made, once.
    std::filesystem::remove(dir + vellora::gallery::thumbnailName(2));
    std::ofstream(dir + vellora::gallery::thumbnailName(1)) << "damaged";

    ASSERT_NE(openGallery(), nullptr);
    EXPECT_EQ(g->pictures, (std::vector<long>{2, 1}));
    for (const char* name : {"notes.txt", "picture-00000005.png", "picture-00000006.png"})
        EXPECT_EQ(s->recordsStartingWith(std::string("log: gallery: skipping \"") + name + "\"").size(), 1u)
            << name;
    for (long n : {1, 2}) {
        const engine::ImageResult thumb = engine::loadPngFile(dir + vellora::gallery::thumbnailName(n));
        ASSERT_TRUE(thumb.ok()) << n << ": " << thumb.error;
        EXPECT_EQ(pixelAt(thumb.image, 5, 5), (Pixel{static_cast<int>(20 * n), 90, 160, 255}));
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "notes.txt")) << "foreign files are left alone";
}

} // namespace
} // namespace gallerytest
