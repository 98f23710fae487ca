// Full-screen pictures: the splash, the home and selection backdrops (a drifting sky behind a
// stage frame), the salon, the seventeen photo backdrops, the palette board and the drawing paper.
#include "assets.h"
#include "characters.h"
#include "paint.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

using namespace palette;

// Fills the rectangle from the origin to (w, h) with a vertical blend. The stops carry no alpha,
// so whatever was painted there before is covered completely, which is why callers run it before
// their other shapes.
void skyGradient(cairo_t* cr, double w, double h, Colour top, Colour bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context took its own reference in cairo_set_source, so dropping this one frees nothing
    // that is still in use; leaving it out would leak a pattern on each call.
    cairo_pattern_destroy(g);
}

void cloud(cairo_t* cr, double x, double y, double s, double alpha = 0.95) {
    // Each row is a puff's x offset, y offset and radius in units of s. With s = 60 the puffs
    // reach from x - 84 to x + 90 and from y - 66 to y + 48, so the cloud is not quite centred on
    // (x, y).
    const double parts[5][3] = {
        {-0.9, 0.15, 0.5}, {-0.35, -0.2, 0.7}, {0.35, -0.3, 0.8}, {0.95, 0.1, 0.55}, {0.1, 0.2, 0.6}};
    for (const auto& p : parts) ellipsePath(cr, x + p[0] * s, y + p[1] * s, p[2] * s, p[2] * s);
    setColour(cr, Colour::rgb(160, 190, 230, alpha * 0.35));
    cairo_save(cr);
    cairo_translate(cr, 0, s * 0.12);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The five puffs are gathered into one path and filled once. Filled one by one, a translucent
    // cloud such as the 0.5 one in the starry night would show brighter patches where they
    // overlap.
    for (const auto& p : parts) ellipsePath(cr, x + p[0] * s, y + p[1] * s, p[2] * s, p[2] * s);
    setColour(cr, white.withAlpha(alpha));
    cairo_fill(cr);
}

// Paints twelve separate rays, then the disc, then the face. The rays reach out to 1.6 r, so a sun
// of radius 60 needs 96 units of room on every side.
void sunDisc(cairo_t* cr, double x, double y, double r) {
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        // The point of each ray faces the disc at 1.2 r and the wide end lies at 1.6 r, spread
        // 0.12 radians to either side. For r = 60 that is 72 and 96 units from the centre.
        cairo_move_to(cr, x + std::cos(a) * r * 1.2, y + std::sin(a) * r * 1.2);
        cairo_line_to(cr, x + std::cos(a + 0.12) * r * 1.6, y + std::sin(a + 0.12) * r * 1.6);
        cairo_line_to(cr, x + std::cos(a - 0.12) * r * 1.6, y + std::sin(a - 0.12) * r * 1.6);
        cairo_close_path(cr);
    }
    setColour(cr, sun.withAlpha(0.7));
    cairo_fill(cr);
    ellipsePath(cr, x, y, r, r);
    fillShaded(cr, sun, y - r, y + r, 4);
    ellipsePath(cr, x - r * 0.3, y + r * 0.1, r * 0.12, r * 0.12);
    ellipsePath(cr, x + r * 0.3, y + r * 0.1, r * 0.12, r * 0.12);
    fillFlat(cr, ink, 0);
    cairo_new_sub_path(cr);
    // With y growing downwards, angles between 0 and pi lie below the centre, so this arc sags
    // into a smile. Under a flipped y axis it would turn into a frown.
    cairo_arc(cr, x, y + r * 0.2, r * 0.4, 0.15 * kPi, 0.85 * kPi);
    setColour(cr, ink);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
}

// Fills everything from a wavy crest down to h. The bracket runs from 0.2 to 1, so the crest stays
// between base - amp and base - 0.2 * amp: base 800 with amp 30 gives 770 to 794, never base
// itself. Because the fill reaches the bottom, it also hides the lower ends of shapes painted
// earlier.
void hills(cairo_t* cr, double w, double h, double base, double amp, Colour c, double phase) {
    cairo_move_to(cr, 0, h);
    // The last sample lands exactly on the right edge only when w is a multiple of 8, as 768 and
    // 1152 are. Another width would leave a slanted cut from the last sample to the bottom corner.
    for (double x = 0; x <= w; x += 8)
        cairo_line_to(cr, x, base - amp * (0.6 + 0.4 * std::sin(x / w * 5 + phase)));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillShaded(cr, c, base - amp, h, 0);
}

// Strokes the bands from the outside in, each one band width closer to the centre, so neighbours
// just touch. The whole bow covers radii from r + width / 2 down to r - 5.5 * width: 380 with 36
// gives 398 to 182. The feet are cut flat at y, so callers have to hide them if they should not
// show. r must exceed 5 * width, or the innermost radius is no longer positive.
void rainbow(cairo_t* cr, double x, double y, double r, double width) {
    const Colour bands[6] = {Colour::rgb(255, 90, 90), orange, sun, lime, sky, violet};
    for (int k = 0; k < 6; ++k) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r - k * width, kPi, 2 * kPi);
        setColour(cr, bands[k].withAlpha(0.85));
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
}

