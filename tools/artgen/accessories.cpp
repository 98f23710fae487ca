// Dress-up art: shirts, dresses, hats, glasses, neckwear, hairbands and earrings. Every picture of a
// family has the same size, so swapping the image of a sprite keeps it in place, and number 0 of a
// family is the empty (fully transparent) picture that takes the accessory off.
#include "assets.h"
#include "characters.h"
#include "paint.h"

#include "characters/FaceLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace artgen {

using vellora::characters::faceLayout;

namespace {

// Fifteen clothing colours, picked by index from a picture's number. The painters write the length
// out as "% 15" in their own formulas (shirts, dresses, beads, pendants, hairbands, earrings and
// accent), so adding or removing an entry means changing each of them. Reordering entries
// recolours all those families at once.
const std::array<Colour, 15> kBright = {palette::sky,
                                        palette::coral,
                                        palette::lime,
                                        palette::sun,
                                        palette::violet,
                                        palette::teal,
                                        palette::rose,
                                        palette::orange,
                                        palette::blue,
                                        palette::mint,
                                        Colour::rgb(230, 60, 60),
                                        palette::lilac,
                                        Colour::rgb(90, 96, 130),
                                        palette::pink,
                                        Colour::rgb(250, 236, 200)};

// A second colour to go with a picture's main one. 7 shares no factor with 15, so v = 1 to 15
// gives fifteen different entries: v = 1 gives 10, v = 2 gives 17 % 15 = 2. v must not be
// negative, since a negative remainder would turn into a huge index.
Colour accent(int v) {
    return kBright[static_cast<std::size_t>((v * 7 + 3) % 15)];
}

// Maps a picture of size w x h centred on design point (x, y) and moves the origin to that point.
void atHome(cairo_t* cr, int w, int h, double x, double y) {
    // After the translate, the design point (x, y) is 0, 0 and the painters work in offsets from
    // the sprite's home. A caller that holds face coordinates has to subtract the home first, as
    // the glasses painter does with both eyes.
    flipY(cr, w, h, x, y);
    cairo_translate(cr, x, y);
}

// Lays a motif over the band from bottom to top (y up) and roughly -w to w. Motifs run past these
// limits, so the caller sets a clip to the garment first. Kinds repeat after eight: 8 is stripes
// again. The source colour and line settings stay changed afterwards, so callers set their own
// before they draw on.
void pattern(cairo_t* cr, int kind, Colour c, double w, double top, double bottom) {
    setColour(cr, c);
    switch (kind % 8) {
    case 0: // stripes
        // Bars 14 high with gaps of 20. On a shirt (bottom -160, top 100) that makes eight bars,
        // the last from 78 to 92. They are gathered into one path and filled once.
        for (double y = bottom; y < top; y += 34) {
            cairo_rectangle(cr, -w, y, 2 * w, 14);
        }
        cairo_fill(cr);
        break;
    case 1: // dots
        for (double y = bottom + 10; y < top; y += 40)
            for (double x = -w + ((static_cast<int>(y) / 40) % 2) * 20; x < w; x += 40)
                ellipsePath(cr, x, y, 8, 8);
        cairo_fill(cr);
        break;
    case 2: // a big star
        // The middle of the band, raised by 10: for a shirt (100 - 160) / 2 + 10 = -20. The star
        // and the heart have a fixed size and ignore w.
        starPath(cr, 0, (top + bottom) / 2 + 10, 62, 28, 5, 90);
        fillFlat(cr, c, 4, c.darker(0.5));
        break;
    case 3: // a big heart (y up: drawn upside down in y-down terms)
        cairo_save(cr);
        cairo_translate(cr, 0, (top + bottom) / 2 + 10);
        cairo_scale(cr, 1, -1);
        heartPath(cr, 0, 0, 56);
        fillFlat(cr, c, 4, c.darker(0.5));
        cairo_restore(cr);
        break;
    case 4: // checks
        // Column and row are counted from the left edge and the bottom, so both start at 0 and
        // stay non-negative, which keeps the % 2 test regular. Square (0, 0) is drawn, (1, 0) and
        // (0, 1) are left out, (1, 1) is drawn.
        for (double y = bottom; y < top; y += 40)
            for (double x = -w; x < w; x += 40)
                if ((static_cast<int>((x + w) / 40) + static_cast<int>((y - bottom) / 40)) % 2 == 0)
                    cairo_rectangle(cr, x, y, 40, 40);
        cairo_fill(cr);
        break;
    case 5: // zigzag band
        cairo_move_to(cr, -w, (top + bottom) / 2);
        // Points 30 apart swing 22 below and above the middle line, starting with the low one at x
        // = -w. With w = 210 that is fifteen points, the last at x = 210. The line is stroked and
        // not filled, so its thickness is the 18 set below.
        for (double x = -w; x <= w; x += 30)
            cairo_line_to(cr, x, (top + bottom) / 2 + ((static_cast<int>((x + w) / 30) % 2) ? 22 : -22));
        cairo_set_line_width(cr, 18);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        break;
    case 6: // lightning bolt
        cairo_move_to(cr, 20, top - 30);
        cairo_line_to(cr, -34, (top + bottom) / 2);
        cairo_line_to(cr, 0, (top + bottom) / 2);
        cairo_line_to(cr, -20, bottom + 30);
        cairo_line_to(cr, 36, (top + bottom) / 2 + 16);
        cairo_line_to(cr, 4, (top + bottom) / 2 + 16);
        cairo_close_path(cr);
        fillFlat(cr, c, 4, c.darker(0.5));
        break;
    default: // flowers
        for (double y = bottom + 30; y < top; y += 70)
            for (double x = -w + 30 + ((static_cast<int>(y) / 70) % 2) * 35; x < w; x += 70) {
                // Petal centres lie 10 from the middle, so neighbours are about 12 apart and, with
                // a radius of 8, overlap. All five go into one path before the fill, because the
                // colour passed in is translucent and separate fills would show darker patches
                // where they meet.
                for (int p = 0; p < 5; ++p) {
                    const double a = p * 2 * kPi / 5;
                    ellipsePath(cr, x + std::cos(a) * 10, y + std::sin(a) * 10, 8, 8);
                }
                fillFlat(cr, c, 0);
                ellipsePath(cr, x, y, 6, 6);
                fillFlat(cr, palette::sun, 0);
                setColour(cr, c);
            }
        break;
    }
}

} // namespace

// ---- shirts and dresses -------------------------------------------------------------------------

