// The salon's tools: tray buttons that look like the tools they are, the cursors that follow the
// finger, bubbles, drops, sparkles and the invisible probes whose sizes are hit boxes.
#include "assets.h"
#include "paint.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

using namespace palette;

// Terry cloth: rows of tiny loops over the fabric, inside the current clip.
void terry(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c) {
    // Odd rows start 3 further right, so the loops sit in a brick pattern: with y0 = 0 the rows
    // fall at 3, 9, 15, and y / 6 gives 0, 1, 2. Dots of radius 1.4 spaced 6 apart never touch, so
    // the translucent colour does not build up between them.
    for (double y = y0 + 3; y < y1; y += 6)
        for (double x = x0 + 3 + (static_cast<int>(y) / 6 % 2) * 3; x < x1; x += 6) {
            ellipsePath(cr, x, y, 1.4, 1.4);
            setColour(cr, c);
            cairo_fill(cr);
        }
}

// A folded bath towel seen from the front: the rolled fold, a woven band near the edge and the
// fringe hanging from the end.
void foldedTowel(cairo_t* cr, double x, double y, double w, double h, Colour c) {
    roundedRect(cr, x, y, w, h, h * 0.42);
    cairo_save(cr);
    // Holds the loops, bands and fold line inside the rounded shape. A plain clip would consume
    // the path; the preserving form leaves it for the fill below.
    cairo_clip_preserve(cr);
    fillShaded(cr, c, y, y + h, 0);
    terry(cr, x, y, x + w, y + h, c.darker(0.25).withAlpha(0.35));
    cairo_rectangle(cr, x + w * 0.72, y, w * 0.07, h);
    cairo_rectangle(cr, x + w * 0.83, y, w * 0.03, h);
    setColour(cr, white.withAlpha(0.75));
    cairo_fill(cr);
    // the fold: a soft shadow line along the front
    cairo_move_to(cr, x + 8, y + h * 0.62);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.7, x + w * 0.7, y + h * 0.7, x + w - 8, y + h * 0.62);
    setColour(cr, c.darker(0.35).withAlpha(0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The outline is built again because the drawing above used up the first path. It is stroked
    // after the restore: under the clip, the outer half of the 3-wide line would be lost.
    roundedRect(cr, x, y, w, h, h * 0.42);
    setColour(cr, c.darker(0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    gloss(cr, x + w * 0.3, y + h * 0.28, w * 0.18, h * 0.12, 0.45);
}

void towelStack(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 10, w * 0.45, 10);
    foldedTowel(cr, 8, h * 0.5, w - 16, h * 0.4, sky);
    foldedTowel(cr, 16, h * 0.16, w - 32, h * 0.38, pink);
    // the end of the top towel hangs over the stack, fringed
    cairo_move_to(cr, w * 0.62, h * 0.3);
    cairo_line_to(cr, w * 0.8, h * 0.3);
    cairo_line_to(cr, w * 0.8, h * 0.74);
    cairo_line_to(cr, w * 0.62, h * 0.74);
    cairo_close_path(cr);
    fillShaded(cr, pink.lighter(0.1), h * 0.3, h * 0.74, 3);
    for (int k = 0; k < 6; ++k) {
        // Six tassels spread evenly inside the hanging end: at w = 150 the end runs from 93 to 120
        // and the tassels from 94.5 to 118.5. They join one path, so a single stroke draws them.
        const double fx = w * 0.63 + k * (w * 0.16) / 5;
        cairo_move_to(cr, fx, h * 0.74);
        cairo_line_to(cr, fx + 1, h * 0.82);
    }
    setColour(cr, pink.darker(0.3));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The cream parameter hides the palette colour of the same name here, so the jar body and label
// are tints of it too. strawberry picks a heart for the label, otherwise a green leaf shape.
void jar(cairo_t* cr, double w, double h, Colour cream, bool strawberry) {
    shadow(cr, w / 2, h - 8, w * 0.42, 9);
    roundedRect(cr, w * 0.12, h * 0.34, w * 0.76, h * 0.58, 18);
    fillShaded(cr, white.mix(cream, 0.15), h * 0.34, h * 0.92, 3.5);
    // cream heaped over the rim
    cairo_move_to(cr, w * 0.14, h * 0.4);
    cairo_curve_to(cr, w * 0.2, h * 0.05, w * 0.55, h * 0.3, w * 0.55, h * 0.12);
    cairo_curve_to(cr, w * 0.62, h * 0.28, w * 0.9, h * 0.12, w * 0.86, h * 0.4);
    cairo_close_path(cr);
    fillShaded(cr, cream, h * 0.1, h * 0.4, 3.5);
    roundedRect(cr, w * 0.22, h * 0.5, w * 0.56, h * 0.3, 10);
    fillFlat(cr, cream.lighter(0.4), 2.5, cream.darker(0.5));
    if (strawberry) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.66);
        // Mirrors the heart top to bottom about its own origin. Cairo fixes path points as they
        // are added, so the path outlives the restore and the fill works in the picture's normal
        // coordinates.
        cairo_scale(cr, 1, -1);
        heartPath(cr, 0, 0, 13);
        cairo_restore(cr);
        fillFlat(cr, Colour::rgb(240, 60, 80), 2, ink);
    } else {
        cairo_move_to(cr, w / 2 - 14, h * 0.7);
        cairo_curve_to(cr, w / 2 - 10, h * 0.52, w / 2 + 12, h * 0.54, w / 2 + 14, h * 0.58);
        cairo_curve_to(cr, w / 2 + 10, h * 0.72, w / 2 - 6, h * 0.74, w / 2 - 14, h * 0.7);
        fillFlat(cr, Colour::rgb(70, 160, 70), 2, ink);
    }
    gloss(cr, w * 0.3, h * 0.55, 6, 14, 0.6);
}

void brush(cairo_t* cr, double w, double h, Colour tip) {
    cairo_save(cr);
    // Until the restore, coordinates are centred on the picture and tilted 0.35 rad (about 20
    // degrees) clockwise. At w = 70, h = 120 the bristle end, 56 above the centre, lands about 19
    // to the right and 53 up.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, 0.35);
    roundedRect(cr, -8, -5, 16, h * 0.55, 8);
    fillShaded(cr, wood, -5, h * 0.5, 3);
    roundedRect(cr, -11, -16, 22, 16, 4);
    fillShaded(cr, chrome, -16, 0, 3);
    cairo_move_to(cr, -11, -16);
    cairo_curve_to(cr, -16, -40, -6, -h * 0.45, 0, -h * 0.47);
    cairo_curve_to(cr, 6, -h * 0.45, 16, -40, 11, -16);
    cairo_close_path(cr);
    fillShaded(cr, cream, -h * 0.47, -16, 3);
    cairo_move_to(cr, -9, -34);
    // The base of the dipped end is fixed at -34 while its top follows h, so h must stay above
    // about 79 for the curve to bulge upwards inside the bristles.
    cairo_curve_to(cr, -10, -h * 0.43, 10, -h * 0.43, 9, -34);
    cairo_close_path(cr);
    fillFlat(cr, tip, 0);
    cairo_restore(cr);
}

void tissueBox(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 8, w * 0.45, 9);
    roundedRect(cr, 10, h * 0.42, w - 20, h * 0.5, 12);
    fillShaded(cr, lilac, h * 0.42, h * 0.92, 3.5);
    for (int k = 0; k < 3; ++k) {
        // Dot centres are fixed at 30, 64 and 98, which is centred for the 130-wide picture;
        // another width needs other numbers.
        ellipsePath(cr, 30 + k * 34, h * 0.7, 9, 9);
        fillFlat(cr, white.withAlpha(0.7), 0);
    }
    ellipsePath(cr, w / 2, h * 0.44, w * 0.22, 6);
    fillFlat(cr, violet.darker(0.3), 0);
    cairo_move_to(cr, w / 2 - 24, h * 0.46);
    cairo_curve_to(cr, w / 2 - 40, h * 0.1, w / 2 - 6, h * 0.18, w / 2, h * 0.04);
    cairo_curve_to(cr, w / 2 + 10, h * 0.2, w / 2 + 40, h * 0.14, w / 2 + 24, h * 0.46);
    cairo_close_path(cr);
    fillShaded(cr, white, 0, h * 0.46, 3);
}

