// The photo-decoration screen: panels, tabs, pencils, brushes and stickers.
//
// Brushes are white so that the brush sprite's colour gives the paint colour; a dab is stamped one
// point apart along a stroke, so every brush is a solid shape whose overlaps read as one line.
// The two pencil strips lie on top of each other: "pencil-icon01.png" is the white body tinted with
// the pencil's colour, "pencil-icon02.png" the same size with wood, outline and shine, clear where
// the colour shows through.
#include "assets.h"
#include "characters.h"
#include "paint.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

using namespace palette;

// The painters below share these sizes with the registrations in addDecorationArt, which passes
// each one to addPicture as a lambda together with a file name and a canvas size. They work in
// image space with y running down, and most place their shapes around the middle of the canvas, so
// changing a size moves the centre but does not scale the shapes' fixed radii. The number given to
// brushDab, animalFace, cuteSticker and tabIcon selects the picture.
constexpr int kPencilW = 56, kPencilH = 110;
constexpr int kBrush = 72;
constexpr int kSticker = 110;

// Only lays down the closed outline and leaves it as the current path; the caller decides what to
// do with it. The white body fills it, the multicolour pencil clips to it and pencilOverlay
// strokes it, which is why their edges coincide. The point is at (28, 6), the shoulders at y = 42
// and the flat end at y = 104.
void pencilBody(cairo_t* cr) {
    cairo_move_to(cr, kPencilW / 2.0, 6);
    cairo_line_to(cr, kPencilW - 10, 42);
    cairo_line_to(cr, kPencilW - 10, kPencilH - 6);
    cairo_line_to(cr, 10, kPencilH - 6);
    cairo_line_to(cr, 10, 42);
    cairo_close_path(cr);
}

// Paints everything except the coloured parts. It assumes nothing about what lies underneath, so
// it serves both as a picture of its own and as the top layer of the multicolour pencil.
void pencilOverlay(cairo_t* cr) {
    // wood around the lead, leaving the lead tip to the tint
    cairo_move_to(cr, kPencilW / 2.0 - 6, 18);
    // The upper corners sit on the slanted edges of pencilBody: at y = 18 the outline has widened
    // to 6 either side of the middle, so the wood runs from x = 22 to 34 there. Moving this height
    // means changing the 6 as well, or the wood leaves the outline.
    cairo_line_to(cr, kPencilW / 2.0 + 6, 18);
    cairo_line_to(cr, kPencilW - 10, 42);
    cairo_line_to(cr, 10, 42);
    cairo_close_path(cr);
    fillFlat(cr, Colour::rgb(250, 214, 160), 0);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 10 + k * 18, 42);
        cairo_line_to(cr, 10 + k * 18 + 9, 48);
        cairo_line_to(cr, 10 + k * 18 + 18, 42);
    }
    setColour(cr, Colour::rgb(250, 214, 160));
    cairo_fill(cr);
    // shine along the body and a cap at the end
    cairo_rectangle(cr, 16, 50, 6, kPencilH - 62);
    setColour(cr, white.withAlpha(0.55));
    cairo_fill(cr);
    cairo_rectangle(cr, kPencilW - 20, 50, 6, kPencilH - 62);
    setColour(cr, Colour::rgb(0, 0, 0, 0.12));
    cairo_fill(cr);
    // Covers y = 92 to 104, ending level with the body. The two stripes above run down to y = 98,
    // so the cap has to come after them to hide their lower ends.
    roundedRect(cr, 10, kPencilH - 18, kPencilW - 20, 12, 3);
    fillFlat(cr, chrome, 2, ink);
    // The outline goes last because a stroke is centred on its path: half of the 3 points lies
    // inside the body, and the wood and cap would cover that half if they were painted later.
    pencilBody(cr);
    setColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Stamps one dab in the middle of the square canvas, for n from 1 to 12. White is set once here
