#include "engine/director.h"
#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/png_writer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"

#include "services_temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace engine {
namespace {

using testing::TempDir;

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineReset::files();
        Files::get().setWritablePath(data.path());
        Files::get().setSearchPaths({art.path()});
        EngineReset::textureCache();
        art.write("Button.png", testing::readBytes(testing::fixturePath("rgba8.png")));
    }
    void TearDown() override {
        EngineReset::textureCache();
        EngineReset::files();
    }

    TempDir art;
    TempDir data;
    TextureCache& cache = TextureCache::get();
    LogCapture quiet; // keeps expected "cannot load" lines out of the test output
};

TEST_F(TextureCacheTest, LoadsOnceAndSharesTheTexture) {
    RefPtr<Texture> first = cache.addImage("Button.png");
    ASSERT_FALSE(first->isPlaceholder());
    EXPECT_EQ(first->width(), 2);
    EXPECT_EQ(first->name(), "Button.png");
    // The references compare by object, so this shows sharing and not merely equal pixels.
    EXPECT_EQ(cache.addImage("Button.png"), first);
    EXPECT_EQ(cache.textureForKey("Button.png"), first);
    // A lookup does not load: an unknown name gives null here, where addImage would give a
    // placeholder.
    EXPECT_FALSE(cache.textureForKey("Other.png"));
}

TEST_F(TextureCacheTest, TextureOutlivesTheCacheWhileHeld) {
    RefPtr<Texture> held = cache.addImage("Button.png");
    cache.addImage("Unheld.png");
    // Button.png is kept because the test holds it. The reference returned for Unheld.png was
    // dropped at once, leaving the cache as its only owner.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("Button.png"), held);
    EXPECT_FALSE(cache.textureForKey("Unheld.png"));

    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
    // The cache has given up its reference, so the one held here is the last.
    EXPECT_EQ(held->refCount(), 1);
    EXPECT_EQ(held->image().pixels[0], 255); // pixels still readable
    RefPtr<Texture> again = cache.addImage("Button.png");
    // The old texture is still alive, so a new one cannot land on the same address and pass for
    // it.
    EXPECT_NE(again, held);
}

TEST_F(TextureCacheTest, BrokenFilesGiveOneLineAndAPlaceholder) {
    std::vector<std::uint8_t> good = testing::readBytes(testing::fixturePath("rgba8.png"));
    // The signature and the IHDR chunk take 33 bytes, so a cut at 40 leaves a valid header and
    // breaks off inside the next chunk.
    art.write("Cut.png", std::vector<std::uint8_t>(good.begin(), good.begin() + 40));
    art.write("Text.png", std::string("hello"));
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"Missing.png", "file not found"},
        {"Cut.png", "truncated"},
        {"Text.png", "not a PNG file"},
        {"../Button.png", "invalid file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        RefPtr<Texture> t = cache.addImage(c.name);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_GT(t->width(), 0);
        cache.addImage(c.name);
        // Emptying the cache must not forget that the failure was reported: the third request
        // tries the name again, yet the log stays at one line.
        cache.removeAllTextures();
        cache.addImage(c.name);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind(std::string("texture: cannot load \"") + c.name + "\": ", 0), 0u)
            << log.lines()[0];
        EXPECT_TRUE(log.contains(c.reason)) << log.lines()[0];
    }
    // Each name appears once although it was requested three times, and the list outlives
    // removeAllTextures.
    EXPECT_EQ(cache.missingNames(),
              (std::vector<std::string>{"Missing.png", "Cut.png", "Text.png", "../Button.png"}));
}

TEST_F(TextureCacheTest, RequestedNamesInFirstRequestOrder) {
    cache.addImage("Button.png");
    cache.addImage("Missing.png");
    cache.addImage("Button.png");
    EXPECT_EQ(cache.requestedNames(), (std::vector<std::string>{"Button.png", "Missing.png"}));
    EXPECT_EQ(cache.missingNames(), (std::vector<std::string>{"Missing.png"}));
}