void paintShirt(cairo_t* cr, int v) {
    // Shirts are numbered from 1, hence v - 1: numbers 1 to 15 use each colour once. v = 0 would
    // give a remainder of -1 and an index far outside the array.
    const Colour base = kBright[static_cast<std::size_t>((v - 1) % 15)];
    // The shape is a lambda because it is traced three times: for the fill, for the clip and for
    // the final outline. Clipping consumes the current path, so it has to be built again each
    // time. The sleeves reach x = -290 and 290, which leaves 10 units on each side of the 600 wide
    // picture.
    auto outlinePath = [&] {
        cairo_move_to(cr, -70, 150);
        cairo_curve_to(cr, -40, 110, 40, 110, 70, 150); // collar dip
        cairo_line_to(cr, 190, 128);
        cairo_curve_to(cr, 240, 110, 270, 80, 290, 30); // right sleeve top
        cairo_line_to(cr, 220, 0);
        cairo_line_to(cr, 205, 40);
        cairo_line_to(cr, 210, -165);
        cairo_line_to(cr, -210, -165);
        cairo_line_to(cr, -205, 40);
        cairo_line_to(cr, -220, 0);
        cairo_line_to(cr, -290, 30);
        cairo_curve_to(cr, -270, 80, -240, 110, -190, 128);
        cairo_close_path(cr);
    };
    outlinePath();
    fillShaded(cr, base, 150, -165, 0);
    cairo_save(cr);
    outlinePath();
    cairo_clip(cr);
    // Shirt 1 gets kind 0, shirt 9 gets kind 8, which is stripes again but in another colour. The
    // width of 210 matches the body, so striped sleeves stay plain beyond it. The top of 100 lies
    // under the collar dip, whose curve bottoms out at (150 + 3 * 110 + 3 * 110 + 150) / 8 = 120.
    pattern(cr, v - 1, base.lighter(0.55).withAlpha(0.85), 210, 100, -160);
    // folds and sleeve hems
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 205, 40);
        cairo_line_to(cr, side * 180, 110);
        setColour(cr, base.darker(0.3).withAlpha(0.5));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // The clip has to go before the outline is stroked. A stroke is centred on its path, so with
    // the clip still set the outer half of the 5 unit line would be cut away.
    cairo_restore(cr);
    outlinePath();
    setColour(cr, base.darker(0.6));
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // collar band
    cairo_move_to(cr, -70, 150);
    // The same curve as the collar dip in outlinePath, so a change there has to be repeated here.
    // It comes last and, being 12 wide, covers the thinner outline along the neck.
    cairo_curve_to(cr, -40, 110, 40, 110, 70, 150);
    setColour(cr, base.darker(0.25));
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void paintDress(cairo_t* cr, int v) {
    // Steps of 4 share no factor with 15, so the fifteen dresses get fifteen different colours, in
    // another order than the shirts: v = 1 gives 10, v = 2 gives 14, v = 3 gives 18 % 15 = 3.
    const Colour base = kBright[static_cast<std::size_t>((v * 4 + 6) % 15)];
    // Traced three times like the shirt's outline, for the fill, the clip and the edge. The hem at
    // y = -170 is the lower edge of the 340 high picture, and the skirt flares to 290 on either
    // side, so there is little room to make it larger.
    auto bodice = [&] {
        cairo_move_to(cr, -80, 140);
        cairo_curve_to(cr, -40, 96, 40, 96, 80, 140);
        cairo_line_to(cr, 165, 125);
        cairo_curve_to(cr, 190, 80, 185, 40, 160, 10);
        cairo_curve_to(cr, 220, -60, 270, -120, 290, -170);
        cairo_line_to(cr, -290, -170);
        cairo_curve_to(cr, -270, -120, -220, -60, -160, 10);
        cairo_curve_to(cr, -185, 40, -190, 80, -165, 125);
        cairo_close_path(cr);
    };
    // puffed sleeves first, under the bodice
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, side * 190, 100, 62, 50);
        fillShaded(cr, base.lighter(0.25), 150, 50, 4);
    }
    bodice();
    fillShaded(cr, base, 140, -170, 0);
    cairo_save(cr);
    bodice();
    cairo_clip(cr);
    // Starts three kinds further on than the shirts, so dress 1 has checks (kind 4). Where the
    // result would be the big star (kind 2), flowers (kind 7) are used instead: that happens for v
    // = 7, where 10 % 8 = 2, and v = 15, where 18 % 8 = 2.
    pattern(cr, (v + 3) % 8 == 2 ? 7 : v + 3, base.lighter(0.6).withAlpha(0.85), 290, 90, -170);
    // skirt folds
    for (int k = -3; k <= 3; ++k) {
        // Seven folds fan out from the waist: they start 30 apart at y = 0 and end 80 apart at the
        // hem, from -240 to 240. They are still inside the bodice clip, so any part beyond the
        // skirt would be cut off.
        cairo_move_to(cr, k * 30, 0);
        cairo_line_to(cr, k * 80, -170);
    }
    setColour(cr, base.darker(0.25).withAlpha(0.35));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
    bodice();
    setColour(cr, base.darker(0.6));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // waist ribbon with a bow
    roundedRect(cr, -170, -6, 340, 26, 12);
    fillShaded(cr, accent(v), 20, -6, 3);
    for (int side = -1; side <= 1; side += 2) {
        // Each loop leaves the middle at (0, 7) and returns there, with side mirroring the x
        // values. The small knot is drawn after both loops so that it hides the point where they
        // meet.
        cairo_move_to(cr, 0, 7);
        cairo_curve_to(cr, side * 30, 40, side * 48, 20, side * 44, 6);
        cairo_curve_to(cr, side * 48, -10, side * 30, -26, 0, 7);
        fillShaded(cr, accent(v), 40, -26, 3);
    }
    ellipsePath(cr, 0, 7, 10, 10);
    fillShaded(cr, accent(v).darker(0.1), 17, -3, 3);
}