// for the plain shapes; the soft brushes replace it with a gradient of their own.
void brushDab(cairo_t* cr, int n) {
    const double c = kBrush / 2.0;
    setColour(cr, white);
    // Fades from opaque in the centre through 0.8 at half the radius to clear at the rim, so
    // soft(22) still has 0.8 at 11 points out. The source keeps its own reference to the pattern,
    // which lets the local one be dropped straight after the fill.
    auto soft = [&](double r) {
        cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        ellipsePath(cr, c, c, r, r);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    };
    switch (n) {
    case 1:
        ellipsePath(cr, c, c, 5, 5);
        cairo_fill(cr);
        break;
    case 2:
        ellipsePath(cr, c, c, 10, 10);
        cairo_fill(cr);
        break;
    case 3:
        ellipsePath(cr, c, c, 17, 17);
        cairo_fill(cr);
        break;
    case 4:
        ellipsePath(cr, c, c, 26, 26);
        cairo_fill(cr);
        break;
    case 5:
        soft(22);
        break;
    case 6:
        soft(34);
        // The widest dab: 34 points around a centre at 36 leaves 2 points to the edge of the
        // canvas, so a larger radius would soon be cut off square.
        break;
    case 7:
        starPath(cr, c, c, 18, 8, 5);
        cairo_fill(cr);
        break;
    case 8:
        heartPath(cr, c, c + 2, 16);
        cairo_fill(cr);
        break;
    case 9: // a calligraphy nib
        cairo_save(cr);
        cairo_translate(cr, c, c);
        // With y running down, a negative angle turns the long axis up to the right. Strokes along
        // that diagonal come out thin and strokes across it broad.
        cairo_rotate(cr, -kPi / 4);
        ellipsePath(cr, 0, 0, 18, 4);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    case 10:
        roundedRect(cr, c - 12, c - 12, 24, 24, 4);
        cairo_fill(cr);
        break;
    case 11: { // spray
        Rng rng(42);
        for (int k = 0; k < 70; ++k) {
            // The square root spreads the dots evenly over the disc. A uniform value of 0.25 gives
            // r = 11, so a quarter of the dots fall within half the radius, which is a quarter of
            // the area; without the root half of them would crowd there.
            const double a = rng.range(0, 2 * kPi), r = 22 * std::sqrt(rng.uniform());
            ellipsePath(cr, c + std::cos(a) * r, c + std::sin(a) * r, 1.6, 1.6);
        }
        cairo_fill(cr);
        break;
    }
    default: // crayon: a rough round tip
    {
        Rng rng(7);
        cairo_new_sub_path(cr);
        for (int k = 0; k < 24; ++k) {
            // Steps round the circle in 24 turns of 15 degrees, pushing each corner in or out so
            // that the radius stays between 8.5 and 13.5.
            const double a = k * 2 * kPi / 24, r = 11 + rng.range(-2.5, 2.5);
            if (k == 0)
                cairo_move_to(cr, c + r, c);
            else
                cairo_line_to(cr, c + std::cos(a) * r, c + std::sin(a) * r);
        }
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
    }
}

// Builds a face from back to front: ears, horn or tail, then the head over their roots, then eye
// surroundings, eyes, cheeks and mouth. The kind runs from 0 to 9 and picks both the fur and the
// extra parts; kinds 4 and 7 have nothing behind the head. Loops over s = -1 and 1 draw the left
// and right halves.
void animalFace(cairo_t* cr, int kind) {
    const double c = kSticker / 2.0;
    const Colour furs[10] = {
        orange, Colour::rgb(200, 150, 100), white, Colour::rgb(170, 110, 70), sun, sky, white,
        lime,   Colour::rgb(160, 120, 90),  white};
    const Colour fur = furs[kind % 10];
    // ears
    switch (kind) {
    case 0:
    case 8: // cat, owl: pointed ears
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, c + s * 18, c - 30);
            cairo_line_to(cr, c + s * 40, c - 48);
            cairo_line_to(cr, c + s * 40, c - 14);
            cairo_close_path(cr);
            fillShaded(cr, fur, c - 48, c - 14, 3);
        }
        break;
    case 1: // puppy: floppy ears
        for (int s = -1; s <= 1; s += 2) {
            // The two heights handed to fillShaded follow the extent of the shape: centre c - 8
            // with a half-height of 28 gives c - 36 to c + 20. Keep them in step when an ear is
            // moved or resized.
            ellipsePath(cr, c + s * 40, c - 8, 14, 28);
            fillShaded(cr, fur.darker(0.25), c - 36, c + 20, 3);
        }
        break;
    case 2: // bunny
        for (int s = -1; s <= 1; s += 2) {
            ellipsePath(cr, c + s * 14, c - 40, 10, 28);
            fillShaded(cr, fur, c - 68, c - 12, 3);
        }
        break;
    case 3:
    case 9: // bear, panda
        for (int s = -1; s <= 1; s += 2) {
            ellipsePath(cr, c + s * 32, c - 32, 14, 14);
            fillShaded(cr, kind == 9 ? charcoal : fur, c - 46, c - 18, 3);
        }
        break;
    case 6: // unicorn horn
        cairo_move_to(cr, c - 9, c - 34);
        cairo_line_to(cr, c, c - 62);
        cairo_line_to(cr, c + 9, c - 34);
        cairo_close_path(cr);
        fillShaded(cr, sun, c - 62, c - 34, 3);
        break;
    default:
        break;
    }
    // The fish is seen from the side with its tail on the right. Its body reaches to c + 34 and so
    // overlaps the tail's point at c + 30.
    if (kind == 5) { // fish
        cairo_move_to(cr, c + 30, c);
        cairo_line_to(cr, c + 52, c - 18);
        cairo_line_to(cr, c + 52, c + 18);
        cairo_close_path(cr);
        fillShaded(cr, fur, c - 18, c + 18, 3);
        ellipsePath(cr, c - 4, c, 38, 28);
    } else {
        ellipsePath(cr, c, c + 2, 38, 36);
    }
    // Fills whichever head path the branch above left behind, so nothing that uses up the path may
    // come between them.
    fillShaded(cr, fur, c - 36, c + 38, 3.5);
    // Dark patches for the panda and white discs for the owl have to be down before the pupils,
    // which would otherwise disappear beneath them.
    if (kind == 9)
        for (int s = -1; s <= 1; s += 2) {
            ellipsePath(cr, c + s * 15, c - 2, 11, 14);
            fillFlat(cr, charcoal, 0);
        }
    if (kind == 8) {
        for (int s = -1; s <= 1; s += 2) {
            ellipsePath(cr, c + s * 15, c - 4, 13, 13);
            fillFlat(cr, white, 2.5, ink);
        }
    }
    for (int s = -1; s <= 1; s += 2) {
        // The fish's eyes move 8 to the left, away from the tail, landing at c - 22 and c + 6
        // instead of c - 14 and c + 14.
        ellipsePath(cr, c + s * 14 - (kind == 5 ? 8 : 0), c - 4, 5, 6);
        fillFlat(cr, ink, 0);
        // The highlight's offset is not multiplied by s, so it sits up and to the right in both
        // eyes, as if lit from one side.
        ellipsePath(cr, c + s * 14 + 1.5 - (kind == 5 ? 8 : 0), c - 6, 1.8, 1.8);
        fillFlat(cr, white, 0);
        if (kind != 5) {
            ellipsePath(cr, c + s * 24, c + 12, 7, 4.5);
            fillFlat(cr, pink.withAlpha(0.7), 0);
        }
    }
    if (kind == 4 || kind == 8) { // beaks
        cairo_move_to(cr, c - 7, c + 6);
        cairo_line_to(cr, c + 7, c + 6);
        cairo_line_to(cr, c, c + 16);
        cairo_close_path(cr);
        fillFlat(cr, orange, 2, ink);
    } else if (kind != 5) {
        ellipsePath(cr, c, c + 8, 5, 3.5);
        fillFlat(cr, ink, 0);
        cairo_move_to(cr, c - 8, c + 15);
        // Two mirrored curves meet in a cusp at c + 12, just under the nose, whose lower edge is
        // at c + 11.5. The fish gets neither nose nor mouth.
        cairo_curve_to(cr, c - 4, c + 20, c, c + 18, c, c + 12);
        cairo_curve_to(cr, c, c + 18, c + 4, c + 20, c + 8, c + 15);
        setColour(cr, ink);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
}

