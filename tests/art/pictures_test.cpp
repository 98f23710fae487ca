// What the game's layout and hit tests need from the pictures: sizes, shared sizes within the
// families a sprite swaps through, strand geometry, exact hair colours, empty images, and
// deterministic bytes.
#include "assets.h"

#include "characters/FaceLayout.h"
#include "characters/HairPalette.h"
#include "characters/HairRoots.h"
#include "characters/StartLook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Scans the manifest for an exact name match and returns a reference into the container that
// manifest() yields, so the result is usable only as long as that container lives. An unknown name
// records a non-fatal failure and the caller carries on with a default-constructed asset, so one
// missing picture does not stop a test from checking the rest.
const artgen::Asset& asset(const std::string& name) {
    for (const artgen::Asset& a : artgen::manifest())
        if (a.name == name) return a;
    ADD_FAILURE() << "no asset " << name;
    // Static because the function returns a reference, which would dangle with an ordinary local.
    static const artgen::Asset none;
    return none;
}

// Expands a numbered picture name over first to last, both ends included:
// ("level_character%d.png", 1, 4) gives four names. The format must hold exactly one int
// conversion, and the result is cut at 127 characters. A first above last gives an empty list.
std::vector<std::string> family(const char* format, int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) {
        char buf[128];
        std::snprintf(buf, sizeof buf, format, i);
        out.push_back(buf);
    }
    return out;
}

// Renders an asset and keeps the surface together with a raw pointer into its pixels. Members are
// initialised in declaration order, so s must stay ahead of stride and data, which are both read
// from it. The pointer is good only while the surface lives.
struct Pixels {
    artgen::Surface s;
    // Width and height come from the manifest entry rather than from the rendered surface, so
    // loops over them rely on the render having that size. The stride is in bytes.
    int w, h, stride;
    const unsigned char* data;
    explicit Pixels(const artgen::Asset& a)
        : s(artgen::render(a)), w(a.width), h(a.height), stride(cairo_image_surface_get_stride(s.get())),
          data(cairo_image_surface_get_data(s.get())) {}
    // cairo ARGB32: native-endian premultiplied words
    std::uint32_t at(int x, int y) const {
        // Row 0 is the top of the picture. With a stride of 400, at(3, 2) reads the word at byte 2
        // * 400 + 3 * 4 = 812. Nothing checks the range, so callers must keep x below w and y
        // below h.
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    }
    // Alpha is the top byte of the word. Because the colour bytes are premultiplied, they equal
    // the plain colour only where this returns 255, which is why the colour tests below look at
    // opaque pixels.
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
};

TEST(Pictures, FullScreenPicturesFillTheDesignSpace) {
    std::vector<std::string> names = {"ms_Bg.png",
                                      "playarea1_Bg.png",
                                      "splash_brennic_portarit.png",
                                      "Background_Drawing.png",
                                      "color_bg.png",
                                      "Main_Photo_Frame.png",
                                      "Flash_White.png",
                                      "Flash_Black.png"};
    for (int c = 1; c <= 4; ++c) names.push_back("character" + std::to_string(c) + "_body.png");
    for (const std::string& n : family("Play_BackGround%d.png", 0, 16)) names.push_back(n);
    for (const std::string& n : names) {
        EXPECT_EQ(asset(n).width, 768) << n;
        EXPECT_EQ(asset(n).height, 1024) << n;
    }
    // The comparison is strict, so the picture must be at least 869 wide. Spare size is asked of
    // the width only; the height may equal the screen's.
    EXPECT_GT(asset("ms_movebg.png").width, 768 + 100) << "the tilt drift would show an edge";
    EXPECT_GE(asset("ms_movebg.png").height, 1024);
}