void scissors(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 8, w * 0.4, 7);
    // blades
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, w * 0.42, h / 2);
        cairo_curve_to(cr, w * 0.6, h / 2 + side * 24, w * 0.85, h / 2 + side * 12, w * 0.98,
                       h / 2 + side * 3);
        cairo_line_to(cr, w * 0.55, h / 2 - side * 2);
        cairo_close_path(cr);
        fillShaded(cr, chrome, h / 2 - 24, h / 2 + 24, 3);
    }
    // handles
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, w * 0.2, h / 2 + side * 20, w * 0.15, h * 0.2);
        ellipsePath(cr, w * 0.2, h / 2 + side * 20, w * 0.09, h * 0.11);
        // Two nested ellipses in one path become a ring under the even-odd rule; the winding rule
        // would fill the finger hole too. The rule stays set on the context, so it is put back
        // before the next shapes are filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillShaded(cr, side < 0 ? coral : sky, h / 2 + side * 20 - 18, h / 2 + side * 20 + 18, 3);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_move_to(cr, w * 0.3, h / 2 + side * 14);
        cairo_line_to(cr, w * 0.45, h / 2);
        setColour(cr, side < 0 ? coral.darker(0.1) : sky.darker(0.1));
        cairo_set_line_width(cr, 11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Its radius of 6 just covers the 5.5-radius round caps of both handle arms, which end at this
    // same point.
    ellipsePath(cr, w * 0.45, h / 2, 6, 6);
    fillFlat(cr, sun, 2, ink);
}

