// Blend factor constants as the renderer understands them.
#pragma once

#include "engine/color.h"

namespace engine::render {

inline bool knownFactor(std::uint32_t f) {
    switch (f) {
    case blend::ZERO:
    case blend::ONE:
    case blend::SRC_COLOR:
    case blend::ONE_MINUS_SRC_COLOR:
    case blend::SRC_ALPHA:
    case blend::ONE_MINUS_SRC_ALPHA:
    case blend::DST_ALPHA:
    case blend::ONE_MINUS_DST_ALPHA:
    case blend::DST_COLOR:
    case blend::ONE_MINUS_DST_COLOR:
        return true;
    default:
        return false;
    }
}

// Unknown constants fall back to the default factor of their side.
inline BlendFunc normalizeBlend(BlendFunc f) {
    if (!knownFactor(f.src)) f.src = kBlendPremultiplied.src;
    if (!knownFactor(f.dst)) f.dst = kBlendPremultiplied.dst;
    return f;
}

// A fully transparent source (all four channels 0, which tint and opacity keep at 0) leaves
// the destination unchanged exactly when the destination factor is 1 for such a source. Only
// then may transparent texels be skipped without being drawn.
inline bool transparentSourceIsNoOp(BlendFunc f) {
    return f.dst == blend::ONE || f.dst == blend::ONE_MINUS_SRC_ALPHA || f.dst == blend::ONE_MINUS_SRC_COLOR;
}

} // namespace engine::render