// The string goes first so that the body covers its upper end. It hangs down to y + 2.6 r, and its
// sideways bend is a fixed 10 units whatever the size of the balloon.
void balloon(cairo_t* cr, double x, double y, double r, Colour c) {
    cairo_move_to(cr, x, y + r * 1.15);
    cairo_curve_to(cr, x - 10, y + r * 1.6, x + 10, y + r * 2.0, x, y + r * 2.6);
    setColour(cr, ink.withAlpha(0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipsePath(cr, x, y, r, r * 1.15);
    fillShaded(cr, c, y - r, y + r, 3);
    gloss(cr, x - r * 0.35, y - r * 0.4, r * 0.22, r * 0.32, 0.8);
}

void tree(cairo_t* cr, double x, double y, double s, Colour leaves) {
    roundedRect(cr, x - s * 0.12, y - s * 0.2, s * 0.24, s * 0.9, 6);
    fillShaded(cr, wood, y, y + s, 3);
    for (int k = 0; k < 3; ++k)
        ellipsePath(cr, x + (k - 1) * s * 0.35, y - s * 0.35 - (k == 1) * s * 0.25, s * 0.45, s * 0.4);
    fillShaded(cr, leaves, y - s, y, 3);
}

// Uses a generator of its own with a fixed seed, so the sky comes out the same on each run and the
// caller's random sequence is left untouched. The reuse of finished PNG files depends on such
// repeatable pixels.
void scatterStars(cairo_t* cr, double w, double h, int n, std::uint32_t seed, Colour c) {
    Rng rng(seed);
    for (int k = 0; k < n; ++k) {
        starPath(cr, rng.range(0, w), rng.range(0, h), rng.range(4, 12), 2, 4 + (k % 2), rng.range(0, 90));
        setColour(cr, c.withAlpha(rng.range(0.5, 1)));
        cairo_fill(cr);
    }
}

// The number of hearts is fixed at 40 whatever the area, so a larger canvas gets a thinner
// pattern. Each heart is filled by itself, so overlapping translucent hearts build up a stronger
// colour.
void heartsPattern(cairo_t* cr, double w, double h, Colour c, std::uint32_t seed) {
    Rng rng(seed);
    for (int k = 0; k < 40; ++k) {
        heartPath(cr, rng.range(0, w), rng.range(0, h), rng.range(14, 34));
        setColour(cr, c.withAlpha(rng.range(0.35, 0.8)));
        cairo_fill(cr);
    }
}

// Here h is the y of the ground line and top the y of the roof, so the wall is h - top high. The
// generator is the caller's, and one number is drawn per window: a change to the window grid also
// changes the widths, heights and colours of the buildings that follow.
void building(cairo_t* cr, double x, double w, double top, double h, Colour c, Rng& rng) {
    cairo_rectangle(cr, x, top, w, h - top);
    fillFlat(cr, c, 3, c.darker(0.5));
    for (double y = top + 16; y < h - 30; y += 34)
        for (double wx = x + 10; wx < x + w - 18; wx += 24) {
            cairo_rectangle(cr, wx, y, 12, 18);
            setColour(cr, rng.uniform() < 0.6 ? sun.withAlpha(0.9) : c.darker(0.3));
            cairo_fill(cr);
        }
}

// The fish faces left, with the eye at x - 0.45 s and the tail ending at x + 1.5 s. The tail
// starts at 0.9 s, inside the body, so no gap opens between the two.
void fish(cairo_t* cr, double x, double y, double s, Colour c) {
    ellipsePath(cr, x, y, s, s * 0.6);
    fillShaded(cr, c, y - s * 0.6, y + s * 0.6, 3);
    cairo_move_to(cr, x + s * 0.9, y);
    cairo_line_to(cr, x + s * 1.5, y - s * 0.5);
    cairo_line_to(cr, x + s * 1.5, y + s * 0.5);
    cairo_close_path(cr);
    fillShaded(cr, c, y - s * 0.5, y + s * 0.5, 3);
    ellipsePath(cr, x - s * 0.45, y - s * 0.1, s * 0.12, s * 0.12);
    fillFlat(cr, ink, 0);
}

// The point (x, y) is the middle of the blossom, and the stem drops 3 s below it. Stem, petals and
// centre are painted in that order, each hiding the inner end of the one before.
void flowerAt(cairo_t* cr, double x, double y, double s, Colour c) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + s * 3);
    setColour(cr, Colour::rgb(70, 160, 70));
    cairo_set_line_width(cr, s * 0.3);
    cairo_stroke(cr);
    for (int p = 0; p < 6; ++p) {
        const double a = p * kPi / 3;
        // Petal centres lie s from the middle and s from each other, while the radius is 0.75 s,
        // so neighbours overlap into a closed ring. The gap of 0.25 s left in the middle is
        // covered by the yellow centre of 0.6 s.
        ellipsePath(cr, x + std::cos(a) * s, y + std::sin(a) * s, s * 0.75, s * 0.75);
    }
    fillFlat(cr, c, 2.5, c.darker(0.5));
    ellipsePath(cr, x, y, s * 0.6, s * 0.6);
    fillFlat(cr, sun, 2, ink);
}

