#include "hair.h"

#include "assets.h"
#include "characters/HairPalette.h"

#include <cmath>
#include <string>
#include <vector>

namespace artgen {

namespace {

Colour body(int colour) {
    const auto c = vellora::characters::kHairColours[static_cast<std::size_t>(colour)];
    return Colour::rgb(c.r, c.g, c.b);
}

Colour outline(Colour c) {
    return c.mix(Colour::rgb(34, 16, 26), 0.55);
}

struct Pt {
    double x, y;
};

// Centre line of the lock from root (t = 0) to tip (t = 1), in image space.
Pt centre(StrandStyle style, int frame, double t) {
    const double y = kStrandLength - t * (kStrandLength - 6);
    const double mid = kStrandWidth / 2.0;
    switch (style) {
    case StrandStyle::Straight: {
        // Each straightener frame is a little sleeker than the one before.
        const double amp = frame == 0 ? 3.0 : frame == 1 ? 1.4 : 0.0;
        return {mid + amp * std::sin(t * kPi * 1.6) * t, y};
    }
    case StrandStyle::Curly: {
        const double amp = 8.5 * (0.55 + 0.45 * std::min(1.0, t * 3));
        return {mid + amp * std::sin(2 * kPi * 5.0 * t + frame * 2 * kPi / 3), y};
    }
    case StrandStyle::Blow: {
        const double phase = frame * kPi / 2;
        return {mid + 10.5 * std::pow(t, 1.2) * std::sin(2 * kPi * 1.1 * t - phase), y};
    }
    }
    return {mid, y};
}

double halfWidth(StrandStyle, double t) {
    const double base = 9.0;
    return base * std::pow(1 - t, 0.55) * (0.85 + 0.3 * std::sin(kPi * t)) + 0.4;
}

void lockPath(cairo_t* cr, StrandStyle style, int frame) {
    const int n = 90;
    std::vector<Pt> left, right;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const Pt p = centre(style, frame, t);
        const Pt q = centre(style, frame, std::min(1.0, t + 0.01));
        const Pt o = centre(style, frame, std::max(0.0, t - 0.01));
        double dx = q.x - o.x, dy = q.y - o.y;
        const double len = std::hypot(dx, dy);
        dx /= len;
        dy /= len;
        const double w = halfWidth(style, t);
        left.push_back({p.x - dy * w, p.y + dx * w});
        right.push_back({p.x + dy * w, p.y - dx * w});
    }
    // The root end is cut square on the bottom edge, so the lock starts exactly at the root.
    left.front().y = kStrandLength;
    right.front().y = kStrandLength;
    cairo_move_to(cr, left.front().x, left.front().y);
    for (const Pt& p : left) cairo_line_to(cr, p.x, p.y);
    for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
}

void strokeAlong(cairo_t* cr, StrandStyle style, int frame, double offset, double t0, double t1, double width,
                 Colour c) {
    const int n = 60;
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * i / n;
        const Pt p = centre(style, frame, t);
        const double x = p.x + offset * halfWidth(style, t) / 7.0;
        if (i == 0)
            cairo_move_to(cr, x, p.y);
        else
            cairo_line_to(cr, x, p.y);
    }
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void paintFlatLock(cairo_t* cr, int colour, StrandStyle style, int frame) {
    const Colour c = body(colour);
    lockPath(cr, style, frame);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    setColour(cr, outline(c));
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Strand lines and a shine; the body colour stays the colour of the lock.
    strokeAlong(cr, style, frame, 2.6, 0.08, 0.78, 1.1, outline(c).withAlpha(0.45));
    strokeAlong(cr, style, frame, -3.0, 0.2, 0.6, 1.0, outline(c).withAlpha(0.3));
    const double s0 = style == StrandStyle::Straight ? 0.12 + 0.16 * frame : 0.15;
    strokeAlong(cr, style, frame, -1.2, s0, s0 + 0.3, 1.6, c.lighter(0.55).withAlpha(0.8));
    if (style == StrandStyle::Straight && frame == 2) {
        // the freshly straightened lock sparkles
        for (double t : {0.3, 0.62}) {
            const Pt p = centre(style, frame, t);
            starPath(cr, p.x - 1, p.y, 5.5, 1.8, 4, 0);
            fillFlat(cr, palette::white.withAlpha(0.95), 0);
        }
    }
}

void paintCurlyLock(cairo_t* cr, int colour, int frame) {
    // A ringlet: a stack of springy coils, drawn from the tip down so each coil tucks under the one
    // below it. Each frame slides the coils a third of a turn, so the curling iron seems to wind it.
    const Colour c = body(colour);
    const int coils = 9;
    const double spacing = (kStrandLength - 6) / static_cast<double>(coils);
    const double mid = kStrandWidth / 2.0;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // the stem at the root, so the lock starts exactly at the bottom middle
    roundedRect(cr, mid - 5, kStrandLength - 22, 10, 24, 4);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    setColour(cr, outline(c));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int k = coils - 1; k >= 0; --k) {
        const double t = (k + 0.5) / coils;
        const double y = kStrandLength - (k + 0.5) * spacing - 4 + frame * spacing / 3.0;
        const double rx = 6.5 + 5.5 * (1 - t * 0.55);
        const double ry = spacing * 0.62;
        const double tilt = ((k + frame) % 2 ? 1 : -1) * 0.28;
        const double x = mid + ((k + frame) % 2 ? 1.5 : -1.5);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, tilt);
        ellipsePath(cr, 0, 0, rx, ry);
        setColour(cr, c);
        cairo_fill_preserve(cr);
        setColour(cr, outline(c));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        // the inside of the coil in shadow, a shine on its front
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, rx * 0.55, 0.15 * kPi, 0.85 * kPi);
        setColour(cr, outline(c).withAlpha(0.5));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, rx * 0.7, 1.15 * kPi, 1.5 * kPi);
        setColour(cr, c.lighter(0.55).withAlpha(0.85));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

} // namespace

