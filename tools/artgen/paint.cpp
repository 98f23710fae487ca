/*
 * Builds cartoon shapes, buttons and lettering out of cairo paths. The path builders leave a path
 * on the context, and fillShaded or fillFlat then paints and consumes it, so each path needs its
 * fill before the next shape starts. The buttons stack these pieces from back to front. The fills
 * and text leave their source, line width, join or font set on the context, while gloss and shadow
 * restore what they change.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

void setColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// With w = h = 200 and centre (10, 30) the origin moves to (90, 130), so design point (10, 30)
// lands at pixel (100, 100) and y = 50 lands higher, at 80.
void flipY(cairo_t* cr, int w, int h, double cx, double cy) {
    cairo_translate(cr, w / 2.0 - cx, h / 2.0 + cy);
    cairo_scale(cr, 1, -1);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Opposite corners may not overlap: a 100 x 20 box asked for radius 15 gets 10, which makes
    // round ends.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path the first arc would be joined by a line to any current point; between
    // the arcs those automatic lines are the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// The path outlives cairo_restore, but the scaling does not, so a later stroke has even width
// instead of being stretched by rx and ry. Both radii must be non-zero, as cairo rejects a matrix
// it cannot invert.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Outer and inner corners alternate every 180 / points degrees: five points from -90 put a tip at
// -90, a notch at -54 and the next tip at -18.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = (turn + i * 180.0 / points) * kPi / 180.0;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    // y-down: the point of the heart is at the bottom.
    cairo_new_sub_path(cr);
    // Two curves with mirrored control points run from the tip up to the notch at 0.35 * s above
    // the centre and back.
    cairo_move_to(cr, cx, cy + 0.85 * s);
    cairo_curve_to(cr, cx - 1.2 * s, cy + 0.05 * s, cx - 0.95 * s, cy - 0.95 * s, cx, cy - 0.35 * s);
    cairo_curve_to(cr, cx + 0.95 * s, cy - 0.95 * s, cx + 1.2 * s, cy + 0.05 * s, cx, cy + 0.85 * s);
    cairo_close_path(cr);
}

// The plain base colour sits 55% of the way down: from top 10 to bottom 110 it is reached at 65.
void fillShaded(cairo_t* cr, Colour base, double top, double bottom, double outline) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    const Colour hi = base.lighter(0.35), lo = base.darker(0.18);
    cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(g, 0.55, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr, g);
    // The fill must keep the path for the stroke, which is centred on the edge and so covers half
    // its width of the fill.
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColour(cr, base.darker(0.62).withAlpha(base.a));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(g);
}

void fillFlat(cairo_t* cr, Colour c, double outline, Colour ink) {
    setColour(cr, c);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColour(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// Painted in a unit circle scaled to the ellipse, with the brightest spot above the centre when y
// points down. No path may be pending, or the arc would join onto it.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, -0.3, 0.1, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.2, 0.08, 0.15, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.08, 0.15, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// For r = 50 the face has radius 44, leaving a white rim about 6 wide, and the shadow sits 6 lower
// with radius 51 so that it peeps out below.
void buttonDisc(cairo_t* cr, double cx, double cy, double r, Colour face) {
    shadow(cr, cx, cy + r * 0.12, r * 1.02, r * 1.02, 0.28);
    ellipsePath(cr, cx, cy, r, r);
    fillFlat(cr, palette::white, 0);
    ellipsePath(cr, cx, cy, r * 0.88, r * 0.88);
    fillShaded(cr, face, cy - r, cy + r, 2.5);
    gloss(cr, cx, cy - r * 0.45, r * 0.62, r * 0.32, 0.6);
}

// The shadow is the white plate moved down by 3, and everything stays inside the given box. The
// face is inset 5 from the plate on each side, so w must exceed 14 and h 16.
void buttonPill(cairo_t* cr, double x, double y, double w, double h, Colour face) {
    const double r = h * 0.32;
    roundedRect(cr, x + 2, y + 5, w - 4, h - 6, r);
    fillFlat(cr, Colour{0.2, 0.08, 0.15, 0.22}, 0);
    roundedRect(cr, x + 2, y + 2, w - 4, h - 6, r);
    fillFlat(cr, palette::white, 0);
    roundedRect(cr, x + 7, y + 7, w - 14, h - 16, r * 0.8);
    fillShaded(cr, face, y + 7, y + h - 9, 2.5);
    gloss(cr, x + w / 2, y + h * 0.3, w * 0.38, h * 0.16, 0.55);
}

static void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

// Measures the pen advance, not the inked area, so spaces count but the outline and halo of
// cartoonText do not.
double textWidth(cairo_t* cr, const std::string& text, double size) {
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

void cartoonText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Colour fill,
                 Colour outline, double outlineWidth) {
    if (outlineWidth <= 0) outlineWidth = size * 0.16;
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    const double x = cx - e.x_advance / 2;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A white halo, the coloured outline, then the face with a light top.
    cairo_move_to(cr, x, cy);
    cairo_text_path(cr, text.c_str());
    setColour(cr, palette::white);
    // Strokes straddle the glyph edge: at size 50 the default outline is 8 wide and shows 4
    // outside the letter, the halo 8.8.
    cairo_set_line_width(cr, outlineWidth * 2.2);
    cairo_stroke(cr);
    // The halo's stroke consumed the path and its current point, so the text is laid out again
    // from the same start.
    cairo_move_to(cr, x, cy);
    cairo_text_path(cr, text.c_str());
    setColour(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    // The path is kept so that the face can be filled last, covering the inner half of the outline
    // and keeping the letters from looking thin.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - size * 0.75, 0, cy);
    const Colour hi = fill.lighter(0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(g, 1, fill.r, fill.g, fill.b, fill.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

} // namespace artgen
