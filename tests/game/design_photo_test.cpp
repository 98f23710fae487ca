// The salon's photo: what the picture holds, that a new photo replaces the old one all the way to
// the decoration screen, and what a photo that cannot be saved leaves behind.
#include "file_size_limit.h"
#include "playarea_session.h"
#include "temp_dir.h"

#include "Design.h"
#include "photo/PhotoSaver.h"

#include "engine/files.h"
#include "engine/image.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using testsupport::FileSizeLimit;
using testsupport::readAll;
using vellora::playarea::testing::PlayareaSession;

class PhotoStep : public ::testing::Test {
protected:
    std::string photoPath() const { return p->s.dataDir() + "Image_Save.png"; }
    void openSalon(int character) {
        if (!p)
            p = std::make_unique<PlayareaSession>(character);
        else
            vellora::shell::goTo(vellora::shell::playareaScene(character));
        p->s.frames(3);
        pa = dynamic_cast<vellora::playarea::Playarea*>(p->s.screen());
        ASSERT_NE(pa, nullptr);
    }
    // Touches the photo button; the decoration screen is running when it returns, and the file
    // has been written (or has failed) on the saver's thread.
    vellora::Design* takePhoto() {
        const engine::Vec2 at = pa->st.screen.photoButton->getPosition();
        p->s.clearRecords();
        p->s.down(at.x, at.y);
        p->s.up(at.x, at.y);
        vellora::photo::finishPhotoSaves();
        return dynamic_cast<vellora::Design*>(p->s.screen());
    }
    // The same touch, leaving the file to the saver's thread.
    vellora::Design* takePhotoWithoutWaiting() {
        const engine::Vec2 at = pa->st.screen.photoButton->getPosition();
        p->s.clearRecords();
        p->s.down(at.x, at.y);
        p->s.up(at.x, at.y);
        return dynamic_cast<vellora::Design*>(p->s.screen());
    }
    const engine::Image& backdropPixels(vellora::Design* d) const {
        return d->photoBackdrop->getTexture()->image();
    }

    std::unique_ptr<PlayareaSession> p;
    vellora::playarea::Playarea* pa = nullptr;
};

TEST_F(PhotoStep, PictureIsTheSalonAsShownWithoutThePhotoAndReturnButtons) {
    for (int character = 1; character <= 4; ++character) {
        SCOPED_TRACE(character);
        openSalon(character);
        // What the screen shows with the two buttons out of the way, in the frame of the touch.
        pa->st.screen.photoButton->setVisible(false);
        pa->st.screen.settings.menu->setVisible(false);
        const engine::Image expected = p->s.screenshot();
        // Both are shown again before the touch, so the pictures match only if the capture itself
        // leaves them out.
        pa->st.screen.photoButton->setVisible(true);
        pa->st.screen.settings.menu->setVisible(true);

        ASSERT_NE(takePhoto(), nullptr) << p->s.screenName();
        EXPECT_TRUE(p->s.hasRecord("log: Image Captured Successfully"));
        const std::string file = readAll(photoPath());
        ASSERT_GT(file.size(), 26u);
        // Signature 8, chunk length and type 8, width 4, height 4 and depth 1 make 25 bytes before
        // the colour type.
        EXPECT_EQ(static_cast<unsigned char>(file[25]), 6) << "colour type RGBA";
        const engine::ImageResult photo = engine::loadPngFile(photoPath());
        ASSERT_TRUE(photo.ok()) << photo.error;
        ASSERT_EQ(photo.image.width, 768);
        ASSERT_EQ(photo.image.height, 1024);
        EXPECT_TRUE(photo.image.pixels == expected.pixels);
        // Moves on to another salon, 1 to 2 and 4 back to 1.
        openSalon(character % 4 + 1);
    }
}

TEST_F(PhotoStep, NewPhotoReplacesTheOldOneOnTheDecorationScreen) {
    openSalon(1);
    vellora::Design* d = takePhoto();
    ASSERT_NE(d, nullptr);
    const engine::Image first = engine::loadPngFile(photoPath()).image;
    EXPECT_TRUE(backdropPixels(d).pixels == first.pixels);

    openSalon(3);
    d = takePhoto();
    ASSERT_NE(d, nullptr);
    const engine::Image second = engine::loadPngFile(photoPath()).image;
    // Were the two pictures equal, the next check would pass even with a stale backdrop.
    ASSERT_FALSE(second.pixels == first.pixels) << "the two salons look different";
    EXPECT_TRUE(backdropPixels(d).pixels == second.pixels);
}

