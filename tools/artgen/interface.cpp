// Buttons and screen furniture: settings and sound switches, menus, arrows, the tray shelf and its
// toggle, the chairs, the palette controls, the dress-up buttons and the photo frame.
#include "assets.h"
#include "characters.h"
#include "paint.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

using namespace palette;

// Traces the rim and the hub as one path, centred on (cx, cy) with the tooth tips at radius r. The
// function changes only the fill rule and puts it back, so it can be followed by other shapes on
// the same context.
void gear(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 32; ++i) {
        const double a = i * 2 * kPi / 32;
        // Points go in pairs: i = 0 and 1 sit on the inner radius 0.74 r, 2 and 3 on r, 4 and 5
        // inside again. Four points make one tooth, so 32 give eight, each with a flat top.
        // Changing the point count to something not divisible by four would break the pattern
        // where the rim closes.
        const double rr = (i / 2) % 2 ? r : r * 0.74;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    ellipsePath(cr, cx, cy, r * 0.32, r * 0.32);
    // With the hub circle inside the toothed outline, even-odd counts the hub as outside and
    // leaves a hole where the disc's face shows through.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillFlat(cr, white, 3, ink);
    // The fill rule is context state and outlives the fill, so it goes back to cairo's default;
    // otherwise overlapping parts of later paths would turn into holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Draws the same cone for both states, then either two sound waves or a cross to the right of it.
// Sizes scale with s, and the drawing reaches further right than left of cx (about 0.6 s against
// 0.5 s), which is why the callers pass x - 4.
void speaker(cairo_t* cr, double cx, double cy, double s, bool on) {
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.2);
    cairo_line_to(cr, cx - s * 0.22, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.1, cy - s * 0.48);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.48);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.2);
    cairo_close_path(cr);
    fillFlat(cr, white, 3, ink);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        for (int k = 1; k <= 2; ++k) {
            // Starts each wave on its own; without it cairo_arc would draw a straight line from
            // the end of the first wave to the start of the second. The radii are 0.22 s and 0.44
            // s, each spanning 54 degrees above and below the horizontal.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.12, cy, s * 0.22 * k, -0.3 * kPi, 0.3 * kPi);
        }
        setColour(cr, white);
        cairo_set_line_width(cr, s * 0.1);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, cx + s * 0.24, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.56, cy + s * 0.2);
        cairo_move_to(cr, cx + s * 0.56, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.24, cy + s * 0.2);
        setColour(cr, white);
        cairo_set_line_width(cr, s * 0.12);
        cairo_stroke(cr);
    }
}

// Roof and walls are a single outline, so no ink line separates them: the eaves reach 0.5 s to
// each side and the walls step in to 0.34 s. The door ends at 0.12 s + 0.3 s = 0.42 s, exactly on
// the base line.
void house(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.34, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.34, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.34, cy - s * 0.02);
    cairo_line_to(cr, cx - s * 0.5, cy - s * 0.02);
    cairo_close_path(cr);
    fillFlat(cr, white, 3, ink);
    roundedRect(cr, cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.3, 4);
    fillFlat(cr, orange, 2, ink);
}

void arrow(cairo_t* cr, double cx, double cy, double s, double degrees) {
    // A chunky arrow pointing along `degrees` (0 = right, 90 = down in y-down space).
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * kPi / 180.0);
    cairo_move_to(cr, s * 0.5, 0);
    cairo_line_to(cr, 0, -s * 0.46);
    cairo_line_to(cr, 0, -s * 0.2);
    cairo_line_to(cr, -s * 0.46, -s * 0.2);
    cairo_line_to(cr, -s * 0.46, s * 0.2);
    cairo_line_to(cr, 0, s * 0.2);
    cairo_line_to(cr, 0, s * 0.46);
    cairo_close_path(cr);
    // Cairo transforms points as they are added and does not save the path with the state, so the
    // turned arrow survives the restore. Filling after it means that fillFlat works in the
    // caller's unrotated space.
    cairo_restore(cr);
    fillFlat(cr, white, 3.5, ink);
}

