// Per-texture lookup data that lets the renderer skip transparent texels almost for free.
#pragma once

#include "engine/texture.h"
#include "render/nonclear_bands_p.h"

#include <cstdint>
#include <vector>

namespace engine::render {

enum class RunKind : std::uint8_t { Clear, Mixed, Opaque };

// A horizontal run of texels of one kind. Clear: all four channels 0. Opaque: alpha 255.
// Mixed: anything else (short clear or opaque stretches between mixed texels are folded into
// Mixed, since walking a run costs more than blending a few pixels).
struct Run {
    std::int32_t x;
    std::int32_t length;
    RunKind kind;
};

struct TextureSpans {
    // Runs of row y are runs[rowStart[y] .. rowStart[y + 1]), left to right, covering the row.
    std::vector<Run> runs;
    std::vector<std::uint32_t> rowStart;
    // clearBlock[y * width + x] is 1 when texels (x, y), (x+1, y), (x, y+1) and (x+1, y+1)
    // (neighbours cut at the texture's edge) are all clear, so every bilinear sample whose
    // top-left texel is (x, y) is clear. Four spare zero bytes at the end let vector code read a
    // whole word at any index. Built on the first scaled or rotated draw.
    std::vector<std::uint8_t> clearBlock;
    NonClearBands nonClear; // built with clearBlock
    bool hasRuns = false;
};

// The texture's lookup data with the runs (and, if asked, the clear blocks) built.
TextureSpans& spansFor(const Texture& texture, bool needClearBlocks);

} // namespace engine::render
