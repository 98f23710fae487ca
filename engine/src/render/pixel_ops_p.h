// Packed-pixel arithmetic for the fast renderer.
//
// A pixel is a uint32 holding bytes R, G, B, A in memory order (little-endian: R in the low
// byte). Two channels at a time sit in 16-bit lanes of a uint32 ("RB" = R and B, "AG" = G and
// A), so one multiply scales two channels without the lanes running into each other: every
// product here stays below 65536.
#pragma once

#include "render/isa_p.h"
#include "render/span_loops_p.h"

#include <cstdint>
#include <cstring>

namespace engine::render {
inline namespace VELLORA_ISA {

inline constexpr std::uint32_t kLanes = 0x00FF00FF;

inline std::uint32_t load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}
inline std::uint32_t alphaOf(std::uint32_t p) {
    return p >> 24;
}

// round(lane * f / 255) for both lanes, f in 0..255; exact for every input.
inline std::uint32_t mulLanes(std::uint32_t lanes, std::uint32_t f) {
    std::uint32_t t = lanes * f + 0x00800080;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// Saturates lanes that went past 255 (only inputs that break the premultiplied rule can).
inline std::uint32_t saturateLanes(std::uint32_t lanes) {
    return (lanes | (((lanes >> 8) & 0x00010001) * 0xFF)) & kLanes;
}

// round(p * f / 255) for all four channels.
inline std::uint32_t scalePixel(std::uint32_t p, std::uint32_t f) {
    return mulLanes(p & kLanes, f) | (mulLanes((p >> 8) & kLanes, f) << 8);
}

inline bool isIdentity(const Modulation& m) {
    return (m.r & m.g & m.b & m.a) == 255;
}
inline bool isUniform(const Modulation& m) {
    return m.r == m.a && m.g == m.a && m.b == m.a;
}

inline std::uint32_t mul255(std::uint32_t x, std::uint32_t f) {
    std::uint32_t t = x * f + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t modulate(std::uint32_t p, const Modulation& m) {
    if (isUniform(m)) return scalePixel(p, m.a);
    return mul255(p & 0xFF, m.r) | (mul255((p >> 8) & 0xFF, m.g) << 8) |
           (mul255((p >> 16) & 0xFF, m.b) << 16) | (mul255(p >> 24, m.a) << 24);
}

// s + d * keep / 255, per channel, saturated.
inline std::uint32_t addScaled(std::uint32_t s, std::uint32_t d, std::uint32_t keep) {
    std::uint32_t ia = keep;
    std::uint32_t rb = saturateLanes((s & kLanes) + mulLanes(d & kLanes, ia));
    std::uint32_t ag = saturateLanes(((s >> 8) & kLanes) + mulLanes((d >> 8) & kLanes, ia));
    return rb | (ag << 8);
}

// Premultiplied over: s + d * (255 - s.a) / 255.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    return addScaled(s, d, 255 - alphaOf(s));
}

// Bilinear blend of four texels with 8-bit fractions fu (towards p10/p11) and fv (towards
// p01/p11). Weights sum to exactly 256, so fu = fv = 0 returns p00 unchanged.
inline std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                              std::uint32_t fu, std::uint32_t fv) {
    std::uint32_t w11 = (fu * fv + 128) >> 8;
    std::uint32_t w10 = fu - w11, w01 = fv - w11, w00 = 256 - fu - fv + w11;
    std::uint32_t rb =
        (p00 & kLanes) * w00 + (p10 & kLanes) * w10 + (p01 & kLanes) * w01 + (p11 & kLanes) * w11;
    std::uint32_t ag = ((p00 >> 8) & kLanes) * w00 + ((p10 >> 8) & kLanes) * w10 +
                       ((p01 >> 8) & kLanes) * w01 + ((p11 >> 8) & kLanes) * w11;
    rb = ((rb + 0x00800080) >> 8) & kLanes;
    ag = ((ag + 0x00800080) >> 8) & kLanes;
    return rb | (ag << 8);
}

// Linear blend of two texels with an 8-bit fraction f towards p1.
inline std::uint32_t lerp(std::uint32_t p0, std::uint32_t p1, std::uint32_t f) {
    std::uint32_t w0 = 256 - f;
    std::uint32_t rb = (p0 & kLanes) * w0 + (p1 & kLanes) * f;
    std::uint32_t ag = ((p0 >> 8) & kLanes) * w0 + ((p1 >> 8) & kLanes) * f;
    rb = ((rb + 0x00800080) >> 8) & kLanes;
    ag = ((ag + 0x00800080) >> 8) & kLanes;
    return rb | (ag << 8);
}

} // namespace VELLORA_ISA
} // namespace engine::render
