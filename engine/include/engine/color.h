// Colours and blend factors.
//
// Contract
// - Color3B is a node's tint, 0..255 per channel (255,255,255 = no tint). Opacity is separate,
//   0..255 on the node.
// - Pixels everywhere in the engine are premultiplied RGBA8, in memory order R, G, B, A.
// - BlendFunc carries GL-style factors; the renderer supports the constants below. The
//   default for textures with premultiplied alpha is ONE / ONE_MINUS_SRC_ALPHA.
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(Color3B x, Color3B y) { return x.r == y.r && x.g == y.g && x.b == y.b; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color4B x, Color4B y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
};

namespace blend {
// The same numeric values as GL so that code written against GL constants reads the same.
inline constexpr std::uint32_t ZERO = 0;
inline constexpr std::uint32_t ONE = 1;
inline constexpr std::uint32_t SRC_COLOR = 0x0300;
inline constexpr std::uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr std::uint32_t SRC_ALPHA = 0x0302;
inline constexpr std::uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr std::uint32_t DST_ALPHA = 0x0304;
inline constexpr std::uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr std::uint32_t DST_COLOR = 0x0306;
inline constexpr std::uint32_t ONE_MINUS_DST_COLOR = 0x0307;
} // namespace blend

struct BlendFunc {
    std::uint32_t src = blend::ONE;
    std::uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;
    friend bool operator==(BlendFunc x, BlendFunc y) { return x.src == y.src && x.dst == y.dst; }
};

inline constexpr BlendFunc kBlendPremultiplied{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc kBlendStraightAlpha{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc kBlendEraser{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA};

} // namespace engine