// Kinds 0 to 8 have their own cases and 9 falls to the default. Each case is complete in itself
// and paints its rear parts first.
void cuteSticker(cairo_t* cr, int kind) {
    const double c = kSticker / 2.0;
    switch (kind) {
    case 0:
        heartPath(cr, c, c + 4, 42);
        fillShaded(cr, rose, c - 40, c + 40, 4);
        gloss(cr, c - 16, c - 10, 10, 8);
        break;
    case 1:
        starPath(cr, c, c + 4, 48, 21, 5);
        fillShaded(cr, sun, c - 44, c + 44, 4);
        gloss(cr, c - 8, c - 6, 10, 8);
        break;
    case 2:
        for (int p = 0; p < 6; ++p) {
            const double a = p * kPi / 3;
            ellipsePath(cr, c + std::cos(a) * 24, c + std::sin(a) * 24, 20, 20);
        }
        fillShaded(cr, pink, c - 44, c + 44, 3.5);
        // The petals' centres are 24 out and their radius is 20, so they stop 4 short of the
        // middle; this disc covers that gap and the inner overlaps.
        ellipsePath(cr, c, c, 16, 16);
        fillShaded(cr, sun, c - 16, c + 16, 3);
        break;
    case 3: {
        const Colour bands[5] = {Colour::rgb(255, 90, 90), orange, sun, lime, sky};
        for (int k = 0; k < 5; ++k) {
            cairo_new_sub_path(cr);
            // From pi to 2 pi is the upper half when y runs down. The radius shrinks by 9 per
            // band, the same as the line width, so 46, 37, 28, 19 and 10 give bands that touch
            // without gaps. Change both numbers together.
            cairo_arc(cr, c, c + 26, 46 - k * 9, kPi, 2 * kPi);
            setColour(cr, bands[k]);
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
        }
        ellipsePath(cr, c - 40, c + 28, 16, 12);
        ellipsePath(cr, c + 40, c + 28, 16, 12);
        fillFlat(cr, white, 2.5, ink);
        break;
    }
    case 4:
        cairo_save(cr);
        cairo_translate(cr, c, c + 6);
        // paintDressUpIcon draws with y up, so the negative factor turns it upright here while
        // shrinking it. The following shift brings the icon's height 50 to the origin: its point
        // (0, 50) lands at (c, c + 6).
        cairo_scale(cr, 0.62, -0.62);
        cairo_translate(cr, 0, -50);
        paintDressUpIcon(cr, 4);
        cairo_restore(cr);
        break;
    case 5:
        cairo_move_to(cr, c - 44, c + 30);
        // Even steps are peaks at c - 36 and odd ones notches at c - 10, giving three points and
        // two dips across 88 points.
        for (int k = 0; k <= 4; ++k) cairo_line_to(cr, c - 44 + k * 22, k % 2 ? c - 10 : c - 36);
        cairo_line_to(cr, c + 44, c + 30);
        cairo_close_path(cr);
        fillShaded(cr, sun, c - 36, c + 30, 4);
        for (int k = 0; k < 3; ++k) {
            ellipsePath(cr, c - 22 + k * 22, c + 14, 6, 6);
            fillFlat(cr, k == 1 ? rose : sky, 2, ink);
        }
        break;
    case 6:
        for (int s = -1; s <= 1; s += 2) {
            ellipsePath(cr, c + s * 24, c - 12, 22, 24);
            ellipsePath(cr, c + s * 18, c + 20, 15, 16);
        }
        fillShaded(cr, lilac, c - 36, c + 36, 3.5);
        // The upper wings end 2 points short of the centre line on each side, and the body, 6 wide
        // to either side, closes the space between them.
        ellipsePath(cr, c, c, 6, 30);
        fillFlat(cr, charcoal, 0);
        break;
    case 7:
        for (int k = 0; k < 12; ++k) {
            const double a = k * kPi / 6;
            cairo_move_to(cr, c + std::cos(a) * 30, c + std::sin(a) * 30);
            cairo_line_to(cr, c + std::cos(a) * 48, c + std::sin(a) * 48);
        }
        setColour(cr, orange);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The disc comes after the rays and hides their rounded inner ends. The outer ends reach
        // 48 plus half the line width, 51.5 in all, which still fits the 55 available.
        ellipsePath(cr, c, c, 30, 30);
        fillShaded(cr, sun, c - 30, c + 30, 4);
        break;
    case 8:
        cairo_move_to(cr, c - 32, c + 4);
        cairo_line_to(cr, c + 32, c + 4);
        cairo_line_to(cr, c + 24, c + 46);
        cairo_line_to(cr, c - 24, c + 46);
        cairo_close_path(cr);
        fillShaded(cr, sky, c + 4, c + 46, 3.5);
        // The comparison counts as 1 for the middle scoop only and lifts it by 12, so its top is
        // at c - 36, where the cherry is centred.
        for (int k = 0; k < 3; ++k) ellipsePath(cr, c - 20 + k * 20, c - 6 - (k == 1) * 12, 20, 18);
        fillShaded(cr, pink, c - 36, c + 10, 3.5);
        ellipsePath(cr, c, c - 36, 8, 8);
        fillFlat(cr, Colour::rgb(230, 40, 60), 2, ink);
        break;
    default: {
        const Colour cols[3] = {rose, sky, sun};
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, c - 20 + k * 20, c + 20);
            cairo_line_to(cr, c, c + 52);
            setColour(cr, ink.withAlpha(0.6));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        for (int k = 0; k < 3; ++k) {
            ellipsePath(cr, c - 22 + k * 22, c - 8 - (k == 1) * 14, 18, 22);
            // Filling inside the loop lets each balloon overlap the one before it: the centres are
            // 22 apart but the half-widths are 18.
            fillShaded(cr, cols[k], c - 40, c + 14, 3);
        }
        break;
    }
    }
}