// A round-the-corner arrow turning back to the left: "take that back".
void undoArrow(cairo_t* cr, double cx, double cy, double s) {
    // The centre sits 0.06 s below cy to make room for the head, which rides on the top of the
    // curve and rises above it.
    const double r = s * 0.3, y0 = cy + s * 0.06;
    // The same arc is stroked twice, a wide ink line and then a narrower white one on top. The
    // widths 0.24 s and 0.14 s leave an ink border of 0.05 s on each side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        // Angles grow clockwise with y down: the arc starts at the top, runs over the right side
        // and stops a little past the bottom, at about 112 degrees.
        cairo_arc(cr, cx + s * 0.02, y0, r, -kPi * 0.5, kPi * 0.62);
        setColour(cr, pass ? white : ink);
        cairo_set_line_width(cr, pass ? s * 0.14 : s * 0.24);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The head at the top end of the curve, pointing left.
    const double hx = cx - s * 0.06, hy = y0 - r;
    // Drawn after the curve so that the head covers its round starting cap. The tip is at cx -
    // 0.36 s and the base at cx - 0.02 s, just short of the curve's start at cx + 0.02 s, so the
    // cap fills the gap between them.
    cairo_move_to(cr, hx - s * 0.3, hy);
    cairo_line_to(cr, hx + s * 0.04, hy - s * 0.24);
    cairo_line_to(cr, hx + s * 0.04, hy + s * 0.24);
    cairo_close_path(cr);
    fillFlat(cr, white, 3, ink);
}

void chevron(cairo_t* cr, double cx, double cy, double s, bool down) {
    // The sign mirrors the shape about cy: with 1 the middle point lies below the two ends, with
    // -1 above them.
    const double d = down ? 1 : -1;
    cairo_move_to(cr, cx - s * 0.4, cy - d * s * 0.18);
    cairo_line_to(cr, cx, cy + d * s * 0.22);
    cairo_line_to(cr, cx + s * 0.4, cy - d * s * 0.18);
    setColour(cr, ink);
    cairo_set_line_width(cr, s * 0.26);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Keeps the path for the white stroke that follows; a plain cairo_stroke would clear it and
    // leave only the ink. The border is half the difference of the widths, 0.05 s a side.
    cairo_stroke_preserve(cr);
    setColour(cr, white);
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke(cr);
}

// Paint order builds the camera up: body, then the hump over its top edge, then the lens, then a
// small highlight up and to the left of the lens centre.
void camera(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - s * 0.5, cy - s * 0.28, s, s * 0.62, s * 0.12);
    fillFlat(cr, white, 3, ink);
    roundedRect(cr, cx - s * 0.2, cy - s * 0.4, s * 0.4, s * 0.16, 4);
    fillFlat(cr, white, 3, ink);
    ellipsePath(cr, cx, cy + s * 0.03, s * 0.22, s * 0.22);
    fillFlat(cr, sky, 3, ink);
    ellipsePath(cr, cx - s * 0.06, cy - s * 0.03, s * 0.07, s * 0.07);
    fillFlat(cr, white, 0);
}

// The decoration screen's sign: a little framed painting, tilted, with a paintbrush laying a
// stroke of colour on it (a picture to paint, not a second camera beside the tray's).
void pictureWithBrush(cairo_t* cr, double cx, double cy, double s) {
    // The frame, canvas, hill and sun are laid out around the origin and tilted together by 0.12
    // radians, about 7 degrees anticlockwise. The brush is drawn after the restore with its own
    // angle, so either can be turned without the other.
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.06, cy + s * 0.02);
    cairo_rotate(cr, -0.12);
    roundedRect(cr, -s * 0.42, -s * 0.32, s * 0.84, s * 0.64, s * 0.06);
    fillFlat(cr, wood.lighter(0.2), 3, ink);
    cairo_rectangle(cr, -s * 0.33, -s * 0.23, s * 0.66, s * 0.46);
    fillFlat(cr, sky.lighter(0.35), 2, ink);
    // The hill starts and ends on the canvas's lower corners (0.33 s, 0.23 s), so it has to follow
    // if the canvas rectangle above changes size.
    cairo_move_to(cr, -s * 0.33, s * 0.23);
    cairo_curve_to(cr, -s * 0.2, s * 0.02, s * 0.0, s * 0.02, s * 0.12, s * 0.1);
    cairo_curve_to(cr, s * 0.2, s * 0.04, s * 0.28, s * 0.06, s * 0.33, s * 0.12);
    cairo_line_to(cr, s * 0.33, s * 0.23);
    cairo_close_path(cr);
    fillFlat(cr, lime, 0);
    ellipsePath(cr, -s * 0.16, -s * 0.08, s * 0.07, s * 0.07);
    fillFlat(cr, sun, 1.5, ink);
    cairo_restore(cr);
    // the brush, from the lower right, its tip on the picture with a fresh dab of pink
    ellipsePath(cr, cx + s * 0.1, cy + s * 0.12, s * 0.1, s * 0.06);
    fillFlat(cr, pink, 0);
    cairo_save(cr);
    cairo_translate(cr, cx + s * 0.16, cy + s * 0.16);
    // The brush is laid out along its own x axis: bristle tip at -0.08 s, ferrule from 0.08 s to
    // 0.21 s, handle from 0.2 s to 0.56 s. Turning that axis by -0.75 radians, about 43 degrees
    // anticlockwise, sends the handle up to the right and brings the tip down beside the pink dab.
    cairo_rotate(cr, -0.75);
    roundedRect(cr, s * 0.2, -s * 0.045, s * 0.36, s * 0.09, s * 0.04); // handle
    fillFlat(cr, coral, 2.5, ink);
    // Overlaps the handle by 0.01 s and is painted later, which hides the joint.
    cairo_rectangle(cr, s * 0.08, -s * 0.06, s * 0.13, s * 0.12); // ferrule
    fillFlat(cr, chrome, 2.5, ink);
    cairo_move_to(cr, s * 0.08, -s * 0.06);
    cairo_curve_to(cr, s * 0.0, -s * 0.06, -s * 0.06, -s * 0.02, -s * 0.08, 0);
    cairo_curve_to(cr, -s * 0.06, s * 0.02, s * 0.0, s * 0.06, s * 0.08, s * 0.06);
    cairo_close_path(cr);
    fillFlat(cr, pink, 2.5, ink);
    cairo_restore(cr);
}

