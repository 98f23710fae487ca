// Drawing through something other than the software renderer: a GPU renderer installs itself
// here and then draws the screen and every render target's passes.
//
// Contract
// - With no device installed (the default) everything draws with the software renderer.
// - The device draws with the conventions of render.h; its pixels may differ slightly from the
//   software renderer's (its own notes say by how much), never in what is drawn where.
// - A render target keeps its own framebuffer as the copy of its picture that counts: a target
//   canvas starts from those pixels and copies its result back into them at finish(), so
//   newImage() and saveToFile() read the same pixels on either path and a picture survives the
//   device losing its own copy (a lost GPU context).
// - Everything runs on the frame-loop thread. The device must outlive its installation.
#pragma once

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/framebuffer.h"

#include <memory>

namespace engine {

class TargetCanvas : public Canvas {
public:
    // Fills the whole picture with a premultiplied colour (queued quads are drawn first).
    virtual void clear(Color4B premultiplied) = 0;
    // Draws everything given so far and copies the picture back into the framebuffer.
    virtual void finish() = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // What renderRunningScene does: clears `screen` to the straight colour and draws the
    // running scene into it.
    virtual void renderScene(Framebuffer& screen, Color4B clear) = 0;
    // A canvas that draws into `pixels` (which outlives it); nullptr when it cannot.
    virtual std::unique_ptr<TargetCanvas> openTarget(Framebuffer& pixels) = 0;
};

// nullptr puts the software renderer back.
void setRenderDevice(RenderDevice* device);
RenderDevice* renderDevice();

} // namespace engine