TEST_F(TextureCacheTest, RegisteredImageReplacesTheKey) {
    Image picture;
    picture.width = 1;
    picture.height = 1;
    picture.pixels = {1, 2, 3, 255};
    RefPtr<Texture> old = cache.addImage("Image_Key", picture);
    RefPtr<Texture> replaced = cache.addImage("Image_Key", picture);
    EXPECT_NE(old, replaced);
    EXPECT_EQ(cache.textureForKey("Image_Key"), replaced);
    // Registering a picture under a key is not a request for a file, so it leaves no trace in the
    // list.
    EXPECT_TRUE(cache.requestedNames().empty());
}

TEST_F(TextureCacheTest, ReloadReadsDiskAgainAndKeepsOldTexturesAlive) {
    RefPtr<Texture> before = cache.addImage("Button.png");
    RefPtr<Texture> missing = cache.addImage("Late.png");
    // Loaded while the file exists and deleted afterwards, so the reload turns a good texture into
    // a placeholder.
    art.write("Gone.png", testing::readBytes(testing::fixturePath("rgba8.png")));
    cache.addImage("Gone.png");
    std::filesystem::remove(art.file("Gone.png"));
    Image captured = makePlaceholderImage(8);
    cache.addImage("Image_Key", captured);
    RefPtr<Texture> key = cache.textureForKey("Image_Key");

    art.write("Button.png", testing::readBytes(testing::fixturePath("grey1.png")));
    art.write("Late.png", testing::readBytes(testing::fixturePath("rgba8.png")));
    LogCapture log;
    // Four situations meet here: a file that changed, one that has appeared since, one that is
    // gone, and a registered picture with no file to read.
    cache.reloadAllTextures();

    EXPECT_EQ(cache.textureForKey("Button.png")->width(), 3);
    // The reload puts new objects in the cache and leaves the old ones as they were, so holders of
    // before and missing see no change.
    EXPECT_EQ(before->width(), 2);
    EXPECT_FALSE(cache.textureForKey("Late.png")->isPlaceholder());
    EXPECT_TRUE(missing->isPlaceholder());
    EXPECT_EQ(cache.textureForKey("Image_Key"), key);
    EXPECT_TRUE(cache.textureForKey("Gone.png")->isPlaceholder());
    // Late.png leaves the list because it now loads, and Gone.png joins it.
    EXPECT_EQ(cache.missingNames(), std::vector<std::string>{"Gone.png"});
    EXPECT_EQ(log.lines(), std::vector<std::string>{"texture: cannot load \"Gone.png\": file not found"});
}

TEST_F(TextureCacheTest, SavedPictureLoadsByFullPathInsideTheWritableFolder) {
    std::string saved = Files::get().writablePath() + "Image_Save.png";
    data.write("Image_Save.png", testing::readBytes(testing::fixturePath("rgba8.png")));
    EXPECT_FALSE(cache.addImage(saved)->isPlaceholder());

    LogCapture log;
    // The bare name of this same file loads through the search path, but its full path is refused
    // because it lies outside the writable folder.
    EXPECT_TRUE(cache.addImage(art.file("Button.png"))->isPlaceholder());
    EXPECT_TRUE(log.contains("outside the allowed folders"));
}

