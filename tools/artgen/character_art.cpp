// The pictures of the four characters: bodies, every face a reaction names, the blink lids, the
// eyeballs, the dirt and pimple overlays, the two beauty masks, the dryer's head zone and the
// portraits of the character-selection screen.
#include "assets.h"
#include "characters.h"
#include "hair.h"
#include "paint.h"

#include "characters/FaceLayout.h"
#include "characters/HairRoots.h"
#include "characters/StartLook.h"

#include <cmath>
#include <span>
#include <string>
#include <string_view>

namespace artgen {

using vellora::characters::faceLayout;
using vellora::characters::FaceLayout;

namespace {

// Each size is used twice, by addPicture for the canvas and by flipY inside the drawing callback,
// so one constant keeps the two from drifting apart.
constexpr int kFaceW = 540, kFaceH = 600;
constexpr int kBlinkW = 340, kBlinkH = 150;
constexpr int kDirtWideW = 400, kDirtWideH = 150; // cheeks and nose bridge
constexpr int kDirtTallW = 150, kDirtTallH = 440; // forehead, nose and chin
constexpr int kMaskW = 460, kMaskH = 480;
constexpr int kPortraitW = 600, kPortraitH = 820;

// Ties a picture file name to the expression and frame number that paintHead receives for it. The
// expression comes from the field and not from the text, so spellings as different as weared and
// Weird can both stand for Expression::Weird.
struct FaceName {
    const char* name;
    Expression e;
    int frame;
};

// Unlike the other three tables this one has no Expression::Normal entry, so a portrait of
// character 1 can show Normal only through the fallback in paintPortrait.
constexpr FaceName kFaces1[] = {
    {"character1_happy_1.png", Expression::Happy, 0},  {"character1_happy_2.png", Expression::Happy, 1},
    {"character1_sad_1.png", Expression::Sad, 0},      {"character1_sad_2.png", Expression::Sad, 1},
    {"character1_weared_1.png", Expression::Weird, 0}, {"character1_weared_2.png", Expression::Weird, 1},
    {"character1_dryer_1.png", Expression::Blow, 0},   {"character1_dryer_2.png", Expression::Blow, 1}};
// Normal has a single frame here and the other expressions have two. The span from facesOf carries
// the length, so the tables are free to differ in size.
constexpr FaceName kFaces2[] = {
    {"character2_normal1.png", Expression::Normal, 0}, {"character2_happy1.png", Expression::Happy, 0},
    {"character2_happy2.png", Expression::Happy, 1},   {"character2_sad1.png", Expression::Sad, 0},
    {"character2_sad2.png", Expression::Sad, 1},       {"character2_weared1.png", Expression::Weird, 0},
    {"character2_weared2.png", Expression::Weird, 1},  {"character2_dryer1.png", Expression::Blow, 0},
    {"character2_dryer2.png", Expression::Blow, 1}};
constexpr FaceName kFaces3[] = {
    {"character3_normal1.png", Expression::Normal, 0}, {"character3_normal2.png", Expression::Normal, 1},
    {"character3_happy1.png", Expression::Happy, 0},   {"character3_happy2.png", Expression::Happy, 1},
    {"character3_sad1.png", Expression::Sad, 0},       {"character3_sad2.png", Expression::Sad, 1},
    {"character3_Weird1.png", Expression::Weird, 0},   {"character3_Weird2.png", Expression::Weird, 1},
    {"character3_blow1.png", Expression::Blow, 0},     {"character3_blow2.png", Expression::Blow, 1}};
constexpr FaceName kFaces4[] = {
    {"character4_normal1.png", Expression::Normal, 0}, {"character4_normal2.png", Expression::Normal, 1},
    {"character4_happy1.png", Expression::Happy, 0},   {"character4_happy2.png", Expression::Happy, 1},
    {"character4_sad1.png", Expression::Sad, 0},       {"character4_sad2.png", Expression::Sad, 1},
    {"character4_Weird1.png", Expression::Weird, 0},   {"character4_Weird2.png", Expression::Weird, 1},
    {"character4_blow1.png", Expression::Blow, 0},     {"character4_blow2.png", Expression::Blow, 1}};

// Numbers other than 1, 2 and 3 get the fourth table, zero and negatives included. The spans point
// at namespace-scope arrays, so they stay valid for the whole run.
std::span<const FaceName> facesOf(int c) {
    switch (c) {
    case 1:
        return kFaces1;
    case 2:
        return kFaces2;
    case 3:
        return kFaces3;
    default:
        return kFaces4;
    }
}

void faceAsset(AssetList& out, int c, const FaceName& f) {
    // The callback holds copies of c and f rather than references to the caller's variables, so it
    // does not matter when it runs. The copied name pointer still leads to a string literal in the
    // tables.
    addPicture(out, f.name, Group::Characters, kFaceW, kFaceH, [c, f](cairo_t* cr) {
        const FaceLayout& l = faceLayout(c);
        // Passing the face anchor to flipY lets paintHead draw in the shared layout coordinates,
        // the same ones paintPortrait uses, instead of needing offsets for this canvas.
        flipY(cr, kFaceW, kFaceH, l.face.x, l.face.y);
        paintHead(cr, c, f.e, f.frame);
    });
}

// A soft round stain that fades to nothing at its edge.
void softBlob(cairo_t* cr, double x, double y, double rx, double ry, Colour c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The gradient and the arc are both built for a unit circle, and this scale stretches them
    // together into an ellipse. Neither radius may be zero, because cairo rejects a matrix it
    // cannot invert.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    // Holding 80 percent of the strength out to 0.55 of the radius keeps the middle solid before
    // the fade: an alpha of 0.5 is still 0.4 there and reaches 0 at the rim.
    cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    // The context took its own reference in cairo_set_source, so this releases just the local one.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// A smudge of mud: a few soft overlapping stains with a wiped streak and splashed specks, no
// outline, so it reads as dirt on the skin rather than a thing stuck to it.
void mudSpot(cairo_t* cr, double x, double y, double r, Rng& rng) {
    const Colour mud = Colour::rgb(88, 62, 40);
    // Overlap builds up the darkness: one stain covers 0.55 at its centre, two stacked centres
    // give 1 - 0.45 * 0.45, about 0.80. The shared rng advances with each spot, so adding a spot
    // ahead of others also changes the shape of those that follow.
    for (int k = 0; k < 4; ++k)
        softBlob(cr, x + rng.range(-r * 0.45, r * 0.45), y + rng.range(-r * 0.35, r * 0.35),
                 r * rng.range(0.75, 1.15), r * rng.range(0.55, 0.85), mud, 0.55);
    // a wiped streak where a hand rubbed it
    const double a = rng.range(-0.5, 0.5);
    // The streak crosses the spot at up to half a radian of tilt, from 1.1 r on one side to 1.2 r
    // on the other. The two control points pull to opposite sides, which bends it into a slight S.
    cairo_move_to(cr, x - std::cos(a) * r * 1.1, y - std::sin(a) * r * 1.1);
    cairo_curve_to(cr, x - r * 0.3, y + r * 0.25, x + r * 0.3, y - r * 0.25, x + std::cos(a) * r * 1.2,
                   y + std::sin(a) * r * 1.2);
    setColour(cr, mud.withAlpha(0.28));
    cairo_set_line_width(cr, r * 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int k = 0; k < 6; ++k) {
        // Specks land between 0.9 r and 1.5 r from the centre, so for r = 20 they lie 18 to 30
        // units out, at the rim of the stains or beyond. The vertical distance is squashed by 0.8
        // to match the flattened stains.
        const double d = r * rng.range(0.9, 1.5), t = rng.range(0, 2 * kPi);
        ellipsePath(cr, x + std::cos(t) * d, y + std::sin(t) * d * 0.8, r * 0.08 + rng.range(0, r * 0.07),
                    r * 0.07 + rng.range(0, r * 0.05));
        setColour(cr, mud.withAlpha(0.6));
        cairo_fill(cr);
    }
}

// A spot: a little raised red bump with an inflamed halo and a pale tip.
void pimple(cairo_t* cr, double x, double y, double r) {
    // The halo has to go down first so that the bump, the tip and the glint stay sharp on top of
    // it. It reaches 2.3 r sideways, well past the bump's 0.95 r.
    softBlob(cr, x, y, r * 2.3, r * 2.1, Colour::rgb(226, 70, 80), 0.5);
    ellipsePath(cr, x, y, r * 0.95, r * 0.85);
    // The bright end of the gradient sits up and to the left, as y grows upwards here. This
    // matches the direction of the light on the head.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y + r * 0.3, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 250 / 255.0, 150 / 255.0, 140 / 255.0, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 214 / 255.0, 72 / 255.0, 78 / 255.0, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    ellipsePath(cr, x - r * 0.1, y + r * 0.15, r * 0.32, r * 0.28);
    setColour(cr, Colour::rgb(255, 240, 210, 0.9));
    cairo_fill(cr);
    ellipsePath(cr, x - r * 0.35, y + r * 0.42, r * 0.14, r * 0.1);
    setColour(cr, palette::white.withAlpha(0.9));
    cairo_fill(cr);
}

// Dirt on the cheeks and between the eyes: a wide band around the face centre.
void paintWideDirt(cairo_t* cr, int c, bool mud) {
    const FaceLayout& f = faceLayout(c);
    // The seed depends on the character number alone, 38 for character 1 and 131 for character 4,
    // so the characters do not share a sequence. Only mudSpot draws from it; the pimple branch
    // leaves it untouched.
    Rng rng(static_cast<std::uint32_t>(c * 31 + 7));
    const double midX = (f.leftEye.x + f.rightEye.x) / 2.0;
    // Each row is x, y and radius. The cheek spots are measured outwards and down from their own
    // eye, so they follow the layout when an eye moves.
    const double spots[3][3] = {{f.leftEye.x - 64.0, f.leftEye.y - 30.0, 22},
                                {f.rightEye.x + 64.0, f.rightEye.y - 30.0, 22},
                                {midX, (f.leftEye.y + f.rightEye.y) / 2.0 - 12, 16}};
    for (const auto& s : spots) {
        if (mud)
            mudSpot(cr, s[0], s[1], s[2], rng);
        else
            pimple(cr, s[0], s[1], s[2] * 0.6);
    }
}

// Dirt on the forehead, the nose tip and the chin: a tall band through the face centre.
void paintTallDirt(cairo_t* cr, int c, bool mud) {
    const FaceLayout& f = faceLayout(c);
    Rng rng(static_cast<std::uint32_t>(c * 57 + 3));
    const double x = f.dirtMask2.x, y = f.dirtMask2.y;
    // Three spots hang on the dirtMask2 anchor, but the nose spot takes its height from noseDrop.
    // The nose is painted 26 above noseDrop, so 40 puts the spot 14 above the nose centre.
    const double spots[4][3] = {{x - 22, y + 104, 20},
                                {x + 24, y + 132, 16},
                                {x + 16, f.noseDrop.y + 40.0, 12},
                                {x - 8, y - 196, 17}};
    for (const auto& s : spots) {
        if (mud)
            mudSpot(cr, s[0], s[1], s[2], rng);
        else
            pimple(cr, s[0], s[1], s[2] * 0.62);
    }
}

// A beauty mask over the face, open around the mouth: green clay or pink cream.
void paintFaceMask(cairo_t* cr, int c, bool green) {
    const FaceLayout& f = faceLayout(c);
    const auto& h = f.head;
    // The mouth opening repeats the mouth position worked out by featuresOf in characters.cpp,
    // including the deeper 52 for character 2. If one of them changes, the other must change too,
    // or the opening slides off the painted mouth.
    const double mouthY = f.noseDrop.y - (c == 2 ? 52 : 44);
    const double mouthX = (f.leftEye.x + f.rightEye.x) / 2.0 * 0.5 + f.noseDrop.x * 0.5;
    cairo_save(cr);
    // face region: the head below the hairline, inset from the outline
    cairo_save(cr);
    cairo_translate(cr, h.cx, h.cy);
    cairo_new_sub_path(cr);
    // The outline is two half ellipses, a shallow upper one and a deeper lower one. Both use h.rx
    // - 16 sideways, so their ends meet at h.cy without a step. Each cairo_restore undoes the
    // scale but keeps the path, which cairo does not store in the saved state.
    cairo_save(cr);
    cairo_scale(cr, h.rx - 16, h.ryTop * 0.42);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_scale(cr, h.rx - 16, h.ryBottom - 16);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
    cairo_restore(cr);
    ellipsePath(cr, mouthX, mouthY - 4, 78, 44);
    // With the mouth ellipse as a second subpath, even-odd leaves it as a hole whichever way the
    // two shapes wind. The rule also governs the cairo_clip below, so the specks stay out of the
    // mouth as well.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    const Colour base = green ? Colour::rgb(150, 214, 140) : Colour::rgb(255, 196, 214);
    // The outline is needed again for the clip after the fill, hence the copy. It is held in user
    // coordinates, so it has to be appended under the same matrix, and it is owned here until
    // cairo_path_destroy.
    cairo_path_t* shape = cairo_copy_path(cr);
    fillShaded(cr, base, h.cy + h.ryTop * 0.42, h.cy - h.ryBottom, 4);
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    Rng rng(green ? 11u : 23u);
    for (int k = 0; k < 70; ++k) {
        // Positions are drawn from a box larger than the mask. Specks that fall outside the
        // outline or over the mouth are simply cut away by the clip.
        const double x = h.cx + rng.range(-h.rx, h.rx), y = h.cy + rng.range(-h.ryBottom, h.ryTop * 0.42);
        if (green) {
            ellipsePath(cr, x, y, rng.range(3, 7), rng.range(3, 6));
            fillFlat(cr, Colour::rgb(100, 170, 96, 0.6), 0);
        } else {
            ellipsePath(cr, x, y, 4, 4);
            // Every third dot is pink, which makes 24 of the 70 pink and 46 white.
            fillFlat(cr, (k % 3 ? palette::white : Colour::rgb(255, 120, 160)).withAlpha(0.8), 0);
        }
    }
    cairo_path_destroy(shape);
    // This drops the clip and the even-odd rule before the slices are painted, so they come out
    // whole even where they cross the edge of the mask.
    cairo_restore(cr);
    if (!green) {
        // two strawberry slices on the cheeks
        for (double ex : {f.leftEye.x - 10.0, f.rightEye.x + 10.0}) {
            // Both slices take their height from the left eye, so they stay level even if the
            // layout sets the eyes at different heights.
            ellipsePath(cr, ex, f.leftEye.y - 80, 26, 22);
            fillShaded(cr, Colour::rgb(240, 70, 90), f.leftEye.y - 58, f.leftEye.y - 102, 3);
            for (int k = 0; k < 5; ++k) {
                // The five seeds step from 12 left of the centre to 12 right of it and alternate
                // between 4 below and 6 above.
                ellipsePath(cr, ex - 12 + k * 6, f.leftEye.y - 80 + ((k % 2) ? 6 : -4), 1.8, 2.6);
                fillFlat(cr, palette::sun, 0);
            }
        }
    } else {
        // cucumber slices on the cheeks
        for (double ex : {f.leftEye.x - 10.0, f.rightEye.x + 10.0}) {
            ellipsePath(cr, ex, f.leftEye.y - 80, 24, 24);
            fillFlat(cr, Colour::rgb(70, 150, 60), 3, Colour::rgb(40, 90, 40));
            ellipsePath(cr, ex, f.leftEye.y - 80, 18, 18);
            fillFlat(cr, Colour::rgb(210, 240, 170), 0);
            for (int k = 0; k < 6; ++k) {
                // Six seeds stand 60 degrees apart on a ring of radius 9, halfway out in the pale
                // flesh of radius 18.
                const double a = k * kPi / 3;
                ellipsePath(cr, ex + std::cos(a) * 9, f.leftEye.y - 80 + std::sin(a) * 9, 2, 3);
                fillFlat(cr, Colour::rgb(160, 200, 120), 0);
            }
        }
    }
}

// Compares the text exactly, case included, and returns a pointer into the table itself. The
// result is null when nothing matches, which the caller has to handle.
const FaceName* findFace(std::span<const FaceName> faces, const char* name) {
    for (const FaceName& f : faces)
        if (std::string_view(f.name) == name) return &f;
    return nullptr;
}

// The number that ends an accessory image name: "character1_shirt_1.png" is 1.
int trailingNumber(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // The name must contain a dot, since the walk back over the digits begins there. For
    // "shirt_12.png" it stops after the underscore and the loop below builds 1, then 12. With no
    // digit before the dot the result is 0.
    std::size_t i = dot;
    while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
    int v = 0;
    for (std::size_t k = i; k < dot; ++k) v = v * 10 + (name[k] - '0');
    return v;
}

// Shared by the portraits and the review mock: the character exactly as the salon chair first
// shows it, from the same start look the play area is built from: the start face, the clothes
// its dress-up slots start with and every strand the game plants, at full length in its start
// colour, short stubs under long locks.
void paintPortrait(cairo_t* cr, int c) {
    const FaceLayout& f = faceLayout(c);
    const auto& start = vellora::characters::startLook(c);
    const auto hair = vellora::characters::hairOf(c);
    const Look& look = lookOf(c);
    // The order of the calls is the order of the layers: the clothes cover the body, the head
    // covers the neck, and the eyeballs go over the head because paintHead does not draw any.
    paintBody(cr, c);
    cairo_save(cr);
    cairo_translate(cr, f.shirt.x, f.shirt.y);
    if (look.girl)
        paintDress(cr, trailingNumber(start.outfit));
    else
        paintShirt(cr, trailingNumber(start.outfit));
    cairo_restore(cr);
    const FaceName* face = findFace(facesOf(c), start.face);
    // A start face that is not in the table falls back to the first Normal frame instead of
    // failing.
    paintHead(cr, c, face ? face->e : Expression::Normal, face ? face->frame : 0);
    // The angles run anticlockwise from the right, so -60 looks down and to the right and -120
    // down and to the left. Both eyes therefore glance down towards the nose.
    paintEyeball(cr, f.leftEye.x, f.leftEye.y, kEyeRadius, look.iris, -60);
    paintEyeball(cr, f.rightEye.x, f.rightEye.y, kEyeRadius, look.iris, -120);
    const int colour = hair.startColour;
    // A negative hiddenFrom means that no strand is hidden. Otherwise it is the first hidden
    // index: a value of 40 shows strands 0 to 39.
    auto shown = [&](int i) { return hair.hiddenFrom < 0 || i < hair.hiddenFrom; };
    for (int i = 0; i < hair.strandCount(); ++i) {
        if (!shown(i)) continue;
        const auto p = hair.roots[static_cast<std::size_t>(i)];
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        // The stub is painted in a square canvas of its own with y pointing down, so the axis is
        // turned back first. The shift by half of kStubSize then puts the middle of that square on
        // the root.
        cairo_scale(cr, 1, -1);
        cairo_translate(cr, -kStubSize / 2.0, -kStubSize / 2.0);
        paintStub(cr, colour);
        cairo_restore(cr);
    }
    const StrandStamp lock(colour, StrandStyle::Straight, 0);
    // A second pass over the same roots is needed because one combined loop would paint later
    // stubs over locks already in place.
    for (int i = 0; i < hair.strandCount(); ++i) {
        if (!shown(i)) continue;
        const auto p = hair.roots[static_cast<std::size_t>(i)];
        lock.place(cr, p.x, p.y, vellora::characters::rootRotation(c, i), 1.0);
    }
}

} // namespace

// Gives other files access to paintPortrait, which is local to this one. The context must already
// be in layout units with y pointing up, as the level_character callback below sets it up.
void paintCharacterPortrait(cairo_t* cr, int c) {
    paintPortrait(cr, c);
}

void addCharacterArt(AssetList& out) {
    for (int c = 1; c <= 4; ++c)
        for (const FaceName& f : facesOf(c)) faceAsset(out, c, f);

    struct PerCharacter {
        int c;
        const char *blinkOpen, *blinkClosed, *dirtWide, *dirtTall, *maskGreen, *maskPink;
        bool mudTall;
    };
    // The rows are positional, with the green mask before the pink one even though the green file
    // carries the higher number. The last value picks mud for the tall overlay of character 1 and
    // pimples for the others.
    const PerCharacter per[] = {
        {1, "character1_normal_eye1.png", "character1_normal_eye2.png", "character1_dirtymask1.png",
         "character1_dirtymask2.png", "character1_mask2.png", "character1_mask1.png", true},
        {2, "character2_eye_normal1.png", "character2_eye_normal2.png", "character2_normal1_dirtymask.png",
         "character2_normal1_pimple.png", "character2_normal1_mask2.png", "character2_normal1_mask.png",
         false},
        {3, "normal3-eyeclose1.png", "normal3-eyeclose2.png", "character3_normal1_dirtyMask.png",
         "character3_normal1_pimple.png", "character3_normal1_mask2.png", "character3_normal1_mask.png",
         false},
        {4, "character4_normal1_eyeclose.png", "character4_normal2_eyeclose.png",
         "character4_normal1_dirtymask.png", "character4_normal1_pimple.png", "character4_normal1_mask_2.png",
         "character4_normal1_mask.png", false},
    };
    for (const PerCharacter& p : per) {
        // The callbacks capture this copy rather than p, because the table is a local that ends
        // with this function.
        const int c = p.c;
        // The open frame is the resting state of the blink sprite, drawn over the open eyes: empty.
        addPicture(out, p.blinkOpen, Group::Characters, kBlinkW, kBlinkH, [](cairo_t*) {});
        addPicture(out, p.blinkClosed, Group::Characters, kBlinkW, kBlinkH, [c](cairo_t* cr) {
            flipY(cr, kBlinkW, kBlinkH, faceLayout(c).blink.x, faceLayout(c).blink.y);
            paintClosedEyes(cr, c);
        });
        const bool mudTall = p.mudTall;
        addPicture(out, p.dirtWide, Group::Characters, kDirtWideW, kDirtWideH, [c](cairo_t* cr) {
            flipY(cr, kDirtWideW, kDirtWideH, faceLayout(c).dirtMask1.x, faceLayout(c).dirtMask1.y);
            paintWideDirt(cr, c, true);
        });
        addPicture(out, p.dirtTall, Group::Characters, kDirtTallW, kDirtTallH, [c, mudTall](cairo_t* cr) {
            flipY(cr, kDirtTallW, kDirtTallH, faceLayout(c).dirtMask2.x, faceLayout(c).dirtMask2.y);
            paintTallDirt(cr, c, mudTall);
        });
        addPicture(out, p.maskGreen, Group::Characters, kMaskW, kMaskH, [c](cairo_t* cr) {
            flipY(cr, kMaskW, kMaskH, faceLayout(c).faceMask.x, faceLayout(c).faceMask.y);
            paintFaceMask(cr, c, true);
        });
        addPicture(out, p.maskPink, Group::Characters, kMaskW, kMaskH, [c](cairo_t* cr) {
            flipY(cr, kMaskW, kMaskH, faceLayout(c).faceMask.x, faceLayout(c).faceMask.y);
            paintFaceMask(cr, c, false);
        });
        addPicture(out, "character" + std::to_string(c) + "_body.png", Group::Characters, 768, 1024,
                   [c](cairo_t* cr) {
                       flipY(cr, 768, 1024, 384, 512);
                       paintBody(cr, c);
                   });
        addPicture(out, "level_character" + std::to_string(c) + ".png", Group::Characters, kPortraitW,
                   kPortraitH, [c](cairo_t* cr) {
                       // The play-area figure, scaled to sit in the selection chair.
                       cairo_translate(cr, kPortraitW / 2.0, kPortraitH / 2.0);
                       // The minus sign turns y upwards. Layout point (388, 470) lands on the
                       // picture centre (300, 410), and a point 100 units higher lands 68 pixels
                       // further up, at y = 342.
                       cairo_scale(cr, 0.68, -0.68);
                       cairo_translate(cr, -388, -470);
                       paintPortrait(cr, c);
                   });
    }
    // Eyeballs: one picture per pair of eyes, pupil turned 15 degrees above the right-hand side so
    // that the game's rotation of 15 - angle points it at the finger.
    struct EyeName {
        const char* name;
        int c;
    };
    for (const EyeName& e : {EyeName{"eye_left_right.png", 1}, EyeName{"character3_eye_leftside.png", 3},
                             EyeName{"character4_eye_rightside.png", 4}}) {
        const int c = e.c;
        addPicture(out, e.name, Group::Characters, kEyeSize, kEyeSize, [c](cairo_t* cr) {
            cairo_translate(cr, 0, kEyeSize);
            cairo_scale(cr, 1, -1);
            // The ball sits at 0.4 of the picture size from the left and bottom edges, not in the
            // middle, so turning the picture about its own centre would make the ball swing.
            paintEyeball(cr, kEyeSize * 0.4, kEyeSize * 0.4, kEyeRadius, lookOf(c).iris, 15);
        });
    }
    // The dryer's head zone: the scalp dome (never shown, its size is the hit box).
    for (const EyeName& e : {EyeName{"character1_hair1.png", 1}, EyeName{"character4_hair1.png", 4}}) {
        const int c = e.c;
        addPicture(out, e.name, Group::Characters, 420, 300, [c](cairo_t* cr) {
            const auto& f = faceLayout(c);
            flipY(cr, 420, 300, f.headZone.x, f.headZone.y);
            cairo_save(cr);
            cairo_translate(cr, f.head.cx, f.head.cy);
            cairo_scale(cr, f.head.rx, f.head.ryTop);
            // The arc runs from 9 to 171 degrees, and closing the path joins its ends with a
            // straight chord slightly above the head centre.
            cairo_arc(cr, 0, 0, 1, 0.05 * kPi, 0.95 * kPi);
            // The scale is undone before the fill so that the outline keeps an even width.
            cairo_restore(cr);
            cairo_close_path(cr);
            fillFlat(cr, lookOf(c).stubble.withAlpha(0.5), 4, palette::ink.withAlpha(0.5));
        });
    }
}

} // namespace artgen