void comb(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 8, w * 0.45, 7);
    roundedRect(cr, 8, h * 0.18, w - 16, h * 0.3, 12);
    fillShaded(cr, pink, h * 0.18, h * 0.48, 3.5);
    // At w = 200 this gives 16 teeth from 18 to 183; the 7 left of 0.45w are the longer ones. They
    // start at 0.42h, above the spine's lower edge at 0.48h, so each tooth is rooted in it.
    for (double x = 18; x < w - 16; x += 11) {
        roundedRect(cr, x, h * 0.42, 6, h * (x < w * 0.45 ? 0.42 : 0.34), 3);
        fillShaded(cr, pink, h * 0.42, h * 0.86, 2.2);
    }
    gloss(cr, w * 0.4, h * 0.27, w * 0.3, 5, 0.7);
}

void oilBottle(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 8, w * 0.42, 8);
    cairo_move_to(cr, w * 0.3, h * 0.38);
    cairo_curve_to(cr, w * 0.02, h * 0.45, w * 0.1, h * 0.95, w * 0.5, h * 0.94);
    cairo_curve_to(cr, w * 0.9, h * 0.95, w * 0.98, h * 0.45, w * 0.7, h * 0.38);
    cairo_close_path(cr);
    fillShaded(cr, Colour::rgb(255, 196, 60, 0.95), h * 0.38, h * 0.94, 3.5);
    roundedRect(cr, w * 0.32, h * 0.24, w * 0.36, h * 0.16, 5);
    fillShaded(cr, wood, h * 0.24, h * 0.4, 3);
    cairo_move_to(cr, w * 0.36, h * 0.25);
    cairo_curve_to(cr, w * 0.3, h * 0.02, w * 0.7, h * 0.02, w * 0.64, h * 0.25);
    cairo_close_path(cr);
    fillShaded(cr, Colour::rgb(40, 40, 60), 0, h * 0.25, 3);
    // a magic sprout on the label: this oil grows hair
    ellipsePath(cr, w / 2, h * 0.68, w * 0.26, h * 0.13);
    fillFlat(cr, cream, 2.5, ink);
    cairo_move_to(cr, w / 2, h * 0.76);
    cairo_line_to(cr, w / 2, h * 0.62);
    setColour(cr, Colour::rgb(60, 150, 60));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipsePath(cr, w / 2 - 7, h * 0.62, 7, 4);
    ellipsePath(cr, w / 2 + 7, h * 0.6, 7, 4);
    fillFlat(cr, lime, 1.5, ink);
    gloss(cr, w * 0.3, h * 0.6, 6, 16, 0.7);
}

void curlingIron(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 8, w * 0.45, 7);
    roundedRect(cr, 6, h * 0.32, w * 0.38, h * 0.38, 14);
    fillShaded(cr, violet, h * 0.32, h * 0.7, 3.5);
    roundedRect(cr, w * 0.42, h * 0.36, w * 0.52, h * 0.3, 12);
    fillShaded(cr, Colour::rgb(250, 120, 80), h * 0.36, h * 0.66, 3.5);
    // the clamp over the barrel
    roundedRect(cr, w * 0.44, h * 0.2, w * 0.44, h * 0.16, 7);
    fillShaded(cr, chrome, h * 0.2, h * 0.36, 3);
    // a little hair curl around the barrel
    cairo_move_to(cr, w * 0.55, h * 0.8);
    // Each curve starts where the previous one ended, giving three arches with feet at 0.55w,
    // 0.65w, 0.75w and 0.85w. A cubic with both handles at 0.1h and both ends at 0.8h peaks at
    // 0.25 * 0.8h + 0.75 * 0.1h = 0.275h, not at 0.1h.
    for (int k = 0; k < 3; ++k)
        cairo_curve_to(cr, w * (0.58 + k * 0.1), h * 0.1, w * (0.62 + k * 0.1), h * 0.1, w * (0.65 + k * 0.1),
                       h * 0.8);
    setColour(cr, Colour::rgb(192, 68, 0));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    ellipsePath(cr, w * 0.2, h * 0.51, 8, 8);
    fillFlat(cr, Colour::rgb(255, 90, 90), 2, ink);
}

void straightener(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 8, w * 0.45, 7);
    for (int k = 0; k < 2; ++k) {
        // The plates cover 0.22h to 0.44h and 0.54h to 0.76h, leaving a gap of 0.1h. Their left
        // ends taper to h * 0.22 - 14, which is 3.6 at h = 80; below a height of about 64 the
        // edges would cross.
        const double y = h * (0.22 + k * 0.32);
        cairo_move_to(cr, 8, y + 10);
        cairo_line_to(cr, w - 16, y);
        cairo_curve_to(cr, w - 4, y, w - 4, y + h * 0.22, w - 16, y + h * 0.22);
        cairo_line_to(cr, 8, y + h * 0.22 - 4);
        cairo_close_path(cr);
        fillShaded(cr, k ? teal : mint, y, y + h * 0.22, 3.5);
        roundedRect(cr, w * 0.55, y + 4, w * 0.36, h * 0.12, 5);
        fillShaded(cr, chrome, y + 4, y + 4 + h * 0.12, 2);
    }
    ellipsePath(cr, 20, h * 0.5, 9, 9);
    fillFlat(cr, sun, 2, ink);
}

