// The generator's manifest against every file name the game loads: the literal names of its screens
// and every member of the numbered families it can reach.
#include "assets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Every literal file name the screens load. Sounds are asked for as .mp3/.m4a and played from the
// .wav of the same stem.
const char* const kLiteralNames[] = {
    "Background_Drawing.png",
    "Btn_Brush1.png",
    "Btn_Brush2.png",
    "Btn_Camera_Bottom.png",
    "Btn_Camera_Top.png",
    "Btn_Cap.png",
    "Btn_Chaneg_Bg.png",
    "Btn_Color0_Bottle.png",
    "Btn_Comb.png",
    "Btn_Curly.png",
    "Btn_Dryer.png",
    "Btn_Fom.png",
    "Btn_Glass.png",
    "Btn_Hairoil.png",
    "Btn_Mask1.png",
    "Btn_Mask2.png",
    "Btn_Papernapkiin.png",
    "Btn_Razer.png",
    "Btn_Scarf.png",
    "Btn_Sciccer.png",
    "Btn_Shampoo.png",
    "Btn_Shirt.png",
    "Btn_Shower.png",
    "Btn_Strightner.png",
    "Btn_Towel.png",
    "Btn_Trimmer.png",
    "Btn_earrings.png",
    "Btn_hairbend.png",
    "BtnpressSound.mp3",
    "Button.m4a",
    "Button_Design.png",
    "Button_Hide.png",
    "Button_Hide_Show_Pipe.png",
    "Button_Show.png",
    "DressUp_delete.png",
    "DressUp_reset.png",
    "DressUp_rotateleft.png",
    "DressUp_rotateright.png",
    "DressUp_zoomin.png",
    "DressUp_zoomout.png",
    "Flash_Black.png",
    "Flash_White.png",
    "HairDryer.m4a",
    "HairGrowth.m4a",
    "Home_More.png",
    "MainSound.mp3",
    "Main_Brush_1.png",
    "Main_Photo_Frame.png",
    "Mainpanel.png",
    "Noisdrop_bath_ipad.png",
    "Pipe_Intersect.png",
    "Play_BackGround0.png",
    "Razzer_Hair.mp3",
    "Scissor.m4a",
    "Shampoo_Bubble.png",
    "Shaving_Fom.mp3",
    "Shower.m4a",
    "Shower_Particals.plist",
    "Touch Off.png",
    "Towel_Move.png",
    "Trimmer.mp3",
    "Undo_Button.png",
    "Water_Drop1_animation.png",
    "character1_body.png",
    "character1_cap_0.png",
    "character1_cap_1.png",
    "character1_dirtymask1.png",
    "character1_dirtymask2.png",
    "character1_dryer_1.png",
    "character1_dryer_2.png",
    "character1_gogals_0.png",
    "character1_gogals_1.png",
    "character1_hair1.png",
    "character1_happy_1.png",
    "character1_happy_2.png",
    "character1_locket_0.png",
    "character1_locket_1.png",
    "character1_mask1.png",
    "character1_mask2.png",
    "character1_normal_eye1.png",
    "character1_normal_eye2.png",
    "character1_sad_1.png",
    "character1_sad_2.png",
    "character1_shirt_1.png",
    "character1_weared_1.png",
    "character1_weared_2.png",
    "character2_body.png",
    "character2_boy_cap_1.png",
    "character2_boy_goggles_1.png",
    "character2_dryer1.png",
    "character2_dryer2.png",
    "character2_eye_normal1.png",
    "character2_eye_normal2.png",
    "character2_happy1.png",
    "character2_happy2.png",
    "character2_normal1.png",
    "character2_normal1_dirtymask.png",
    "character2_normal1_mask.png",
    "character2_normal1_mask2.png",
    "character2_normal1_pimple.png",
    "character2_sad1.png",
    "character2_sad2.png",
    "character2_weared1.png",
    "character2_weared2.png",
    "character3_Weird1.png",
    "character3_Weird2.png",
    "character3_blow1.png",
    "character3_blow2.png",
    "character3_body.png",
    "character3_eye_leftside.png",
    "character3_girl_cap_0.png",
    "character3_girl_cap_1.png",
    "character3_girl_earing_1.png",
    "character3_girl_goggles_0.png",
    "character3_girl_goggles_1.png",
    "character3_girl_hairband_0.png",
    "character3_girl_hairband_2.png",
    "character3_girl_nacklash_0.png",
    "character3_girl_nacklash_1.png",
    "character3_happy1.png",
    "character3_happy2.png",
    "character3_normal1.png",
    "character3_normal1_dirtyMask.png",
    "character3_normal1_mask.png",
    "character3_normal1_mask2.png",
    "character3_normal1_pimple.png",
    "character3_normal2.png",
    "character3_sad1.png",
    "character3_sad2.png",
    "character4_Weird1.png",
    "character4_Weird2.png",
    "character4_blow1.png",
    "character4_blow2.png",
    "character4_body.png",
    "character4_eye_rightside.png",
    "character4_girl_cap_1.png",
    "character4_girl_dress_1.png",
    "character4_girl_earing_1.png",
    "character4_girl_gogles_1.png",
    "character4_girl_hairband_2.png",
    "character4_girl_nacklash_1.png",
    "character4_hair1.png",
    "character4_happy1.png",
    "character4_happy2.png",
    "character4_normal1.png",
    "character4_normal1_dirtymask.png",
    "character4_normal1_eyeclose.png",
    "character4_normal1_mask.png",
    "character4_normal1_mask_2.png",
    "character4_normal1_pimple.png",
    "character4_normal2.png",
    "character4_normal2_eyeclose.png",
    "character4_sad1.png",
    "character4_sad2.png",
    "color_bg.png",
    "color_close_button.png",
    "color_next_btn.png",
    "color_prev_btn.png",
    "color_thumb.png",
    "eraser.png",
    "eye_left_right.png",
    "hair_curly.mp3",
    "hair_shorthair0.png",
    "hair_stright0_1.png",
    "hide_dot.png",
    "hide_dot_large.png",
    "home.png",
    "level_chair.png",
    "level_character1.png",
    "level_character2.png",
    "level_character3.png",
    "level_character4.png",
    "level_choosecharacter.png",
    "level_next.png",
    "level_pre.png",
    "levelscreen.png",
    "masksound.mp3",
    "ms_Bg.png",
    "ms_Title.png",
    "ms_more.png",
    "ms_movebg.png",
    "ms_play.png",
    "ms_star.png",
    "multicolor.png",
    "normal3-eyeclose1.png",
    "normal3-eyeclose2.png",
    "other button.mp3",
    "panel_down.png",
    "papernapkin_move.png",
    "pencil-icon01.png",
    "pencil-icon02.png",
    "play_portrait.png",
    "playarea1_Bg.png",
    "playarea1_chair.png",
    "playarea1_shelf.png",
    "setting_menu.png",
    "setting_setting.png",
    "setting_share.png",
    "setting_soundoff.png",
    "setting_soundon.png",
    "shampoo.mp3",
    "soundoff.png",
    "soundon.png",
    "splash_brennic_portarit.png",
    "spray.mp3",
    "star_animation1.png",
    "star_animation2.png",
    "up_self.png",

};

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

