// Keeping what the child made: every way of leaving the decoration screen keeps one picture equal
// to what the screen showed of it, nothing is kept of an untouched photo, the gallery holds the
// newest 60, a failed write never stops the game, and a picture handed over survives a kill.
#include "gallery_fixture.h"

#include "engine/files.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace gallerytest {
namespace {

struct Leave {
    const char* name;
    const char* screenAfter;
    std::function<void(Session&, vellora::Design&)> go;
};

class GalleryKeep : public GalleryFixture {
public:
    static std::vector<Leave> leaves() {
        return {
            {"home button", "HelloWorld",
             [](Session& s, vellora::Design& d) { shelltest::tapNode(s, d.homeButton); }},
            {"back key", "LevelScreen", [](Session& s, vellora::Design&) { s.back(); }},
            {"gallery button", "Gallery",
             [](Session& s, vellora::Design& d) { shelltest::tapNode(s, d.galleryButton); }},
            {"background", "Design",
             [](Session& s, vellora::Design&) {
                 s.pause();
                 s.resume();
             }},
        };
    }
};

TEST_F(GalleryKeep, EveryWayOfLeavingKeepsOnePictureAsTheScreenShowedIt) {
    for (const Leave& leave : leaves()) {
        SCOPED_TRACE(leave.name);
        s.reset();
        s = testsupport::bootGame();
        ASSERT_NE(openOnPhoto(), nullptr);
        paint();
        addSticker();
        const engine::Image seen = pictureAsSeen();
        leave.go(*s, *d);
        s->frames(1);
        EXPECT_EQ(s->screenName(), leave.screenAfter);

        const std::vector<long> kept = keptPictures();
        ASSERT_EQ(kept.size(), 1u);
        const engine::Image picture = keptImage(kept[0]);
        ASSERT_EQ(picture.width, 768);
        ASSERT_EQ(picture.height, 1024);
        EXPECT_TRUE(picture.pixels == seen.pixels) << "the kept picture is not the one on the screen";
        // The paint and the photo where the panels were: no control is in the picture.
        EXPECT_EQ(pixelAt(picture, 520, 640), (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(picture, 384, 60), (Pixel{40, 120, 200, 255}));
        const engine::ImageResult thumb =
            engine::loadPngFile(folder() + vellora::gallery::thumbnailName(kept[0]));
        ASSERT_TRUE(thumb.ok()) << thumb.error;
        EXPECT_EQ(thumb.image.width, 768 / vellora::gallery::kThumbDivisor);
        EXPECT_TRUE(vellora::gallery::scanFolder(folder()).journals.empty());
    }
}

TEST_F(GalleryKeep, OneVisitIsOnePictureEvenAfterTheBackground) {
    ASSERT_NE(openOnPhoto(), nullptr);
    paint();
    s->pause();
    s->resume();
    const std::vector<long> first = keptPictures();
    ASSERT_EQ(first.size(), 1u);
    // More paint after coming back, then the child leaves: the same picture, now with it.
    s->drag(200, 800, 520, 800, 8);
    const engine::Image seen = pictureAsSeen();
    s->back();
    s->frames(1);
    EXPECT_EQ(keptPictures(), first);
    EXPECT_TRUE(keptImage(first[0]).pixels == seen.pixels);

    // The next visit is a new picture, after the first.
    d = open();
    paint();
    s->back();
    const std::vector<long> both = keptPictures();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], first[0]);
    EXPECT_GT(both[1], both[0]);
}

TEST_F(GalleryKeep, NothingIsKeptOfAnUntouchedOrClearedPhoto) {
    struct Case {
        const char* name;
        std::function<void(GalleryKeep&)> before;
    };
    const Case cases[] = {
        {"untouched", [](GalleryKeep&) {}},
        {"painted, then cleared",
         [](GalleryKeep& t) {
             t.paint();
             t.addSticker();
             t.tapNode(t.d->panels.tabItems[vellora::design::kClearTab - vellora::design::kTabTagBase - 1]);
         }},
        {"pencils and brushes picked, nothing drawn",
         [](GalleryKeep& t) {
             t.tapNode(t.d->panels.paintItems2[6]);
             t.tapNode(t.d->panels.tabItems[vellora::design::kBrushTab - vellora::design::kTabTagBase - 1]);
             t.tapNode(t.d->panels.brushItems[3]);
         }},
    };
    for (const Case& c : cases) {
        for (const Leave& leave : leaves()) {
            SCOPED_TRACE(std::string(c.name) + ", " + leave.name);
            ASSERT_NE(openOnPhoto(), nullptr);
            c.before(*this);
            leave.go(*s, *d);
            s->frames(1);
            EXPECT_TRUE(keptPictures().empty());
        }
    }
}