void trimmer(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 8, w * 0.45, 7);
    cairo_move_to(cr, 10, h * 0.4);
    cairo_curve_to(cr, 10, h * 0.2, w * 0.6, h * 0.18, w * 0.8, h * 0.24);
    cairo_line_to(cr, w * 0.8, h * 0.76);
    cairo_curve_to(cr, w * 0.6, h * 0.82, 10, h * 0.8, 10, h * 0.6);
    cairo_close_path(cr);
    fillShaded(cr, Colour::rgb(90, 110, 140), h * 0.2, h * 0.8, 3.5);
    roundedRect(cr, w * 0.78, h * 0.2, w * 0.12, h * 0.6, 4);
    fillShaded(cr, chrome, h * 0.2, h * 0.8, 3);
    // The teeth have a fixed pitch of 6, so their number follows the height: at h = 80 they run
    // from 19.2 to 61.2, eight of them, in one path and one stroke.
    for (double y = h * 0.24; y < h * 0.78; y += 6) {
        cairo_move_to(cr, w * 0.9, y);
        cairo_line_to(cr, w * 0.96, y + 2);
    }
    setColour(cr, ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, w * 0.3, h * 0.4, w * 0.2, h * 0.2, 8);
    fillShaded(cr, lime, h * 0.4, h * 0.6, 2.5);
    gloss(cr, w * 0.4, h * 0.3, w * 0.25, 5, 0.6);
}

void dryer(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 6, w * 0.4, 8);
    // handle
    cairo_move_to(cr, w * 0.3, h * 0.5);
    cairo_line_to(cr, w * 0.22, h * 0.93);
    cairo_line_to(cr, w * 0.42, h * 0.93);
    cairo_line_to(cr, w * 0.5, h * 0.5);
    cairo_close_path(cr);
    fillShaded(cr, rose, h * 0.5, h * 0.93, 3.5);
    // nozzle
    cairo_move_to(cr, w * 0.55, h * 0.2);
    cairo_line_to(cr, w * 0.96, h * 0.26);
    cairo_line_to(cr, w * 0.96, h * 0.5);
    cairo_line_to(cr, w * 0.55, h * 0.56);
    cairo_close_path(cr);
    fillShaded(cr, pink, h * 0.2, h * 0.56, 3.5);
    // body
    ellipsePath(cr, w * 0.36, h * 0.38, w * 0.3, h * 0.3);
    fillShaded(cr, pink, h * 0.08, h * 0.68, 3.5);
    ellipsePath(cr, w * 0.36, h * 0.38, w * 0.16, h * 0.16);
    fillFlat(cr, rose.darker(0.2), 3, ink);
    for (int k = 0; k < 3; ++k) {
        // Three spokes 120 degrees apart. Their reach is scaled by w across and h down, so the
        // ends follow the oval hub and stay inside it, 0.13 against 0.16.
        const double a = k * 2 * kPi / 3;
        cairo_move_to(cr, w * 0.36, h * 0.38);
        cairo_line_to(cr, w * 0.36 + std::cos(a) * w * 0.13, h * 0.38 + std::sin(a) * h * 0.13);
    }
    setColour(cr, white.withAlpha(0.8));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // wind
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, w * 0.99, h * (0.28 + k * 0.1));
        cairo_line_to(cr, w * 1.2, h * (0.26 + k * 0.12));
    }
    gloss(cr, w * 0.3, h * 0.2, w * 0.15, h * 0.06, 0.7);
}

void shampoo(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 8, w * 0.42, 8);
    roundedRect(cr, w * 0.16, h * 0.3, w * 0.68, h * 0.64, 22);
    fillShaded(cr, teal, h * 0.3, h * 0.94, 3.5);
    // Neck, stem and spout each reach 0.02h or more into the part below, so no background shows
    // between the pieces of the pump.
    roundedRect(cr, w * 0.36, h * 0.18, w * 0.28, h * 0.14, 5);
    fillShaded(cr, white, h * 0.18, h * 0.32, 3);
    roundedRect(cr, w * 0.46, h * 0.06, w * 0.08, h * 0.14, 3);
    fillShaded(cr, white, h * 0.06, h * 0.2, 2.5);
    roundedRect(cr, w * 0.3, h * 0.05, w * 0.24, h * 0.06, 3);
    fillShaded(cr, white, h * 0.05, h * 0.11, 2.5);
    roundedRect(cr, w * 0.24, h * 0.48, w * 0.52, h * 0.3, 10);
    fillFlat(cr, cream, 2.5, ink);
    for (int k = 0; k < 3; ++k) {
        ellipsePath(cr, w * (0.36 + k * 0.14), h * (0.6 + (k % 2) * 0.06), 8 - k, 8 - k);
        fillFlat(cr, sky.lighter(0.5), 2, sky.darker(0.3));
    }
    gloss(cr, w * 0.28, h * 0.5, 6, h * 0.14, 0.6);
}

