// The pictures and draw lists the render benchmarks share: a salon-like frame of four
// full-screen layers and 400 hair locks, built procedurally so every run draws the same pixels.
#pragma once

#include "engine/canvas.h"
#include "engine/ref.h"
#include "engine/texture.h"

#include <vector>

namespace bench {

struct HeavyFrame {
    std::vector<engine::RefPtr<engine::Texture>> textures; // keeps the quads' textures alive
    std::vector<engine::DrawQuad> quads;                   // in drawing order
};

inline constexpr int kLocks = 400;

// Four 768 x 1024 layers (opaque backdrop, the chair and character, a translucent mirror
// sheen, the tool tray), then kLocks 24 x 300 hair locks rooted over the head. With
// `spreadAngles` the locks point every way round the circle (0..360 degrees); without, they
// all stand straight up at whole-pixel positions.
HeavyFrame makeHeavyFrame(bool spreadAngles);

} // namespace bench
