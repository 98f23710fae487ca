// Reusing another build's pictures: a file is taken only when it is exactly what the generator
// would write for the picture it has just painted, so a reused folder can never ship a stale or
// damaged picture. Generating into a folder again removes what the generator no longer makes.
#include "assets.h"

#include "engine/png_writer.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A small picture with a gradient, half-transparent texels and a clear corner (or all opaque).
artgen::Surface paint(bool opaque) {
    artgen::Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 13, 9));
    cairo_t* cr = cairo_create(s.get());
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 13, 9);
    cairo_pattern_add_color_stop_rgba(ramp, 0, 0.9, 0.2, 0.4, 1);
    cairo_pattern_add_color_stop_rgba(ramp, 1, 0.1, 0.6, 0.9, opaque ? 1 : 0.3);
    cairo_set_source(cr, ramp);
    if (opaque)
        cairo_paint(cr);
    else
        cairo_arc(cr, 4, 4, 6, 0, 6.3), cairo_fill(cr);
    cairo_pattern_destroy(ramp);
    cairo_destroy(cr);
    return s;
}

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(ArtReuse, TakesOnlyAFileWithTheSameLayoutAndPixels) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    for (bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "with alpha");
        artgen::Surface surface = paint(opaque);
        const artgen::Picture picture = artgen::pictureOf(surface.get());
        ASSERT_EQ(picture.opaque, opaque);
        const std::string written = artgen::encodePng(surface.get());
        ASSERT_FALSE(written.empty());

        artgen::Picture onePixelOff = picture;
        onePixelOff.image.pixels[4 * 20 + 1] ^= 1;
        artgen::Picture oneRowShorter = picture;
        oneRowShorter.image.height -= 1;
        oneRowShorter.image.pixels.resize(oneRowShorter.image.pixels.size() -
                                          static_cast<std::size_t>(picture.image.width) * 4);
        const std::string otherColourType =
            asText(engine::encodePng(picture.image, opaque, engine::PngEncodeOptions::capture()).bytes);

        struct Case {
            const char* what;
            const artgen::Picture& painted;
            std::string file; // empty: no file at all
            bool taken;
        };
        const Case cases[] = {
            {"what the generator writes", picture, written, true},
            {"one channel of one pixel painted differently", onePixelOff, written, false},
            {"a picture one row shorter", oneRowShorter, written, false},
            {"the same pixels in the other colour type", picture, otherColourType, false},
            {"cut short", picture, written.substr(0, written.size() / 2), false},
            {"not a PNG file", picture, std::string(64, 'x'), false},
            {"no file", picture, {}, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string name = std::string(opaque ? "opaque " : "alpha ") + c.what + ".png";
            if (!c.file.empty()) dir.write(name, c.file);
            EXPECT_EQ(artgen::reusablePng(c.painted, dir.file(name)), c.taken ? c.file : std::string());
        }
    }
}

// A folder made by an older generator (its sounds WAV files, one picture since renamed) gets the
// new manifest; the files only the old one listed go, and nothing else: not a file it never
// listed, not one it still lists, not a name that reaches outside the folder.
TEST(ArtFolder, TheNewManifestRemovesOnlyWhatTheOldOneListedAlone) {
    testsupport::TempDir parent;
    ASSERT_TRUE(parent.ok());
    const std::filesystem::path dir = parent.file("assets");
    std::filesystem::create_directory(dir);
    const auto write = [](const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    };
    write(parent.file("outside.txt"), "x");
    std::filesystem::create_directory(dir / "sub");
    write(dir / "sub" / "deep.png", "x");
    for (const char* name : {"Shower.wav", "Old Name.png", "Kept.png", "Shower.ogg", "notes.txt"})
        write(dir / name, "x");
    write(dir / "manifest.txt",
          "Shower.wav\nOld Name.png\nKept.png\n../outside.txt\nsub/deep.png\nsub\n..\n\n");

    ASSERT_TRUE(artgen::writeManifest(dir, {"Kept.png", "Shower.ogg", "New.png"}));

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Kept.png", "Shower.ogg", "manifest.txt", "notes.txt", "sub"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "deep.png"));
    EXPECT_TRUE(std::filesystem::exists(parent.file("outside.txt")));
    std::ifstream manifest(dir / "manifest.txt");
    const std::string text{std::istreambuf_iterator<char>(manifest), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "Kept.png\nShower.ogg\nNew.png\n");
}

} // namespace