namespace {

// ---- hats -----------------------------------------------------------------------------------------

enum class Hat {
    Cap,
    Beanie,
    TopHat,
    Crown,
    Cowboy,
    Cone,
    Chef,
    Wizard,
    Viking,
    Bucket,
    Beret,
    Propeller,
    Sailor,
    FlowerCrown,
    SunHat,
    Tiara,
    Bow,
    Bunny,
    Cat,
    Bonnet,
    Princess
};

// A hat whose base sits on y = 0 with half width w, rising upwards (design space, y up).
void paintHat(cairo_t* cr, Hat hat, Colour a, Colour b, double w) {
    // Not every hat uses all its arguments. Chef and Viking ignore both colours; Sailor takes b
    // alone; Beret, Bunny, Cat and Bow take a alone; Crown and Tiara are gold, with a and b on the
    // jewels. Bow also ignores w and has a fixed size. Changing an unused value in the tables
    // below has no effect.
    switch (hat) {
    case Hat::Cap:
        cairo_move_to(cr, -w, 0);
        cairo_curve_to(cr, -w, 150, w, 150, w, 0);
        cairo_close_path(cr);
        fillShaded(cr, a, 120, 0, 5);
        cairo_move_to(cr, -w * 0.2, 8);
        cairo_curve_to(cr, w * 0.4, 20, w * 1.2, 10, w * 1.35, -18);
        cairo_curve_to(cr, w * 1.0, -30, w * 0.2, -18, -w * 0.2, 8);
        fillShaded(cr, b, 20, -30, 5);
        // The dome's curve starts and ends at 0 with both control heights at 150, so its peak is
        // three quarters of that, 112.5. The button at 112 sits on it. If the dome's height
        // changes, the button has to move too.
        ellipsePath(cr, 0, 112, 12, 8);
        fillFlat(cr, b, 3, b.darker(0.5));
        break;
    case Hat::Beanie:
        cairo_move_to(cr, -w, 10);
        cairo_curve_to(cr, -w, 170, w, 170, w, 10);
        cairo_close_path(cr);
        fillShaded(cr, a, 150, 0, 5);
        roundedRect(cr, -w - 8, -14, 2 * w + 16, 44, 18);
        fillShaded(cr, b, 30, -14, 5);
        for (double x = -w + 10; x < w; x += 24) {
            cairo_move_to(cr, x, -8);
            cairo_line_to(cr, x, 24);
        }
        setColour(cr, b.darker(0.3));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The knitted dome peaks at 0.25 * 10 + 0.75 * 170 = 130. The ball spans 120 to 180, so it
        // overlaps the top by 10 units and leaves no gap.
        ellipsePath(cr, 0, 150, 30, 30);
        fillShaded(cr, b, 180, 120, 4);
        break;
    case Hat::TopHat:
        ellipsePath(cr, 0, 6, w * 1.15, 22);
        fillShaded(cr, a, 28, -16, 5);
        roundedRect(cr, -w * 0.72, 6, w * 1.44, 150, 10);
        fillShaded(cr, a, 156, 6, 5);
        cairo_rectangle(cr, -w * 0.72, 22, w * 1.44, 30);
        fillFlat(cr, b, 4, b.darker(0.5));
        break;
    case Hat::Crown:
    case Hat::Tiara: {
        // Crown and tiara share one zigzag: even steps go up to h, odd steps down to 45 % of it.
        // For the crown, i runs from 0 to 10 in steps of 0.18 * w, which gives six high points
        // with five valleys between them, the outer two on the side edges.
        const double h = hat == Hat::Crown ? 110 : 70;
        const int spikes = hat == Hat::Crown ? 5 : 7;
        cairo_move_to(cr, -w * 0.9, 0);
        for (int i = 0; i <= spikes * 2; ++i) {
            const double x = -w * 0.9 + i * (1.8 * w) / (spikes * 2);
            cairo_line_to(cr, x, (i % 2 == 0) ? h : h * 0.45);
        }
        cairo_line_to(cr, w * 0.9, 0);
        cairo_close_path(cr);
        fillShaded(cr, Colour::rgb(255, 206, 60), h, 0, 5);
        for (int i = 0; i < spikes; ++i) {
            const double x = -w * 0.9 + (2 * i + 1) * (1.8 * w) / (spikes * 2) - (1.8 * w) / (spikes * 2);
            ellipsePath(cr, x + (1.8 * w) / (spikes * 2) * 0, h * 0.3, 9, 9);
            fillFlat(cr, i % 2 ? a : b, 3, palette::ink);
        }
        break;
    }
    case Hat::Cowboy:
        cairo_move_to(cr, -w * 1.4, 30);
        cairo_curve_to(cr, -w * 1.2, -10, w * 1.2, -10, w * 1.4, 30);
        cairo_curve_to(cr, w * 1.1, 0, -w * 1.1, 0, -w * 1.4, 30);
        fillShaded(cr, a, 30, -10, 5);
        cairo_move_to(cr, -w * 0.75, 10);
        cairo_curve_to(cr, -w * 0.9, 150, -w * 0.1, 120, 0, 110);
        cairo_curve_to(cr, w * 0.1, 120, w * 0.9, 150, w * 0.75, 10);
        cairo_close_path(cr);
        fillShaded(cr, a, 140, 10, 5);
        cairo_rectangle(cr, -w * 0.76, 14, w * 1.52, 22);
        fillFlat(cr, b, 3, b.darker(0.5));
        break;
    case Hat::Cone:
    case Hat::Princess:
    case Hat::Wizard: {
        // The three pointed hats share one triangle. The wizard's tip leans to w * 0.3, and that
        // offset is repeated for the clip and for the ball on the tip, so all three places have to
        // change together.
        const double h = hat == Hat::Princess ? 178 : 170;
        cairo_move_to(cr, -w * 0.8, 0);
        cairo_line_to(cr, hat == Hat::Wizard ? w * 0.3 : 0, h);
        cairo_line_to(cr, w * 0.8, 0);
        cairo_close_path(cr);
        fillShaded(cr, a, h, 0, 5);
        cairo_save(cr);
        // The same triangle again, this time as the clip that keeps stripes and stars inside the
        // hat. The stripes are 2 * w wide and the upper stars sit where the hat is narrow, so
        // without it both would spill over the edges.
        cairo_move_to(cr, -w * 0.8, 0);
        cairo_line_to(cr, hat == Hat::Wizard ? w * 0.3 : 0, h);
        cairo_line_to(cr, w * 0.8, 0);
        cairo_close_path(cr);
        cairo_clip(cr);
        if (hat == Hat::Cone) {
            for (double y = 10; y < h; y += 50) cairo_rectangle(cr, -w, y, 2 * w, 20);
            setColour(cr, b);
            cairo_fill(cr);
        } else {
            for (int k = 0; k < 5; ++k) {
                starPath(cr, -w * 0.4 + k * 22, 30 + k * 32, 12, 5, 5, 90);
            }
            fillFlat(cr, b, 0);
        }
        cairo_restore(cr);
        // The brim waits until the clip is lifted, because it is half as wide again as the cone
        // (1.2 * w against 0.8 * w). Being drawn later, it also covers the cone's lower edge.
        if (hat == Hat::Wizard) {
            ellipsePath(cr, 0, 4, w * 1.2, 18);
            fillShaded(cr, a, 22, -14, 5);
        }
        if (hat == Hat::Princess) {
            cairo_move_to(cr, 0, h);
            cairo_curve_to(cr, 50, h - 30, 70, h - 120, 110, h - 170);
            setColour(cr, b.withAlpha(0.8));
            cairo_set_line_width(cr, 14);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        } else {
            ellipsePath(cr, hat == Hat::Wizard ? w * 0.3 : 0, h, 16, 16);
            fillShaded(cr, b, h + 16, h - 16, 4);
        }
        break;
    }
    case Hat::Chef:
        roundedRect(cr, -w * 0.7, 0, w * 1.4, 60, 8);
        fillShaded(cr, palette::white, 60, 0, 5);
        for (int k = -1; k <= 1; ++k) {
            ellipsePath(cr, k * w * 0.5, 110 + (k == 0 ? 20 : 0), w * 0.45, 62);
            fillShaded(cr, palette::white, 180, 50, 5);
        }
        break;
    case Hat::Viking:
        // The horns come first so that the helmet, painted after them, covers their roots.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, side * w * 0.75, 50);
            cairo_curve_to(cr, side * w * 1.2, 60, side * w * 1.35, 110, side * w * 1.2, 170);
            cairo_curve_to(cr, side * w * 1.05, 120, side * w * 0.95, 90, side * w * 0.7, 90);
            cairo_close_path(cr);
            fillShaded(cr, palette::cream, 170, 50, 5);
        }
        cairo_move_to(cr, -w * 0.95, 0);
        cairo_curve_to(cr, -w * 0.95, 170, w * 0.95, 170, w * 0.95, 0);
        cairo_close_path(cr);
        fillShaded(cr, palette::steel, 130, 0, 5);
        cairo_rectangle(cr, -w * 0.95, 0, w * 1.9, 24);
        fillFlat(cr, Colour::rgb(190, 130, 60), 4, palette::ink);
        break;
    case Hat::Bucket:
    case Hat::SunHat: {
        // The brim factor is capped so that w * brim stays at or below 225, inside the 240 that
        // half of a 480 wide picture offers. With w = 170 a sun hat would want 1.55 * 170 = 263.5;
        // the cap lowers the factor to 225 / 170, about 1.32. w must be above zero.
        const double brim = std::min(hat == Hat::SunHat ? 1.55 : 1.2, 225 / w);
        ellipsePath(cr, 0, 12, w * brim, hat == Hat::SunHat ? 36 : 26);
        fillShaded(cr, a, 48, -24, 5);
        cairo_move_to(cr, -w * 0.75, 14);
        cairo_curve_to(cr, -w * 0.7, 140, w * 0.7, 140, w * 0.75, 14);
        cairo_close_path(cr);
        fillShaded(cr, a, 120, 14, 5);
        cairo_rectangle(cr, -w * 0.74, 16, w * 1.48, 20);
        fillFlat(cr, b, 3, b.darker(0.5));
        if (hat == Hat::SunHat) {
            for (int k = 0; k < 3; ++k) {
                ellipsePath(cr, w * 0.45 + k * 22, 36 + (k % 2) * 14, 16, 16);
                fillFlat(cr, k == 1 ? palette::sun : palette::pink, 3, palette::ink);
            }
        }
        break;
    }
    case Hat::Beret:
        ellipsePath(cr, w * 0.1, 50, w * 1.1, 60);
        fillShaded(cr, a, 110, -10, 5);
        roundedRect(cr, -w * 0.8, -6, w * 1.6, 26, 12);
        fillShaded(cr, a.darker(0.2), 20, -6, 4);
        cairo_move_to(cr, w * 0.1, 108);
        cairo_line_to(cr, w * 0.15, 130);
        setColour(cr, palette::ink);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        break;
    case Hat::Propeller:
        cairo_move_to(cr, -w, 0);
        cairo_curve_to(cr, -w, 140, w, 140, w, 0);
        cairo_close_path(cr);
        fillShaded(cr, a, 110, 0, 5);
        cairo_save(cr);
        cairo_move_to(cr, -w, 0);
        cairo_curve_to(cr, -w, 140, w, 140, w, 0);
        cairo_close_path(cr);
        cairo_clip(cr);
        // Four wedges rise from the middle of the base. Each is w / 4 wide at y = 140 and the next
        // starts w / 2 further on, so stripes of b alternate with equal gaps of a. The clip trims
        // them to the dome, which peaks at 105, where the propeller's shaft begins.
        for (int k = 0; k < 4; ++k) {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -w + k * w / 2, 140);
            cairo_line_to(cr, -w + k * w / 2 + w / 4, 140);
            cairo_close_path(cr);
        }
        setColour(cr, b);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_rectangle(cr, -4, 105, 8, 30);
        fillFlat(cr, palette::ink, 0);
        ellipsePath(cr, -40, 138, 44, 12);
        fillShaded(cr, palette::coral, 150, 126, 4);
        ellipsePath(cr, 40, 138, 44, 12);
        fillShaded(cr, palette::sky, 150, 126, 4);
        break;
    case Hat::Sailor:
        cairo_move_to(cr, -w * 0.9, 0);
        cairo_curve_to(cr, -w * 1.0, 90, w * 1.0, 90, w * 0.9, 0);
        cairo_close_path(cr);
        fillShaded(cr, palette::white, 80, 0, 5);
        roundedRect(cr, -w * 0.95, -8, w * 1.9, 28, 12);
        fillShaded(cr, b, 20, -8, 4);
        ellipsePath(cr, 0, 50, 16, 16);
        fillFlat(cr, b, 3, palette::ink);
        break;
    case Hat::FlowerCrown:
        for (int k = 0; k < 7; ++k) {
            // Seven flowers 0.3 * w apart run from -0.9 * w to 0.9 * w, with a small sine wave of
            // up to 8 units in height. Their petals cycle through a, b and yellow.
            const double x = -w * 0.9 + k * w * 0.3, y = 20 + std::sin(k * 0.9) * 8;
            const Colour petal = k % 3 == 0 ? a : k % 3 == 1 ? b : palette::sun;
            for (int p = 0; p < 5; ++p) {
                const double an = p * 2 * kPi / 5;
                ellipsePath(cr, x + std::cos(an) * 16, y + std::sin(an) * 16, 14, 14);
            }
            fillFlat(cr, petal, 3, petal.darker(0.5));
            ellipsePath(cr, x, y, 9, 9);
            fillFlat(cr, palette::sun.darker(0.1), 2, palette::ink);
        }
        break;
    case Hat::Bow:
        for (int side = -1; side <= 1; side += 2) {
            // The bow is centred on y = 50, not on the base line, and its size does not follow w.
            // A caller that needs it smaller scales the context, as the hairbands and the dress-up
            // icon do.
            cairo_move_to(cr, 0, 50);
            cairo_curve_to(cr, side * 60, 140, side * 130, 110, side * 120, 50);
            cairo_curve_to(cr, side * 130, -10, side * 60, -30, 0, 50);
            fillShaded(cr, a, 130, -20, 5);
        }
        ellipsePath(cr, 0, 50, 26, 30);
        fillShaded(cr, a.darker(0.15), 80, 20, 5);
        for (int k = 0; k < 6; ++k) {
            ellipsePath(cr, (k - 2.5) * 36, 60 + (k % 2) * 30, 7, 7);
        }
        fillFlat(cr, palette::white.withAlpha(0.85), 0);
        break;
    case Hat::Bunny:
    case Hat::Cat:
        roundedRect(cr, -w, -6, 2 * w, 20, 10);
        fillShaded(cr, a, 14, -6, 4);
        for (int side = -1; side <= 1; side += 2) {
            if (hat == Hat::Bunny) {
                ellipsePath(cr, side * w * 0.4, 100, 34, 95);
                fillShaded(cr, palette::white, 195, 5, 5);
                ellipsePath(cr, side * w * 0.4, 100, 16, 70);
                fillFlat(cr, palette::pink, 0);
            } else {
                cairo_move_to(cr, side * w * 0.2, 4);
                cairo_line_to(cr, side * w * 0.45, 120);
                cairo_line_to(cr, side * w * 0.8, 4);
                cairo_close_path(cr);
                fillShaded(cr, a, 120, 4, 5);
                cairo_move_to(cr, side * w * 0.32, 14);
                cairo_line_to(cr, side * w * 0.46, 90);
                cairo_line_to(cr, side * w * 0.66, 14);
                cairo_close_path(cr);
                fillFlat(cr, palette::pink, 0);
            }
        }
        break;
    case Hat::Bonnet:
        cairo_move_to(cr, -w * 1.05, -10);
        cairo_curve_to(cr, -w * 1.2, 190, w * 1.2, 190, w * 1.05, -10);
        cairo_curve_to(cr, w * 0.7, 30, -w * 0.7, 30, -w * 1.05, -10);
        fillShaded(cr, a, 150, -10, 5);
        cairo_move_to(cr, -w * 0.9, 20);
        cairo_curve_to(cr, -w, 150, w, 150, w * 0.9, 20);
        setColour(cr, b);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        break;
    }
}

