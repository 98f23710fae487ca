/*
 * Draws the characters from two sources: colours and traits from a constant table of looks, and
 * positions from the shared face layout, in units where y points up. The head, body, eyeball and
 * closed-eye painters each look up what they need by character number and paint straight into the
 * given cairo context, keeping no state between calls. Later strokes cover earlier ones, so the
 * order of the steps is part of the picture. Eyeballs are not part of the head and must be painted
 * after it. Small helpers for the brow, mouth, nose and tears take a position plus the expression
 * or frame, which is how one head yields the different faces.
 */
#include "characters.h"

#include "characters/FaceLayout.h"
#include "characters/HairPalette.h"
#include "characters/HairRoots.h"

#include <algorithm>
#include <cmath>

namespace artgen {

using vellora::characters::faceLayout;
using vellora::characters::FaceLayout;
using vellora::characters::hairOf;
using vellora::characters::StrandGroup;

namespace {

// The index is not checked, so it must be a valid entry of kHairColours. Reading the colour from
// there keeps the scalp tint in step with the hair colours the game uses.
Colour hairColour(int index) {
    const auto c = vellora::characters::kHairColours[static_cast<std::size_t>(index)];
    return Colour::rgb(c.r, c.g, c.b);
}

// Indexed by character number minus one through lookOf. The values are positional, and the last
// three are the girl flag, the freckles flag and the nose shape that paintNose chooses by.
const Look kLooks[4] = {
    // 1: the bearded boy, warm tan skin, auburn hair and beard.
    {Colour::rgb(232, 170, 120), Colour::rgb(238, 110, 100), Colour::rgb(122, 48, 12),
     Colour::rgb(168, 70, 62), Colour::rgb(120, 72, 36), hairColour(0), false, false, 0},
    // 2: the fair boy with black hair and a beard still hiding under the skin.
    {Colour::rgb(255, 220, 190), Colour::rgb(255, 132, 140), Colour::rgb(46, 36, 40),
     Colour::rgb(214, 96, 96), Colour::rgb(70, 130, 210), hairColour(1), false, false, 1},
    // 3: the girl with deep brown skin and auburn hair.
    {Colour::rgb(158, 100, 66), Colour::rgb(214, 92, 104), Colour::rgb(54, 28, 18), Colour::rgb(196, 62, 100),
     Colour::rgb(150, 92, 30), hairColour(0), true, false, 2},
    // 4: the girl with fair skin, freckles and black hair.
    {Colour::rgb(255, 228, 208), Colour::rgb(255, 128, 150), Colour::rgb(64, 44, 36),
     Colour::rgb(240, 96, 140), Colour::rgb(60, 160, 96), hairColour(1), true, true, 3},
};

// Where the features sit, derived from the shared layout so the art follows the data.
struct Features {
    double ex1, ey1, ex2, ey2; // eyes
    double nx, ny;             // nose
    double mx, my;             // mouth
    double browLift;           // brow height above the eye centre
};

// Turns layout anchors into drawing positions. The nose centre sits 26 above noseDrop and the
// mouth 44 below it, so they are 70 apart, or 78 for character 2.
Features featuresOf(int c) {
    const FaceLayout& f = faceLayout(c);
    Features r{};
    r.ex1 = f.leftEye.x;
    r.ey1 = f.leftEye.y;
    r.ex2 = f.rightEye.x;
    r.ey2 = f.rightEye.y;
    r.nx = f.noseDrop.x;
    r.ny = f.noseDrop.y + 26;
    // The mouth is centred halfway between the middle of the eyes and the nose, which suits a
    // slightly turned head. With eyes at 300 and 460 and the nose at 390, it lands at 385.
    r.mx = (f.leftEye.x + f.rightEye.x) / 2.0 + (f.noseDrop.x - (f.leftEye.x + f.rightEye.x) / 2.0) * 0.5;
    // paintFaceMask computes the same mouth position for its opening, so a change here has to be
    // made there too.
    r.my = f.noseDrop.y - (c == 2 ? 52 : 44);
    r.browLift = 60;
    return r;
}

// Appends the head outline and leaves it in the context for the caller to fill, stroke or clip. A
// negative grow pulls the outline inwards. The scales are undone before returning, so a later
// stroke has the same width all round.
void headPath(cairo_t* cr, const vellora::characters::HeadShape& h, double grow = 0) {
    cairo_save(cr);
    cairo_translate(cr, h.cx, h.cy);
    // Without a fresh subpath, cairo_arc would draw a line from any current point to the start of
    // the arc.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_scale(cr, h.rx + grow, h.ryTop + grow);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_scale(cr, h.rx + grow, h.ryBottom + grow);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Strokes one cubic curve from the first point to the last, with the middle two as control points.
// The line width and round cap stay set in the context afterwards.
void strokeCurve(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                 double y3, double width, Colour c) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Scalp shading: a soft tint of the starting hair colour along every row of roots, so the strands
// the game plants there look rooted instead of stuck on.
void paintScalp(cairo_t* cr, int c, const Look& look) {
    const auto hair = hairOf(c);
    const FaceLayout& f = faceLayout(c);
    for (int pass = 0; pass < 2; ++pass) {
        // The strokes are collected in a group and laid down once at the final alpha, so crossing
        // rows do not add up. Painted directly at 0.30, two overlapping rows would reach 0.51.
        cairo_push_group(cr);
        for (const auto& run : hair.runs) {
            const bool faceHair = run.group == StrandGroup::Beard ||
                                  run.group == StrandGroup::MoustacheLeft ||
                                  run.group == StrandGroup::MoustacheRight;
            // The first pass takes the scalp rows and the second the beard and moustache, because
            // the two sets need different strengths.
            if ((pass == 1) != faceHair) continue;
            cairo_new_path(cr);
            // The last index is included. A run with a single root produces just a move, for which
            // cairo strokes nothing.
            for (int i = run.first; i <= run.last; ++i) {
                const auto p = hair.roots[static_cast<std::size_t>(i)];
                if (i == run.first)
                    cairo_move_to(cr, p.x, p.y);
                else
                    cairo_line_to(cr, p.x, p.y);
            }
            cairo_set_line_width(cr, faceHair ? 22 : 40);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColour(cr, look.stubble);
            cairo_stroke(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_save(cr);
        // The clip lies 4 units inside the head outline. That outline is 5 wide and reaches 2.5
        // inwards, so the tint stays off it.
        headPath(cr, f.head, -4);
        cairo_clip(cr);
        // Character 2's beard is still asleep under the skin: only a shadow of it shows.
        const double alpha = pass == 0 ? 0.30 : (c == 2 ? 0.10 : 0.22);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
}

void paintNose(cairo_t* cr, const Look& look, double nx, double ny) {
    const Colour s = look.skin.darker(0.12);
    // Shapes 0, 1 and 2 have half widths of 32, 21 and 30, and any other value gets the smallest,
    // 18. The two lines must be read together, since the heights go by the same shape numbers.
    const double rx = look.nose == 0 ? 32 : look.nose == 2 ? 30 : look.nose == 1 ? 21 : 18;
    const double ry = look.nose == 0 ? 26 : look.nose == 2 ? 20 : look.nose == 1 ? 17 : 15;
    shadow(cr, nx + 4, ny - 8, rx * 1.1, ry * 0.9, 0.16);
    ellipsePath(cr, nx, ny, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(nx - rx * 0.3, ny + ry * 0.35, 1, nx, ny, rx * 1.1);
    const Colour hi = look.skin.lighter(0.25);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, s.r, s.g, s.b);
    cairo_set_source(cr, g);
    // The path is kept so that the outline below can be stroked along the same ellipse.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, look.skin.darker(0.45).withAlpha(0.7));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    gloss(cr, nx - rx * 0.3, ny + ry * 0.35, rx * 0.35, ry * 0.3, 0.7);
    if (look.nose == 3) {
        // small nostrils of the upturned nose
        ellipsePath(cr, nx - 6, ny - 6, 3, 2.2);
        ellipsePath(cr, nx + 6, ny - 6, 3, 2.2);
        fillFlat(cr, look.skin.darker(0.5), 0);
    }
}

void paintBrow(cairo_t* cr, const Look& look, double ex, double ey, double side, Expression e, int frame,
               bool left) {
    // side = -1 for the left eye, +1 for the right: the inner end points towards the nose.
    double lift = 60, innerLift = 0, arch = 10;
    switch (e) {
    case Expression::Normal:
        break;
    case Expression::Happy:
        // The second frame lifts the brows by 3 more, so the laugh moves slightly when the frames
        // alternate.
        lift = 70 + frame * 3;
        arch = 14;
        break;
    case Expression::Sad:
        innerLift = 16;
        arch = -2;
        lift = 62;
        break;
    case Expression::Weird:
        // This is the one expression that treats the eyes differently: the left brow shoots up
        // while the right one is pressed down towards the nose.
        if (left) {
            lift = 80;
            arch = 18;
        } else {
            lift = 56;
            innerLift = -12;
            arch = 2;
        }
        break;
    case Expression::Blow:
        lift = 54;
        innerLift = -14 - frame * 3;
        arch = 4;
        break;
    }
    // Multiplying by side mirrors the brow. For the left eye, side is -1, so the inner end lies 30
    // to the right of the eye and the outer end 34 to the left.
    const double inner = ex - side * 30, outer = ex + side * 34;
    // Raising the inner end lowers the outer one by 30 percent of that amount. Sad gives 62 + 16 =
    // 78 inside and 62 - 4.8 = 57.2 outside, a worried slant; the negative value for Blow tilts
    // the brow the other way.
    const double yIn = ey + lift + innerLift, yOut = ey + lift - innerLift * 0.3;
    const double w = look.girl ? 8 : 12;
    strokeCurve(cr, inner, yIn, inner + side * 16, yIn + arch, outer - side * 16, yOut + arch, outer,
                yOut - 4, w, look.brow);
}

void paintLashes(cairo_t* cr, double ex, double ey, double side) {
    // Three upper lashes sweeping outwards, just outside the eyeball.
    for (int k = 0; k < 3; ++k) {
        // The lashes start at 60, 38 and 16 degrees above the horizontal, and side mirrors them
        // for the other eye.
        const double a = (60 - k * 22) * kPi / 180.0;
        const double ax = ex + side * std::cos(a) * (kEyeRadius + 2),
                     ay = ey + std::sin(a) * (kEyeRadius + 2);
        // The tip is turned 0.15 radians lower than the root, which gives the sweep. The root
        // starts 2 beyond the eye radius, just clear of the eyeball's outline, which reaches 1.75
        // beyond it, so an eyeball painted later does not cover the lash.
        const double bx = ex + side * std::cos(a - 0.15) * (kEyeRadius + 16),
                     by = ey + std::sin(a - 0.15) * (kEyeRadius + 16);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
    }
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void paintMouth(cairo_t* cr, const Look& look, double mx, double my, Expression e, int frame) {
    const Colour lip = look.lip;
    const Colour inside = Colour::rgb(122, 30, 46);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (e) {
    case Expression::Normal: {
        const double w = 40 + frame * 4;
        // Both ends lie above the control points, so the curve sags into a smile. In frame 0 its
        // middle is at my - 12, from a quarter of +6 and three quarters of -18.
        strokeCurve(cr, mx - w, my + 6, mx - w * 0.4, my - 18 - frame * 2, mx + w * 0.4, my - 18 - frame * 2,
                    mx + w, my + 6, 7, lip.darker(0.25));
        break;
    }
    case Expression::Happy: {
        // The second frame opens the mouth wider and deeper, from 56 by 52 to 62 by 60. The teeth
        // and the tongue are sized from the same two values and follow along.
        const double w = 56 + frame * 6, d = 52 + frame * 8;
        cairo_move_to(cr, mx - w, my + 10);
        cairo_curve_to(cr, mx - w * 0.5, my + 2, mx + w * 0.5, my + 2, mx + w, my + 10);
        cairo_curve_to(cr, mx + w * 0.85, my - d, mx - w * 0.85, my - d, mx - w, my + 10);
        cairo_close_path(cr);
        cairo_save(cr);
        fillFlat(cr, inside, 0);
        cairo_restore(cr);
        // teeth along the top, tongue at the bottom, clipped to the mouth
        cairo_save(cr);
        // The same outline is traced three times, for the fill, the clip and the stroke, because
        // cairo_clip uses the path up. The three copies must stay identical, or the teeth and
        // tongue would show past the lip.
        cairo_move_to(cr, mx - w, my + 10);
        cairo_curve_to(cr, mx - w * 0.5, my + 2, mx + w * 0.5, my + 2, mx + w, my + 10);
        cairo_curve_to(cr, mx + w * 0.85, my - d, mx - w * 0.85, my - d, mx - w, my + 10);
        cairo_close_path(cr);
        cairo_clip(cr);
        roundedRect(cr, mx - w, my - 10, 2 * w, 22, 6);
        fillFlat(cr, palette::white, 0);
        // The tongue is centred below the edge of the mouth, so the clip leaves just its rounded
        // top. In frame 0 the mouth ends at my - 36.5, while the tongue reaches from there up to
        // about my - 22.
        ellipsePath(cr, mx + 4, my - d * 0.78, w * 0.5, d * 0.35);
        fillFlat(cr, Colour::rgb(255, 110, 130), 0);
        cairo_restore(cr);
        // Tracing the lip after the clip has been removed keeps its full width and lays it over
        // the edges of the teeth and tongue.
        cairo_move_to(cr, mx - w, my + 10);
        cairo_curve_to(cr, mx - w * 0.5, my + 2, mx + w * 0.5, my + 2, mx + w, my + 10);
        cairo_curve_to(cr, mx + w * 0.85, my - d, mx - w * 0.85, my - d, mx - w, my + 10);
        cairo_close_path(cr);
        setColour(cr, lip.darker(0.35));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        break;
    }
    case Expression::Sad: {
        const double w = 38, lift = 20 + frame * 4;
        // The ends lie below the control points, so the mouth arches into a frown. The second
        // frame raises the arch by moving lift from 20 to 24.
        strokeCurve(cr, mx - w, my - 10, mx - w * 0.4, my + lift, mx + w * 0.4, my + lift, mx + w, my - 10, 7,
                    lip.darker(0.3));
        // a trembling lower lip
        strokeCurve(cr, mx - 14, my - 4 + frame * 2, mx - 6, my - 10, mx + 6, my - 10, mx + 14,
                    my - 4 + frame * 2, 4, lip.withAlpha(0.8));
        break;
    }
    case Expression::Weird: {
        // a crooked grimace with clenched teeth
        const double w = 52, h = 30, dx = frame ? 4 : -4;
        cairo_save(cr);
        // Moving the origin to the mouth lets the grimace be drawn around zero. The offset and the
        // tilt both change sign between the frames, so the mouth rocks from side to side.
        cairo_translate(cr, mx + dx, my);
        cairo_rotate(cr, (frame ? -8 : 8) * kPi / 180.0);
        roundedRect(cr, -w, -h / 2, 2 * w, h, 12);
        fillFlat(cr, palette::white, 5, lip.darker(0.35));
        for (int k = -2; k <= 2; ++k) {
            // Five gaps stand a third of w apart, at 0 and about 17 and 35 to either side, and
            // stop 3 short of the edge. They are stroked in one go with the bite line.
            cairo_move_to(cr, k * w / 3.0, -h / 2 + 3);
            cairo_line_to(cr, k * w / 3.0, h / 2 - 3);
        }
        cairo_move_to(cr, -w + 4, 0);
        cairo_line_to(cr, w - 4, 0);
        setColour(cr, Colour::rgb(190, 190, 205));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
    case Expression::Blow: {
        // The pursed lips tighten from radius 20 to 15 in the second frame, while the cheeks in
        // paintHead swell.
        const double r = frame ? 15 : 20;
        ellipsePath(cr, mx + 8, my + 2, r * 0.9, r);
        fillFlat(cr, inside, 8, lip);
        break;
    }
    }
}

void paintTear(cairo_t* cr, double x, double y, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + s * 1.6);
    cairo_curve_to(cr, x + s * 0.2, y + s * 0.9, x + s, y + s * 0.3, x + s, y - s * 0.2);
    // Going in the negative direction takes the arc through the bottom of the drop. A plain
    // cairo_arc between these angles would pass over the top instead. For s = 9 the tear reaches
    // from 14.4 above y to 10.8 below it.
    cairo_arc_negative(cr, x, y - s * 0.2, s, 0, kPi);
    cairo_curve_to(cr, x - s, y + s * 0.3, x - s * 0.2, y + s * 0.9, x, y + s * 1.6);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + s, 0, y - s);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.75, 0.92, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.32, 0.66, 0.98, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, Colour::rgb(40, 110, 200));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    gloss(cr, x - s * 0.3, y - s * 0.1, s * 0.3, s * 0.4, 0.9);
}

} // namespace

// Numbers out of range are clamped, so 0 gives the first character and 9 the fourth. The reference
// points into the constant table and may be kept.
const Look& lookOf(int character) {
    return kLooks[std::clamp(character, 1, 4) - 1];
}

// Frame is expected to be 0 or 1, as some offsets are computed from 1 - frame. The sockets are
// left without eyeballs, which paintPortrait adds afterwards.
void paintHead(cairo_t* cr, int c, Expression e, int frame) {
    const Look& look = lookOf(c);
    const FaceLayout& f = faceLayout(c);
    const auto& h = f.head;
    const Features ft = featuresOf(c);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Ears behind the head.
    for (int side = -1; side <= 1; side += 2) {
        // The ears go first because the head covers their inner part. Each centre lies 4 inside
        // the side of the head and the ear is 34 wide on either side, so about 30 stays visible.
        const double ex = h.cx + side * (h.rx - 4), ey = h.cy - 48;
        ellipsePath(cr, ex, ey, 34, 52);
        fillFlat(cr, look.skin.darker(0.06), 4, look.skin.darker(0.55));
        ellipsePath(cr, ex + side * 4, ey, 16, 30);
        fillFlat(cr, look.skin.darker(0.2), 0);
    }

    // The head: a soft radial light from the upper left.
    headPath(cr, h);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(h.cx - h.rx * 0.3, h.cy + h.ryTop * 0.35, 20, h.cx, h.cy, h.rx * 1.25);
    const Colour hi = look.skin.lighter(0.22), lo = look.skin.darker(0.16);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, look.skin.r, look.skin.g, look.skin.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, look.skin.darker(0.58));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);

    // The tint comes after the skin so that it shows, and before the gloss so that the highlight
    // is not darkened by it.
    paintScalp(cr, c, look);
    gloss(cr, h.cx - h.rx * 0.35, h.cy + h.ryTop * 0.62, h.rx * 0.28, h.ryTop * 0.12, 0.35);

    // Cheeks; puffed for the blow, rosy when happy.
    const double blushAlpha = e == Expression::Happy ? 0.5 : e == Expression::Blow ? 0.45 : 0.3;
    // The blown cheek swells from 34 to 40 between the frames. Other expressions use 28 and skip
    // the raised cheek below, keeping just the blush.
    const double puff = e == Expression::Blow ? (frame ? 40 : 34) : 28;
    for (double ex : {ft.ex1, ft.ex2}) {
        const double side = ex < h.cx ? -1 : 1;
        if (e == Expression::Blow) {
            ellipsePath(cr, ex + side * 12, ft.ey1 - 70, puff + 8, puff);
            fillFlat(cr, look.skin.lighter(0.08), 3, look.skin.darker(0.35).withAlpha(0.6));
        }
        ellipsePath(cr, ex + side * 12, ft.ey1 - 66, puff, puff * 0.62);
        fillFlat(cr, look.blush.withAlpha(blushAlpha), 0);
    }
    if (look.freckles) {
        // A fixed seed restarts the same sequence for each picture, so the freckles keep their
        // places when the game swaps faces.
        Rng rng(404);
        for (double ex : {ft.ex1, ft.ex2})
            for (int k = 0; k < 6; ++k) {
                ellipsePath(cr, ex + rng.range(-26, 26), ft.ey1 - 58 + rng.range(-12, 12), 3.2, 3.2);
                fillFlat(cr, Colour::rgb(214, 140, 100, 0.8), 0);
            }
    }

    // Eye sockets: a soft lid shadow over each eye, lashes for the girls.
    for (double ex : {ft.ex1, ft.ex2}) {
        const double ey = ex < h.cx ? ft.ey1 : ft.ey2;
        cairo_new_sub_path(cr);
        // The arc covers 27 to 153 degrees, the upper lid, and lies 6 outside the eyeball radius
        // so that an eyeball painted later leaves it visible.
        cairo_arc(cr, ex, ey, kEyeRadius + 6, 0.15 * kPi, 0.85 * kPi);
        setColour(cr, look.skin.darker(0.3).withAlpha(0.45));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        if (look.girl) paintLashes(cr, ex, ey, ex < h.cx ? -1 : 1);
    }
    paintBrow(cr, look, ft.ex1, ft.ey1, -1, e, frame, true);
    paintBrow(cr, look, ft.ex2, ft.ey2, 1, e, frame, false);

    paintMouth(cr, look, ft.mx, ft.my, e, frame);
    paintNose(cr, look, ft.nx, ft.ny);

    if (e == Expression::Sad) {
        // The tears move in opposite directions: from frame 0 to 1 the left one slides from 56 to
        // 78 below the eye, and the right one goes from 82 back to 64.
        paintTear(cr, ft.ex1 + 10, ft.ey1 - 56 - frame * 22, 9);
        paintTear(cr, ft.ex2 - 10, ft.ey2 - 64 - (1 - frame) * 18, 9);
    }
    if (e == Expression::Weird) paintTear(cr, h.cx + h.rx * 0.72, h.cy + 80 - frame * 14, 11);
}

// The look angle is in degrees, anticlockwise from the right when y points up. It moves the iris
// and pupil, while the shading of the white stays where it is.
void paintEyeball(cairo_t* cr, double cx, double cy, double r, Colour iris, double look) {
    shadow(cr, cx, cy - 3, r * 1.05, r * 1.05, 0.25);
    ellipsePath(cr, cx, cy, r, r);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.2, cy + r * 0.3, r * 0.2, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.88, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    const double a = look * kPi / 180.0;
    // The iris centre moves out by 0.36 r and its radius is 0.5 r, so it reaches 0.86 r at most
    // and never crosses the rim of the ball.
    const double px = cx + std::cos(a) * r * 0.36, py = cy + std::sin(a) * r * 0.36;
    ellipsePath(cr, px, py, r * 0.5, r * 0.5);
    cairo_pattern_t* ig = cairo_pattern_create_radial(px, py - r * 0.2, 1, px, py, r * 0.5);
    const Colour il = iris.lighter(0.35);
    cairo_pattern_add_color_stop_rgb(ig, 0, il.r, il.g, il.b);
    cairo_pattern_add_color_stop_rgb(ig, 1, iris.r, iris.g, iris.b);
    cairo_set_source(cr, ig);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(ig);
    setColour(cr, iris.darker(0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipsePath(cr, px, py, r * 0.26, r * 0.26);
    fillFlat(cr, Colour::rgb(30, 20, 34), 0);
    // The glints are placed relative to the pupil by a fixed offset, not by the look angle, so the
    // light seems to come from the same side wherever the eye looks.
    ellipsePath(cr, px + r * 0.14, py + r * 0.16, r * 0.12, r * 0.12);
    fillFlat(cr, palette::white, 0);
    ellipsePath(cr, px - r * 0.12, py - r * 0.12, r * 0.05, r * 0.05);
    fillFlat(cr, palette::white.withAlpha(0.8), 0);
}

void paintClosedEyes(cairo_t* cr, int c) {
    const Look& look = lookOf(c);
    const FaceLayout& f = faceLayout(c);
    for (const auto& eye : {f.leftEye, f.rightEye}) {
        const double side = eye.x < f.face.x ? -1 : 1;
        // The lid has to hide the open eye under it, so its radius is 5 larger than the eyeball,
        // which also covers the eyeball's outline.
        ellipsePath(cr, eye.x, eye.y, kEyeRadius + 5, kEyeRadius + 5);
        fillFlat(cr, look.skin.darker(0.05), 3, look.skin.darker(0.45));
        // the closed lid: a happy downward curve with lashes
        cairo_move_to(cr, eye.x - 30, eye.y + 2);
        cairo_curve_to(cr, eye.x - 12, eye.y - 16, eye.x + 12, eye.y - 16, eye.x + 30, eye.y + 2);
        setColour(cr, palette::ink);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        if (look.girl) {
            for (int k = 0; k < 3; ++k) {
                // The lashes start 14, 22 and 30 out from the eye centre and rise by 4 each time,
                // following the upward end of the lid curve.
                const double x = eye.x + side * (14 + k * 8);
                cairo_move_to(cr, x, eye.y - 8 + k * 4);
                cairo_line_to(cr, x + side * 6, eye.y - 18 + k * 3);
            }
            // Colour and round caps carry over from the lid stroke, so only the width is set
            // again.
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
}

void paintBody(cairo_t* cr, int c) {
    const Look& look = lookOf(c);
    const FaceLayout& f = faceLayout(c);
    const double cx = f.head.cx;
    // Arms resting on the chair, then the torso and the neck.
    for (int side = -1; side <= 1; side += 2) {
        // The inner edge of the arm, at most about 200 from the middle, ends up behind the torso,
        // which is 230 wide on each side and painted next. Heights are fixed numbers; just the
        // horizontal position follows the head.
        cairo_move_to(cr, cx + side * 210, 250);
        cairo_curve_to(cr, cx + side * 270, 200, cx + side * 280, 110, cx + side * 250, 20);
        cairo_line_to(cr, cx + side * 190, 30);
        cairo_curve_to(cr, cx + side * 200, 120, cx + side * 190, 190, cx + side * 150, 230);
        cairo_close_path(cr);
        fillShaded(cr, look.skin, 260, 20, 4);
    }
    roundedRect(cr, cx - 230, -16, 460, 286, 110);
    fillShaded(cr, look.skin, 270, -16, 4);
    // The neck overlaps the torso from 190 to 270 so that no gap shows between them, and its upper
    // end is left for paintHead to cover.
    roundedRect(cr, cx - 62, 190, 124, 140, 40);
    fillShaded(cr, look.skin.darker(0.06), 330, 190, 4);
    // chin shadow on the neck
    ellipsePath(cr, cx, 292, 60, 16);
    // The shadow is 60 wide on each side, just inside the neck's 62, so it does not spill past the
    // outline.
    fillFlat(cr, look.skin.darker(0.3).withAlpha(0.35), 0);
}

} // namespace artgen