// A sprite that swaps its picture keeps its texture rectangle, so every picture it can show must
// have the size of the one it was created with.
TEST(Pictures, SwappedPicturesShareTheirSize) {
    // Each inner list is one group of interchangeable pictures. The loop at the end compares every
    // member with the front one, which is enough to make all sizes in the group equal, so a new
    // picture for a sprite belongs in the list of the pictures it swaps with.
    std::vector<std::vector<std::string>> sets = {
        family("level_character%d.png", 1, 4),
        {"Button_Hide.png", "Button_Show.png"},
        {"soundon.png", "soundoff.png"},
        {"setting_soundon.png", "setting_soundoff.png"},
        {"pencil-icon01.png", "pencil-icon02.png", "eraser.png", "multicolor.png"},
        family("Main_Brush_%d.png", 1, 12),
        family("Water_Drop%d_animation.png", 1, 30),
        {"star_animation1.png", "star_animation2.png"},
        {"character1_mask1.png", "character1_mask2.png"},
        {"character2_normal1_mask.png", "character2_normal1_mask2.png"},
        {"character3_normal1_mask.png", "character3_normal1_mask2.png"},
        {"character4_normal1_mask.png", "character4_normal1_mask_2.png"},
        {"character1_normal_eye1.png", "character1_normal_eye2.png"},
        {"character2_eye_normal1.png", "character2_eye_normal2.png"},
        {"normal3-eyeclose1.png", "normal3-eyeclose2.png"},
        {"character4_normal1_eyeclose.png", "character4_normal2_eyeclose.png"},
        {"character1_happy_1.png", "character1_happy_2.png", "character1_sad_1.png", "character1_sad_2.png",
         "character1_weared_1.png", "character1_weared_2.png", "character1_dryer_1.png",
         "character1_dryer_2.png"},
        {"character2_normal1.png", "character2_happy1.png", "character2_happy2.png", "character2_sad1.png",
         "character2_sad2.png", "character2_weared1.png", "character2_weared2.png", "character2_dryer1.png",
         "character2_dryer2.png"},
        {"character3_normal1.png", "character3_normal2.png", "character3_happy1.png", "character3_happy2.png",
         "character3_sad1.png", "character3_sad2.png", "character3_Weird1.png", "character3_Weird2.png",
         "character3_blow1.png", "character3_blow2.png"},
        {"character4_normal1.png", "character4_normal2.png", "character4_happy1.png", "character4_happy2.png",
         "character4_sad1.png", "character4_sad2.png", "character4_Weird1.png", "character4_Weird2.png",
         "character4_blow1.png", "character4_blow2.png"},
    };
    // accessory families, with the start images of character 2 and the girls' shared empty images
    auto withExtra = [&](std::vector<std::string> v, std::initializer_list<const char*> extra) {
        // Extras go at the end, so the family's own first picture stays at the front and remains
        // the yardstick for the whole set.
        for (const char* e : extra) v.push_back(e);
        return v;
    };
    sets.push_back(withExtra(family("character1_cap_%d.png", 0, 15), {"character2_boy_cap_1.png"}));
    sets.push_back(withExtra(family("character1_gogals_%d.png", 0, 15), {"character2_boy_goggles_1.png"}));
    sets.push_back(family("character1_locket_%d.png", 0, 15));
    sets.push_back(family("character1_shirt_%d.png", 1, 15));
    sets.push_back(family("character4_girl_dress_%d.png", 1, 15));
    // The cap numbered 0 of character 3 is in this set and also in its own family's set further
    // down. That shared member ties the caps of characters 3 and 4 to one size; goggles, necklaces
    // and hairbands are linked in the same way.
    sets.push_back(withExtra(family("character4_girl_cap_%d.png", 0, 15), {"character3_girl_cap_0.png"}));
    sets.push_back(
        withExtra(family("character4_girl_gogles_%d.png", 0, 15), {"character3_girl_goggles_0.png"}));
    sets.push_back(
        withExtra(family("character4_girl_nacklash_%d.png", 0, 18), {"character3_girl_nacklash_0.png"}));
    sets.push_back(
        withExtra(family("character4_girl_hairband_%d.png", 0, 15), {"character3_girl_hairband_0.png"}));
    // Each format becomes a set of its own, so the earrings of characters 3 and 4 may differ in
    // size from one another: no shared picture links them.
    for (const char* f :
         {"character3_girl_cap_%d.png", "character3_girl_goggles_%d.png", "character3_girl_hairband_%d.png",
          "character3_girl_earing_%d.png", "character4_girl_earing_%d.png"})
        sets.push_back(family(f, 0, 15));
    sets.push_back(family("character3_girl_nacklash_%d.png", 0, 19));
    // All ten formats go into one list, 10 * 60 = 600 names, because a strand may change between
    // straight, curly and blowing pictures as well as between colours. The short hair is compared
    // only within itself.
    std::vector<std::string> hair;
    for (const char* f :
         {"hair_stright%d_1.png", "hair_stright%d_2.png", "hair_stright%d_3.png", "hair_curly%d_1.png",
          "hair_curly%d_2.png", "hair_curly%d_3.png", "hair_blow_animation%d_1.png",
          "hair_blow_animation%d_2.png", "hair_blow_animation%d_3.png", "hair_blow_animation%d_4.png"})
        for (const std::string& n : family(f, 0, 59)) hair.push_back(n);
    sets.push_back(hair);
    sets.push_back(family("hair_shorthair%d.png", 0, 59));
    for (const auto& set : sets) {
        // front() needs a non-empty set, so an empty list must not be added above.
        const artgen::Asset& first = asset(set.front());
        for (const std::string& n : set) {
            EXPECT_EQ(asset(n).width, first.width) << n << " vs " << set.front();
            EXPECT_EQ(asset(n).height, first.height) << n << " vs " << set.front();
        }
    }
}