// A ball with a three-quarter ring as its swirl, on a stick that begins at the lower rim and ends
// at y + 3 s.
void candy(cairo_t* cr, double x, double y, double s, Colour c) {
    ellipsePath(cr, x, y, s, s);
    fillShaded(cr, c, y - s, y + s, 3);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, s * 0.55, 0, 1.5 * kPi);
    setColour(cr, white.withAlpha(0.8));
    cairo_set_line_width(cr, s * 0.22);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y + s);
    cairo_line_to(cr, x, y + s * 3);
    setColour(cr, white);
    cairo_set_line_width(cr, s * 0.3);
    cairo_stroke(cr);
}

// The seventeen backdrops of the photo corner, each a little world.
void backdrop(cairo_t* cr, int n) {
    // These must equal the canvas size that addBackgroundArt declares for the backdrops, since
    // every scene is laid out in absolute units of it.
    const double W = 768, H = 1024;
    // Each backdrop gets its own seed, so editing one scene cannot disturb another. Within a scene
    // the numbers are used up in sequence, so an extra draw changes everything random after it.
    Rng rng(static_cast<std::uint32_t>(100 + n));
    // Every scene is painted from back to front: later shapes cover earlier ones, and several
    // scenes use a hill or a cloud near the end to hide loose ends.
    switch (n) {
    case 0: // beach
        skyGradient(cr, W, H, Colour::rgb(110, 200, 255), Colour::rgb(220, 245, 255));
        sunDisc(cr, 620, 140, 60);
        cloud(cr, 180, 160, 60);
        cairo_rectangle(cr, 0, 560, W, 200);
        fillShaded(cr, Colour::rgb(40, 170, 220), 560, 760, 0);
        for (double x = 0; x < W; x += 60) {
            cairo_new_sub_path(cr);
            // The cast applies to x before the division, so x / 60 is the wave's index and its
            // parity picks the row: 600, 660, 600 and so on. The arc from pi to 2 pi is the upper
            // half of the circle.
            cairo_arc(cr, x + 30, 600 + ((int)x / 60 % 2) * 60, 24, kPi, 2 * kPi);
            setColour(cr, white.withAlpha(0.7));
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
        hills(cr, W, H, 800, 30, Colour::rgb(255, 226, 150), 0.5);
        for (int k = 0; k < 4; ++k) {
            ellipsePath(cr, 100 + k * 180, 900 + (k % 2) * 40, 14, 10);
            fillFlat(cr, k % 2 ? pink : coral, 2, ink);
        }
        break;
    case 1: // space
        skyGradient(cr, W, H, Colour::rgb(20, 14, 60), Colour::rgb(70, 30, 120));
        scatterStars(cr, W, H, 120, 7, white);
        ellipsePath(cr, 580, 220, 90, 90);
        // The range 130 to 310 is the planet's top and bottom, 220 minus and plus the radius 90.
        // The same pairing recurs in the other fillShaded calls, so moving a shape means moving
        // its range too.
        fillShaded(cr, coral, 130, 310, 4);
        ellipsePath(cr, 580, 220, 150, 24);
        setColour(cr, sun.withAlpha(0.8));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        ellipsePath(cr, 150, 820, 110, 110);
        fillShaded(cr, Colour::rgb(180, 180, 200), 710, 930, 4);
        for (int k = 0; k < 5; ++k) {
            ellipsePath(cr, 110 + k * 22, 790 + (k % 2) * 40, 14, 14);
            fillFlat(cr, Colour::rgb(140, 140, 160), 0);
        }
        break;
    case 2: // forest
        skyGradient(cr, W, H, Colour::rgb(160, 220, 255), Colour::rgb(230, 250, 220));
        hills(cr, W, H, 650, 80, Colour::rgb(140, 210, 110), 1);
        for (int k = 0; k < 6; ++k)
            tree(cr, 60 + k * 130, 560 + (k % 2) * 60, 110 + (k % 3) * 20, Colour::rgb(60 + k * 10, 170, 80));
        hills(cr, W, H, 860, 40, Colour::rgb(110, 190, 90), 2);
        break;
    case 3: // under the sea
        skyGradient(cr, W, H, Colour::rgb(60, 190, 230), Colour::rgb(20, 80, 160));
        for (int k = 0; k < 20; ++k) {
            ellipsePath(cr, rng.range(0, W), rng.range(0, H), 8, 8);
            setColour(cr, white.withAlpha(0.5));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        fish(cr, 160, 300, 40, orange);
        fish(cr, 600, 460, 32, sun);
        fish(cr, 420, 220, 26, pink);
        hills(cr, W, H, 900, 40, Colour::rgb(240, 210, 150), 0);
        for (int k = 0; k < 5; ++k) {
            // The weeds are rooted at 930, below the sand's crest of 860 to 892, and are painted
            // after the sand so that their feet stay visible on it.
            cairo_move_to(cr, 80 + k * 160, 930);
            cairo_curve_to(cr, 60 + k * 160, 840, 110 + k * 160, 800, 90 + k * 160, 720);
            setColour(cr, Colour::rgb(60, 170, 90));
            cairo_set_line_width(cr, 14);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        break;
    case 4: // candy land
        skyGradient(cr, W, H, Colour::rgb(255, 200, 230), Colour::rgb(255, 240, 220));
        for (int k = 0; k < 8; ++k) candy(cr, 60 + k * 95, 620 + (k % 3) * 40, 34, k % 2 ? pink : sky);
        hills(cr, W, H, 830, 40, Colour::rgb(255, 170, 200), 1.5);
        cloud(cr, 200, 200, 70);
        cloud(cr, 560, 300, 50);
        break;
    case 5: // castle
        skyGradient(cr, W, H, Colour::rgb(190, 170, 255), Colour::rgb(255, 220, 240));
        for (int k = 0; k < 3; ++k) {
            const double x = 190 + k * 190, top = k == 1 ? 330 : 430;
            // All towers are 560 high, so the middle one ends at 890 and the outer ones at 990.
            // The hill painted last, with its crest at 874 or higher, hides these uneven feet.
            cairo_rectangle(cr, x - 60, top, 120, 560);
            fillShaded(cr, Colour::rgb(250, 230, 250), top, 900, 4);
            cairo_move_to(cr, x - 75, top);
            cairo_line_to(cr, x, top - 130);
            cairo_line_to(cr, x + 75, top);
            cairo_close_path(cr);
            fillShaded(cr, violet, top - 130, top, 4);
        }
        hills(cr, W, H, 880, 30, Colour::rgb(150, 220, 120), 0);
        break;
    // The braces give x a scope of its own; without them the later case labels would jump past its
    // initialisation, which C++ rejects.
    case 6: { // city at night
        skyGradient(cr, W, H, Colour::rgb(30, 30, 90), Colour::rgb(120, 80, 160));
        // Star centres stay above y 400 and the highest roof is at 420, so even the largest star,
        // of radius 12, is not cut by a building.
        scatterStars(cr, W, 400, 40, 3, sun);
        ellipsePath(cr, 620, 150, 50, 50);
        fillFlat(cr, Colour::rgb(255, 250, 210), 3, sun.darker(0.3));
        double x = 0;
        // Buildings stand wall to wall until the right edge is passed, and the canvas clips the
        // last one. Widths of 80 to 140 give between six and ten of them.
        while (x < W) {
            const double bw = rng.range(80, 140);
            building(cr, x, bw, rng.range(420, 640), H,
                     Colour::rgb(70, 70, 130).mix(violet, rng.uniform() * 0.4), rng);
            x += bw;
        }
        break;
    }
    case 7: // snow
        skyGradient(cr, W, H, Colour::rgb(170, 210, 250), Colour::rgb(240, 248, 255));
        hills(cr, W, H, 700, 90, white, 0.3);
        for (int k = 0; k < 3; ++k) {
            // The balls have radii 70, 56 and 42 with centres 90 apart, less than the sum of any
            // two neighbouring radii, so they overlap and the figure holds together.
            ellipsePath(cr, 520, 780 - k * 90, 70 - k * 14, 70 - k * 14);
            fillShaded(cr, white, 700 - k * 90, 850 - k * 90, 4);
        }
        for (int k = 0; k < 80; ++k) {
            ellipsePath(cr, rng.range(0, W), rng.range(0, H), rng.range(3, 7), rng.range(3, 7));
            setColour(cr, white.withAlpha(0.9));
            cairo_fill(cr);
        }
        break;
    case 8: // desert
        skyGradient(cr, W, H, Colour::rgb(255, 190, 120), Colour::rgb(255, 235, 180));
        sunDisc(cr, 160, 200, 70);
        hills(cr, W, H, 720, 70, Colour::rgb(240, 190, 110), 2.2);
        for (int k = 0; k < 2; ++k) {
            const double x = 500 + k * 160;
            roundedRect(cr, x - 20, 520, 40, 240, 20);
            roundedRect(cr, x - 70, 580, 30, 90, 15);
            roundedRect(cr, x + 40, 560, 30, 80, 15);
            fillShaded(cr, Colour::rgb(80, 170, 90), 520, 760, 4);
        }
        break;
    case 9: // rainbow meadow
        skyGradient(cr, W, H, Colour::rgb(140, 210, 255), Colour::rgb(230, 250, 255));
        rainbow(cr, 384, 700, 380, 36);
        // The rainbow's flat feet end at y 700, above the hill's highest point of 750. The two
        // clouds sit on them so that the cut ends do not hang in the open sky.
        cloud(cr, 110, 690, 70);
        cloud(cr, 660, 690, 70);
        hills(cr, W, H, 800, 50, Colour::rgb(130, 210, 100), 0.8);
        for (int k = 0; k < 7; ++k) flowerAt(cr, 60 + k * 110, 880 + (k % 2) * 40, 14, k % 2 ? pink : sun);
        break;
    case 10: // hearts
        skyGradient(cr, W, H, Colour::rgb(255, 180, 210), Colour::rgb(255, 230, 240));
        heartsPattern(cr, W, H, rose, 31);
        break;
    case 11: // balloon party
        skyGradient(cr, W, H, Colour::rgb(255, 240, 170), Colour::rgb(255, 210, 190));
        for (int k = 0; k < 9; ++k)
            balloon(cr, rng.range(60, 700), rng.range(100, 700), rng.range(40, 60),
                    Colour::rgb(rng.range(120, 255), rng.range(80, 220), rng.range(80, 255)));
        break;
    case 12: // starry night
        skyGradient(cr, W, H, Colour::rgb(40, 40, 110), Colour::rgb(110, 60, 150));
        scatterStars(cr, W, H, 90, 12, sun);
        cloud(cr, 200, 820, 80, 0.5);
        break;
    case 13: // sunset sea
        skyGradient(cr, W, H, Colour::rgb(255, 130, 120), Colour::rgb(255, 220, 150));
        ellipsePath(cr, 384, 560, 120, 120);
        fillFlat(cr, Colour::rgb(255, 230, 120), 0);
        // The sea starts at the height of the sun's centre and is painted over it, which leaves
        // just the upper half of the disc above the horizon.
        cairo_rectangle(cr, 0, 560, W, H - 560);
        fillShaded(cr, Colour::rgb(120, 80, 160), 560, H, 0);
        for (int k = 0; k < 6; ++k) {
            // Each reflection is 12 units shorter than the one above, from 210 wide at the top to
            // 150 at the sixth.
            cairo_move_to(cr, 280 + k * 6, 600 + k * 40);
            cairo_line_to(cr, 490 - k * 6, 600 + k * 40);
            setColour(cr, Colour::rgb(255, 230, 150, 0.6));
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
        }
        break;
    case 14: // flower garden
        skyGradient(cr, W, H, Colour::rgb(180, 230, 255), Colour::rgb(255, 250, 230));
        hills(cr, W, H, 620, 50, Colour::rgb(150, 220, 110), 0.2);
        for (int k = 0; k < 18; ++k)
            flowerAt(cr, rng.range(30, 740), rng.range(640, 960), rng.range(14, 24),
                     k % 3 == 0   ? pink
                     : k % 3 == 1 ? lilac
                                  : coral);
        break;
    case 15: // circus stripes
        for (int k = 0; k < 12; ++k) {
            // No sky is needed here: twelve stripes of 64 fill the width of 768 exactly. The eight
            // half discs below follow the same rule with 96 each.
            cairo_rectangle(cr, k * 64, 0, 64, H);
            setColour(cr, k % 2 ? Colour::rgb(255, 90, 100) : Colour::rgb(255, 245, 235));
            cairo_fill(cr);
        }
        for (int k = 0; k < 8; ++k) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 48 + k * 96, 0, 48, 0, kPi);
            setColour(cr, k % 2 ? sun : sky);
            cairo_fill(cr);
        }
        break;
    // Number 16 arrives here, and so would any number outside 0 to 15.
    default: // autumn
        skyGradient(cr, W, H, Colour::rgb(255, 220, 160), Colour::rgb(255, 245, 220));
        for (int k = 0; k < 5; ++k)
            tree(cr, 80 + k * 150, 600 + (k % 2) * 40, 120, k % 2 ? orange : Colour::rgb(220, 80, 50));
        for (int k = 0; k < 40; ++k) {
            ellipsePath(cr, rng.range(0, W), rng.range(0, H), 8, 5);
            setColour(cr, (k % 2 ? orange : Colour::rgb(230, 100, 50)).withAlpha(0.8));
            cairo_fill(cr);
        }
        hills(cr, W, H, 880, 30, Colour::rgb(200, 150, 80), 0);
        break;
    }
}

// Paints the wall, cuts the two windows out of it and then adds the furniture. The order matters:
// whatever lies under a pane when it is cut is erased, so bars, glint and curtains have to come
// afterwards. The holes also make the picture not opaque, so it keeps an alpha channel when
// written.
void salonWall(cairo_t* cr) {
    const double W = 768, H = 1024;
    skyGradient(cr, W, H, Colour::rgb(255, 236, 244), Colour::rgb(250, 214, 230));
    for (int k = 0; k < 13; ++k) {
        cairo_rectangle(cr, k * 64, 0, 30, H * 0.78);
        setColour(cr, white.withAlpha(0.35));
        cairo_fill(cr);
    }
    // a dado rail and the lower wall
    cairo_rectangle(cr, 0, H * 0.78, W, H * 0.22);
    fillShaded(cr, Colour::rgb(190, 160, 240), H * 0.78, H, 0);
    roundedRect(cr, -10, H * 0.77, W + 20, 22, 10);
    fillShaded(cr, white, H * 0.77, H * 0.77 + 22, 3);
    // Two tall windows either side of the chair: their panes are left clear, so the sky behind the
    // salon (the picture that drifts with the tilt) shows through them.
    for (int side = 0; side < 2; ++side) {
        // The two sides mirror each other: 22 to 170 on the left and 598 to 746 on the right, both
        // 22 units from the edge of the canvas.
        const double x0 = side ? 598 : 22, w = 148, top = 300, bottom = 650;
        // Only builds the outline, a rectangle under a half circle, and leaves the painting to the
        // caller. The grow value pushes it outwards on all sides: 0 gives the glass from y 300 to
        // 650, 12 gives the frame from 288 to 662.
        auto pane = [&](double grow) {
            cairo_new_path(cr);
            cairo_move_to(cr, x0 - grow, bottom + grow);
            cairo_line_to(cr, x0 - grow, top + w / 2);
            cairo_arc(cr, x0 + w / 2, top + w / 2, w / 2 + grow, kPi, 2 * kPi);
            cairo_line_to(cr, x0 + w + grow, bottom + grow);
            cairo_close_path(cr);
        };
        pane(12);
        fillShaded(cr, white, top - 12, bottom + 12, 3);
        pane(0);
        cairo_save(cr);
        // This operator sets the covered pixels to fully transparent instead of painting a colour.
        // The save and restore around it are essential, as every later shape would otherwise erase
        // too.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_restore(cr);
        // a glint on the glass and the glazing bars
        cairo_move_to(cr, x0 + 18, top + 150);
        cairo_line_to(cr, x0 + 58, top + 60);
        cairo_line_to(cr, x0 + 74, top + 70);
        cairo_line_to(cr, x0 + 34, top + 160);
        cairo_close_path(cr);
        setColour(cr, white.withAlpha(0.3));
        cairo_fill(cr);
        cairo_rectangle(cr, x0 + w / 2 - 4, top, 8, bottom - top);
        cairo_rectangle(cr, x0, top + 190, w, 8);
        fillShaded(cr, white, top, bottom, 2);
        // The fill that cut the hole also used up the path, so the outline is built again for its
        // dark edge.
        pane(0);
        setColour(cr, ink.withAlpha(0.6));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // the sill and a tied-back curtain
        roundedRect(cr, x0 - 22, bottom + 6, w + 44, 18, 8);
        fillShaded(cr, white, bottom + 6, bottom + 24, 3);
        // The curtain hangs at the outer edge of its window, and dir points towards the middle of
        // the room. Multiplying each x offset by it lets one set of curve points serve both sides.
        const double cx = side ? x0 + w + 4 : x0 - 4, dir = side ? -1 : 1;
        cairo_move_to(cr, cx, top - 20);
        cairo_curve_to(cr, cx + dir * 46, top + 60, cx + dir * 10, top + 170, cx + dir * 30, top + 230);
        cairo_curve_to(cr, cx + dir * 6, top + 300, cx + dir * 24, bottom - 20, cx - dir * 6, bottom);
        cairo_line_to(cr, cx - dir * 12, top - 20);
        cairo_close_path(cr);
        fillShaded(cr, palette::pink, top - 20, bottom, 3);
        ellipsePath(cr, cx + dir * 20, top + 232, 14, 8);
        fillFlat(cr, palette::sun, 2.5, ink);
    }
    // shelves with bottles in the top corners
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? 590 : 20;
        roundedRect(cr, x0, 250, 158, 16, 6);
        fillShaded(cr, wood, 250, 266, 3);
        for (int k = 0; k < 3; ++k) {
            const Colour c = k == 0 ? palette::teal : k == 1 ? palette::pink : palette::sun;
            // The top moves up by the same 16 units that the height gains, so the taller middle
            // bottle still rests on the shelf at y 250.
            roundedRect(cr, x0 + 14 + k * 48, 250 - 60 - (k % 2) * 16, 34, 60 + (k % 2) * 16, 10);
            fillShaded(cr, c, 180, 250, 3);
            gloss(cr, x0 + 24 + k * 48, 215, 5, 14, 0.6);
        }
    }
    // hanging lamps
    for (double x : {130.0, 638.0}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 70);
        setColour(cr, ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, x - 40, 110);
        cairo_curve_to(cr, x - 40, 60, x + 40, 60, x + 40, 110);
        cairo_close_path(cr);
        fillShaded(cr, palette::sun, 60, 110, 3);
        ellipsePath(cr, x, 112, 14, 8);
        fillFlat(cr, white, 2, ink);
    }
    // a plant and a little star garland
    for (int k = 0; k < 9; ++k) {
        // The garland spans x 188 to 580 including the stars' radius, which fits between the
        // lampshades ending at 170 and beginning at 598.
        starPath(cr, 200 + k * 46, 40 + std::sin(k * 0.8) * 12, 12, 5, 5);
        fillFlat(cr, k % 2 ? palette::sky : palette::sun, 2, ink);
    }
}