// Everything is placed by fractions of w and h, so one routine serves both chair pictures; only
// corner radii, studs and outline widths are fixed sizes. Parts are painted from back to front,
// and `tall` changes nothing but the height of the backrest.
void salonChair(cairo_t* cr, double w, double h, bool tall) {
    // backrest
    const Colour leather = Colour::rgb(226, 76, 110);
    roundedRect(cr, w * 0.18, h * 0.02, w * 0.64, h * (tall ? 0.66 : 0.6), w * 0.16);
    fillShaded(cr, leather, 0, h * 0.6, 5);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
            // Studs stand at 0.34, 0.50 and 0.66 of the width and 0.14, 0.28 and 0.42 of the
            // height. The lowest row stays above the seat, which begins at 0.56 and would cover
            // it.
            ellipsePath(cr, w * (0.34 + k * 0.16), h * (0.14 + r * 0.14), 5, 5);
            fillFlat(cr, leather.darker(0.3), 0);
        }
    gloss(cr, w * 0.36, h * 0.12, w * 0.12, h * 0.05, 0.5);
    // armrests
    for (int side = 0; side < 2; ++side) {
        // The rests mirror each other about the middle: 0.02 to 0.22 of the width on the left,
        // 0.78 to 0.98 on the right. Each post starts at 0.56, inside the pad that ends at 0.58,
        // so no gap shows.
        const double x = side ? w * 0.78 : w * 0.02;
        roundedRect(cr, x, h * 0.42, w * 0.2, h * 0.16, 20);
        fillShaded(cr, leather, h * 0.42, h * 0.58, 5);
        roundedRect(cr, x + w * 0.06, h * 0.56, w * 0.08, h * 0.2, 6);
        fillShaded(cr, chrome, h * 0.56, h * 0.76, 4);
    }
    // seat and chrome pump base
    roundedRect(cr, w * 0.1, h * 0.56, w * 0.8, h * 0.14, 24);
    fillShaded(cr, leather.darker(0.05), h * 0.56, h * 0.7, 5);
    roundedRect(cr, w * 0.44, h * 0.7, w * 0.12, h * 0.18, 6);
    fillShaded(cr, chrome, h * 0.7, h * 0.88, 4);
    ellipsePath(cr, w * 0.5, h * 0.92, w * 0.3, h * 0.05);
    fillShaded(cr, chrome, h * 0.87, h * 0.97, 4);
}