void razor(cairo_t* cr, double w, double h) {
    // A safety razor lying on its side: a chunky grip and a wide head with two blades and a guard.
    shadow(cr, w / 2, h - 8, w * 0.42, 8);
    roundedRect(cr, 8, h * 0.42, w * 0.62, h * 0.2, h * 0.1);
    fillShaded(cr, sky, h * 0.42, h * 0.62, 3.5);
    for (int k = 0; k < 4; ++k) {
        // Ribs are 0.24h tall against the grip's 0.2h, so they stand out by 0.02h above and below
        // it.
        roundedRect(cr, 20 + k * 16, h * 0.4, 7, h * 0.24, 3);
        fillFlat(cr, blue, 2, blue.darker(0.4));
    }
    roundedRect(cr, w * 0.64, h * 0.44, w * 0.1, h * 0.16, 4);
    fillShaded(cr, chrome, h * 0.44, h * 0.6, 3);
    roundedRect(cr, w * 0.72, h * 0.08, w * 0.2, h * 0.84, 12);
    fillShaded(cr, blue, h * 0.08, h * 0.92, 3.5);
    for (int k = 0; k < 2; ++k) {
        roundedRect(cr, w * (0.86 + k * 0.04), h * 0.12, w * 0.03, h * 0.76, 2);
        fillFlat(cr, chrome, 1.5, ink);
    }
    for (double y = h * 0.14; y < h * 0.86; y += 8) {
        cairo_move_to(cr, w * 0.93, y);
        cairo_line_to(cr, w * 0.97, y + 3);
    }
    setColour(cr, ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    gloss(cr, w * 0.35, h * 0.47, w * 0.22, 3.5, 0.7);
    gloss(cr, w * 0.78, h * 0.3, 5, h * 0.14, 0.6);
}

void foamCan(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 8, w * 0.42, 8);
    roundedRect(cr, w * 0.2, h * 0.34, w * 0.6, h * 0.6, 14);
    fillShaded(cr, Colour::rgb(80, 150, 240), h * 0.34, h * 0.94, 3.5);
    roundedRect(cr, w * 0.2, h * 0.56, w * 0.6, h * 0.14, 2);
    fillFlat(cr, white, 2.5, ink);
    roundedRect(cr, w * 0.34, h * 0.26, w * 0.32, h * 0.1, 4);
    fillShaded(cr, chrome, h * 0.26, h * 0.36, 2.5);
    for (int k = 0; k < 5; ++k) {
        // Centres are 0.1w apart, 10 at w = 100, and the radius is 14, so neighbours merge. One
        // fill for the whole path shades the foam as a single heap rather than five balls.
        ellipsePath(cr, w * (0.3 + k * 0.1), h * (0.17 + (k % 2) * 0.05), 14, 12);
    }
    fillShaded(cr, white, h * 0.05, h * 0.28, 3);
    gloss(cr, w * 0.32, h * 0.5, 6, h * 0.12, 0.6);
}

void dyeBottle(cairo_t* cr, double w, double h) {
    shadow(cr, w / 2, h - 8, w * 0.42, 8);
    cairo_move_to(cr, w * 0.2, h * 0.34);
    cairo_line_to(cr, w * 0.8, h * 0.34);
    cairo_curve_to(cr, w * 0.92, h * 0.6, w * 0.9, h * 0.94, w * 0.5, h * 0.94);
    cairo_curve_to(cr, w * 0.1, h * 0.94, w * 0.08, h * 0.6, w * 0.2, h * 0.34);
    cairo_close_path(cr);
    fillShaded(cr, white, h * 0.34, h * 0.94, 3.5);
    // rainbow label
    const Colour bands[5] = {Colour::rgb(255, 80, 80), orange, sun, lime, sky};
    cairo_save(cr);
    // The same bottle outline as above, repeated because the fill used it up; here it becomes a
    // clip so that full-width bands follow the bottle's sides. Change both copies together, or the
    // label will no longer match the bottle.
    cairo_move_to(cr, w * 0.2, h * 0.34);
    cairo_line_to(cr, w * 0.8, h * 0.34);
    cairo_curve_to(cr, w * 0.92, h * 0.6, w * 0.9, h * 0.94, w * 0.5, h * 0.94);
    cairo_curve_to(cr, w * 0.1, h * 0.94, w * 0.08, h * 0.6, w * 0.2, h * 0.34);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int k = 0; k < 5; ++k) {
        cairo_rectangle(cr, 0, h * (0.5 + k * 0.07), w, h * 0.07);
        setColour(cr, bands[k]);
        cairo_fill(cr);
    }
    // Drops the clip, which would otherwise cut away the nozzle above the bottle.
    cairo_restore(cr);
    cairo_move_to(cr, w * 0.34, h * 0.35);
    cairo_line_to(cr, w * 0.44, h * 0.06);
    cairo_line_to(cr, w * 0.56, h * 0.06);
    cairo_line_to(cr, w * 0.66, h * 0.35);
    cairo_close_path(cr);
    fillShaded(cr, violet, h * 0.06, h * 0.35, 3);
    gloss(cr, w * 0.3, h * 0.5, 6, h * 0.12, 0.6);
}