// One entry of a hat family: the shape and the two colours handed to paintHat.
struct HatChoice {
    Hat hat;
    Colour a, b;
};

// Hat number v takes entry v - 1 with no wrap-around, so the table needs as many entries as the
// loop in addAccessoryArt has numbers. Character 2's single hat is entry 13, the teal and yellow
// cap, so moving that entry changes his hat as well.
const std::array<HatChoice, 15> kBoyHats = {{
    {Hat::Cap, Colour::rgb(230, 60, 60), palette::white},
    {Hat::Beanie, palette::blue, palette::sun},
    {Hat::TopHat, palette::charcoal, palette::coral},
    {Hat::Crown, palette::rose, palette::sky},
    {Hat::Cowboy, palette::wood, Colour::rgb(120, 70, 40)},
    {Hat::Cone, palette::sky, palette::sun},
    {Hat::Chef, palette::white, palette::white},
    {Hat::Wizard, palette::violet, palette::sun},
    {Hat::Viking, palette::steel, palette::cream},
    {Hat::Bucket, palette::lime, palette::orange},
    {Hat::Beret, Colour::rgb(200, 40, 60), palette::ink},
    {Hat::Propeller, palette::sun, palette::blue},
    {Hat::Sailor, palette::white, palette::blue},
    {Hat::Cap, palette::teal, palette::sun},
    {Hat::Beanie, palette::orange, palette::violet},
}};

// Used for characters 3 and 4 alike: the same number gives both the same hat and colours, fitted
// to each head by hatBase.
const std::array<HatChoice, 15> kGirlHats = {{
    {Hat::SunHat, Colour::rgb(250, 226, 160), palette::pink},
    {Hat::Tiara, palette::pink, palette::sky},
    {Hat::Bow, palette::rose, palette::white},
    {Hat::FlowerCrown, palette::pink, palette::lilac},
    {Hat::Wizard, palette::violet, palette::pink},
    {Hat::Beret, palette::pink, palette::ink},
    {Hat::Bunny, palette::pink, palette::white},
    {Hat::Cat, palette::charcoal, palette::pink},
    {Hat::Bonnet, palette::lilac, palette::white},
    {Hat::Crown, palette::violet, palette::mint},
    {Hat::Cone, palette::mint, palette::pink},
    {Hat::Cowboy, palette::rose, palette::white},
    {Hat::Beanie, palette::teal, palette::pink},
    {Hat::Princess, palette::lilac, palette::pink},
    {Hat::Bucket, palette::sun, palette::sky},
}};

// Where a hat sits on the character's head, relative to its home place: the base line and the half
// width of the head there.
void hatBase(int c, double homeY, double& baseY, double& halfWidth) {
    // Treats the upper head as half an ellipse. v is the base line's height above the head's
    // centre as a share of ryTop, and rx * sqrt(1 - v * v) is the half width there. With rx = 150
    // and v = 0.6 that is 120, plus 12 of overhang gives 132.
    const auto& h = faceLayout(c).head;
    const double designBase = homeY - (c >= 3 ? 30 : 40);
    const double v = (designBase - h.cy) / h.ryTop;
    // The floor of 0.05 covers a base line near or above the top of the head. It keeps the root
    // real and the hat at least about 0.22 * rx + 12 wide, so the result stays above zero, as
    // paintHat's division by w requires.
    halfWidth = h.rx * std::sqrt(std::max(0.05, 1 - v * v)) + 12;
    baseY = designBase - homeY;
}

// ---- glasses ---------------------------------------------------------------------------------------

enum class Frame {
    // The order matters: paintGlasses casts (v - 1) % 15 straight to this type and uses the same
    // number to index kFrameColours. A new frame needs a colour at the same position and a change
    // to both 15s.
    Round,
    Square,
    Heart,
    Star,
    Sun,
    Aviator,
    Swim,
    ThreeD,
    CatEye,
    Hexagon,
    Rainbow,
    Shutter,
    Oval,
    Flower,
    Ski
};

