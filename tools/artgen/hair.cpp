#include "hair.h"

#include "assets.h"
#include "characters/HairPalette.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace artgen {

namespace {

Colour body(int colour) {
    const auto c = vellora::characters::kHairColours[static_cast<std::size_t>(colour)];
    return Colour::rgb(c.r, c.g, c.b);
}

double luma(Colour c) {
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

// The rim that separates one lock from the next: darker than light hair; on dark hair a cool
// sheen instead, as black hair shows its locks by the light on them, so a head of black hair
// still shows every lock and every coil.
Colour rim(Colour c) {
    return luma(c) < 0.28 ? c.mix(Colour::rgb(118, 128, 168), 0.5) : c.darker(0.5);
}
Colour shade(Colour c) {
    return luma(c) < 0.28 ? c.mix(Colour::rgb(0, 0, 0), 0.45) : c.darker(0.32);
}
Colour shine(Colour c) {
    return luma(c) < 0.28 ? c.mix(Colour::rgb(168, 184, 226), 0.7) : c.lighter(0.5);
}

struct Pt {
    double x, y;
};

double smooth(double a, double b, double t) {
    const double u = std::clamp((t - a) / (b - a), 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

constexpr double kMid = kStrandWidth / 2.0;
constexpr double kReach = kStrandLength - 5.0; // the tip sits 5 rows under the top edge

// Centre line of a lock from root (t = 0) to tip (t = 1), in image space (y down, root at the bottom).
Pt centre(StrandStyle style, int frame, double t) {
    const double y = kStrandLength - t * kReach;
    switch (style) {
    case StrandStyle::Straight: {
        // The resting lock waves gently and its tip flicks aside; the straightener's frames iron
        // the wave out.
        const double amp = frame == 0 ? 3.2 : frame == 1 ? 1.2 : 0.0;
        const double flick = frame == 0 ? 3.5 * smooth(0.7, 1.0, t) : 0.0;
        return {kMid + amp * std::sin(t * kPi * 2.2) * smooth(0.0, 0.3, t) + flick, y};
    }
    case StrandStyle::Blow: {
        // A ripple runs up the lock from frame to frame, growing towards the tip: hair in a gust.
        const double phase = frame * kPi / 2;
        return {kMid + 8.0 * std::pow(t, 1.1) * std::sin(2 * kPi * 1.25 * t - phase), y};
    }
    case StrandStyle::Curly:
        break;
    }
    return {kMid, y};
}

// Half the width of a lock: narrow where it leaves the scalp, full through the body so that
// neighbouring locks overlap, tapering to a point.
double halfWidth(StrandStyle style, int frame, double t) {
    const double full = style == StrandStyle::Blow                      ? 10.5
                        : (style == StrandStyle::Straight && frame > 0) ? 12.0
                                                                        : 13.6;
    return (6.0 + (full - 6.0) * smooth(0.0, 0.28, t)) * std::pow(1 - smooth(0.42, 1.0, t), 0.75) + 0.3;
}

Pt normalAt(StrandStyle style, int frame, double t) {
    const Pt q = centre(style, frame, std::min(1.0, t + 0.01));
    const Pt o = centre(style, frame, std::max(0.0, t - 0.01));
    const double dx = q.x - o.x, dy = q.y - o.y;
    const double len = std::hypot(dx, dy);
    return {-dy / len, dx / len};
}

// A point across the lock: side -1 is the left edge, +1 the right edge.
Pt across(StrandStyle style, int frame, double t, double side) {
    const Pt p = centre(style, frame, t);
    const Pt n = normalAt(style, frame, t);
    const double w = halfWidth(style, frame, t) * side;
    return {p.x + n.x * w, p.y + n.y * w};
}

void lockPath(cairo_t* cr, StrandStyle style, int frame) {
    const int n = 64;
    std::vector<Pt> left, right;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        left.push_back(across(style, frame, t, -1));
        right.push_back(across(style, frame, t, 1));
    }
    // The root end is cut square on the bottom edge, so the lock starts exactly at the root.
    left.front().y = right.front().y = kStrandLength;
    cairo_move_to(cr, left.front().x, left.front().y);
    for (const Pt& p : left) cairo_line_to(cr, p.x, p.y);
    for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
}

// A line that runs along the lock at a fixed place across it.
void strokeAlong(cairo_t* cr, StrandStyle style, int frame, double side, double t0, double t1, double width,
                 Colour c) {
    const int n = 36;
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * i / n;
        const Pt p = across(style, frame, t, side);
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void paintFlatLock(cairo_t* cr, int colour, StrandStyle style, int frame) {
    const Colour c = body(colour);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    lockPath(cr, style, frame);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Shadow where the lock leaves the scalp, fading up the lock.
    cairo_pattern_t* root = cairo_pattern_create_linear(0, kStrandLength, 0, kStrandLength - 70);
    const Colour d = shade(c);
    cairo_pattern_add_color_stop_rgba(root, 0, d.r, d.g, d.b, 0.7);
    cairo_pattern_add_color_stop_rgba(root, 1, d.r, d.g, d.b, 0.0);
    cairo_set_source(cr, root);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(root);
    // The far side of the lock turns away from the light; strand lines give it texture.
    strokeAlong(cr, style, frame, 0.92, 0.0, 1.0, 5.0, d.withAlpha(0.45));
    strokeAlong(cr, style, frame, 0.45, 0.04, 0.86, 1.0, d.withAlpha(0.45));
    strokeAlong(cr, style, frame, -0.15, 0.1, 0.7, 0.9, d.withAlpha(0.3));
    strokeAlong(cr, style, frame, -0.72, 0.02, 0.8, 0.9, d.withAlpha(0.35));
    // The shine: a soft band and a bright streak on the lit side, longer when the hair is ironed.
    const double s0 = style == StrandStyle::Straight ? 0.14 : 0.2;
    const double s1 = style == StrandStyle::Straight ? 0.62 + 0.12 * frame : 0.55;
    strokeAlong(cr, style, frame, -0.4, s0, s1, 4.2, shine(c).withAlpha(0.35));
    strokeAlong(cr, style, frame, -0.42, s0 + 0.04, s1 - 0.06, 1.6, shine(c).withAlpha(0.9));
    cairo_restore(cr);
    setColour(cr, rim(c).withAlpha(0.85));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    if (style == StrandStyle::Blow) {
        // Loose hairs lifted off the lock by the wind.
        for (int k = 0; k < 2; ++k) {
            const double side = k ? 1.0 : -1.0;
            const int n = 30;
            for (int i = 0; i <= n; ++i) {
                const double t = 0.55 + 0.43 * i / n;
                const Pt p = across(style, frame, t, side * (1.0 + 1.6 * (t - 0.55)));
                if (i == 0)
                    cairo_move_to(cr, p.x, p.y);
                else
                    cairo_line_to(cr, p.x, p.y);
            }
            setColour(cr, (k ? c : shine(c)).withAlpha(0.85));
            cairo_set_line_width(cr, 1.3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    if (style == StrandStyle::Straight && frame == 2) {
        // the freshly straightened lock sparkles
        for (double t : {0.3, 0.62}) {
            const Pt p = across(style, frame, t, -0.4);
            starPath(cr, p.x, p.y, 5.5, 1.8, 4, 0);
            fillFlat(cr, palette::white.withAlpha(0.95), 0);
        }
    }
}

// A ringlet: a springy spiral wound around the length of the lock. The back of each turn is drawn
// first in shadow, then the front in the hair colour with a shine, so the coil reads as a spring.
// Each frame turns the spiral a third of a turn, so the curling iron seems to wind it.
void paintCurlyLock(cairo_t* cr, int colour, int frame) {
    const Colour c = body(colour);
    const double turns = 5.0;
    const double phase = frame * 2 * kPi / 3;
    const int n = 360;
    auto at = [&](double t) {
        const double a = 2 * kPi * turns * t + phase;
        const double r = (3.0 + 7.5 * smooth(0.0, 0.08, t)) * (1 - 0.3 * smooth(0.6, 1.0, t));
        // the root rises straight from the scalp before the first turn
        return Pt{kMid + r * std::sin(a) - r * std::sin(phase) * (1 - smooth(0.0, 0.08, t)),
                  kStrandLength - 2 - t * (kReach - 6)};
    };
    auto front = [&](double t) { return std::cos(2 * kPi * turns * t + phase) >= 0; };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double thick = 9.0;
    // The root stub, so the ringlet starts exactly at the bottom middle.
    roundedRect(cr, kMid - 4, kStrandLength - 12, 8, 13, 3);
    setColour(cr, c);
    cairo_fill(cr);
    for (int pass = 0; pass < 2; ++pass) {
        const bool wantFront = pass == 1;
        int i = 0;
        while (i < n) {
            const double t = static_cast<double>(i) / n;
            if (front(t) != wantFront) {
                ++i;
                continue;
            }
            std::vector<Pt> seg;
            while (i <= n && front(static_cast<double>(i) / n) == wantFront) {
                seg.push_back(at(static_cast<double>(i) / n));
                ++i;
            }
            if (seg.size() < 2) continue;
            auto path = [&] {
                cairo_move_to(cr, seg.front().x, seg.front().y);
                for (const Pt& p : seg) cairo_line_to(cr, p.x, p.y);
            };
            const double taper = 1 - 0.35 * smooth(0.7, 1.0, t);
            path();
            setColour(cr, rim(c).withAlpha(0.9));
            cairo_set_line_width(cr, (thick + 2.6) * taper);
            cairo_stroke(cr);
            path();
            setColour(cr, wantFront ? c : shade(c));
            cairo_set_line_width(cr, thick * taper);
            cairo_stroke(cr);
            if (wantFront && seg.size() > 4) {
                cairo_move_to(cr, seg[seg.size() / 4].x - 1.2, seg[seg.size() / 4].y - 1.4);
                for (std::size_t k = seg.size() / 4; k < seg.size() * 3 / 4; ++k)
                    cairo_line_to(cr, seg[k].x - 1.2, seg[k].y - 1.4);
                setColour(cr, shine(c).withAlpha(0.9));
                cairo_set_line_width(cr, (luma(c) < 0.28 ? 2.6 : 2.0) * taper);
                cairo_stroke(cr);
            }
        }
    }
}

} // namespace

void paintStrand(cairo_t* cr, int colour, StrandStyle style, int frame) {
    if (style == StrandStyle::Curly)
        paintCurlyLock(cr, colour, frame);
    else
        paintFlatLock(cr, colour, style, frame);
}

// A cropped tuft: a short brush of hair with a ragged top where the lock was cut.
void paintStub(cairo_t* cr, int colour) {
    const Colour c = body(colour);
    const double m = kStubSize / 2.0;
    // Drawn as a group and faded towards its lower edge, so where a long lock still grows from it
    // the stub melts into the scalp instead of lining the hairline.
    // (clipped first, so the group is the stub's size and not the whole target's)
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kStubSize, kStubSize);
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_move_to(cr, m - 10, m + 9);
    cairo_curve_to(cr, m - 12, m + 2, m - 11, m - 4, m - 9, m - 8);
    const double tips[][2] = {{-6, -5},  {-4.5, -11}, {-2, -6},  {0.5, -12},
                              {2.5, -6}, {5, -11},    {6.5, -5}, {9, -8}};
    for (const auto& p : tips) cairo_line_to(cr, m + p[0], m + p[1]);
    cairo_curve_to(cr, m + 11, m - 4, m + 12, m + 2, m + 10, m + 9);
    cairo_curve_to(cr, m + 5, m + 12, m - 5, m + 12, m - 10, m + 9);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, m + 12, 0, m + 2);
    const Colour d = shade(c);
    cairo_pattern_add_color_stop_rgba(g, 0, d.r, d.g, d.b, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, d.r, d.g, d.b, 0.0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    setColour(cr, rim(c));
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (double x : {-5.0, 1.0, 6.0}) {
        cairo_move_to(cr, m + x, m + 6);
        cairo_line_to(cr, m + x + 0.5, m - 4);
        setColour(cr, d.withAlpha(0.55));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, m - 3, m + 4);
    cairo_line_to(cr, m - 2.5, m - 5);
    setColour(cr, shine(c).withAlpha(0.85));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, m + 1, 0, m + 12);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.25);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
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

StrandStamp::StrandStamp(int colour, StrandStyle style, int frame)
    : picture_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kStrandWidth, kStrandLength)) {
    cairo_t* cr = cairo_create(picture_);
    paintStrand(cr, colour, style, frame);
    cairo_destroy(cr);
}

StrandStamp::~StrandStamp() {
    cairo_surface_destroy(picture_);
}

void StrandStamp::place(cairo_t* cr, double x, double y, double rotation, double length) const {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -rotation * kPi / 180.0);
    cairo_scale(cr, 1, length);
    cairo_translate(cr, -kStrandWidth / 2.0, kStrandLength);
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, picture_, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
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