TEST(Pictures, HitBoxesHaveUsefulSizes) {
    const auto& dot = asset("hide_dot.png");
    const auto& large = asset("hide_dot_large.png");
    EXPECT_TRUE(dot.width >= 30 && dot.width <= 60) << "about a fingertip";
    // The lower bound follows the small dot: if that is 40 wide, the large one must be between 80
    // and 160.
    EXPECT_TRUE(large.width >= 2 * dot.width && large.width <= 160) << "about a dryer nozzle";
    // The touch shield must cover both page arrows (at 630 and 730, y 230) of every character.
    const auto& shield = asset("Touch Off.png");
    for (int c = 1; c <= 4; ++c) {
        const auto s = vellora::characters::faceLayout(c).touchShield;
        for (int x : {630, 730}) {
            // Measures from the shield's centre to the arrow's centre. For character 2 the shield
            // is at x 680, so both arrows are 50 away and a width of 100 fails the strict
            // comparison.
            EXPECT_LT(std::abs(x - s.x), shield.width / 2) << "character " << c << " arrow at " << x;
            EXPECT_LT(std::abs(230 - s.y), shield.height / 2);
        }
    }
}

// Long strands are 300 units at scale 1 with the root at the middle of the bottom edge. The lock
// drawn in them fills only the lower part of the picture and the top half stays empty, so a head of
// standing locks is a rounded hairstyle a little taller than the scalp (not a column to the top of
// the screen), hanging locks end above the eyes and the moustache is two short wings. Ironed locks
// lie a little longer than resting ones; curls and blown locks stay close to the head.
TEST(Pictures, StrandsRiseFromTheBottomMiddle) {
    struct Case {
        const char* name;
        int topAtLeast, topBelow; // image rows of the highest pixel more than half opaque
    };
    const Case cases[] = {
        {"hair_stright0_1.png", 215, 255},        {"hair_stright7_3.png", 180, 215},
        {"hair_curly0_1.png", 195, 235},          {"hair_curly33_2.png", 195, 235},
        {"hair_blow_animation0_1.png", 190, 235}, {"hair_blow_animation52_4.png", 190, 235},
    };
    constexpr int kEmptyAbove = 150;
    for (const Case& c : cases) {
        const Pixels p(asset(c.name));
        EXPECT_EQ(p.h, 300) << c.name;
        EXPECT_EQ(p.alpha(p.w / 2, p.h - 1), 255) << c.name << ": the root is not at the bottom middle";
        int top = p.h;
        for (int y = 0; y < p.h && top == p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.alpha(x, y) > 128) {
                    top = y;
                    break;
                }
        EXPECT_GE(top, c.topAtLeast) << c.name << ": the lock reaches too far";
        EXPECT_LT(top, c.topBelow) << c.name << ": the lock does not reach far enough";
        int drawnAbove = 0;
        for (int y = 0; y < kEmptyAbove; ++y)
            for (int x = 0; x < p.w; ++x) drawnAbove += p.alpha(x, y) > 0;
        EXPECT_EQ(drawnAbove, 0) << c.name << ": the top half of the picture is not empty";
    }
}