void showerHandset(cairo_t* cr, double w, double h) {
    // the hose comes from the top edge of the screen
    cairo_move_to(cr, w / 2, 0);
    // One curve is stroked three times, with the path preserved between: 20 wide for a dark edge,
    // 14 wide leaving 3 of it on either side, then dashes of 3 with gaps of 7 for the ribs.
    cairo_curve_to(cr, w * 0.2, h * 0.25, w * 0.8, h * 0.45, w / 2, h * 0.62);
    setColour(cr, steel.darker(0.45));
    cairo_set_line_width(cr, 20);
    cairo_stroke_preserve(cr);
    setColour(cr, chrome);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    const double dash[] = {3, 7};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, steel.darker(0.2));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    // Dashes belong to the context, so later outlines would come out broken without this reset.
    cairo_set_dash(cr, nullptr, 0, 0);
    // handle
    roundedRect(cr, w * 0.36, h * 0.6, w * 0.28, h * 0.26, 18);
    fillShaded(cr, sky, h * 0.6, h * 0.86, 4);
    // a round head tipped towards the hair, sprinkling from its face
    ellipsePath(cr, w / 2, h * 0.905, w * 0.46, h * 0.075);
    fillShaded(cr, chrome, h * 0.83, h * 0.98, 4);
    ellipsePath(cr, w / 2, h * 0.945, w * 0.38, h * 0.03);
    fillFlat(cr, steel, 3, ink);
    for (int k = 0; k < 7; ++k) {
        ellipsePath(cr, w * (0.2 + k * 0.1), h * 0.945 + ((k % 2) ? 4 : -3), 3.2, 2.4);
        fillFlat(cr, blue.darker(0.3), 0);
    }
    gloss(cr, w * 0.36, h * 0.88, w * 0.16, h * 0.02, 0.7);
    gloss(cr, w * 0.45, h * 0.68, 7, h * 0.07, 0.6);
}