void paintStrand(cairo_t* cr, int colour, StrandStyle style, int frame) {
    if (style == StrandStyle::Curly)
        paintCurlyLock(cr, colour, frame);
    else
        paintFlatLock(cr, colour, style, frame);
}

void paintStub(cairo_t* cr, int colour) {
    const Colour c = body(colour);
    const double m = kStubSize / 2.0;
    cairo_move_to(cr, m - 9, m + 8);
    cairo_curve_to(cr, m - 11, m + 1, m - 10, m - 5, m - 7, m - 10);
    cairo_line_to(cr, m - 3, m - 3);
    cairo_line_to(cr, m, m - 12);
    cairo_line_to(cr, m + 3, m - 3);
    cairo_line_to(cr, m + 7, m - 10);
    cairo_curve_to(cr, m + 10, m - 5, m + 11, m + 1, m + 9, m + 8);
    cairo_curve_to(cr, m + 4, m + 11, m - 4, m + 11, m - 9, m + 8);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    setColour(cr, outline(c));
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, m - 4, m + 4);
    cairo_line_to(cr, m - 5, m - 3);
    setColour(cr, c.lighter(0.5).withAlpha(0.8));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void placeStrand(cairo_t* cr, double x, double y, double rotation, double length, int colour,
                 StrandStyle style, int frame) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -rotation * kPi / 180.0);
    cairo_scale(cr, 1, length);
    cairo_translate(cr, -kStrandWidth / 2.0, kStrandLength);
    cairo_scale(cr, 1, -1);
    paintStrand(cr, colour, style, frame);
    cairo_restore(cr);
}

void addHairArt(AssetList& out) {
    for (int c = 0; c < vellora::characters::kHairColourCount; ++c) {
        const std::string n = std::to_string(c);
        for (int f = 0; f < 3; ++f)
            addPicture(out, "hair_stright" + n + "_" + std::to_string(f + 1) + ".png", Group::Hair,
                       kStrandWidth, kStrandLength,
                       [c, f](cairo_t* cr) { paintStrand(cr, c, StrandStyle::Straight, f); });
        for (int f = 0; f < 3; ++f)
            addPicture(out, "hair_curly" + n + "_" + std::to_string(f + 1) + ".png", Group::Hair,
                       kStrandWidth, kStrandLength,
                       [c, f](cairo_t* cr) { paintStrand(cr, c, StrandStyle::Curly, f); });
        for (int f = 0; f < 4; ++f)
            addPicture(out, "hair_blow_animation" + n + "_" + std::to_string(f + 1) + ".png", Group::Hair,
                       kStrandWidth, kStrandLength,
                       [c, f](cairo_t* cr) { paintStrand(cr, c, StrandStyle::Blow, f); });
        addPicture(out, "hair_shorthair" + n + ".png", Group::Hair, kStubSize, kStubSize,
                   [c](cairo_t* cr) { paintStub(cr, c); });
    }
}

} // namespace artgen