// Turns a name as the game asks for it into the name the manifest should hold. "Button.m4a" loses
// its last four characters and becomes "Button.wav"; pictures and .plist files come back
// unchanged. Without this step every sound in the literal list would be reported as not generated.
std::string onDisk(const std::string& name) {
    for (const char* ext : {".mp3", ".m4a"}) {
        const std::string e = ext;
        // The length test has to come first: for a name shorter than the extension the unsigned
        // subtraction would wrap, and compare would throw std::out_of_range. The match is
        // case-sensitive.
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            return name.substr(0, name.size() - e.size()) + ".wav";
    }
    return name;
}

// A set gives quick lookups and lets the folder test compare contents regardless of order. It also
// hides duplicates, so the uniqueness test walks the manifest itself instead of calling this.
std::set<std::string> manifestNames() {
    std::set<std::string> names;
    for (const artgen::Asset& a : artgen::manifest()) names.insert(a.name);
    return names;
}

// Joins the literal names, mapped to their files on disk, with the expanded families. Some names
// come out twice, such as character1_cap_0.png, which is in both tables. That does no harm,
// because the result is only looked up in the manifest, never counted.
std::vector<std::string> expectedNames() {
    std::vector<std::string> names;
    // Only the literal list contains sounds; the family patterns all end in .png and need no
    // mapping.
    for (const char* n : kLiteralNames) names.push_back(onDisk(n));
    for (const Family& f : kFamilies)
        for (int i = f.first; i <= f.last; ++i) {
            // Ample for the patterns above, which are all far shorter. snprintf would cut a longer
            // name rather than overrun the buffer, and the cut name would then be looked up in
            // place of the real one.
            char buf[128];
            // The format comes from the table, so the compiler may not be able to check it against
            // the argument. Each pattern must hold exactly one %d, to match the single int passed
            // here.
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

// Spot checks with names written out by hand, so they do not rely on onDisk being right. The
// coverage test uses that function and would follow a mistake in it.
TEST(Manifest, SoundsKeepTheStemTheGameAsksFor) {
    const std::set<std::string> made = manifestNames();
    EXPECT_TRUE(made.count("other button.wav")); // the space is part of the stem
    EXPECT_TRUE(made.count("MainSound.wav"));
    // The name the game asks for must not itself be in the manifest; the sound is listed under its
    // .wav name.
    EXPECT_FALSE(made.count("Button.m4a"));
}

#ifdef VELLORA_ASSET_DIR
// The build step ran the generator: every file of the manifest is in the asset folder, and the
// folder's manifest.txt lists exactly the generator's table.
TEST(Manifest, AssetFolderHoldsEveryGeneratedFile) {
    // A compile-time path, so the test reads the folder this build was configured with, and it is
    // compiled only when the macro is defined.
    const std::string dir = VELLORA_ASSET_DIR;
    std::ifstream list(dir + "/manifest.txt");
    // ASSERT stops the test here. With no list to read, the comparison below would fail too and
    // bury the real cause.
    ASSERT_TRUE(list) << "no manifest.txt in " << dir;
    std::set<std::string> listed;
    // Each line is taken whole, without trimming, so names with spaces such as "other button.wav"
    // survive. A blank line or trailing blanks would count as part of a name and make the
    // comparison fail.
    for (std::string line; std::getline(list, line);) listed.insert(line);
    // Set equality works both ways: it catches a name missing from the folder's list and one left
    // there after leaving the manifest. A failure does not end the test, so the files are still
    // checked.
    EXPECT_EQ(listed, manifestNames());
    for (const std::string& n : listed) {
        // Opening at the end makes tellg return the file's size without reading it; binary mode
        // keeps that position a plain byte count.
        std::ifstream f(dir + "/" + n, std::ios::binary | std::ios::ate);
        // The stream is tested first, so a file that did not open fails here without its position
        // being asked for. A file of zero bytes fails as well.
        EXPECT_TRUE(f && f.tellg() > 0) << "missing or empty: " << n;
    }
}
#endif

} // namespace
