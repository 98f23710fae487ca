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
constexpr double kReach = kStrandLength - 5.0; // the picture's length less a margin for the tip

// How one lock is shaped. The visible lock is far shorter than its 300-unit picture and the rest
// of the picture is empty, so a head of standing locks is a rounded hairstyle a little taller than
// the scalp (the roots' arc gives it its dome), hanging locks end above the eyes, and the same
// picture laid sideways under the nose is a moustache of two short wings. The lock is fullest just
// above the root, narrows steadily through its body and tapers over its last part to a soft,
// see-through tip; its fade is strong, so where many locks overlap (a scalp, a beard) the hair
// stays a solid mass with a soft edge, while a lone lock (a moustache's wing) fades out fast. The picture is
// drawn nearly symmetric about its middle: the moustache's two halves are the same picture turned opposite
// ways, so anything one-sided (a curl of the tip to one side) would twist one wing up and the other down.
struct LockShape {
    double reach = 0.35;                // share of the picture's length the lock spans
    double full = 14.0;                 // half width just above the root
    double narrowTo = 0.42;             // the body's width where the taper starts, of `full`
    double taperFrom = 0.55;            // where the taper to the tip starts
    double tip = 0.8;                   // half width left at the very tip
    double wave = 1.6;                  // sideways wave of the centre line
    double ripple = 0, ripplePhase = 0; // the dryer's gust running up the lock
    double sideOffset = 0;              // a side lock's root offset and the spread of its tip
    double spread = 0;
};

LockShape mainLock(StrandStyle style, int frame) {
    LockShape s;
    switch (style) {
    case StrandStyle::Straight:
        if (frame > 0) { // ironed: dead straight and sleek, its hair lying longer
            s.reach = 0.45;
            s.full = 11.0;
            s.narrowTo = 0.86;
            s.taperFrom = 0.7;
            s.wave = frame == 1 ? 0.5 : 0.0;
        }
        break;
    case StrandStyle::Blow:
        // Blown hair lifts and fluffs close to the head: a short, wide, rippling lock.
        s.reach = 0.42;
        s.full = 12.5;
        s.narrowTo = 0.95;
        s.taperFrom = 0.55;
        s.tip = 2.0;
        s.wave = 0;
        s.ripple = 5.0;
        s.ripplePhase = frame * kPi / 2;
        break;
    case StrandStyle::Curly:
        break;
    }
    return s;
}

// The image row of the lock's tip: the lock is drawn below it, the picture above it is empty.
double tipRow(const LockShape& s) {
    return kStrandLength - s.reach * kReach;
}

// Centre line of a lock from root (t = 0) to its own tip (t = 1), in image space (y down, root at
// the bottom middle).
Pt centre(const LockShape& s, double t) {
    const double y = kStrandLength - t * s.reach * kReach;
    double x = kMid + s.sideOffset * (1 - t) + s.spread * t * t;
    x += s.wave * std::sin(t * kPi * 2) * smooth(0.0, 0.3, t);
    if (s.ripple > 0) x += s.ripple * std::pow(t, 1.1) * std::sin(2 * kPi * 1.1 * t - s.ripplePhase);
    return {x, y};
}

double halfWidth(const LockShape& s, double t) {
    const double root = 11.0 + (s.full - 11.0) * smooth(0.0, 0.08, t); // it leaves the scalp narrower
    const double body = root * (1 - (1 - s.narrowTo) * smooth(0.08, s.taperFrom, t));
    const double taper = std::pow(1 - smooth(s.taperFrom, 1.0, t), 0.85);
    return std::max(body * taper, s.tip * (1 - 0.5 * smooth(0.9, 1.0, t)));
}

Pt normalAt(const LockShape& s, double t) {
    const Pt q = centre(s, std::min(1.0, t + 0.01));
    const Pt o = centre(s, std::max(0.0, t - 0.01));
    const double dx = q.x - o.x, dy = q.y - o.y;
    const double len = std::hypot(dx, dy);
    return {-dy / len, dx / len};
}

// A point across the lock: side -1 is the left edge, +1 the right edge.
Pt across(const LockShape& s, double t, double side) {
    const Pt p = centre(s, t);
    const Pt n = normalAt(s, t);
    const double w = halfWidth(s, t) * side;
    return {p.x + n.x * w, p.y + n.y * w};
}

void lockPath(cairo_t* cr, const LockShape& s) {
    const int n = 48;
    std::vector<Pt> left, right;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        left.push_back(across(s, t, -1));
        right.push_back(across(s, t, 1));
    }
    // The root end is cut square on the bottom edge, so the lock starts exactly at the root; the
    // tip is rounded off.
    left.front().y = right.front().y = kStrandLength;
    cairo_move_to(cr, left.front().x, left.front().y);
    for (const Pt& p : left) cairo_line_to(cr, p.x, p.y);
    const Pt tip = centre(s, 1.0), n1 = normalAt(s, 1.0);
    cairo_line_to(cr, tip.x - n1.y * halfWidth(s, 1.0), tip.y + n1.x * halfWidth(s, 1.0));
    for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
}

