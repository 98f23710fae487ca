// The blend step of the fast renderer: one type per common factor pair, one generic.
#pragma once

#include "engine/color.h"
#include "render/pixel_ops_p.h"

#include <type_traits>

namespace engine::render {
inline namespace VELLORA_ISA {

// ONE / ONE_MINUS_SRC_ALPHA.
struct BlendOver {
    static constexpr bool kSkipsClear = true;
    void operator()(std::uint8_t* d, std::uint32_t s) const {
        std::uint32_t a = alphaOf(s);
        if (a == 255) {
            store(d, s);
        } else if (s != 0) {
            store(d, over(s, load(d)));
        }
    }
};

// SRC_ALPHA / ONE_MINUS_SRC_ALPHA: the source is scaled by its own alpha first.
struct BlendStraightOver {
    static constexpr bool kSkipsClear = true;
    void operator()(std::uint8_t* d, std::uint32_t s) const {
        if (s == 0) return;
        std::uint32_t a = alphaOf(s);
        store(d, addScaled(scalePixel(s, a), load(d), 255 - a));
    }
};

// ZERO / ONE_MINUS_SRC_ALPHA: the eraser.
struct BlendErase {
    static constexpr bool kSkipsClear = true;
    void operator()(std::uint8_t* d, std::uint32_t s) const {
        std::uint32_t a = alphaOf(s);
        if (a == 0) return;
        store(d, a == 255 ? 0u : scalePixel(load(d), 255 - a));
    }
};

// Any factor pair, one channel at a time.
struct BlendGeneric {
    BlendFunc f;
    bool skipsClear = false;
    explicit BlendGeneric(const GenericBlend& g) : f(g.func), skipsClear(g.skipsClear) {}

    static std::uint32_t factor(std::uint32_t which, const std::uint32_t* s, const std::uint32_t* d, int k) {
        switch (which) {
        case blend::ZERO:
            return 0;
        case blend::ONE:
            return 255;
        case blend::SRC_COLOR:
            return s[k];
        case blend::ONE_MINUS_SRC_COLOR:
            return 255 - s[k];
        case blend::SRC_ALPHA:
            return s[3];
        case blend::ONE_MINUS_SRC_ALPHA:
            return 255 - s[3];
        case blend::DST_ALPHA:
            return d[3];
        case blend::ONE_MINUS_DST_ALPHA:
            return 255 - d[3];
        case blend::DST_COLOR:
            return d[k];
        case blend::ONE_MINUS_DST_COLOR:
            return 255 - d[k];
        default:
            return 0;
        }
    }
    void operator()(std::uint8_t* d, std::uint32_t sp) const {
        if (skipsClear && sp == 0) return;
        std::uint32_t s[4] = {sp & 0xFF, (sp >> 8) & 0xFF, (sp >> 16) & 0xFF, sp >> 24};
        std::uint32_t dv[4] = {d[0], d[1], d[2], d[3]};
        for (int k = 0; k < 4; ++k) {
            std::uint32_t o = mul255(s[k], factor(f.src, s, dv, k)) + mul255(dv[k], factor(f.dst, s, dv, k));
            d[k] = static_cast<std::uint8_t>(o > 255 ? 255 : o);
        }
    }
};

// The blend of each kind the span loops draw with; only the generic one takes its factors.
template <class B> B makeBlend(const GenericBlend& g) {
    if constexpr (std::is_same_v<B, BlendGeneric>) {
        return B(g);
    } else {
        (void)g;
        return B{};
    }
}

template <class B> constexpr BlendKind kindOf() {
    if constexpr (std::is_same_v<B, BlendOver>) return BlendKind::Over;
    if constexpr (std::is_same_v<B, BlendStraightOver>) return BlendKind::StraightOver;
    if constexpr (std::is_same_v<B, BlendErase>) return BlendKind::Erase;
    return BlendKind::Generic;
}

} // namespace VELLORA_ISA
} // namespace engine::render
