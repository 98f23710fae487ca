// Drawing through something other than the software renderer: a GPU renderer installs itself
// here and then draws the screen and every render target's passes.
//
// Contract
// - With no device installed (the default) everything draws with the software renderer.
// - The device draws with the conventions of render.h; its pixels may differ slightly from the
//   software renderer's (its own notes say by how much), never in what is drawn where.
// - A render target's canvas starts from the target's framebuffer and then keeps the picture on
//   the device: passes are not read back as they end. The framebuffer is brought up to date
//   (readBack) only when its pixels are wanted (newImage, saveToFile, framebuffer(), a software
//   canvas drawing the target, a change of device), and the target shows in the device's own
//   frames straight from the device's copy (picture()). The device reads back only what it drew
//   since the last time, and keeps what it drew since then so that a picture survives the
//   device losing its copy (a lost GPU context): drawn again over the framebuffer's pixels in
//   the new context, or by the software renderer when there is none.
// - Everything runs on the frame-loop thread. The device must outlive its installation.
#pragma once

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/framebuffer.h"

#include <memory>

namespace engine {

class TargetCanvas : public Canvas {
public:
    // Fills the whole picture with a premultiplied colour (queued quads are drawn first); the
    // framebuffer holds that colour already.
    virtual void clear(Color4B premultiplied) = 0;
    // Draws everything given so far; the device's picture may now be ahead of the framebuffer.
    virtual void finish() = 0;
    // Brings the framebuffer up to date with everything drawn and finished. When the device can
    // no longer read its picture (its context is gone and none is current), it draws what it had
    // not read back into `fallback` (a canvas over the framebuffer), which the caller flushes.
    virtual void readBack(Canvas& fallback) = 0;
    // The framebuffer's pixels in `rect` were written by their owner: the device takes them.
    // Only when nothing is ahead (after readBack) and outside a pass.
    virtual void pixelsWritten(PixelRect rect) = 0;
    // The picture as the device holds it, as a texture that only canvases of the same device
    // draw (owningDevice()); it always shows the picture as of the last finish or clear.
    virtual const Texture* picture() = 0;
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