// A line that runs along the lock at a fixed place across it.
void strokeAlong(cairo_t* cr, const LockShape& s, double side, double t0, double t1, double width, Colour c) {
    const int n = 28;
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * i / n;
        const Pt p = across(s, t, side);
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

// One lock: the body in the swatch colour, the shadow where it leaves the scalp, strand lines, the
// shine on the lit side and the rim that parts it from its neighbours.
void paintLock(cairo_t* cr, const LockShape& s, Colour c, double shineFrom, double shineTo,
               double shineAlpha) {
    lockPath(cr, s);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // (over the lowest seventh of the lock, so a short lock keeps most of its length in the swatch colour)
    const double shadowTo = kStrandLength - std::max(12.0, 0.14 * s.reach * kReach);
    cairo_pattern_t* root = cairo_pattern_create_linear(0, kStrandLength, 0, shadowTo);
    const Colour d = shade(c);
    cairo_pattern_add_color_stop_rgba(root, 0, d.r, d.g, d.b, 0.7);
    cairo_pattern_add_color_stop_rgba(root, 1, d.r, d.g, d.b, 0.0);
    cairo_set_source(cr, root);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(root);
    if (s.sideOffset == 0) strokeAlong(cr, s, 0.9, 0.0, 0.6, 3.0, d.withAlpha(0.45));
    strokeAlong(cr, s, 0.4, 0.04, 0.8, 1.0, d.withAlpha(0.45));
    strokeAlong(cr, s, -0.2, 0.1, 0.62, 0.9, d.withAlpha(0.3));
    strokeAlong(cr, s, -0.72, 0.02, 0.66, 0.9, d.withAlpha(0.35));
    strokeAlong(cr, s, -0.4, shineFrom, shineTo, 4.0, shine(c).withAlpha(0.35 * shineAlpha));
    strokeAlong(cr, s, -0.42, shineFrom + 0.03, shineTo - 0.04, 1.5, shine(c).withAlpha(0.9 * shineAlpha));
    cairo_restore(cr);
    setColour(cr, rim(c).withAlpha(0.85));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

// The whole picture fades from opaque near the root to a soft, see-through tip: `solidTo` is where
// the fade starts and `endAlpha` what is left at the tip (t along the main lock).
void fadeTowardsTip(cairo_t* cr, const LockShape& s, double solidTo, double endAlpha) {
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, kStrandLength, 0, tipRow(s) - 2);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, solidTo, 0, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, (solidTo + 1) / 2, 0, 0, 0, (1 + 3 * endAlpha) / 4);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, endAlpha);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

void paintFlatLock(cairo_t* cr, int colour, StrandStyle style, int frame) {
    const Colour c = body(colour);
    const LockShape s = mainLock(style, frame);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_push_group(cr);
    // Two shorter side locks behind the long one, curving outwards: the lengths of a lock's hairs
    // vary, so the picture ends in a few soft tips at different heights, never in one edge, and a
    // piece of it cut off is a small fanned lock.
    // Ironed locks lie close together, so straightened hair is sleek; the others fan out.
    const bool ironed = style == StrandStyle::Straight && frame > 0;
    const double fan = ironed ? 3.0 : style == StrandStyle::Blow ? 12.0 : 9.5;
    for (int k = 0; k < 2; ++k) {
        LockShape side = s;
        side.reach = s.reach * (k ? 0.66 : 0.58);
        side.full = s.full * 0.72;
        side.tip = 0.7;
        side.taperFrom = 0.45;
        side.sideOffset = k ? 3.5 : -3.5;
        side.spread = k ? fan : -fan;
        paintLock(cr, side, c, 0.2, 0.6, 0.6);
    }
    paintLock(cr, s, c, ironed ? 0.1 : 0.18, ironed ? 0.7 + 0.08 * frame : 0.5, 1.0);
    if (ironed) // a second, long streak of gloss: ironed hair shines along its whole length
        strokeAlong(cr, s, 0.25, 0.12, 0.66, 1.1, shine(c).withAlpha(0.6));
    if (style == StrandStyle::Blow) {
        // Loose hairs lifted off the lock by the wind.
        for (int k = 0; k < 2; ++k) {
            const double side = k ? 1.0 : -1.0;
            const int n = 20;
            for (int i = 0; i <= n; ++i) {
                const double t = 0.45 + 0.5 * i / n;
                const Pt p = across(s, t, side * (1.0 + 1.8 * (t - 0.45)));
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
        for (double t : {0.22, 0.5}) {
            const Pt p = across(s, t, -0.4);
            starPath(cr, p.x, p.y, 5.5, 1.8, 4, 0);
            fillFlat(cr, palette::white.withAlpha(0.95), 0);
        }
    }
    cairo_pop_group_to_source(cr);
    fadeTowardsTip(cr, s, style == StrandStyle::Blow ? 0.5 : ironed ? 0.45 : 0.38, ironed ? 0.35 : 0.08);
}

// A ringlet: a springy spiral wound around the length of the lock. The back of each turn is drawn
// first in shadow, then the front in the hair colour with a shine, so the coil reads as a spring.
// Each frame turns the spiral a third of a turn, so the curling iron seems to wind it.
void paintCurlyLock(cairo_t* cr, int colour, int frame) {
    const Colour c = body(colour);
    const double turns = 3.5;
    LockShape whole; // the ringlet's reach: a curl is shorter than the lock it was wound from
    whole.reach = 0.4;
    const double phase = frame * 2 * kPi / 3;
    const int n = 360;
    auto at = [&](double t) {
        const double a = 2 * kPi * turns * t + phase;
        const double r = (3.0 + 7.5 * smooth(0.0, 0.08, t)) * (1 - 0.75 * smooth(0.25, 0.85, t));
        // the root rises straight from the scalp before the first turn
        return Pt{kMid + r * std::sin(a) - r * std::sin(phase) * (1 - smooth(0.0, 0.08, t)),
                  kStrandLength - 2 - t * (whole.reach * kReach - 6)};
    };
    auto front = [&](double t) { return std::cos(2 * kPi * turns * t + phase) >= 0; };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double thick = 9.0;
    cairo_push_group(cr);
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
            const double taper = 1 - 0.6 * smooth(0.3, 0.85, t);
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
    cairo_pop_group_to_source(cr);
    // The coils tighten and thin towards the tip and fade there, as the straight locks do.
    fadeTowardsTip(cr, whole, 0.4, 0.2);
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