void shelf(cairo_t* cr, double w, double h) {
    // A wooden counter along the bottom with a pastel top edge.
    cairo_rectangle(cr, 0, h * 0.16, w, h * 0.84);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.16, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.82, 0.66);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.58, 0.40);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // Drops only this function's reference. The context holds its own to the current source until
    // another one is set.
    cairo_pattern_destroy(g);
    // All grain lines go into one path and are stroked together, so the translucent colour has the
    // same strength throughout. For w = 780 the starts are 40, 170, 300, 430, 560 and 690.
    for (double x = 40; x < w; x += 130) {
        cairo_move_to(cr, x, h * 0.3);
        cairo_curve_to(cr, x + 30, h * 0.5, x - 20, h * 0.7, x + 10, h * 0.95);
    }
    setColour(cr, Colour::rgb(200, 130, 90, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Begins 10 units left of the picture and ends 10 right of it, so the side outlines fall
    // outside and the edge seems to run on. Its height of 0.2 h hides the counter's top at 0.16 h.
    roundedRect(cr, -10, 0, w + 20, h * 0.2, 14);
    fillShaded(cr, Colour::rgb(255, 170, 190), 0, h * 0.2, 4);
    gloss(cr, w / 2, h * 0.06, w * 0.45, h * 0.04, 0.55);
}

// The drop-down menu's buttons hang in a column over the handle's ribbon; at this size the middle
// of the dropped handle stays clear between them, so a touch there reaches the handle.
constexpr int kDropDownButton = 90;

// Adds one round button: a disc of radius 0.45 size with the icon painted over it. The icon gets
// the centre and half the size, so a 110 button passes s = 55 inside a radius of 49.5. `icon` is a
// plain function pointer, so callers can pass only lambdas without captures, and any shift or
// scale must be written in the lambda's body.
void discButton(AssetList& out, const std::string& name, int size, Colour face,
                void (*icon)(cairo_t*, double, double, double)) {
    // The painter takes size, face and icon by value, so it does not depend on this call's
    // arguments still being alive when it runs.
    addPicture(out, name, Group::Tools, size, size, [size, face, icon](cairo_t* cr) {
        buttonDisc(cr, size / 2.0, size / 2.0, size * 0.45, face);
        icon(cr, size / 2.0, size / 2.0, size * 0.5);
    });
}

} // namespace