void lensPath(cairo_t* cr, Frame f, double x, double y, double r) {
    // Only adds the lens shape to the path; the caller fills it and strokes the rim from that one
    // path. Frames without a case here get the plain circle and differ by what paintGlasses adds,
    // such as a strap, petals or a dark tint.
    switch (f) {
    case Frame::Square:
    case Frame::ThreeD:
    case Frame::Shutter:
        roundedRect(cr, x - r * 1.05, y - r * 0.8, r * 2.1, r * 1.6, r * 0.3);
        break;
    case Frame::Heart:
        // The heart is built in a flipped space because heartPath draws for y down. The path
        // survives the restore, since cairo does not keep it in the saved state, so the caller can
        // fill and stroke it in the normal space.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, -1);
        heartPath(cr, 0, -4, r * 0.95);
        cairo_restore(cr);
        break;
    case Frame::Star:
        starPath(cr, x, y, r * 1.15, r * 0.62, 5, 90);
        break;
    case Frame::Aviator:
        cairo_move_to(cr, x - r, y + r * 0.5);
        cairo_curve_to(cr, x - r * 0.3, y + r * 0.75, x + r * 0.6, y + r * 0.7, x + r, y + r * 0.45);
        cairo_curve_to(cr, x + r * 1.05, y - r * 0.5, x + r * 0.3, y - r * 0.95, x - r * 0.2, y - r * 0.9);
        cairo_curve_to(cr, x - r * 0.9, y - r * 0.7, x - r * 1.1, y, x - r, y + r * 0.5);
        cairo_close_path(cr);
        break;
    case Frame::CatEye:
        cairo_move_to(cr, x - r * 1.1, y + r * 0.6);
        cairo_curve_to(cr, x - r * 0.2, y + r * 0.6, x + r * 0.6, y + r * 0.7, x + r * 1.1, y + r * 0.7);
        cairo_curve_to(cr, x + r * 1.0, y - r * 0.6, x + r * 0.2, y - r * 0.85, x - r * 0.5, y - r * 0.7);
        cairo_curve_to(cr, x - r * 1.0, y - r * 0.4, x - r * 1.1, y, x - r * 1.1, y + r * 0.6);
        cairo_close_path(cr);
        break;
    case Frame::Hexagon:
        cairo_new_sub_path(cr);
        for (int k = 0; k < 6; ++k) {
            const double a = k * kPi / 3;
            if (k == 0)
                cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
            else
                cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
        cairo_close_path(cr);
        break;
    case Frame::Oval:
        ellipsePath(cr, x, y, r * 1.15, r * 0.78);
        break;
    default:
        ellipsePath(cr, x, y, r, r);
        break;
    }
}

// Runs parallel to the Frame values: entry 3, yellow, belongs to the star frame, and entry 4, ink,
// to the sunglasses.
const std::array<Colour, 15> kFrameColours = {palette::charcoal, Colour::rgb(230, 60, 60),
                                              palette::pink,     palette::sun,
                                              palette::ink,      Colour::rgb(210, 170, 60),
                                              palette::sky,      palette::white,
                                              palette::violet,   palette::teal,
                                              palette::orange,   palette::lime,
                                              palette::wood,     palette::rose,
                                              palette::blue};

void paintGlasses(cairo_t* cr, int v, double lx, double ly, double rx, double ry, double r) {
    // Glasses are numbered from 1, so v = 4 gives the star frame and its yellow. Numbers above 15
    // start again at the round frame; v = 0 would give an index of -1. The eye positions are
    // offsets from the picture's home.
    const Frame f = static_cast<Frame>((v - 1) % 15);
    const Colour frame = kFrameColours[static_cast<std::size_t>((v - 1) % 15)];
    if (f == Frame::Swim || f == Frame::Ski) {
        // a strap across the head behind the goggles
        cairo_move_to(cr, lx - r * 2.2, ly);
        cairo_line_to(cr, rx + r * 2.2, ry);
        setColour(cr, f == Frame::Ski ? palette::violet : palette::sky.darker(0.2));
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    }
    // bridge and temples
    cairo_move_to(cr, lx + r * 0.8, ly + r * 0.2);
    cairo_curve_to(cr, lx + r * 1.4, ly + r * 0.6, rx - r * 1.4, ry + r * 0.6, rx - r * 0.8, ry + r * 0.2);
    cairo_move_to(cr, lx - r * 1.0, ly + r * 0.2);
    cairo_line_to(cr, lx - r * 1.9, ly + r * 0.45);
    cairo_move_to(cr, rx + r * 1.0, ry + r * 0.2);
    cairo_line_to(cr, rx + r * 1.9, ry + r * 0.45);
    setColour(cr, frame.darker(0.4));
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, frame);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    const bool dark = f == Frame::Sun || f == Frame::Aviator;
    for (int side = 0; side < 2; ++side) {
        const double x = side ? rx : lx, y = side ? ry : ly;
        lensPath(cr, f, x, y, r);
        // The tints are translucent so that the eyes behind show through: 0.78 for the two dark
        // frames, 0.28 for most others. The 3D frame replaces this with red on the first lens and
        // blue on the second.
        Colour lens = dark ? Colour::rgb(40, 40, 70, 0.78) : Colour::rgb(200, 235, 255, 0.28);
        if (f == Frame::ThreeD)
            lens = side ? Colour::rgb(60, 160, 255, 0.45) : Colour::rgb(255, 60, 60, 0.45);
        if (f == Frame::Rainbow) lens = Colour::rgb(255, 240, 250, 0.25);
        setColour(cr, lens);
        cairo_fill_preserve(cr);
        // This frame ignores its table colour on the rims: a red stroke 12 wide with a yellow one
        // 6 wide over it leaves 3 units of red on each side.
        if (f == Frame::Rainbow) {
            setColour(cr, Colour::rgb(255, 90, 90));
            cairo_set_line_width(cr, 12);
            cairo_stroke_preserve(cr);
            setColour(cr, palette::sun);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        } else {
            setColour(cr, frame.darker(0.45));
            cairo_set_line_width(cr, f == Frame::Round ? 9 : 11);
            cairo_stroke_preserve(cr);
            setColour(cr, frame);
            cairo_set_line_width(cr, f == Frame::Round ? 5 : 7);
            cairo_stroke(cr);
        }
        if (f == Frame::Shutter) {
            // Five slats, 0.3 * r apart and 6 high. With r = 50 their middles lie at -30, -15, 0,
            // 15 and 30 from the lens centre. They come after the rim stroke, so their ends lie
            // over the rim.
            for (int k = -2; k <= 2; ++k) cairo_rectangle(cr, x - r, y + k * r * 0.3 - 3, 2 * r, 6);
            setColour(cr, frame);
            cairo_fill(cr);
        }
        if (f == Frame::Flower) {
            for (int p = 0; p < 8; ++p) {
                const double a = p * kPi / 4;
                ellipsePath(cr, x + std::cos(a) * r * 1.15, y + std::sin(a) * r * 1.15, 12, 12);
            }
            fillFlat(cr, palette::pink, 3, palette::rose.darker(0.4));
        }
        // a glint on every lens
        cairo_move_to(cr, x - r * 0.45, y + r * 0.1);
        cairo_line_to(cr, x - r * 0.1, y + r * 0.45);
        setColour(cr, palette::white.withAlpha(0.75));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// ---- neckwear ---------------------------------------------------------------------------------------

void chain(cairo_t* cr, double neckHalf, double neckY, double dropY, Colour bead, bool beads) {
    // dropY steers the curve but is not its lowest point, which is a quarter of neckY plus three
    // quarters of dropY - 10. For neckY = 92 and dropY = -30 that is 23 - 30 = -7, so a pendant at
    // -40 hangs just under the chain.
    cairo_move_to(cr, -neckHalf, neckY);
    cairo_curve_to(cr, -neckHalf * 0.6, dropY - 10, neckHalf * 0.6, dropY - 10, neckHalf, neckY);
    if (beads) {
        // Beads follow the curve by walking a copy of it broken into straight pieces. The curve
        // itself is then cleared, or it would be filled together with the beads.
        cairo_path_t* path = cairo_copy_path_flat(cr);
        cairo_new_path(cr);
        // Starts far away so that the first point gets a bead whatever its position.
        double lastX = 1e9, lastY = 1e9;
        // An entry in cairo's path data is a header followed by its points, and header.length
        // counts both, so the step has to use it. The first point is at i + 1. Entries other than
        // move and line are passed over before that point is read.
        for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
            const cairo_path_data_t& d = path->data[i];
            if (d.header.type != CAIRO_PATH_MOVE_TO && d.header.type != CAIRO_PATH_LINE_TO) continue;
            const double x = path->data[i + 1].point.x, y = path->data[i + 1].point.y;
            // Points closer than 17 to the last bead are passed over. Beads are 16 across, so
            // neighbours keep at least 1 unit between them. The measure is taken from the last
            // bead, not from the last point.
            if (std::hypot(x - lastX, y - lastY) < 17) continue;
            ellipsePath(cr, x, y, 8, 8);
            lastX = x;
            lastY = y;
        }
        // The copy belongs to the caller and has to be freed, after the loop has read its last
        // point.
        cairo_path_destroy(path);
        fillShaded(cr, bead, neckY, dropY, 2.5);
    } else {
        setColour(cr, Colour::rgb(150, 110, 30));
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        setColour(cr, Colour::rgb(250, 210, 80));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

enum class Pendant { Heart, Star, Medal, Moon, Drop, Flower, Butterfly, Shell, Tooth, Tag, None };

void pendant(cairo_t* cr, Pendant p, double x, double y, Colour c) {
    // Medal, Tooth and Tag have fixed colours and ignore c. None draws nothing, so a caller can
    // pass whatever its table holds without a test of its own.
    switch (p) {
    case Pendant::Heart:
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, -1);
        heartPath(cr, 0, 0, 30);
        cairo_restore(cr);
        fillShaded(cr, c, y + 30, y - 30, 4);
        gloss(cr, x - 10, y + 8, 8, 6);
        break;
    case Pendant::Star:
        starPath(cr, x, y, 30, 14, 5, 90);
        fillShaded(cr, c, y + 30, y - 30, 4);
        break;
    case Pendant::Medal:
        cairo_move_to(cr, x - 20, y + 50);
        cairo_line_to(cr, x, y + 10);
        cairo_line_to(cr, x + 20, y + 50);
        setColour(cr, palette::blue);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        ellipsePath(cr, x, y - 8, 30, 30);
        fillShaded(cr, Colour::rgb(255, 200, 60), y + 22, y - 38, 4);
        starPath(cr, x, y - 8, 16, 7, 5, 90);
        fillFlat(cr, Colour::rgb(255, 240, 160), 2, Colour::rgb(180, 120, 20));
        break;
    case Pendant::Moon:
        cairo_new_sub_path(cr);
        // A crescent open to the right: the outer arc runs round the left side, then the inner
        // one, smaller and moved 12 to the right, runs back in the opposite direction. Using the
        // same direction for both would not trace the inner edge backwards.
        cairo_arc(cr, x, y, 28, 0.4 * kPi, 1.6 * kPi);
        cairo_arc_negative(cr, x + 12, y, 22, 1.45 * kPi, 0.55 * kPi);
        cairo_close_path(cr);
        fillShaded(cr, c, y + 28, y - 28, 4);
        break;
    case Pendant::Drop:
        cairo_move_to(cr, x, y + 26);
        cairo_curve_to(cr, x + 26, y - 4, x + 20, y - 30, x, y - 30);
        cairo_curve_to(cr, x - 20, y - 30, x - 26, y - 4, x, y + 26);
        fillShaded(cr, c, y + 26, y - 30, 4);
        gloss(cr, x - 6, y - 10, 6, 9, 0.8);
        break;
    case Pendant::Flower:
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5 + kPi / 2;
            ellipsePath(cr, x + std::cos(a) * 16, y + std::sin(a) * 16, 14, 14);
        }
        fillShaded(cr, c, y + 30, y - 30, 3);
        ellipsePath(cr, x, y, 9, 9);
        fillFlat(cr, palette::sun, 2, palette::ink);
        break;
    case Pendant::Butterfly:
        for (int side = -1; side <= 1; side += 2) {
            ellipsePath(cr, x + side * 18, y + 10, 18, 20);
            ellipsePath(cr, x + side * 14, y - 14, 12, 14);
        }
        fillShaded(cr, c, y + 30, y - 28, 3);
        ellipsePath(cr, x, y, 5, 22);
        fillFlat(cr, palette::ink, 0);
        break;
    case Pendant::Shell:
        cairo_move_to(cr, x, y - 26);
        cairo_curve_to(cr, x - 40, y - 10, x - 30, y + 30, x, y + 28);
        cairo_curve_to(cr, x + 30, y + 30, x + 40, y - 10, x, y - 26);
        fillShaded(cr, c, y + 28, y - 26, 4);
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, x, y - 22);
            cairo_line_to(cr, x + k * 11, y + 22);
        }
        setColour(cr, c.darker(0.4));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        break;
    case Pendant::Tooth:
        cairo_move_to(cr, x - 16, y + 20);
        cairo_line_to(cr, x + 16, y + 20);
        cairo_curve_to(cr, x + 12, y, x + 4, y - 20, x, y - 34);
        cairo_curve_to(cr, x - 4, y - 20, x - 12, y, x - 16, y + 20);
        fillShaded(cr, palette::cream, y + 20, y - 34, 4);
        break;
    case Pendant::Tag:
        roundedRect(cr, x - 22, y - 32, 44, 56, 12);
        fillShaded(cr, palette::steel, y + 24, y - 32, 4);
        ellipsePath(cr, x, y + 14, 4, 4);
        fillFlat(cr, palette::ink, 0);
        break;
    case Pendant::None:
        break;
    }
}

