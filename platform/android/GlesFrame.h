// How the renderer natives put a frame on the host's surface: through the GLES renderer into the
// context the host made current (GLSurfaceView's), or, when there is none or it cannot be used,
// with the software renderer into the library's own framebuffer, said once in the log.
#pragma once

namespace vellora::android {

// nativeInit: a surface of that many pixels. Every call after the first comes with a new GL
// context (the old one and every GL object in it are gone).
void surfaceReady(int widthPx, int heightPx);

// The frame begins (before its input and the game's loop run): notes the framebuffer the host
// has bound, which the frame is drawn into and left bound, whatever the game's own passes
// (render targets) bind in between.
void frameBegins();

// Draws the running scene; true when it went through GLES. `animating`: the game's loop runs (the
// software renderer draws only then).
bool drawFrame(bool animating);

} // namespace vellora::android