// preload must leave the cache exactly as asking for each name in turn would: the same pixels,
// the same placeholders and missing names, the same log lines in the same order, whatever the
// number of threads. Names already cached or registered stay the objects they were.
TEST_F(TextureCacheTest, PreloadCachesWhatOneByOneLoadingWould) {
    std::vector<std::uint8_t> good = testing::readBytes(testing::fixturePath("rgba8.png"));
    art.write("Cut.png", std::vector<std::uint8_t>(good.begin(), good.begin() + 40));
    art.write("Text.png", std::string("hello"));
    art.write("Grey.png", testing::readBytes(testing::fixturePath("grey1.png")));
    art.write("Palette.png", testing::readBytes(testing::fixturePath("palette_trns.png")));
    const std::vector<std::string> names = {"Grey.png",      "Missing.png", "Cut.png",
                                            "Button.png",    "Text.png",    "Grey.png",
                                            "../Button.png", "Palette.png", "Image_Key"};

    struct Loaded {
        bool placeholder;
        PixelBytes pixels;
        bool operator==(const Loaded&) const = default;
    };
    auto snapshot = [&] {
        std::vector<Loaded> out;
        for (const std::string& name : names) {
            RefPtr<Texture> t = cache.textureForKey(name);
            out.push_back(t ? Loaded{t->isPlaceholder(), t->image().pixels} : Loaded{true, {}});
        }
        return out;
    };

    std::vector<Loaded> oneByOne;
    std::vector<std::string> oneByOneLog, oneByOneMissing;
    {
        LogCapture log;
        for (const std::string& name : names)
            if (name != "Image_Key") cache.addImage(name);
        oneByOne = snapshot();
        oneByOneLog = log.lines();
        oneByOneMissing = cache.missingNames();
    }
    ASSERT_EQ(oneByOneLog.size(), 4u);

    for (unsigned threads : {1u, 2u, 0u}) {
        SCOPED_TRACE(threads);
        EngineReset::textureCache();
        cache.setPreloadThreads(threads);
        RefPtr<Texture> early = cache.addImage("Button.png");
        RefPtr<Texture> key = cache.addImage("Image_Key", makePlaceholderImage(8));
        LogCapture log;
        cache.preload(names);
        EXPECT_EQ(cache.textureForKey("Button.png"), early);
        EXPECT_EQ(cache.textureForKey("Image_Key"), key);
        EXPECT_EQ(cache.requestedNames(), std::vector<std::string>{"Button.png"});

        cache.removeTextureForKey("Image_Key"); // the one-by-one pass never registered it
        EXPECT_EQ(snapshot(), oneByOne);
        EXPECT_EQ(log.lines(), oneByOneLog);
        // Asking afterwards finds every texture cached and logs nothing more.
        for (const std::string& name : names) {
            RefPtr<Texture> cached = cache.textureForKey(name);
            if (cached) {
                EXPECT_EQ(cache.addImage(name), cached) << name;
            }
        }
        EXPECT_EQ(log.lines(), oneByOneLog);
        EXPECT_EQ(cache.missingNames(), oneByOneMissing);
    }
    cache.setPreloadThreads(0);
}

// Pictures of 16 x 16 texels written into the art folder.
constexpr std::size_t kPictureBytes = 16 * 16 * 4;
void writePictures(const TempDir& art, std::initializer_list<const char*> names) {
    Image picture{16, 16, PixelBytes(kPictureBytes, 200)};
    for (const char* name : names) art.write(name, encodePng(picture, true).bytes);
}