void paintBowTie(cairo_t* cr, double y, Colour c) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, side * 52, y + 30);
        cairo_line_to(cr, side * 52, y - 30);
        cairo_close_path(cr);
        fillShaded(cr, c, y + 30, y - 30, 4);
    }
    roundedRect(cr, -14, y - 16, 28, 32, 8);
    fillShaded(cr, c.darker(0.15), y + 16, y - 16, 4);
}

void paintTie(cairo_t* cr, double y, Colour c, Colour stripe) {
    cairo_move_to(cr, -16, y);
    cairo_line_to(cr, 16, y);
    cairo_line_to(cr, 10, y - 20);
    cairo_line_to(cr, 30, y - 140);
    cairo_line_to(cr, 0, y - 175);
    cairo_line_to(cr, -30, y - 140);
    cairo_line_to(cr, -10, y - 20);
    cairo_close_path(cr);
    fillShaded(cr, c, y, y - 175, 4);
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, -24, y - 40 - k * 32);
        cairo_line_to(cr, 24, y - 20 - k * 32);
    }
    setColour(cr, stripe);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // The knot is painted last to cover the tie's narrow top. The tip hangs 175 below y, so with y
    // = 84 it ends at -91, inside the 110 that half of a 220 high picture allows.
    roundedRect(cr, -20, y - 24, 40, 28, 8);
    fillShaded(cr, c.darker(0.1), y + 4, y - 24, 4);
}

void paintScarf(cairo_t* cr, double y, Colour c, Colour stripe) {
    // A knitted scarf round the neck with one end hanging down the front.
    cairo_move_to(cr, 18, y - 12);
    cairo_curve_to(cr, 30, y - 60, 50, y - 120, 58, y - 168);
    cairo_line_to(cr, 18, y - 176);
    cairo_curve_to(cr, 12, y - 120, 0, y - 60, -6, y - 14);
    cairo_close_path(cr);
    fillShaded(cr, c, y, y - 176, 4);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 8 + k * 12, y - 60 - k * 38);
        cairo_line_to(cr, 42 + k * 6, y - 56 - k * 38);
    }
    setColour(cr, stripe);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The wrap round the neck is painted after the hanging end, whose top at y - 12 it covers.
    roundedRect(cr, -100, y - 24, 200, 48, 24);
    fillShaded(cr, c, y + 24, y - 24, 4);
    for (double x = -80; x < 90; x += 40) {
        cairo_move_to(cr, x, y - 20);
        cairo_line_to(cr, x + 10, y + 20);
    }
    setColour(cr, stripe);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        // Four short threads below the hanging end. They reach y - 186, the lowest point of the
        // scarf: with y = 82 that is -104, which leaves 6 units to the picture's lower edge.
        cairo_move_to(cr, 22 + k * 11, y - 172 - k);
        cairo_line_to(cr, 22 + k * 11, y - 186);
    }
    setColour(cr, c.darker(0.3));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// ---- hairbands and earrings ------------------------------------------------------------------------

