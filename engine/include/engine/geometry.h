// Points, sizes, rectangles and 2D affine transforms in design units.
//
// Contract
// - Scene space has y pointing up (a touch at the bottom of the window has y = 0); a window is
//   768 x 1024 design units.
// - Rect is origin (lower-left corner) plus size; a rectangle with negative size is empty.
// - Affine maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty). Composition `p * q` applies q first,
//   then p (so world = parentWorld * local).
// - Nothing here throws or traps: non-finite values simply propagate, and callers that convert
//   to integers either clip in floating point first (the rasterizer) or use truncatedInt.
// - A rectangle with a NaN edge contains no point and overlaps nothing.
#pragma once

#include <climits>
#include <cmath>

namespace engine {

// The design space every screen is laid out in: a portrait window of this many units.
inline constexpr int kDesignWidth = 768;
inline constexpr int kDesignHeight = 1024;

// A rectangle of whole pixels or texels, top-left origin (rows counted down from the top, as in
// a picture's memory): columns x0..x1-1 of rows y0..y1-1. Empty when x0 >= x1 or y0 >= y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool intersects(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct Vec2 {
    float x = 0, y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    float length() const { return std::sqrt(x * x + y * y); }
};

inline float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

// v truncated towards zero and held inside int's range, NaN giving 0: a distance or position that
// came from a far-away or broken touch becomes a whole number without undefined behaviour.
inline int truncatedInt(double v) {
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

struct Size {
    float width = 0, height = 0;
    friend bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }
};

struct Rect {
    Vec2 origin;
    Size size;

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    // Closed on all edges, like the engine's classic hit test.
    bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Touching edges count as overlap. Written as comparisons that must all hold, so that a NaN
    // edge (a probe that followed a broken touch) overlaps nothing rather than everything.
    bool intersectsRect(const Rect& r) const {
        return maxX() >= r.minX() && r.maxX() >= minX() && maxY() >= r.minY() && r.maxY() >= minY();
    }
    friend bool operator==(const Rect& a, const Rect& b) { return a.origin == b.origin && a.size == b.size; }
};

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine identity() { return {}; }
    static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    friend Affine operator*(const Affine& p, const Affine& q) {
        return {p.a * q.a + p.c * q.b, p.b * q.a + p.d * q.b,          p.a * q.c + p.c * q.d,
                p.b * q.c + p.d * q.d, p.a * q.tx + p.c * q.ty + p.tx, p.b * q.tx + p.d * q.ty + p.ty};
    }
    float determinant() const { return a * d - b * c; }
    // The inverse; a singular transform (scale 0) gives an all-zero matrix, which maps every
    // point to the origin instead of producing infinities.
    Affine inverted() const {
        float det = determinant();
        if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
        float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // The axis-aligned box of a transformed rectangle.
    Rect applyToRect(const Rect& r) const;
};

inline Rect Affine::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply(r.origin), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                 apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::fmin(x0, q.x);
        x1 = std::fmax(x1, q.x);
        y0 = std::fmin(y0, q.y);
        y1 = std::fmax(y1, q.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

} // namespace engine