// Paints only the curtains, valance and floor. The space between them stays transparent, so the
// picture needs something behind it.
void stageFrame(cairo_t* cr) {
    const double W = 768, H = 1024;
    // curtains on both sides with soft folds
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side) {
            // Mirrors the second curtain: a point at x lands at 768 - x. The path and the gradient
            // are both set up after this, so the folds are mirrored with the outline.
            cairo_translate(cr, W, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 150, 0);
        cairo_curve_to(cr, 120, 300, 60, 500, 96, 760);
        cairo_curve_to(cr, 60, 800, 20, 800, 0, 790);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 150, 0);
        for (int k = 0; k <= 6; ++k) {
            // Seven stops alternate between light (0.95) and dark (0.78) across the 150 units of
            // the curtain's top, which reads as folds.
            const double v = k % 2 ? 0.78 : 0.95;
            cairo_pattern_add_color_stop_rgb(g, k / 6.0, v, 0.32 * v + 0.1, 0.45 * v + 0.05);
        }
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColour(cr, Colour::rgb(140, 30, 60));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        roundedRect(cr, 60, 600, 70, 24, 12);
        fillShaded(cr, palette::sun, 600, 624, 3);
        cairo_restore(cr);
    }
    // the valance with scallops
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, W, 0);
    cairo_line_to(cr, W, 70);
    // The scallops run from right to left because an arc from 0 to pi goes from its right end
    // through the bottom to its left end. Each therefore starts where the last one stopped, the
    // first at (768, 70). Counting upwards would draw joining lines back across the valance.
    for (int k = 8; k > 0; --k) cairo_arc(cr, (k - 0.5) * W / 8, 70, W / 16, 0, kPi);
    cairo_close_path(cr);
    fillShaded(cr, Colour::rgb(240, 80, 120), 0, 110, 4);
    for (int k = 0; k < 8; ++k) {
        ellipsePath(cr, (k + 0.5) * W / 8, 100, 9, 9);
        fillFlat(cr, palette::sun, 2, ink);
    }
    // a wooden stage floor at the bottom
    cairo_move_to(cr, 0, H * 0.76);
    cairo_curve_to(cr, W * 0.3, H * 0.74, W * 0.7, H * 0.74, W, H * 0.76);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    fillShaded(cr, Colour::rgb(230, 170, 110), H * 0.74, H, 4);
    for (int k = 1; k < 6; ++k) {
        cairo_move_to(cr, 0, H * 0.76 + k * 46);
        cairo_line_to(cr, W, H * 0.76 + k * 46);
    }
    setColour(cr, Colour::rgb(190, 120, 70, 0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Shared by the title picture and the splash. Positions follow w and h, but the lettering, banner
// and stars have fixed sizes, so it suits a canvas of about 560 x 260, where the banner ends at y
// 244.
void titleArt(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // The origin moves to the middle before the turn, so the name tilts about that point, roughly
    // 2.3 degrees anticlockwise. The restore keeps the banner level.
    cairo_translate(cr, w / 2, h * 0.5);
    cairo_rotate(cr, -0.04);
    cartoonText(cr, "Vellora", 0, 30, 118, pink, rose.darker(0.3), 12);
    cairo_restore(cr);
    roundedRect(cr, w / 2 - 150, h * 0.7, 300, 62, 30);
    fillShaded(cr, sky, h * 0.7, h * 0.7 + 62, 4);
    cartoonText(cr, "Hair Salon", w / 2, h * 0.7 + 46, 38, white, blue.darker(0.3), 6);
    starPath(cr, 40, 50, 26, 11, 5);
    fillShaded(cr, sun, 24, 76, 3);
    starPath(cr, w - 40, 80, 20, 9, 5);
    fillShaded(cr, sun, 60, 100, 3);
}

} // namespace

// Only registers the pictures; the stored functions run later, when one is rendered. The order of
// the calls fixes their order in the manifest, and the names must stay exactly as spelled because
// the game asks for them that way. A size repeated inside a function has to match the declared
// one.
void addBackgroundArt(AssetList& out) {
    addPicture(out, "ms_movebg.png", Group::Backgrounds, 1152, 1024, [](cairo_t* cr) {
        // wider than the screen so the tilt drift never shows an edge
        skyGradient(cr, 1152, 1024, Colour::rgb(120, 200, 255), Colour::rgb(255, 220, 240));
        sunDisc(cr, 900, 170, 64);
        // the rainbow's feet stand behind the far hills, so it never ends in mid-air
        rainbow(cr, 560, 790, 350, 30);
        for (int k = 0; k < 6; ++k) cloud(cr, 90 + k * 200, 150 + (k % 3) * 110, 55 + (k % 2) * 20);
        // This crest lies between 690 and 746, above the rainbow's foot line at 790, so painting
        // it after the rainbow hides both feet.
        hills(cr, 1152, 1024, 760, 70, Colour::rgb(140, 220, 120), 0.4);
        hills(cr, 1152, 1024, 860, 50, Colour::rgb(100, 200, 110), 2.0);
    });
    addPicture(out, "ms_Bg.png", Group::Backgrounds, 768, 1024, [](cairo_t* cr) { stageFrame(cr); });
    addPicture(out, "ms_Title.png", Group::Backgrounds, 560, 260,
               [](cairo_t* cr) { titleArt(cr, 560, 260); });
    addPicture(out, "ms_more.png", Group::Backgrounds, 200, 200, [](cairo_t* cr) {
        // a present, just for fun
        roundedRect(cr, 30, 80, 140, 100, 14);
        fillShaded(cr, violet, 80, 180, 4);
        roundedRect(cr, 22, 60, 156, 36, 10);
        fillShaded(cr, lilac, 60, 96, 4);
        cairo_rectangle(cr, 88, 60, 24, 120);
        fillFlat(cr, sun, 3, ink);
        // Runs for -1 and 1 only, giving the left and right loop of the bow.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 100, 60);
            cairo_curve_to(cr, 100 + side * 30, 10, 100 + side * 70, 30, 100 + side * 10, 60);
            fillShaded(cr, sun, 20, 60, 3);
        }
    });
    addPicture(out, "ms_star.png", Group::Backgrounds, 80, 80, [](cairo_t* cr) {
        starPath(cr, 40, 42, 34, 15, 5);
        fillShaded(cr, sun, 8, 76, 3.5);
        gloss(cr, 34, 32, 8, 6, 0.8);
    });
    addPicture(out, "splash_brennic_portarit.png", Group::Backgrounds, 768, 1024, [](cairo_t* cr) {
        skyGradient(cr, 768, 1024, Colour::rgb(255, 200, 230), Colour::rgb(190, 220, 255));
        heartsPattern(cr, 768, 1024, white, 77);
        cairo_save(cr);
        // Centres the title, since (768 - 560) / 2 is 104.
        cairo_translate(cr, 104, 40);
        titleArt(cr, 560, 260);
        cairo_restore(cr);
        // the four friends, peeking in a row
        for (int c = 1; c <= 4; ++c) {
            cairo_save(cr);
            // high enough that the play button under them leaves their bodies showing
            cairo_translate(cr, 110 + (c - 1) * 182, 548);
            cairo_scale(cr, 0.35, -0.35);
            // Transformations apply to the drawing in reverse order: the portrait's point (388,
            // 560) is first brought to the origin, then scaled and flipped, then moved to the
            // friend's place. The negative y scale is there because the portrait is drawn with y
            // upwards; its point (388, 660) ends up 35 units higher on the splash.
            cairo_translate(cr, -388, -560);
            paintCharacterPortrait(cr, c);
            cairo_restore(cr);
        }
    });
    addPicture(out, "playarea1_Bg.png", Group::Backgrounds, 768, 1024, [](cairo_t* cr) { salonWall(cr); });
    for (int n = 0; n <= 16; ++n)
        addPicture(out, "Play_BackGround" + std::to_string(n) + ".png", Group::Backgrounds, 768, 1024,
                   [n](cairo_t* cr) { backdrop(cr, n); });
    addPicture(out, "Background_Drawing.png", Group::Backgrounds, 768, 1024, [](cairo_t* cr) {
        // plain drawing paper with a soft border, in case there is no photo to paint on
        skyGradient(cr, 768, 1024, Colour::rgb(255, 252, 240), Colour::rgb(255, 244, 226));
        for (double y = 60; y < 1024; y += 48) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, 768, y);
        }
        setColour(cr, Colour::rgb(180, 210, 240, 0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        rainbow(cr, 384, 560, 200, 20);
        sunDisc(cr, 620, 200, 50);
    });
    addPicture(out, "color_bg.png", Group::Backgrounds, 768, 1024, [](cairo_t* cr) {
        skyGradient(cr, 768, 1024, Colour::rgb(200, 170, 250), Colour::rgb(255, 200, 230));
        scatterStars(cr, 768, 1024, 40, 5, white);
        // the card the swatches sit on (screen y 110..870 in design units, y up)
        roundedRect(cr, 40, 1024 - 880, 688, 780, 40);
        fillFlat(cr, white.withAlpha(0.92), 6, violet);
        roundedRect(cr, 184, 14, 400, 84, 40);
        fillShaded(cr, pink, 14, 98, 5);
        cartoonText(cr, "Hair colours", 384, 74, 40, white, rose.darker(0.3), 6);
    });
}

} // namespace artgen
