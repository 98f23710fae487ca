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

// What premultiplied over of a row's texels comes to (see TextureSpans::stretches): a long
// opaque run to copy, or texels for the run loop to blend.
struct Stretch {
    std::int32_t x;
    std::int32_t length;
    bool copy;
};

struct TextureSpans {
    // Runs of row y are runs[rowStart[y] .. rowStart[y + 1]), left to right, covering the row.
    std::vector<Run> runs;
    std::vector<std::uint32_t> rowStart;
    // The same rows for premultiplied over, fewer pieces: row y's stretches are
    // stretches[stretchStart[y] .. stretchStart[y + 1]), left to right, with the long clear runs
    // left out. Short runs of any kind and short clear gaps between them join one stretch to
    // blend: over leaves the destination of a clear texel exactly as it was and puts an opaque
    // one in place, so only the number of calls changes (a lock of hair has five or so runs a
    // row, each a few texels long). Any part of a stretch draws what its texels alone would.
    std::vector<Stretch> stretches;
    std::vector<std::uint32_t> stretchStart;
    // Where bilinear samples may not be clear (see NonClearBands). Built on the first scaled or
    // rotated draw that skips clear texels.
    NonClearBands nonClear;
    bool hasNonClear = false;
    bool hasRuns = false;
};

// The texture's lookup data with the runs (and, if asked, the bands that are not clear) built.
TextureSpans& spansFor(const Texture& texture, bool needNonClear);

} // namespace engine::render