void paintHairband(cairo_t* cr, int c, int v, double homeX, double homeY) {
    const auto& h = faceLayout(c).head;
    // Chosen so that the arc's top lies 30 above the home place whatever the head's height: the
    // centre is at h.cy - homeY, and adding ry leaves exactly 30. Only the width still follows the
    // head.
    const double ry = homeY - h.cy + 30;
    const Colour band = kBright[static_cast<std::size_t>((v * 2 + 6) % 15)];
    cairo_save(cr);
    cairo_translate(cr, h.cx - homeX, h.cy - homeY);
    // Turns a unit circle into the head's ellipse. The restore comes before the strokes so that
    // the scale shapes the path but not the pen; otherwise the band would be far thicker in places
    // and much too wide.
    cairo_scale(cr, h.rx + 6, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0.15 * kPi, 0.85 * kPi);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, band.darker(0.55));
    cairo_set_line_width(cr, 30);
    cairo_stroke_preserve(cr);
    setColour(cr, band);
    cairo_set_line_width(cr, 22);
    cairo_stroke_preserve(cr);
    setColour(cr, band.lighter(0.5));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // the decoration on top
    const double topY = h.cy - homeY + ry, sideX = (h.cx - homeX) + (h.rx + 6) * std::cos(0.62 * kPi);
    const double sideY = (h.cy - homeY) + ry * std::sin(0.62 * kPi);
    // Six decorations in turn: number 7 has the same kind as number 1, on a band of another
    // colour.
    switch ((v - 1) % 6) {
    case 0:
        paintHat(cr, Hat::Bow, band.lighter(0.2), palette::white, 40);
        break;
    case 1:
        cairo_save(cr);
        cairo_translate(cr, sideX, sideY - 10);
        cairo_scale(cr, 0.7, 0.7);
        paintHat(cr, Hat::Bow, accent(v), palette::white, 40);
        cairo_restore(cr);
        break;
    case 2:
        pendant(cr, Pendant::Flower, sideX, sideY, accent(v));
        pendant(cr, Pendant::Flower, sideX + 50, sideY + 18, palette::sun);
        break;
    case 3:
        cairo_save(cr);
        cairo_translate(cr, 0, topY - 16);
        paintHat(cr, Hat::Cat, band, palette::pink, 150);
        cairo_restore(cr);
        break;
    case 4:
        starPath(cr, sideX, sideY + 6, 34, 15, 5, 90);
        fillShaded(cr, palette::sun, sideY + 40, sideY - 28, 4);
        break;
    default:
        // Five hearts 50 apart, each step from the middle 14 lower so that they follow the band's
        // curve. With v from 1 to 15 this case comes up for 6 and 12, so v + k is at least 4 and
        // accent gets no negative number.
        for (int k = -2; k <= 2; ++k) {
            cairo_save(cr);
            cairo_translate(cr, k * 50, topY - std::abs(k) * 14);
            cairo_scale(cr, 1, -1);
            heartPath(cr, 0, 0, 14);
            cairo_restore(cr);
            fillFlat(cr, accent(v + k), 3, palette::ink);
        }
        break;
    }
    (void)topY;
}

void paintEarrings(cairo_t* cr, int c, int v, double homeX, double homeY) {
    const auto& h = faceLayout(c).head;
    // 5 divides 15, so there are three colours here: v = 1, 2, 3 give 7, 12, 2 and v = 4 gives 7
    // again. Paired with the five designs below, a combination of colour and design comes back
    // after fifteen numbers.
    const Colour col = kBright[static_cast<std::size_t>((v * 5 + 2) % 15)];
    for (int side = -1; side <= 1; side += 2) {
        // Both ears are placed from the head's layout: 2 units inside its widest point and 94
        // below its centre, then made relative to the picture's home. The designs hang from lobe,
        // so they move with it.
        const double x = h.cx + side * (h.rx - 2) - homeX;
        const double lobe = h.cy - 48 - 46 - homeY;
        ellipsePath(cr, x, lobe, 7, 7);
        fillFlat(cr, Colour::rgb(250, 210, 80), 2, palette::ink);
        switch ((v - 1) % 5) {
        case 0:
            ellipsePath(cr, x, lobe - 28, 22, 26);
            setColour(cr, Colour::rgb(150, 110, 30));
            cairo_set_line_width(cr, 8);
            cairo_stroke_preserve(cr);
            setColour(cr, Colour::rgb(250, 210, 80));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        case 1:
            pendant(cr, Pendant::Star, x, lobe - 30, col);
            break;
        case 2:
            pendant(cr, Pendant::Heart, x, lobe - 30, col);
            break;
        case 3:
            pendant(cr, Pendant::Drop, x, lobe - 32, col);
            break;
        default:
            for (int k = 0; k < 3; ++k) {
                // Ball centres are 18 apart and the radius is 9, so the three just touch. The two
                // heights in the fill below are each ball's own top and bottom: for k = 0, lobe -
                // 5 and lobe - 23.
                ellipsePath(cr, x, lobe - 14 - k * 18, 9, 9);
                fillShaded(cr, k == 1 ? col : palette::white, lobe - 5 - k * 18, lobe - 23 - k * 18, 2.5);
            }
            break;
        }
    }
}

// Necklace v takes entry (v - 1) % 10. None falls on numbers 8 and 18, which are plain strings of
// beads.
const std::array<Pendant, 10> kGirlPendants = {
    Pendant::Heart, Pendant::Flower, Pendant::Star, Pendant::Drop,  Pendant::Butterfly,
    Pendant::Moon,  Pendant::Shell,  Pendant::None, Pendant::Heart, Pendant::Flower};

} // namespace