// Appends the pictures to `out`, all of them in Group::Tools. The strings are the names of the
// files written, so their spelling is part of what users of the pictures rely on. Painters draw in
// image space with y down, and the sizes used inside a painter must be kept in step with the
// picture size given beside it.
void addInterfaceArt(AssetList& out) {
    discButton(out, "setting_setting.png", 110, orange,
               [](cairo_t* cr, double x, double y, double s) { gear(cr, x, y, s * 0.62); });
    // The shift recentres the icon: at s = 55 it spans about -27 to +34 around its own centre, so
    // its middle lies some 3 units to the right.
    discButton(out, "setting_soundon.png", 110, lime,
               [](cairo_t* cr, double x, double y, double s) { speaker(cr, x - 4, y, s, true); });
    discButton(out, "setting_soundoff.png", 110, Colour::rgb(170, 170, 190),
               [](cairo_t* cr, double x, double y, double s) { speaker(cr, x - 4, y, s, false); });
    discButton(out, "setting_share.png", 110, sky, [](cairo_t* cr, double x, double y, double s) {
        for (int k = 0; k < 3; ++k) {
            const double px = x + (k == 0 ? -s * 0.3 : s * 0.26),
                         py = y + (k == 0 ? 0 : (k == 1 ? -s * 0.28 : s * 0.28));
            // Only the two right-hand nodes get a link back to the left one. The links are
            // finished before the second loop paints the nodes, whose discs then cover the line
            // ends.
            if (k) {
                cairo_move_to(cr, x - s * 0.3, y);
                cairo_line_to(cr, px, py);
                setColour(cr, white);
                cairo_set_line_width(cr, s * 0.1);
                cairo_stroke(cr);
            }
        }
        for (int k = 0; k < 3; ++k) {
            // Must give the same positions as the loop above, or the nodes come off their links.
            // At s = 55 they are (-16.5, 0), (14.3, -15.4) and (14.3, 15.4) from the centre.
            const double px = x + (k == 0 ? -s * 0.3 : s * 0.26),
                         py = y + (k == 0 ? 0 : (k == 1 ? -s * 0.28 : s * 0.28));
            ellipsePath(cr, px, py, s * 0.14, s * 0.14);
            fillFlat(cr, white, 3, ink);
        }
    });
    discButton(out, "soundon.png", kDropDownButton, lime,
               [](cairo_t* cr, double x, double y, double s) { speaker(cr, x - 4, y, s, true); });
    discButton(out, "soundoff.png", kDropDownButton, Colour::rgb(170, 170, 190),
               [](cairo_t* cr, double x, double y, double s) { speaker(cr, x - 4, y, s, false); });
    discButton(out, "home.png", kDropDownButton, coral,
               [](cairo_t* cr, double x, double y, double s) { house(cr, x, y, s * 0.95); });
    discButton(out, "Home_More.png", 110, coral,
               [](cairo_t* cr, double x, double y, double s) { house(cr, x, y, s * 0.95); });
    // The decoration screen's undo, in the corner opposite its home button.
    discButton(out, "Undo_Button.png", 110, orange,
               [](cairo_t* cr, double x, double y, double s) { undoArrow(cr, x, y, s); });
    discButton(out, "levelscreen.png", kDropDownButton, violet,
               [](cairo_t* cr, double x, double y, double s) {
                   for (int k = 0; k < 2; ++k) {
                       const double px = x + (k ? s * 0.2 : -s * 0.2);
                       ellipsePath(cr, px, y - s * 0.12, s * 0.15, s * 0.15);
                       fillFlat(cr, white, 3, ink);
                       cairo_new_sub_path(cr);
                       // From kPi to 2 kPi the arc passes over the top, since y points down;
                       // closing the path adds the flat lower edge of the shoulders. The figures
                       // stand 0.4 s apart with shoulders 0.48 s wide, so the second overlaps the
                       // first slightly.
                       cairo_arc(cr, px, y + s * 0.34, s * 0.24, kPi, 2 * kPi);
                       cairo_close_path(cr);
                       fillFlat(cr, white, 3, ink);
                   }
               });
    discButton(out, "setting_menu.png", 110, violet,
               [](cairo_t* cr, double x, double y, double s) { arrow(cr, x, y, s * 0.8, 180); });
    // The arrow is moved 3 units the way it points. level_pre.png uses the opposite shift and
    // angle, so the two mirror each other; change them together.
    discButton(out, "level_next.png", 150, orange,
               [](cairo_t* cr, double x, double y, double s) { arrow(cr, x + 3, y, s * 0.85, 0); });
    discButton(out, "level_pre.png", 150, orange,
               [](cairo_t* cr, double x, double y, double s) { arrow(cr, x - 3, y, s * 0.85, 180); });
    discButton(out, "Button_Hide.png", 90, sky,
               [](cairo_t* cr, double x, double y, double s) { chevron(cr, x, y, s * 0.8, true); });
    discButton(out, "Button_Show.png", 90, sky,
               [](cairo_t* cr, double x, double y, double s) { chevron(cr, x, y, s * 0.8, false); });
    discButton(out, "color_next_btn.png", 110, pink,
               [](cairo_t* cr, double x, double y, double s) { arrow(cr, x + 3, y, s * 0.8, 0); });
    discButton(out, "color_prev_btn.png", 110, pink,
               [](cairo_t* cr, double x, double y, double s) { arrow(cr, x - 3, y, s * 0.8, 180); });
    // The close button is shown turned half a turn, so its cross is symmetric.
    discButton(out, "color_close_button.png", 100, Colour::rgb(240, 80, 90),
               [](cairo_t* cr, double x, double y, double s) {
                   cairo_move_to(cr, x - s * 0.3, y - s * 0.3);
                   cairo_line_to(cr, x + s * 0.3, y + s * 0.3);
                   cairo_move_to(cr, x + s * 0.3, y - s * 0.3);
                   cairo_line_to(cr, x - s * 0.3, y + s * 0.3);
                   setColour(cr, ink);
                   cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                   cairo_set_line_width(cr, s * 0.26);
                   // Both bars are stroked in ink together and then in white together. Finishing
                   // one bar before the other would leave the second bar's ink border running
                   // across the first.
                   cairo_stroke_preserve(cr);
                   setColour(cr, white);
                   cairo_set_line_width(cr, s * 0.16);
                   cairo_stroke(cr);
               });
    discButton(out, "Button_Design.png", 140, Colour::rgb(255, 120, 160),
               [](cairo_t* cr, double x, double y, double s) { pictureWithBrush(cr, x, y, s); });
    discButton(out, "Btn_Chaneg_Bg.png", 120, teal, [](cairo_t* cr, double x, double y, double s) {
        roundedRect(cr, x - s * 0.45, y - s * 0.34, s * 0.9, s * 0.68, 8);
        fillFlat(cr, sky.lighter(0.4), 3, ink);
        cairo_move_to(cr, x - s * 0.45, y + s * 0.3);
        cairo_line_to(cr, x - s * 0.1, y - s * 0.08);
        cairo_line_to(cr, x + s * 0.12, y + s * 0.14);
        cairo_line_to(cr, x + s * 0.26, y);
        cairo_line_to(cr, x + s * 0.45, y + s * 0.3);
        cairo_close_path(cr);
        fillFlat(cr, lime, 2.5, ink);
        ellipsePath(cr, x + s * 0.22, y - s * 0.18, s * 0.08, s * 0.08);
        fillFlat(cr, sun, 2, ink);
    });
    discButton(out, "Btn_Camera_Bottom.png", 120, violet,
               [](cairo_t* cr, double x, double y, double s) { camera(cr, x, y, s * 0.95); });
    // Uses the same 120 x 120 canvas as Btn_Camera_Bottom.png, so with the two pictures aligned
    // the star falls at the button's upper right; the rest of the canvas is left unpainted.
    addPicture(out, "Btn_Camera_Top.png", Group::Tools, 120, 120, [](cairo_t* cr) {
        // the flash sparkle drawn over the bottom camera button
        starPath(cr, 92, 26, 18, 6, 4, -90);
        fillFlat(cr, sun, 2.5, ink);
    });

    // Dress-up slot buttons: a pill with the accessory on it.
    const char* slots[] = {"Btn_Cap.png",   "Btn_Shirt.png",    "Btn_Glass.png",
                           "Btn_Scarf.png", "Btn_hairbend.png", "Btn_earrings.png"};
    // Matched by position with `slots` and with the index passed to paintDressUpIcon: slot 3, for
    // example, is Btn_Scarf.png on coral. Reordering one list means reordering the others.
    const Colour slotColours[] = {sky, lime, sun, coral, pink, lilac};
    for (int k = 0; k < 6; ++k) {
        const Colour face = slotColours[k];
        addPicture(out, slots[k], Group::Tools, 140, 120, [k, face](cairo_t* cr) {
            buttonPill(cr, 4, 4, 132, 112, face.lighter(0.35));
            cairo_save(cr);
            // Puts the icon's origin at the middle of the 140-wide picture. Icon 0 gets an origin
            // 14 units lower than the rest.
            cairo_translate(cr, 70, k == 0 ? 76 : 62);
            // Flips y so that the icon is painted with y up; the restore after it ends both the
            // flip and the shift.
            cairo_scale(cr, 1, -1);
            paintDressUpIcon(cr, k);
            cairo_restore(cr);
        });
    }
    // The six hold-to-repeat edit buttons.
    struct Edit {
        const char* name;
        Colour face;
        // Selects the drawing in the switch below; 4 and 5 share the default branch.
        int icon;
    };
    const Edit edits[] = {{"DressUp_delete.png", Colour::rgb(240, 80, 90), 0},
                          {"DressUp_reset.png", orange, 1},
                          {"DressUp_rotateleft.png", teal, 2},
                          {"DressUp_rotateright.png", teal, 3},
                          {"DressUp_zoomin.png", lime, 4},
                          {"DressUp_zoomout.png", lime, 5}};
    for (const Edit& e : edits) {
        // Copied out of the table so that the painter captures plain values. `e` refers into a
        // local array that is gone once this function returns.
        const int icon = e.icon;
        const Colour face = e.face;
        addPicture(out, e.name, Group::Tools, 100, 100, [icon, face](cairo_t* cr) {
            buttonDisc(cr, 50, 50, 45, face);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // Strokes the current path with a white line and an ink border 3 units wide on each
            // side, then clears the path. A caller therefore builds its path first and must start
            // a new one afterwards.
            auto whiteStroke = [cr](double width) {
                setColour(cr, ink);
                cairo_set_line_width(cr, width + 6);
                cairo_stroke_preserve(cr);
                setColour(cr, white);
                cairo_set_line_width(cr, width);
                cairo_stroke(cr);
            };
            switch (icon) {
            case 0: // a bin
                roundedRect(cr, 34, 38, 32, 36, 5);
                fillFlat(cr, white, 3, ink);
                roundedRect(cr, 28, 30, 44, 8, 3);
                fillFlat(cr, white, 3, ink);
                break;
            case 1: // sweep everything off: a circular arrow with a star
                cairo_new_sub_path(cr);
                // Runs clockwise from 36 to 324 degrees, through the bottom, the left and the top,
                // which leaves a 72 degree opening on the right.
                cairo_arc(cr, 50, 52, 20, 0.2 * kPi, 1.8 * kPi);
                whiteStroke(7);
                starPath(cr, 50, 52, 9, 4, 5);
                fillFlat(cr, sun, 2, ink);
                break;
            case 2:
            case 3: {
                const bool left = icon == 2;
                cairo_new_sub_path(cr);
                // The two directions are mirror images that both pass over the top. The left arc
                // runs backwards from 342 to 162 degrees and ends near (31, 60); the right one
                // runs from 198 to 378 degrees and ends near (69, 60).
                if (left)
                    cairo_arc_negative(cr, 50, 54, 20, 1.9 * kPi, 0.9 * kPi);
                else
                    cairo_arc(cr, 50, 54, 20, 1.1 * kPi, 2.1 * kPi);
                whiteStroke(7);
                // These are the x positions of the arc ends, so the downward head sits on the end
                // of the curve. If the radius or the angles change, this must change too.
                const double tx = left ? 31 : 69;
                cairo_move_to(cr, tx - 9, 58);
                cairo_line_to(cr, tx + 9, 58);
                cairo_line_to(cr, tx, 70);
                cairo_close_path(cr);
                fillFlat(cr, white, 3, ink);
                break;
            }
            default: // magnifier with plus or minus
                ellipsePath(cr, 45, 45, 17, 17);
                fillFlat(cr, sky.lighter(0.5), 4, ink);
                // The handle starts just outside the lens: at 45 degrees the rim of radius 17 is
                // at about (57, 57).
                cairo_move_to(cr, 58, 58);
                cairo_line_to(cr, 70, 70);
                whiteStroke(7);
                cairo_move_to(cr, 37, 45);
                cairo_line_to(cr, 53, 45);
                // Both signs share the horizontal bar; only zoom in adds the vertical one, in the
                // same path so that one stroke draws the two.
                if (icon == 4) {
                    cairo_move_to(cr, 45, 37);
                    cairo_line_to(cr, 45, 53);
                }
                setColour(cr, ink);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
                break;
            }
        });
    }

    addPicture(out, "up_self.png", Group::Tools, 100, 440, [](cairo_t* cr) {
        // A ribbon hanging from the top edge with a round pull tab at its end.
        roundedRect(cr, 34, -20, 32, 400, 10);
        fillShaded(cr, pink, 0, 400, 3.5);
        // The last stripe starts at y = 370 and is hidden by the tab, which is painted later and
        // covers the ribbon's end from y = 350.
        for (double y = 10; y < 380; y += 36) {
            cairo_move_to(cr, 38, y);
            cairo_line_to(cr, 62, y + 14);
        }
        setColour(cr, white.withAlpha(0.6));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        buttonDisc(cr, 50, 392, 42, orange);
        chevron(cr, 50, 394, 36, true);
    });
    addPicture(out, "Touch Off.png", Group::Tools, 190, 90, [](cairo_t* cr) {
        // A soft glass plate behind the two page arrows; touches on it turn pages only.
        roundedRect(cr, 4, 6, 182, 78, 38);
        fillFlat(cr, white.withAlpha(0.35), 3, white.withAlpha(0.7));
    });
    addPicture(out, "Button_Hide_Show_Pipe.png", Group::Tools, 40, 260, [](cairo_t* cr) {
        roundedRect(cr, 12, 0, 16, 260, 8);
        fillShaded(cr, chrome, 0, 260, 3);
    });
    // The size is given twice, to the picture and to the chair, and both must agree or the chair
    // is cropped or leaves a margin.
    addPicture(out, "level_chair.png", Group::Tools, 560, 480,
               [](cairo_t* cr) { salonChair(cr, 560, 480, true); });
    addPicture(out, "playarea1_chair.png", Group::Tools, 620, 420,
               [](cairo_t* cr) { salonChair(cr, 620, 420, false); });
    addPicture(out, "playarea1_shelf.png", Group::Tools, 780, 190, [](cairo_t* cr) { shelf(cr, 780, 190); });
    addPicture(out, "color_thumb.png", Group::Tools, 110, 110, [](cairo_t* cr) {
        // White so that the swatch tint gives exactly the hair colour; grey shading only darkens it.
        ellipsePath(cr, 55, 55, 46, 46);
        fillFlat(cr, white, 4, Colour::rgb(120, 120, 120));
        ellipsePath(cr, 40, 38, 13, 9);
        fillFlat(cr, white, 2, Colour::rgb(225, 225, 225));
    });
    addPicture(out, "level_choosecharacter.png", Group::Tools, 540, 130, [](cairo_t* cr) {
        roundedRect(cr, 8, 14, 524, 106, 50);
        fillShaded(cr, sun, 14, 120, 5);
        cartoonText(cr, "Pick a friend!", 270, 88, 54, pink);
    });
    addPicture(out, "play_portrait.png", Group::Tools, 300, 150, [](cairo_t* cr) {
        buttonPill(cr, 6, 6, 288, 138, lime);
        // The triangle's middle, y = 75, is also the middle of the pill, which runs from 6 to 144.
        cairo_move_to(cr, 60, 48);
        cairo_line_to(cr, 96, 75);
        cairo_line_to(cr, 60, 102);
        cairo_close_path(cr);
        fillFlat(cr, white, 4, ink);
        cartoonText(cr, "PLAY", 186, 96, 50, white, Colour::rgb(40, 120, 40));
    });
    addPicture(out, "ms_play.png", Group::Tools, 768, 1280, [](cairo_t* cr) {
        // Drawn at y-scale 0.8 over the screen; the big button covers the play zone at the bottom
        // centre (x 250..515, y 17..272 on screen), the rest stays clear.
        cairo_scale(cr, 1, 1.25);
        // Screen y of image row r is 521 + 0.8 * (640 - r): screen y 145 is row 1110.
        const double cx = 383, y = 1110 / 1.25;
        // With the vertical stretch the disc covers image rows 962 to 1257, which the 0.8 display
        // scale brings to screen y 27 to 263. That is 236 high, the same as its width, so it looks
        // round and stays inside the play zone.
        buttonDisc(cr, cx - 1, y, 118, lime);
        cairo_move_to(cr, cx - 34, y - 56);
        cairo_line_to(cr, cx + 58, y);
        cairo_line_to(cr, cx - 34, y + 56);
        cairo_close_path(cr);
        fillFlat(cr, white, 6, ink);
    });
    addPicture(out, "Main_Photo_Frame.png", Group::Tools, 768, 1024, [](cairo_t* cr) {
        // a thick candy frame around the picture, clear in the middle
        roundedRect(cr, 0, 0, 768, 1024, 0);
        roundedRect(cr, 46, 46, 676, 932, 30);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillFlat(cr, white, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // The pink band lies between 18 and 46 from the edge, so 18 units of the white layer stay
        // visible as an outer rim.
        roundedRect(cr, 18, 18, 732, 988, 28);
        roundedRect(cr, 46, 46, 676, 932, 30);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillFlat(cr, pink, 4, rose);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (int k = 0; k < 16; ++k) {
            // Distance walked clockwise from the upper left around a 732 x 988 rectangle. The
            // perimeter is 3440, so the 16 stars are 215 apart.
            const double t = k / 16.0 * 2 * (732 + 988);
            double x, y;
            if (t < 732) {
                // The fixed coordinate of each side is the middle of the band: 32 lies halfway
                // between 18 and 46, and 736 and 992 are its counterparts on the right and at the
                // bottom. Star 4, for example, has t = 860, which is past 732, so it goes to (736,
                // 146).
                x = 18 + t;
                y = 32;
            } else if (t < 732 + 988) {
                x = 736;
                y = 18 + t - 732;
            } else if (t < 2 * 732 + 988) {
                // The bottom and left sides count down to keep the direction. Star 8 has t = 1720
                // and lands at (750, 992), diagonally opposite star 0 at (18, 32).
                x = 750 - (t - 732 - 988);
                y = 992;
            } else {
                x = 32;
                y = 1006 - (t - 2 * 732 - 988);
            }
            starPath(cr, x, y, 13, 5, 5);
            fillFlat(cr, sun, 2, ink);
        }
    });
    addPicture(out, "Flash_White.png", Group::Tools, 768, 1024, [](cairo_t* cr) {
        setColour(cr, white);
        // Paints the whole canvas without a path, so the flash has no outline or margin.
        cairo_paint(cr);
    });
    addPicture(out, "Flash_Black.png", Group::Tools, 768, 1024, [](cairo_t* cr) {
        setColour(cr, Colour::rgb(20, 16, 30));
        cairo_paint(cr);
    });
}

} // namespace artgen