// The towel in the hand: a soft bunched cloth with folds, terry loops and a fringed edge.
void towelCursor(cairo_t* cr, double w, double h) {
    // Builds the path without painting it, so the filling and the outline use the same shape. It
    // is called twice because the drawing in between consumes the path; starting with a new path
    // drops leftovers.
    auto cloth = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 16, h * 0.28);
        cairo_curve_to(cr, w * 0.3, 6, w * 0.7, 18, w - 12, h * 0.22);
        cairo_curve_to(cr, w - 2, h * 0.5, w - 18, h * 0.7, w - 16, h - 22);
        cairo_curve_to(cr, w * 0.6, h - 12, w * 0.35, h - 26, 14, h - 20);
        cairo_curve_to(cr, 4, h * 0.66, 22, h * 0.5, 16, h * 0.28);
        cairo_close_path(cr);
    };
    cloth();
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fillShaded(cr, pink, 0, h, 0);
    terry(cr, 0, 0, w, h, pink.darker(0.3).withAlpha(0.3));
    // folds where the hand bunches the cloth
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 24 + k * 8, h * (0.32 + k * 0.17));
        cairo_curve_to(cr, w * 0.4, h * (0.24 + k * 0.17), w * 0.6, h * (0.42 + k * 0.17), w - 24,
                       h * (0.3 + k * 0.17));
        setColour(cr, pink.darker(0.4).withAlpha(0.4));
        cairo_set_line_width(cr, 4);
        // Keeps the curve for a thinner white line on top: 4 wide under 2 wide leaves a dark edge
        // of 1 on either side of the highlight.
        cairo_stroke_preserve(cr);
        setColour(cr, white.withAlpha(0.45));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // a woven band across the end
    cairo_rectangle(cr, 0, h * 0.78, w, 7);
    setColour(cr, white.withAlpha(0.8));
    cairo_fill(cr);
    // From here the clip is gone, so the outline keeps its full width and the fringe can hang
    // outside the cloth.
    cairo_restore(cr);
    cloth();
    setColour(cr, pink.darker(0.5));
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (int k = 0; k < 12; ++k) {
        const double fx = 22 + k * (w - 44) / 11.0;
        // Roughly follows the hem: a wobble of up to 2 either way plus a parabola that is 0 in the
        // middle and lifts the ends. At w = 170, h = 130 the first tassel starts at 109 - 2.2 =
        // 106.8.
        const double fy = h - 21 + 5 * std::sin(k * 0.9) * 0.4 + (fx - w / 2) * (fx - w / 2) / (w * w) * -16;
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx + 1.5, fy + 10);
    }
    setColour(cr, pink.darker(0.35));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void napkinCursor(cairo_t* cr, double w, double h) {
    // A fixed seed gives the same crumpled shape on every run. Radii and creases draw from the
    // same sequence, so another point count also moves the creases.
    Rng rng(5);
    cairo_new_sub_path(cr);
    const int n = 14;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * kPi / n;
        const double r = w * (0.34 + 0.1 * rng.uniform());
        if (i == 0)
            cairo_move_to(cr, w / 2 + r, h / 2);
        else
            cairo_line_to(cr, w / 2 + std::cos(a) * r, h / 2 + std::sin(a) * r);
    }
    cairo_close_path(cr);
    fillShaded(cr, white, 0, h, 3.5);
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + rng.range(-40, 40), h / 2 + rng.range(-40, 40));
    }
    setColour(cr, lilac.withAlpha(0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void drop(cairo_t* cr, double x, double y, double r, Colour c) {
    // y is not the middle of the drop: the tip is 1.7r above it and the bottom 1.15r below, so r =
    // 10 reaches from y - 17 to y + 11.5.
    cairo_move_to(cr, x, y - r * 1.7);
    cairo_curve_to(cr, x + r * 0.4, y - r * 0.8, x + r, y - r * 0.3, x + r, y + r * 0.15);
    // Y grows downwards, so the angles from 0 to pi run through the bottom of the drop and end on
    // the left, where the next curve picks up.
    cairo_arc(cr, x, y + r * 0.15, r, 0, kPi);
    cairo_curve_to(cr, x - r, y - r * 0.3, x - r * 0.4, y - r * 0.8, x, y - r * 1.7);
    cairo_close_path(cr);
    // The gradient covers y - r to y + r; the tip above that takes the first colour, as Cairo pads
    // gradients by default.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - r, 0, y + r);
    const Colour lo = c.lighter(0.55);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, c.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // The rim is denser than the body but capped at 1: a body alpha of 0.9 would otherwise give
    // 1.1.
    setColour(cr, c.darker(0.5).withAlpha(std::min(1.0, c.a + 0.2)));
    cairo_set_line_width(cr, std::max(1.5, r * 0.12));
    cairo_stroke(cr);
    gloss(cr, x - r * 0.35, y + r * 0.05, r * 0.25, r * 0.35, 0.9);
}

void bubble(cairo_t* cr, double cx, double cy, double r) {
    ellipsePath(cr, cx, cy, r, r);
    // The inner circle sits up and to the left, wholly inside the outer one, so the gradient
    // covers the whole disc with its brightest spot off centre.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.86, 0.94, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.7, 0.82, 1, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, Colour::rgb(150, 170, 230));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Keeps cairo_arc from joining the highlight to a leftover point with a line. The angles 1.1
    // pi to 1.45 pi cover the upper left, as y grows downwards.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.7, 1.1 * kPi, 1.45 * kPi);
    setColour(cr, white);
    cairo_set_line_width(cr, r * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// One drip after the shower: a drop swells on the hair, runs down, falls and splashes (30 frames).
void waterDropFrame(cairo_t* cr, int frame) {
    const double w = 40, h = 80;
    // Frames count from 1, so t runs from 0 to 1. That gives 11 frames of swelling, 13 of falling
    // and 6 of splash.
    const double t = (frame - 1) / 29.0;
    const Colour water = Colour::rgb(90, 180, 250, 0.9);
    if (t < 0.35) {
        // The radius grows from 4 to 10 and y moves from 20 to 26, which is where the falling
        // stage starts, so there is no jump between the two.
        const double r = 4 + 6 * (t / 0.35);
        drop(cr, w / 2, 16 + r, r, water);
    } else if (t < 0.8) {
        const double f = (t - 0.35) / 0.45;
        drop(cr, w / 2, 26 + f * 40, 10 - f * 2, water);
    } else {
        // The beads fly out and up while fading; by frame 30 f has reached 1 and the splash has
        // faded out completely.
        const double f = (t - 0.8) / 0.2;
        for (int side = -1; side <= 1; side += 2) {
            ellipsePath(cr, w / 2 + side * (5 + f * 12), h - 10 - f * 8, 3.5, 3.5);
            fillFlat(cr, water.withAlpha(0.9 * (1 - f)), 0);
        }
        ellipsePath(cr, w / 2, h - 6, 10 + f * 6, 3);
        fillFlat(cr, water.withAlpha(0.6 * (1 - f)), 0);
    }
    (void)h;
}

void sparkle(cairo_t* cr, double w, int frame) {
    const double c = w / 2;
    const double s = frame == 0 ? 1.0 : 0.75;
    // In the second frame the star is a quarter smaller and turned by 45 degrees, half the spacing
    // of its four points, so alternating the two makes it twinkle.
    starPath(cr, c, c, w * 0.42 * s, w * 0.12 * s, 4, frame == 0 ? -90 : -45);
    fillShaded(cr, sun.lighter(0.2), c - w * 0.4, c + w * 0.4, 3);
    // The small stars swap sides between frames: at w = 100 this one moves from x = 80 to 22 and
    // the pink one from 20 to 80.
    starPath(cr, c + w * (frame ? -0.28 : 0.3), c - w * 0.28, w * 0.12, w * 0.04, 4, -90);
    fillFlat(cr, white, 1.5, sun.darker(0.4));
    starPath(cr, c - w * (frame ? -0.3 : 0.3), c + w * 0.3, w * 0.09, w * 0.03, 4, -90);
    fillFlat(cr, pink, 1.5, rose.darker(0.3));
    gloss(cr, c, c, w * 0.12, w * 0.12, 0.9);
}

void probe(cairo_t* cr, double w) {
    // Never shown by the game; its size is the hit box around the finger.
    ellipsePath(cr, w / 2, w / 2, w / 2 - 1, w / 2 - 1);
    fillFlat(cr, white.withAlpha(0.25), 0);
}

using Painter = void (*)(cairo_t*, double, double);

// One row of the table in addToolArt. paint is a plain function pointer, so a lambda there must
// capture nothing; its colours and flags are written inside the body.
struct ToolPicture {
    const char* name;
    int w, h;
    Painter paint;
};

} // namespace

// Gives other source files a way in, since bubble itself has internal linkage through the unnamed
// namespace; paintDrop does the same for drop.
void paintBubble(cairo_t* cr, double cx, double cy, double r) {
    bubble(cr, cx, cy, r);
}
void paintDrop(cairo_t* cr, double x, double y, double r, Colour c) {
    drop(cr, x, y, r, c);
}

void addToolArt(AssetList& out) {
    // Each painter receives the width and height of its own row. Shapes given as fractions follow
    // a changed size, while offsets and line widths in fixed units do not, so check the picture
    // after resizing.
    const ToolPicture tools[] = {
        {"Btn_Towel.png", 150, 110, towelStack},
        {"Btn_Mask1.png", 130, 110,
         [](cairo_t* cr, double w, double h) { jar(cr, w, h, Colour::rgb(150, 214, 140), false); }},
        {"Btn_Mask2.png", 130, 110,
         [](cairo_t* cr, double w, double h) { jar(cr, w, h, Colour::rgb(255, 186, 206), true); }},
        {"Btn_Brush2.png", 70, 120,
         [](cairo_t* cr, double w, double h) { brush(cr, w, h, Colour::rgb(130, 200, 120)); }},
        {"Btn_Brush1.png", 70, 120,
         [](cairo_t* cr, double w, double h) { brush(cr, w, h, Colour::rgb(255, 160, 190)); }},
        {"Btn_Papernapkiin.png", 130, 110, tissueBox},
        {"Btn_Sciccer.png", 160, 90, scissors},
        {"Btn_Comb.png", 200, 80, comb},
        {"Btn_Hairoil.png", 100, 140, oilBottle},
        {"Btn_Curly.png", 220, 80, curlingIron},
        {"Btn_Strightner.png", 210, 80, straightener},
        {"Btn_Trimmer.png", 190, 80, trimmer},
        {"Btn_Dryer.png", 170, 150, dryer},
        {"Btn_Shampoo.png", 110, 150, shampoo},
        {"Btn_Razer.png", 180, 100, razor},
        {"Btn_Fom.png", 100, 140, foamCan},
        {"Btn_Color0_Bottle.png", 120, 160, dyeBottle},
        {"Btn_Shower.png", 150, 640, showerHandset},
        {"Towel_Move.png", 170, 130, towelCursor},
        {"papernapkin_move.png", 130, 130, napkinCursor},
        {"Noisdrop_bath_ipad.png", 60, 90,
         [](cairo_t* cr, double w, double h) {
             drop(cr, w / 2, h * 0.55, w * 0.4, Colour::rgb(150, 220, 255, 0.92));
         }},
        {"Shampoo_Bubble.png", 80, 80,
         [](cairo_t* cr, double w, double) {
             bubble(cr, w * 0.42, w * 0.55, w * 0.36);
             bubble(cr, w * 0.75, w * 0.3, w * 0.18);
         }},
        {"star_animation1.png", 100, 100, [](cairo_t* cr, double w, double) { sparkle(cr, w, 0); }},
        {"star_animation2.png", 100, 100, [](cairo_t* cr, double w, double) { sparkle(cr, w, 1); }},
        {"hide_dot.png", 44, 44, [](cairo_t* cr, double w, double) { probe(cr, w); }},
        {"hide_dot_large.png", 110, 110, [](cairo_t* cr, double w, double) { probe(cr, w); }},
        {"Pipe_Intersect.png", 140, 260,
         [](cairo_t* cr, double w, double h) {
             roundedRect(cr, 0, 0, w, h, 30);
             fillFlat(cr, Colour::rgb(120, 200, 255, 0.15), 0);
         }},
    };
    for (const ToolPicture& t : tools) {
        // The lambda takes copies so that it does not depend on t or the local table, should it
        // run after this function returns.
        const Painter p = t.paint;
        const int w = t.w, h = t.h;
        addPicture(out, t.name, Group::Tools, w, h, [p, w, h](cairo_t* cr) { p(cr, w, h); });
    }
    // Starts at 1 because waterDropFrame computes (frame - 1) / 29; the 40 by 80 size must match
    // the constants there.
    for (int f = 1; f <= 30; ++f)
        addPicture(out, "Water_Drop" + std::to_string(f) + "_animation.png", Group::Tools, 40, 80,
                   [f](cairo_t* cr) { waterDropFrame(cr, f); });
}

} // namespace artgen
