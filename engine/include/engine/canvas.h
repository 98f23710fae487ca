// The boundary between the scene graph and whatever draws pixels.
//
// Nodes describe what they look like as textured quads; a Canvas turns quads into pixels. The
// software renderer (render.h) is the real Canvas; tests may record quads instead.
//
// Contract
// - A quad is the texture sub-rectangle `texRect` (texels, top-left origin, y down) shown over
//   the local rectangle (0, 0)..(texRect.width, texRect.height) in the node's space (y up), then
//   mapped by `transform` into design space (768 x 1024, y up). The texel row at texRect's top
//   is drawn at local y = texRect.height, so pictures appear upright.
// - flipX / flipY mirror the picture inside its local rectangle.
// - The texel colour is multiplied by (tint, opacity) and blended with `blend`.
// - The Canvas decides what is visible; quads far off-screen or degenerate cost nothing and
//   never fail.
#pragma once

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

class RenderDevice;

struct DrawQuad {
    const Texture* texture = nullptr; // never null when submitted
    Rect texRect;                     // texels; origin = top-left texel of the sub-rectangle
    Affine transform;                 // local quad space -> design space
    Color3B tint;
    std::uint8_t opacity = 255;
    BlendFunc blend = kBlendPremultiplied;
    bool flipX = false;
    bool flipY = false;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void drawQuad(const DrawQuad& quad) = 0;
    // The render device (render_device.h) this canvas belongs to, which may draw the pictures it
    // keeps itself (a render target's) without their pixels; nullptr for the software renderer.
    virtual const RenderDevice* owningDevice() const { return nullptr; }
};

} // namespace engine