// The oldest picture is still being written when a new one fills the folder past the limit: it
// goes all the same, and its write does not bring it back.
TEST_F(GalleryKeep, APictureTrimmedOnItsWayToDiskStaysGone) {
    const int last = vellora::gallery::kMaxPictures;
    for (int n = 2; n <= last; ++n)
        ASSERT_TRUE(vellora::gallery::writePicture(folder(), n, solidImage(12, 16, 9, 9, 9)));
    // Noise is slow to compress, so the worker is still on it at the next keep.
    engine::Image noise = solidImage(1024, 1024, 0, 0, 0);
    std::uint32_t x = 12345;
    for (std::uint8_t& b : noise.pixels)
        b = static_cast<std::uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
    for (std::size_t i = 3; i < noise.pixels.size(); i += 4) noise.pixels[i] = 255;
    auto& keeper = vellora::gallery::PictureKeeper::get();
    EXPECT_EQ(keeper.keep(std::move(noise), 1), 1); // kept again, as after a trip to the background
    EXPECT_EQ(keeper.keep(solidImage(12, 16, 1, 2, 3)), last + 1);
    const std::vector<long> kept = keptPictures();
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(vellora::gallery::kMaxPictures));
    EXPECT_EQ(kept.front(), 2);
    for (const std::string& name : {vellora::gallery::pictureName(1), vellora::gallery::thumbnailName(1),
                                    vellora::gallery::journalName(1)})
        EXPECT_FALSE(std::filesystem::exists(folder() + name)) << name;
}

TEST_F(GalleryKeep, TheSixtyFirstPictureTakesTheOldestsPlace) {
    auto& keeper = vellora::gallery::PictureKeeper::get();
    for (int i = 1; i <= vellora::gallery::kMaxPictures + 1; ++i)
        keeper.keep(solidImage(12, 16, static_cast<std::uint8_t>(i), 0, 0));
    std::vector<long> kept = keptPictures();
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(vellora::gallery::kMaxPictures));
    EXPECT_EQ(kept.front(), 2);
    EXPECT_EQ(kept.back(), vellora::gallery::kMaxPictures + 1);
    EXPECT_FALSE(std::filesystem::exists(folder() + vellora::gallery::pictureName(1)));
    EXPECT_FALSE(std::filesystem::exists(folder() + vellora::gallery::thumbnailName(1)));
    EXPECT_EQ(pixelAt(keptImage(kept.back()), 0, 0), (Pixel{vellora::gallery::kMaxPictures + 1, 0, 0, 255}));
    // A number is never taken twice, even once its picture is gone.
    vellora::gallery::removePicture(folder(), kept.back());
    EXPECT_EQ(keeper.keep(solidImage(12, 16, 1, 2, 3)), vellora::gallery::kMaxPictures + 2);
}

TEST_F(GalleryKeep, AFailedWriteIsLoggedAndTheGameGoesOn) {
    // The gallery's own name taken by a file, as a broken storage card could leave it.
    const std::string blocked = folder().substr(0, folder().size() - 1);
    std::filesystem::remove_all(blocked);
    std::ofstream(blocked) << "x";
    ASSERT_NE(openOnPhoto(), nullptr);
    paint();
    s->clearRecords();
    tapNode(d->homeButton);
    s->frames(1);
    EXPECT_EQ(s->screenName(), "HelloWorld");
    EXPECT_TRUE(keptPictures().empty());
    EXPECT_FALSE(s->recordsStartingWith("log: gallery: could not keep \"picture-00000001.png\"").empty());
    EXPECT_FALSE(s->recordsStartingWith("log: files: cannot write").empty());
}

TEST_F(GalleryKeep, APictureHandedOverBeforeAKillIsFinishedAtTheNextLaunch) {
    // What a process killed right after keep() leaves: the journal, and no picture yet.
    const std::string dir = s->dataDir();
    const engine::Image picture = solidImage(768, 1024, 200, 30, 90);
    s.reset();
    std::filesystem::create_directories(dir + "gallery");
    ASSERT_TRUE(vellora::gallery::writeJournal(dir + "gallery/" + vellora::gallery::journalName(9), picture));
    // One cut short, one with a pixel changed: neither is a picture to finish.
    ASSERT_TRUE(
        vellora::gallery::writeJournal(dir + "gallery/" + vellora::gallery::journalName(10), picture));
    std::filesystem::resize_file(dir + "gallery/" + vellora::gallery::journalName(10), 1000);
    ASSERT_TRUE(
        vellora::gallery::writeJournal(dir + "gallery/" + vellora::gallery::journalName(11), picture));
    {
        std::fstream f(dir + "gallery/" + vellora::gallery::journalName(11),
                       std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(5000);
        f.put('\x7f');
    }

    testsupport::SessionOptions options;
    options.dataDir = dir;
    s = testsupport::bootGame(options);
    EXPECT_EQ(keptPictures(), (std::vector<long>{9}));
    EXPECT_TRUE(keptImage(9).pixels == picture.pixels);
    EXPECT_TRUE(vellora::gallery::scanFolder(folder()).journals.empty());
    for (const char* line : {"picture-00000010.png.keeping\": file is truncated",
                             "picture-00000011.png.keeping\": checksum mismatch"})
        EXPECT_EQ(s->recordsStartingWith(std::string("log: gallery: dropping the damaged \"") + line).size(),
                  1u)
            << line;
    s.reset();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace gallerytest