TEST_F(PhotoStep, PhotoThatCannotBeSavedKeepsTheEarlierFileAndStillShowsThePictureJustTaken) {
    openSalon(2);
    ASSERT_NE(takePhoto(), nullptr);
    const std::string before = readAll(photoPath());
    const engine::Image earlier = engine::loadPngFile(photoPath()).image;

    openSalon(4);
    pa->st.screen.photoButton->setVisible(false);
    pa->st.screen.settings.menu->setVisible(false);
    const engine::Image shown = p->s.screenshot();
    pa->st.screen.photoButton->setVisible(true);
    pa->st.screen.settings.menu->setVisible(true);
    vellora::Design* d = nullptr;
    {
        // The limit object lives only for the shot; d is declared outside the block to outlast it.
        FileSizeLimit full(4096);
        d = takePhoto();
    }
    ASSERT_NE(d, nullptr) << p->s.screenName();
    EXPECT_FALSE(p->s.hasRecord("log: Image Captured Successfully"));
    EXPECT_EQ(p->s.recordsStartingWith("log: Image Capture Failed").size(), 1u);
    EXPECT_EQ(readAll(photoPath()), before);
    ASSERT_FALSE(shown.pixels == earlier.pixels) << "the two salons look different";
    EXPECT_TRUE(backdropPixels(d).pixels == shown.pixels) << "the picture in memory, not the older file";
    // The trailing dot matters: Image_Save.png itself doesn't match, but a leftover such as
    // Image_Save.png.tmp would.
    for (const auto& entry : std::filesystem::directory_iterator(p->s.dataDir()))
        EXPECT_EQ(entry.path().filename().string().find("Image_Save.png."), std::string::npos)
            << entry.path();
}

TEST_F(PhotoStep, PhotoThatCannotBeSavedIntoAReadOnlyFolderStillShowsThePictureNotTheDrawing) {
    openSalon(3);
    pa->st.screen.photoButton->setVisible(false);
    pa->st.screen.settings.menu->setVisible(false);
    const engine::Image shown = p->s.screenshot();
    pa->st.screen.photoButton->setVisible(true);
    pa->st.screen.settings.menu->setVisible(true);
    // A folder the game may not write into: its own path is taken by a file, as a full or broken
    // storage card would leave it.
    const std::string blocked = p->s.dataDir() + "not-a-folder";
    std::ofstream(blocked) << "x";
    // A path below a regular file can be neither created nor opened.
    engine::Files::get().setWritablePath(blocked + "/inside");
    vellora::Design* d = takePhoto();
    // Restored before the assertion, which could end the test early and leave the shared Files
    // object on the blocked path.
    engine::Files::get().setWritablePath(p->s.dataDir());
    ASSERT_NE(d, nullptr) << p->s.screenName();
    EXPECT_EQ(p->s.recordsStartingWith("log: Image Capture Failed").size(), 1u);
    EXPECT_TRUE(backdropPixels(d).pixels == shown.pixels);
}

// The decoration screen opens on the picture in memory while the file is still being written;
// half a second later (on the game's clock) the file is in place and says so, without anyone
// waiting for it.
TEST_F(PhotoStep, FileLandsBehindTheDecorationScreenAndIsLoggedHalfASecondLater) {
    openSalon(2);
    vellora::Design* d = takePhotoWithoutWaiting();
    ASSERT_NE(d, nullptr) << p->s.screenName();
    const engine::Image shown = backdropPixels(d);
    p->s.wait(0.4);
    EXPECT_FALSE(p->s.hasRecord("log: Image Captured Successfully"));
    p->s.wait(0.2);
    EXPECT_TRUE(p->s.hasRecord("log: Image Captured Successfully"));
    EXPECT_EQ(vellora::photo::pendingPhotoSaves(), 0);
    const engine::ImageResult file = engine::loadPngFile(photoPath());
    ASSERT_TRUE(file.ok()) << file.error;
    EXPECT_TRUE(file.image.pixels == shown.pixels);
}

// Two photos on their way at once reach the file in the order they were taken: the newer one is
// what stays.
TEST_F(PhotoStep, PhotosOnTheirWayAtOnceLandInTheOrderTaken) {
    openSalon(1);
    ASSERT_NE(takePhotoWithoutWaiting(), nullptr);
    openSalon(3);
    vellora::Design* d = takePhotoWithoutWaiting();
    ASSERT_NE(d, nullptr);
    const engine::Image newer = backdropPixels(d);
    vellora::photo::finishPhotoSaves();
    const engine::ImageResult file = engine::loadPngFile(photoPath());
    ASSERT_TRUE(file.ok()) << file.error;
    EXPECT_TRUE(file.image.pixels == newer.pixels);
}

} // namespace