// Draws the coloured button first and the symbol on top. The number must be 1 to 5, because it
// indexes faces directly, without the wrap-around that animalFace applies to its furs.
void tabIcon(cairo_t* cr, int n) {
    const double w = 110, h = 100;
    const Colour faces[5] = {coral, teal, pink, sun, Colour::rgb(170, 170, 200)};
    buttonPill(cr, 3, 3, w - 6, h - 6, faces[n - 1]);
    const double cx = w / 2, cy = h / 2 - 2;
    switch (n) {
    case 1:
        for (int k = 0; k < 3; ++k) {
            cairo_save(cr);
            cairo_translate(cr, cx - 20 + k * 20, cy);
            // Angles of -0.3, 0 and 0.3 fan the pencils out. The points are above the rotation
            // centre, so the left one leans left and the right one right.
            cairo_rotate(cr, (k - 1) * 0.3);
            roundedRect(cr, -6, -16, 12, 36, 3);
            fillFlat(cr, k == 0 ? Colour::rgb(240, 70, 70) : k == 1 ? sky : lime, 2.5, ink);
            cairo_move_to(cr, -6, -16);
            cairo_line_to(cr, 0, -28);
            cairo_line_to(cr, 6, -16);
            cairo_close_path(cr);
            fillFlat(cr, Colour::rgb(250, 214, 160), 2.5, ink);
            cairo_restore(cr);
        }
        break;
    case 2:
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, 0.6);
        roundedRect(cr, -6, -4, 12, 34, 5);
        fillFlat(cr, wood, 2.5, ink);
        cairo_move_to(cr, -8, -4);
        cairo_curve_to(cr, -12, -20, -4, -32, 0, -34);
        cairo_curve_to(cr, 4, -32, 12, -20, 8, -4);
        cairo_close_path(cr);
        fillFlat(cr, violet, 2.5, ink);
        cairo_restore(cr);
        break;
    case 3:
        heartPath(cr, cx, cy, 24);
        fillShaded(cr, rose, cy - 24, cy + 24, 3);
        break;
    case 4:
        cairo_save(cr);
        // Shifting before scaling keeps the offset in tab units. The face's centre at 55 becomes
        // 24.2 after scaling, and 110 * 0.22 is also 24.2, so it lands on cx; vertically it ends
        // 2.2 above cy.
        cairo_translate(cr, cx - kSticker * 0.22, cy - kSticker * 0.24);
        cairo_scale(cr, 0.44, 0.44);
        animalFace(cr, 0);
        cairo_restore(cr);
        break;
    default: // clear everything: a sponge wiping
        roundedRect(cr, cx - 24, cy - 14, 48, 30, 8);
        fillFlat(cr, sun, 3, ink);
        for (int k = 0; k < 4; ++k) {
            ellipsePath(cr, cx - 14 + k * 9, cy - 2 + (k % 2) * 6, 2.5, 2.5);
            fillFlat(cr, orange, 0);
        }
        for (int k = 0; k < 3; ++k) {
            starPath(cr, cx - 26 + k * 26, cy - 26, 5, 2, 4);
            fillFlat(cr, white, 1.5, ink);
        }
        break;
    }
}

} // namespace