// A lock narrows from its root and fades to a see-through tip: where many locks overlap (a scalp,
// a beard) they add up to a mass with a soft edge, and a lone lock (a moustache's wing) fades out
// instead of ending in a blunt bar. Measured along the drawn lock, whatever its length.
TEST(Pictures, LocksNarrowAndFadeTowardsTheirTips) {
    for (const char* name :
         {"hair_stright0_1.png", "hair_stright33_1.png", "hair_stright7_3.png", "hair_curly0_1.png"}) {
        const Pixels p(asset(name));
        int top = 0;
        while (top < p.h) {
            bool drawn = false;
            for (int x = 0; x < p.w && !drawn; ++x) drawn = p.alpha(x, top) > 0;
            if (drawn) break;
            ++top;
        }
        const int length = p.h - top;
        ASSERT_GT(length, 60) << name;
        auto row = [&](double along) { return static_cast<int>(p.h - along * length); };
        auto solidWidth = [&](int y) {
            int n = 0;
            for (int x = 0; x < p.w; ++x) n += p.alpha(x, y) > 128;
            return n;
        };
        auto mostOpaque = [&](int y) {
            int a = 0;
            for (int x = 0; x < p.w; ++x) a = std::max(a, p.alpha(x, y));
            return a;
        };
        EXPECT_LT(solidWidth(row(0.5)), solidWidth(row(0.15))) << name << ": the lock does not narrow";
        EXPECT_LT(mostOpaque(row(0.85)), 128) << name << ": the tip is not see-through";
    }
}

// The selection portrait is the friend the chair shows: wearing the start look the play area is
// built with, and with the full start hair, so the crown locks stand their whole length above the
// head in the start colour: solid near the head, the soft, see-through ends of the locks higher up,
// and sky above them (the hair is a hairstyle, not a column).
TEST(Pictures, PortraitsShowTheSalonStartHair) {
    for (int c = 1; c <= 4; ++c) {
        const auto& start = vellora::characters::startLook(c);
        EXPECT_EQ(asset(start.face).width, asset("character1_happy_1.png").width) << start.face;
        EXPECT_GT(asset(start.outfit).width, 0) << start.outfit;

        const auto hair = vellora::characters::hairOf(c);
        vellora::characters::RootPoint crown = hair.roots[0];
        for (int i = 0; i < hair.strandCount(); ++i)
            if (vellora::characters::rootRotation(c, i) == 0 &&
                hair.roots[static_cast<std::size_t>(i)].y > crown.y)
                crown = hair.roots[static_cast<std::size_t>(i)];
        const auto want = vellora::characters::kHairColours[static_cast<std::size_t>(hair.startColour)];
        const std::string name = "level_character" + std::to_string(c) + ".png";
        const Pixels p(asset(name));
        // The portrait is the play-area figure at 0.68, centred on design point (388, 470).
        for (auto [up, alphaAtLeast] : {std::pair{40, 240}, std::pair{80, 64}}) {
            const int x = static_cast<int>(p.w / 2.0 + 0.68 * (crown.x - 388));
            const int y = static_cast<int>(p.h / 2.0 - 0.68 * (crown.y + up - 470));
            const std::uint32_t v = p.at(x, y);
            // (the words are premultiplied: the see-through ends' colour is read back at full strength)
            const int a = static_cast<int>(v >> 24);
            const auto channel = [&](int shift) {
                return a ? static_cast<int>((v >> shift) & 0xff) * 255 / a : 0;
            };
            const int r = channel(16), g = channel(8), b = channel(0);
            EXPECT_GE(a, alphaAtLeast) << name << ": no hair " << up << " units above the crown";
            EXPECT_LT(std::abs(r - want.r) + std::abs(g - want.g) + std::abs(b - want.b), 150)
                << name << ": the hair " << up << " units above the crown is not the start colour";
        }
        const int x = static_cast<int>(p.w / 2.0 + 0.68 * (crown.x - 388));
        const int y = static_cast<int>(p.h / 2.0 - 0.68 * (crown.y + 150 - 470));
        EXPECT_LT(static_cast<int>(p.at(x, y) >> 24), 16) << name << ": hair 150 units above the crown";
    }
}

TEST(Pictures, StrandFramesDifferVisibly) {
    // The first number in these names is the colour and the second the frame. Holding the colour
    // at 5 means that a difference between the files comes from the frame.
    for (const char* f : {"hair_stright%d_%d.png", "hair_curly%d_%d.png", "hair_blow_animation%d_%d.png"}) {
        char a[64], b[64];
        std::snprintf(a, sizeof a, f, 5, 1);
        std::snprintf(b, sizeof b, f, 5, 2);
        EXPECT_NE(artgen::fileBytes(asset(a)), artgen::fileBytes(asset(b))) << a;
    }
}