// Registers every picture of each family with its file name, size and painter. The spellings
// differ between characters (gogals, goggles, gogles), so a name cannot be derived from its
// neighbour. The painters capture their numbers and layouts by value, so they do not depend on the
// loop variables that made them.
void addAccessoryArt(AssetList& out) {
    const auto& boy = faceLayout(1);
    auto empty = [](cairo_t*) {};
    // Shirts for the boys, dresses for the girls (both girls wear the same family).
    for (int v = 1; v <= 15; ++v) {
        addPicture(out, "character1_shirt_" + std::to_string(v) + ".png", Group::Accessories, 600, 330,
                   [v, boy](cairo_t* cr) {
                       atHome(cr, 600, 330, boy.shirt.x, boy.shirt.y);
                       paintShirt(cr, v);
                   });
        const auto& girl = faceLayout(3);
        addPicture(out, "character4_girl_dress_" + std::to_string(v) + ".png", Group::Accessories, 600, 340,
                   [v, girl](cairo_t* cr) {
                       atHome(cr, 600, 340, girl.shirt.x, girl.shirt.y);
                       paintDress(cr, v);
                   });
    }
    // Hats: the boys share one family; character 2 starts with his own first hat.
    auto boyHat = [](int c, int v) {
        // The context is first moved to the hat's home, then down to the base line found by
        // hatBase, because paintHat expects its base at y = 0. v has to be 1 to 15, as the table
        // is indexed without a wrap.
        return [c, v](cairo_t* cr) {
            const auto& f = faceLayout(c);
            atHome(cr, 480, 300, f.cap.x, f.cap.y);
            double base, half;
            hatBase(c, f.cap.y, base, half);
            cairo_translate(cr, 0, base);
            const HatChoice& h = kBoyHats[static_cast<std::size_t>(v - 1)];
            paintHat(cr, h.hat, h.a, h.b, half);
        };
    };
    auto girlHat = [](int c, int v) {
        return [c, v](cairo_t* cr) {
            const auto& f = faceLayout(c);
            atHome(cr, 480, 320, f.cap.x, f.cap.y);
            double base, half;
            hatBase(c, f.cap.y, base, half);
            cairo_translate(cr, 0, base);
            const HatChoice& h = kGirlHats[static_cast<std::size_t>(v - 1)];
            paintHat(cr, h.hat, h.a, h.b, half);
        };
    };
    addPicture(out, "character1_cap_0.png", Group::Accessories, 480, 300, empty);
    addPicture(out, "character3_girl_cap_0.png", Group::Accessories, 480, 320, empty);
    addPicture(out, "character4_girl_cap_0.png", Group::Accessories, 480, 320, empty);
    for (int v = 1; v <= 15; ++v) {
        addPicture(out, "character1_cap_" + std::to_string(v) + ".png", Group::Accessories, 480, 300,
                   boyHat(1, v));
        addPicture(out, "character3_girl_cap_" + std::to_string(v) + ".png", Group::Accessories, 480, 320,
                   girlHat(3, v));
        addPicture(out, "character4_girl_cap_" + std::to_string(v) + ".png", Group::Accessories, 480, 320,
                   girlHat(4, v));
    }
    // His first hat is picture 14 of the shared family, painted for his own head and home place.
    addPicture(out, "character2_boy_cap_1.png", Group::Accessories, 480, 300, boyHat(2, 14));

    // Glasses: lenses centred on the eyes of the character that wears them.
    auto glasses = [](int c, int v, int w, int h) {
        return [c, v, w, h](cairo_t* cr) {
            const auto& f = faceLayout(c);
            atHome(cr, w, h, f.glasses.x, f.glasses.y);
            // Lens radius: slightly smaller for characters 3 and 4.
            const double r = c >= 3 ? 46 : 50;
            paintGlasses(cr, v, f.leftEye.x - f.glasses.x, f.leftEye.y - f.glasses.y,
                         f.rightEye.x - f.glasses.x, f.rightEye.y - f.glasses.y, r);
        };
    };
    addPicture(out, "character1_gogals_0.png", Group::Accessories, 420, 150, empty);
    addPicture(out, "character3_girl_goggles_0.png", Group::Accessories, 420, 150, empty);
    addPicture(out, "character4_girl_gogles_0.png", Group::Accessories, 420, 150, empty);
    for (int v = 1; v <= 15; ++v) {
        addPicture(out, "character1_gogals_" + std::to_string(v) + ".png", Group::Accessories, 420, 150,
                   glasses(1, v, 420, 150));
        // Shifts the designs by two so that equal numbers look different on the two girls: v = 1
        // gives design 3, v = 13 gives 15, v = 14 starts again at 1. The + 1 after the remainder
        // keeps the result in 1 to 15, so each design appears once.
        addPicture(out, "character3_girl_goggles_" + std::to_string(v) + ".png", Group::Accessories, 420, 150,
                   glasses(3, (v + 1) % 15 + 1, 420, 150));
        // The same with a shift of eight: v = 1 gives design 9, v = 7 gives 15 and v = 8 gives 1.
        addPicture(out, "character4_girl_gogles_" + std::to_string(v) + ".png", Group::Accessories, 420, 150,
                   glasses(4, (v + 7) % 15 + 1, 420, 150));
    }
    addPicture(out, "character2_boy_goggles_1.png", Group::Accessories, 420, 150, glasses(2, 5, 420, 150));

    // Neckwear of the boys: lockets, medals, ties and scarves.
    auto locket = [](int v) {
        return [v](cairo_t* cr) {
            const auto& f = faceLayout(1);
            atHome(cr, 260, 220, f.neck.x, f.neck.y);
            const double neckY = 92;
            const Colour c = accent(v);
            // Eight designs for fifteen numbers, so 9 to 15 repeat 1 to 7 with another accent
            // colour where the design uses one. The ties and the scarf need no chain; the tooth
            // hangs on beads and the other pendants on a gold chain.
            switch ((v - 1) % 8) {
            case 0:
                chain(cr, 56, neckY, -30, c, false);
                pendant(cr, Pendant::Heart, 0, -40, Colour::rgb(255, 200, 60));
                break;
            case 1:
                paintBowTie(cr, 78, Colour::rgb(230, 50, 60));
                break;
            case 2:
                chain(cr, 56, neckY, -10, c, false);
                pendant(cr, Pendant::Medal, 0, -30, c);
                break;
            case 3:
                paintTie(cr, 84, c, c.lighter(0.5));
                break;
            case 4:
                paintScarf(cr, 82, c, palette::white);
                break;
            case 5:
                chain(cr, 56, neckY, -30, c, true);
                pendant(cr, Pendant::Tooth, 0, -40, c);
                break;
            case 6:
                chain(cr, 56, neckY, -30, c, false);
                pendant(cr, Pendant::Star, 0, -44, palette::sun);
                break;
            default:
                chain(cr, 56, neckY, -30, c, false);
                pendant(cr, Pendant::Tag, 0, -44, c);
                break;
            }
        };
    };
    addPicture(out, "character1_locket_0.png", Group::Accessories, 260, 220, empty);
    for (int v = 1; v <= 15; ++v)
        addPicture(out, "character1_locket_" + std::to_string(v) + ".png", Group::Accessories, 260, 220,
                   locket(v));

    // Necklaces of the girls: beads and pendants.
    auto necklace = [](int c, int v) {
        return [c, v](cairo_t* cr) {
            const auto& f = faceLayout(c);
            atHome(cr, 260, 220, f.neck.x, f.neck.y);
            const Colour bead = kBright[static_cast<std::size_t>((v * 3 + c) % 15)];
            const Pendant p = kGirlPendants[static_cast<std::size_t>((v - 1) % 10)];
            // Without a pendant the chain hangs deeper: its lowest point is 0.25 * 94 - 0.75 * 60
            // = -21.5, against -2 with one. It is made of beads for odd numbers and wherever there
            // is no pendant, so number 8 has beads although it is even. Every third number has
            // white as its bead colour.
            chain(cr, 58, 94, p == Pendant::None ? -50 : -24, v % 3 == 0 ? palette::white : bead,
                  v % 2 == 1 || p == Pendant::None);
            pendant(cr, p, 0, -40, kBright[static_cast<std::size_t>((v * 7 + c + 4) % 15)]);
        };
    };
    addPicture(out, "character3_girl_nacklash_0.png", Group::Accessories, 260, 220, empty);
    addPicture(out, "character4_girl_nacklash_0.png", Group::Accessories, 260, 220, empty);
    // Character 3 has one necklace more than character 4. Pendants start again at number 11, but
    // the colour formulas run on, and c is part of them, so the girls' bead and pendant colours
    // differ for the same number.
    for (int v = 1; v <= 19; ++v)
        addPicture(out, "character3_girl_nacklash_" + std::to_string(v) + ".png", Group::Accessories, 260,
                   220, necklace(3, v));
    for (int v = 1; v <= 18; ++v)
        addPicture(out, "character4_girl_nacklash_" + std::to_string(v) + ".png", Group::Accessories, 260,
                   220, necklace(4, v));

    // Hairbands and earrings of the girls.
    for (int c = 3; c <= 4; ++c) {
        const std::string girl = "character" + std::to_string(c) + "_girl_";
        addPicture(out, girl + "hairband_0.png", Group::Accessories, 460, 200, empty);
        addPicture(out, girl + "earing_0.png", Group::Accessories, 500, 120, empty);
        for (int v = 1; v <= 15; ++v) {
            addPicture(out, girl + "hairband_" + std::to_string(v) + ".png", Group::Accessories, 460, 200,
                       [c, v](cairo_t* cr) {
                           const auto& f = faceLayout(c);
                           atHome(cr, 460, 200, f.hairband.x, f.hairband.y);
                           paintHairband(cr, c, v, f.hairband.x, f.hairband.y);
                       });
            addPicture(out, girl + "earing_" + std::to_string(v) + ".png", Group::Accessories, 500, 120,
                       [c, v](cairo_t* cr) {
                           const auto& f = faceLayout(c);
                           atHome(cr, 500, 120, f.earrings.x, f.earrings.y);
                           paintEarrings(cr, c, v, f.earrings.x, f.earrings.y);
                       });
        }
    }
}

} // namespace artgen

namespace artgen {

// Reuses the full-size painters at a small scale, with the icon's middle as the origin and y up.
// Most cases leave their scale and shift on the context, so a caller that draws more afterwards
// needs its own save and restore. The painters are local to this source file, which ties this
// function to it.
void paintDressUpIcon(cairo_t* cr, int slot) {
    switch (slot) {
    case 0:
        cairo_scale(cr, 0.42, 0.42);
        // Coming after the scale, this shift is in the hat's own units: -20 and -40 move the icon
        // by about -8 and -17.
        cairo_translate(cr, -20, -40);
        paintHat(cr, Hat::Cap, Colour::rgb(230, 60, 60), palette::white, 90);
        break;
    case 1:
        // One button dresses the boys in shirts and the girls in dresses: it shows both.
        cairo_save(cr);
        cairo_translate(cr, -30, 6);
        cairo_scale(cr, 0.11, 0.11);
        cairo_translate(cr, 0, 40);
        paintShirt(cr, 1);
        // Returns to the icon's own origin, so the dress is placed from the middle and not from
        // the shirt. It is painted second and overlaps the shirt's right sleeve.
        cairo_restore(cr);
        cairo_translate(cr, 26, -2);
        cairo_scale(cr, 0.12, 0.12);
        cairo_translate(cr, 0, 40);
        paintDress(cr, 1);
        break;
    case 2:
        cairo_scale(cr, 0.42, 0.42);
        paintGlasses(cr, 4, -70, 20, 70, 20, 44);
        break;
    case 3:
        cairo_scale(cr, 0.36, 0.36);
        cairo_translate(cr, -10, 40);
        paintScarf(cr, 60, palette::coral, palette::white);
        break;
    case 4:
        cairo_scale(cr, 0.46, 0.46);
        cairo_translate(cr, 0, -50);
        paintHat(cr, Hat::Bow, palette::pink, palette::white, 40);
        break;
    default:
        // Covers slot 5 and any other value, so an unknown slot also shows the two pendants.
        pendant(cr, Pendant::Heart, -22, 10, palette::pink);
        pendant(cr, Pendant::Star, 24, 10, palette::sun);
        break;
    }
}

} // namespace artgen
