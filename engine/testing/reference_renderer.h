// The plain scalar reference renderer: the conventions of engine/render.h, one pixel at a time,
// in double. Slow; for tests that check the fast renderer and the pictures drawn with it.
#pragma once

#include "engine/canvas.h"
#include "engine/framebuffer.h"

namespace engine {

class ReferenceRenderer : public Canvas {
public:
    explicit ReferenceRenderer(Framebuffer& target) : target_(&target) {}
    void drawQuad(const DrawQuad& quad) override;

private:
    Framebuffer* target_;
};

} // namespace engine
