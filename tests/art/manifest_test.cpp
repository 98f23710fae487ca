// The generator's manifest against the numbered families the game can reach: every colour of every
// hair state, every accessory, backdrop, brush and sticker, which a tour cannot all show. The names
// the screens ask for one by one are the tour's (Screens/Tour in the game tests): the texture
// cache reports which of them have no art, so nobody keeps that list by hand.
#include "assets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// A name pattern with an inclusive index range, standing for last - first + 1 names.
// {"Mainpanel_%d_paint.png", 1, 5} yields five, from Mainpanel_1_paint.png to
// Mainpanel_5_paint.png. A row whose first is above its last would yield none and so check
// nothing.
struct Family {
    const char* format; // one %d
    int first, last;
};

// Numbered families, over every index the game can reach (number 0 of an accessory family is the
// empty picture that takes the accessory off).
const Family kFamilies[] = {
    {"hair_stright%d_1.png", 0, 59},
    {"hair_stright%d_2.png", 0, 59},
    {"hair_stright%d_3.png", 0, 59},
    {"hair_curly%d_1.png", 0, 59},
    {"hair_curly%d_2.png", 0, 59},
    {"hair_curly%d_3.png", 0, 59},
    {"hair_blow_animation%d_1.png", 0, 59},
    {"hair_blow_animation%d_2.png", 0, 59},
    {"hair_blow_animation%d_3.png", 0, 59},
    {"hair_blow_animation%d_4.png", 0, 59},
    {"hair_shorthair%d.png", 0, 59},
    {"Water_Drop%d_animation.png", 1, 30},
    {"Main_Brush_%d.png", 1, 12},
    {"Mainpanel_%d_paint.png", 1, 5},
    {"Category1_Clip_Art_%d.png", 1, 10},
    {"Category2_Clip_Art_%d.png", 1, 10},
    {"Play_BackGround%d.png", 0, 16},
    {"character1_cap_%d.png", 0, 15},
    {"character1_shirt_%d.png", 1, 15},
    {"character1_gogals_%d.png", 0, 15},
    {"character1_locket_%d.png", 0, 15},
    {"character3_girl_cap_%d.png", 0, 15},
    {"character4_girl_cap_%d.png", 0, 15},
    {"character4_girl_dress_%d.png", 1, 15},
    {"character3_girl_goggles_%d.png", 0, 15},
    {"character4_girl_gogles_%d.png", 0, 15},
    {"character3_girl_nacklash_%d.png", 0, 19},
    {"character4_girl_nacklash_%d.png", 0, 18},
    {"character3_girl_hairband_%d.png", 0, 15},
    {"character4_girl_hairband_%d.png", 0, 15},
    {"character3_girl_earing_%d.png", 0, 15},
    {"character4_girl_earing_%d.png", 0, 15},
};

// A set gives quick lookups and lets the folder test compare contents regardless of order. It also
// hides duplicates, so the uniqueness test walks the manifest itself instead of calling this.
std::set<std::string> manifestNames() {
    std::set<std::string> names;
    for (const artgen::Asset& a : artgen::manifest()) names.insert(a.name);
    return names;
}

std::vector<std::string> expectedNames() {
    std::vector<std::string> names;
    for (const Family& f : kFamilies)
        for (int i = f.first; i <= f.last; ++i) {
            char buf[128];
            std::snprintf(buf, sizeof buf, f.format, i);
            names.push_back(buf);
        }
    return names;
}

// Checks one direction only: each expected name must be in the manifest, while extra assets in the
// manifest are allowed. A new file name in the game has to be added to the tables above before
// this test can guard it.
TEST(Manifest, CoversEveryNameTheGameLoads) {
    const std::set<std::string> made = manifestNames();
    // EXPECT rather than ASSERT, so one run lists all the missing names instead of stopping at the
    // first.
    for (const std::string& n : expectedNames()) EXPECT_TRUE(made.count(n)) << "not generated: " << n;
}

TEST(Manifest, NamesAreUniqueAndEveryAssetHasAProducer) {
    std::set<std::string> seen;
    for (const artgen::Asset& a : artgen::manifest()) {
        // insert reports false in second when the name is already present, so the failure appears
        // at the repeated entry and names it.
        EXPECT_TRUE(seen.insert(a.name).second) << "listed twice: " << a.name;
        // An asset has to be a picture or carry a bytes producer; an entry with neither would be a
        // name with nothing to generate it.
        EXPECT_TRUE(a.isPicture() || a.bytes) << a.name;
        // Size is checked for pictures alone, since other assets are not required to have one.
        if (a.isPicture()) {
            EXPECT_TRUE(a.width > 0 && a.height > 0) << a.name;
        }
    }
}

TEST(Manifest, SoundsKeepTheStemTheGameAsksFor) {
    const std::set<std::string> made = manifestNames();
    EXPECT_TRUE(made.count("other button.ogg")); // the space is part of the stem
    EXPECT_TRUE(made.count("MainSound.ogg"));
    EXPECT_FALSE(made.count("Button.m4a"));
}

#ifdef VELLORA_ASSET_DIR
// The build step ran the generator: every file of the manifest is in the asset folder, and the
// folder's manifest.txt lists exactly the generator's table.
TEST(Manifest, AssetFolderHoldsEveryGeneratedFile) {
    const std::string dir = VELLORA_ASSET_DIR;
    std::ifstream list(dir + "/manifest.txt");
    ASSERT_TRUE(list) << "no manifest.txt in " << dir;
    std::set<std::string> listed;
    for (std::string line; std::getline(list, line);) listed.insert(line);
    EXPECT_EQ(listed, manifestNames());
    for (const std::string& n : listed) {
        std::ifstream f(dir + "/" + n, std::ios::binary | std::ios::ate);
        EXPECT_TRUE(f && f.tellg() > 0) << "missing or empty: " << n;
    }
}

// The art is most of the app's download: all of it, pictures, sounds and the rest, within 12 MB.
TEST(Manifest, TheArtFitsItsDownloadBudget) {
    constexpr std::uintmax_t kBudget = 12'000'000;
    const std::filesystem::path dir = VELLORA_ASSET_DIR;
    std::uintmax_t pictures = 0, sounds = 0, rest = std::filesystem::file_size(dir / "manifest.txt");
    for (const artgen::Asset& a : artgen::manifest()) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(dir / a.name, error);
        ASSERT_FALSE(error) << a.name << ": " << error.message();
        (a.isPicture() ? pictures : a.group == artgen::Group::Sounds ? sounds : rest) += size;
    }
    EXPECT_LE(pictures + sounds + rest, kBudget)
        << "pictures " << pictures << " bytes, sounds " << sounds << ", the rest " << rest;
}
#endif

} // namespace
