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
    // Where bilinear samples may not be clear (see NonClearBands). Built on the first scaled or
    // rotated draw that skips clear texels.
    NonClearBands nonClear;
    bool hasNonClear = false;
    bool hasRuns = false;
};

// The texture's lookup data with the runs (and, if asked, the bands that are not clear) built.
TextureSpans& spansFor(const Texture& texture, bool needNonClear);

} // namespace engine::render