// The body of every strand is exactly the swatch colour: the most common opaque pixel is the tint.
TEST(Pictures, HairImagesAreTheSwatchColours) {
    for (int c = 0; c < vellora::characters::kHairColourCount; ++c) {
        const auto want = vellora::characters::kHairColours[static_cast<std::size_t>(c)];
        // Builds the word that at() returns for an opaque pixel of this colour, so the two compare
        // directly. Colour 0 is (192, 68, 0), which gives 0xffc04400.
        const std::uint32_t argb =
            0xff000000u | (std::uint32_t{want.r} << 16) | (std::uint32_t{want.g} << 8) | want.b;
        for (const char* f : {"hair_stright%d_1.png", "hair_curly%d_1.png", "hair_shorthair%d.png"}) {
            char name[64];
            std::snprintf(name, sizeof name, f, c);
            const Pixels p(asset(name));
            // Counts opaque pixels by exact value. Leaving out translucent ones keeps the
            // background and the soft edges from outvoting the body of the strand.
            std::map<std::uint32_t, int> counts;
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x)
                    if (p.alpha(x, y) == 255) ++counts[p.at(x, y)];
            std::uint32_t best = 0;
            // Starting below zero lets the first counted colour win. If nothing is opaque, best
            // stays 0, which cannot equal a word whose alpha byte is 255, so a blank strand fails.
            int bestCount = -1;
            for (const auto& [v, k] : counts)
                if (k > bestCount) best = v, bestCount = k;
            EXPECT_EQ(best, argb) << name;
        }
    }
}

TEST(Pictures, SwatchIsWhiteSoTheTintIsTheColour) {
    const Pixels p(asset("color_thumb.png"));
    int white = 0, opaque = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const std::uint32_t v = p.at(x, y);
            const int a = static_cast<int>(v >> 24), r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
            // This holds for translucent and empty pixels too, since premultiplying a grey keeps
            // its channels equal. A tint multiplies the channels, so any hue in the picture would
            // shift the swatch away from its hair colour.
            EXPECT_TRUE(r == g && g == b) << "coloured pixel at " << x << "," << y;
            if (a == 255) {
                ++opaque;
                // Testing red alone is enough because the check above already requires the three
                // channels to be equal.
                white += r == 255;
            }
        }
    // Grey shading may take up to a quarter of the opaque area. With no opaque pixels this
    // compares 0 with 0 and fails, so an empty swatch does not pass.
    EXPECT_GT(white, opaque * 3 / 4);
}

TEST(Pictures, NumberZeroOfAnAccessoryFamilyIsEmpty) {
    for (const char* n :
         {"character1_cap_0.png", "character1_gogals_0.png", "character1_locket_0.png",
          "character3_girl_cap_0.png", "character3_girl_goggles_0.png", "character3_girl_nacklash_0.png",
          "character3_girl_hairband_0.png", "character3_girl_earing_0.png", "character4_girl_cap_0.png",
          "character4_girl_gogles_0.png", "character4_girl_nacklash_0.png", "character4_girl_hairband_0.png",
          "character4_girl_earing_0.png"}) {
        const Pixels p(asset(n));
        // Counts pixels with any alpha at all, so even a faint smudge fails.
        int seen = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) seen += p.alpha(x, y) != 0;
        EXPECT_EQ(seen, 0) << n;
        // Turns the last "_0" into "_1", as in character1_cap_0.png to character1_cap_1.png. The
        // name must contain "_0", because replace throws when rfind finds nothing.
        const Pixels one(asset(std::string(n).replace(std::string(n).rfind("_0"), 2, "_1")));
        int shown = 0;
        for (int y = 0; y < one.h; ++y)
            for (int x = 0; x < one.w; ++x) shown += one.alpha(x, y) != 0;
        // The companion check shows that the emptiness belongs to number 0 and that the family
        // does draw something.
        EXPECT_GT(shown, 500) << "number 1 after " << n << " shows nothing";
    }
}

TEST(Pictures, SameSourceGivesTheSameBytes) {
    for (const char* n : {"character3_happy1.png", "Play_BackGround6.png", "hair_curly12_2.png",
                          "MainSound.ogg", "Shower.ogg", "Shower_Particals.plist"}) {
        const std::string first = artgen::fileBytes(asset(n));
        EXPECT_FALSE(first.empty()) << n;
        EXPECT_EQ(first, artgen::fileBytes(asset(n))) << n;
    }
}

} // namespace
