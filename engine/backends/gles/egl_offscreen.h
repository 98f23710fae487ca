// A GLES context without a window: Mesa's surfaceless EGL platform, for the headless runner,
// the tests and the benchmarks. Drawing goes to framebuffer objects only.
//
// Contract
// - open() makes a GLES 2 context current on the calling thread, one that offers version 2.0 and
//   nothing later, as the weakest phone does (Mesa is told so through MESA_GLES_VERSION_OVERRIDE,
//   unless that is already set); false, with the reason, when EGL, the platform or the context
//   is not there. close() (also the destructor)
//   releases the context. The display stays set up for the process, with Mesa's driver loaded
//   (unloading it would hide where its own process-lifetime allocations come from).
// - Environment variables Mesa reads (LP_NUM_THREADS) take effect when the display is set up:
//   releaseDisplay() (with no context open) makes the next open() set it up afresh.
#pragma once

#include <string>

namespace engine::gles {

class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext() { close(); }
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool open(std::string* why = nullptr);
    void close();
    static void releaseDisplay();
    bool isOpen() const { return context_ != nullptr; }

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

} // namespace engine::gles
