// Small drawing vocabulary shared by every picture of the generator: colours, outlined shapes with
// the salon's soft cartoon shading, gradients and text.
//
// Everything draws on a cairo context in the context's current user space; callers that work in
// design space (y up) install flipY() first. Colours are straight (not premultiplied) 0..1 floats.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <numbers>
#include <string>

namespace artgen {

inline constexpr double kPi = std::numbers::pi;

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
    static constexpr Colour rgb(int r, int g, int b, double a = 1.0) {
        return {r / 255.0, g / 255.0, b / 255.0, a};
    }
    Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Colour mix(Colour o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Colour lighter(double t) const { return mix({1, 1, 1, a}, t); }
    // Darker and a little warmer: outlines of warm colours stay warm instead of going grey.
    Colour darker(double t) const { return mix({0.22, 0.10, 0.12, a}, t); }
};

namespace palette {
inline constexpr Colour ink = Colour::rgb(74, 42, 52); // the soft outline colour of the world
inline constexpr Colour white = Colour::rgb(255, 255, 255);
inline constexpr Colour cream = Colour::rgb(255, 248, 232);
inline constexpr Colour pink = Colour::rgb(255, 132, 178);
inline constexpr Colour rose = Colour::rgb(238, 82, 132);
inline constexpr Colour coral = Colour::rgb(255, 122, 96);
inline constexpr Colour orange = Colour::rgb(255, 168, 52);
inline constexpr Colour sun = Colour::rgb(255, 214, 64);
inline constexpr Colour lime = Colour::rgb(150, 214, 72);
inline constexpr Colour mint = Colour::rgb(104, 218, 176);
inline constexpr Colour teal = Colour::rgb(42, 180, 190);
inline constexpr Colour sky = Colour::rgb(92, 190, 250);
inline constexpr Colour blue = Colour::rgb(64, 120, 230);
inline constexpr Colour violet = Colour::rgb(150, 96, 226);
inline constexpr Colour lilac = Colour::rgb(206, 170, 250);
inline constexpr Colour wood = Colour::rgb(196, 128, 74);
inline constexpr Colour steel = Colour::rgb(196, 206, 220);
inline constexpr Colour chrome = Colour::rgb(226, 232, 240);
inline constexpr Colour charcoal = Colour::rgb(70, 66, 84);
} // namespace palette

void setColour(cairo_t* cr, Colour c);

// Maps design space (y up) onto an image of size w x h whose centre sits at design point (cx, cy).
void flipY(cairo_t* cr, int w, int h, double cx, double cy);

// Path builders (they only build the path).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = -90);
void heartPath(cairo_t* cr, double cx, double cy, double size);

// Fill the current path with a top-to-bottom gradient (light to base) and a soft outline; the path
// is consumed. top/bottom are the y extents of the gradient in user space.
void fillShaded(cairo_t* cr, Colour base, double top, double bottom, double outline = 3.0);
void fillFlat(cairo_t* cr, Colour c, double outline = 3.0, Colour ink = palette::ink);
// A glossy highlight ellipse, white with fading alpha.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
// A translucent shadow of an ellipse under objects.
void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.18);

// A round glossy button face with a coloured rim; the icon is drawn by the caller afterwards.
void buttonDisc(cairo_t* cr, double cx, double cy, double r, Colour face);
void buttonPill(cairo_t* cr, double x, double y, double w, double h, Colour face);

// Outlined cartoon text centred at (cx, baseline cy) in y-down space, DejaVu Sans Bold.
void cartoonText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Colour fill,
                 Colour outline = palette::ink, double outlineWidth = 0);
double textWidth(cairo_t* cr, const std::string& text, double size);

// Deterministic pseudo-random numbers for scattered decoration.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform() { return (next() >> 8) / 16777216.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t state_;
};

} // namespace artgen