void addDecorationArt(AssetList& out) {
    addPicture(out, "Mainpanel.png", Group::Decoration, 640, 112, [](cairo_t* cr) {
        // The panel extends to y = 136 on a canvas 112 high, so its lower outline and nearly all
        // of the lower rounding are cut away and it meets the bottom edge almost straight.
        roundedRect(cr, 0, 6, 640, 130, 30);
        fillShaded(cr, violet, 6, 112, 4);
        gloss(cr, 320, 20, 300, 10, 0.4);
    });
    addPicture(out, "panel_down.png", Group::Decoration, 640, 110, [](cairo_t* cr) {
        roundedRect(cr, 4, 6, 632, 98, 26);
        fillShaded(cr, Colour::rgb(70, 90, 160), 6, 104, 4);
        roundedRect(cr, 16, 16, 608, 78, 20);
        // At 0.6 opacity the inset darkens the panel while some of its shading still shows
        // through.
        fillFlat(cr, Colour::rgb(40, 56, 110, 0.6), 0);
    });
    addPicture(out, "pencil-icon01.png", Group::Decoration, kPencilW, kPencilH, [](cairo_t* cr) {
        pencilBody(cr);
        fillFlat(cr, white, 0);
    });
    addPicture(out, "pencil-icon02.png", Group::Decoration, kPencilW, kPencilH,
               [](cairo_t* cr) { pencilOverlay(cr); });
    addPicture(out, "eraser.png", Group::Decoration, kPencilW, kPencilH, [](cairo_t* cr) {
        roundedRect(cr, 8, 12, kPencilW - 16, 56, 10);
        fillShaded(cr, pink, 12, 68, 3);
        // The sleeve starts 10 points above the rubber's lower end and is painted second, which
        // hides that end.
        roundedRect(cr, 8, 58, kPencilW - 16, 46, 6);
        fillShaded(cr, sky, 58, 104, 3);
        gloss(cr, 22, 28, 6, 12, 0.7);
    });
    addPicture(out, "multicolor.png", Group::Decoration, kPencilW, kPencilH, [](cairo_t* cr) {
        const Colour bands[6] = {Colour::rgb(255, 80, 80), orange, sun, lime, sky, violet};
        cairo_save(cr);
        pencilBody(cr);
        // The clip uses up the body path, so the stripes start from an empty one. It must be
        // undone before pencilOverlay runs, or the outer half of the outline would be cut off.
        cairo_clip(cr);
        for (int k = 0; k < 6; ++k) {
            // Six stripes of 6 fill the body's width exactly, from x = 10 to 46. Above the wood
            // only x = 22 to 34 is left, so the lead shows the third and fourth colours.
            cairo_rectangle(cr, 10 + k * 6, 0, 6, kPencilH);
            setColour(cr, bands[k]);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        pencilOverlay(cr);
    });
    for (int n = 1; n <= 5; ++n)
        addPicture(out, "Mainpanel_" + std::to_string(n) + "_paint.png", Group::Decoration, 110, 100,
                   [n](cairo_t* cr) { tabIcon(cr, n); });
    for (int n = 1; n <= 12; ++n)
        addPicture(out, "Main_Brush_" + std::to_string(n) + ".png", Group::Decoration, kBrush, kBrush,
                   [n](cairo_t* cr) { brushDab(cr, n); });
    for (int n = 1; n <= 10; ++n) {
        // File names count from 1 but the sticker painters from 0, so clip art 10 is kind 9. Tabs
        // and brushes take the file number unchanged.
        addPicture(out, "Category1_Clip_Art_" + std::to_string(n) + ".png", Group::Decoration, kSticker,
                   kSticker, [n](cairo_t* cr) { cuteSticker(cr, n - 1); });
        addPicture(out, "Category2_Clip_Art_" + std::to_string(n) + ".png", Group::Decoration, kSticker,
                   kSticker, [n](cairo_t* cr) { animalFace(cr, n - 1); });
    }
}

} // namespace artgen