TEST_F(TextureCacheTest, TrimKeepsWhatIsHeldAndTheMostRecentlyUsedWithinTheBudget) {
    writePictures(art, {"A.png", "B.png", "C.png", "D.png", "E.png"});
    // What each takes in memory, as the budget counts it (the decoder's buffer, at least the
    // pixels).
    const std::size_t each = cache.addImage("A.png")->image().pixels.capacity();
    ASSERT_GE(each, kPictureBytes);
    struct Case {
        const char* what;
        std::size_t budget;
        std::vector<std::string> kept, dropped;
    };
    // Used in the order A B C D E B, A held, a capture registered under "photo": by recency the
    // unheld ones are B, E, D, C.
    const Case cases[] = {
        {"nothing unheld kept", 0, {"A.png", "photo"}, {"B.png", "C.png", "D.png", "E.png"}},
        {"two kept", 2 * each, {"A.png", "photo", "B.png", "E.png"}, {"C.png", "D.png"}},
        {"just under three", 3 * each - 1, {"A.png", "photo", "B.png", "E.png"}, {"C.png", "D.png"}},
        {"all fit", 4 * each, {"A.png", "photo", "B.png", "C.png", "D.png", "E.png"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineReset::textureCache();
        RefPtr<Texture> held = cache.addImage("A.png");
        for (const char* n : {"B.png", "C.png", "D.png", "E.png", "B.png"}) cache.addImage(n);
        // A registered picture cannot be decoded again, so it is never dropped.
        cache.addImage("photo", Image{64, 64, PixelBytes(64 * 64 * 4, 9)});
        cache.setUnusedBudget(c.budget);
        cache.trimUnused();
        for (const std::string& n : c.kept) EXPECT_TRUE(cache.textureForKey(n)) << n;
        for (const std::string& n : c.dropped) EXPECT_FALSE(cache.textureForKey(n)) << n;
        EXPECT_EQ(cache.textureForKey("A.png"), held);
        EXPECT_EQ(cache.size(), c.kept.size());
    }
    // A dropped picture asked for again is decoded again, to the same pixels, and counts as
    // asked for once.
    const RefPtr<Texture> again = cache.addImage("C.png");
    ASSERT_FALSE(again->isPlaceholder());
    EXPECT_EQ(again->image().pixels, PixelBytes(kPictureBytes, 200));
    EXPECT_EQ(std::count(cache.requestedNames().begin(), cache.requestedNames().end(), "C.png"), 1);
}

// The director trims when the running scene changes: the pictures of the screen left behind
// go beyond the budget, those of the new one stay.
TEST_F(TextureCacheTest, ChangingTheRunningSceneDropsTheOldScreensPictures) {
    writePictures(art, {"Old.png", "New.png"});
    Director& director = Director::get();
    EngineReset::director();
    cache.setUnusedBudget(0);
    RefPtr<Scene> first = Scene::create();
    first->addChild(Sprite::create("Old.png"));
    director.runWithScene(first);
    first.reset();
    director.mainLoop(0);
    EXPECT_TRUE(cache.textureForKey("Old.png"));

    RefPtr<Scene> second = Scene::create();
    second->addChild(Sprite::create("New.png"));
    director.replaceScene(second);
    second.reset();
    director.mainLoop(0);
    EXPECT_FALSE(cache.textureForKey("Old.png"));
    EXPECT_TRUE(cache.textureForKey("New.png"));
    EngineReset::director();
}

// A GPU renderer lets go of the CPU copy of what it uploaded. Only a packaged picture can be
// decoded again, so only that one goes; whoever reads it afterwards gets the very same pixels,
// and a CPU reader keeps them from then on (an upload after a lost context does not).
TEST_F(TextureCacheTest, PackagedPicturesLetTheirPixelsGoAndDecodeThemAgainWhenRead) {
    const Image original{16, 16, PixelBytes(kPictureBytes, 0)};
    Image picture = original;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = std::uint8_t(i * 7);
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
    art.write("Packaged.png", encodePng(picture, true).bytes);
    const std::string saved = data.path() + "/Saved.png";
    ASSERT_TRUE(savePng(saved, picture, true));

    struct Case {
        const char* what;
        RefPtr<Texture> texture;
        bool letsGo;
    };
    const Case cases[] = {
        {"a packaged picture", cache.addImage("Packaged.png"), true},
        {"a picture in the writable folder (the game may write it again)", cache.addImage(saved), false},
        {"a registered capture", cache.addImage("photo", picture), false},
        {"a placeholder", cache.addImage("Missing.png"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image before = c.texture->image();
        const std::size_t buffer = c.texture->memoryBytes();
        const TextureMemory held = textureMemory();
        EXPECT_EQ(c.texture->releasePixels(), c.letsGo);
        EXPECT_EQ(c.texture->hasPixels(), !c.letsGo);
        EXPECT_EQ(c.texture->width(), before.width);
        EXPECT_EQ(c.texture->height(), before.height);
        if (!c.letsGo) continue;
        EXPECT_EQ(textureMemory().liveBytes + buffer, held.liveBytes);
        // An upload takes the pixels and lets them go again.
        EXPECT_EQ(c.texture->pixelsForUpload().pixels, before.pixels);
        EXPECT_TRUE(c.texture->releasePixels());
        // A CPU reader gets them back, and they stay.
        EXPECT_EQ(c.texture->image().pixels, before.pixels);
        EXPECT_FALSE(c.texture->releasePixels());
        EXPECT_TRUE(c.texture->hasPixels());
    }
}

// A packaged file that changed under a picture whose pixels were let go no longer gives them:
// the picture shows clear at its size, with one error, instead of other pixels or a crash.
TEST_F(TextureCacheTest, PixelsLetGoOfAFileThatChangedComeBackClear) {
    writePictures(art, {"Changes.png"});
    RefPtr<Texture> t = cache.addImage("Changes.png");
    ASSERT_TRUE(t->releasePixels());
    Image bigger{20, 16, PixelBytes(20 * 16 * 4, 200)};
    art.write("Changes.png", encodePng(bigger, true).bytes);
    LogCapture log;
    const Image& back = t->image();
    EXPECT_EQ(back.width, 16);
    EXPECT_EQ(back.height, 16);
    EXPECT_EQ(back.pixels, PixelBytes(kPictureBytes, 0));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Changes.png"), std::string::npos);
    EXPECT_FALSE(t->releasePixels());
}

// The pixel memory of live textures counts each one from its making to its end.
TEST(TextureMemory, CountsLiveTexturesAndThePeak) {
    const TextureMemory before = textureMemory();
    resetTexturePeak();
    {
        RefPtr<Texture> a = makeRef<Texture>(Image{8, 8, PixelBytes(256, 0)}, "a");
        RefPtr<Texture> b = makeRef<Texture>(Image{4, 4, PixelBytes(64, 0)}, "b");
        const TextureMemory during = textureMemory();
        EXPECT_EQ(during.liveBytes, before.liveBytes + 320);
        EXPECT_EQ(during.liveTextures, before.liveTextures + 2);
    }
    const TextureMemory after = textureMemory();
    EXPECT_EQ(after.liveBytes, before.liveBytes);
    EXPECT_EQ(after.liveTextures, before.liveTextures);
    EXPECT_EQ(after.peakBytes, before.liveBytes + 320);
}

// Pixel bytes keep what they hold through growing, filling only what is new when asked to, and
// copy and move as values.
TEST(PixelBytes, GrowsKeepingItsBytesAndCopiesAsAValue) {
    PixelBytes bytes{1, 2, 3};
    bytes.resize(6, 9);
    EXPECT_EQ(bytes, (PixelBytes{1, 2, 3, 9, 9, 9}));
    bytes.resize(2);
    bytes.resize(4, 7); // bytes dropped by a shrink come back as asked, not as they were
    EXPECT_EQ(bytes, (PixelBytes{1, 2, 7, 7}));
    bytes.resize(1 << 20); // past its room: the first bytes move with it
    EXPECT_EQ(bytes[3], 7);
    bytes.resize(4);

    PixelBytes copy = bytes;
    copy[0] = 5;
    EXPECT_EQ(bytes[0], 1);
    const std::vector<std::uint8_t> from{4, 5};
    copy.assign(from.begin(), from.end());
    EXPECT_EQ(copy, (PixelBytes{4, 5}));
    PixelBytes moved = std::move(copy);
    EXPECT_EQ(moved, (PixelBytes{4, 5}));
    EXPECT_TRUE(copy.empty()); // a moved-from picture is empty
    EXPECT_NE(moved, bytes);
    EXPECT_EQ(PixelBytes(3, 0), (PixelBytes{0, 0, 0}));
}

// Where a picture's ink lies: every texel with any byte set counts (an additive picture shows
// colour with no alpha), and a picture whose pixels live elsewhere counts as ink all over.
TEST(TextureInk, BoundsHoldEveryTexelThatIsNotClear) {
    struct Case {
        const char* name;
        std::vector<std::array<int, 3>> set; // x, y, which byte
        PixelRect ink;
    };
    const Case cases[] = {
        {"clear", {}, {}},
        {"top-left corner", {{0, 0, 3}}, {0, 0, 1, 1}},
        {"bottom-right corner", {{6, 4, 3}}, {6, 4, 7, 5}},
        {"colour without alpha", {{3, 2, 0}}, {3, 2, 4, 3}},
        {"scattered", {{5, 1, 3}, {1, 3, 2}, {4, 4, 1}}, {1, 1, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image img{7, 5, PixelBytes(7 * 5 * 4, 0)};
        for (const auto& [x, y, byte] : c.set) img.row(y)[x * 4 + byte] = 9;
        const RefPtr<Texture> t = makeRef<Texture>(std::move(img), "ink");
        EXPECT_EQ(t->inkBounds(), c.ink);
    }
    const RefPtr<Texture> elsewhere = makeRef<Texture>(12, 10, "RenderTarget");
    EXPECT_EQ(elsewhere->inkBounds(), (PixelRect{0, 0, 12, 10}));
}

} // namespace
} // namespace engine
