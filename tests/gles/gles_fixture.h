// An off-screen GLES context (Mesa's surfaceless EGL) with the GLES renderer installed, and the
// picture comparisons the GPU tests share.
#pragma once

#include "gles/egl_offscreen.h"
#include "gles/gles_renderer.h"

#include "engine/render_device.h"
#include "engine/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace glestest {

// Opens the context and installs the renderer for each test; the test fails when either cannot
// be had, since `salon` installs Mesa's EGL and its software drivers.
class GlesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(openContext()) << why; }
    void TearDown() override {
        if (engine::gles::active()) engine::gles::deactivate();
        context.close();
    }
    bool openContext() { return context.open(&why) && engine::gles::activate(&why); }
    // The context thrown away and a new one made current, as a host's surface is re-created.
    bool replaceContext() {
        context.close();
        engine::gles::contextLost();
        return context.open(&why) && engine::gles::contextIsCurrent(&why);
    }

    engine::gles::OffscreenContext context;
    std::string why;
};

struct Difference {
    int worst = 0;        // largest difference of one channel
    std::size_t over = 0; // pixels with a channel more than `tolerance` off
    std::size_t pixels = 0;
    bool sameSize = true;
};

inline Difference compare(const engine::Image& a, const engine::Image& b, int tolerance) {
    Difference d;
    if (a.width != b.width || a.height != b.height) {
        d.sameSize = false;
        return d;
    }
    d.pixels = std::size_t(a.width) * a.height;
    for (std::size_t i = 0; i < d.pixels; ++i) {
        int worst = 0;
        for (int k = 0; k < 4; ++k)
            worst = std::max(worst, std::abs(int(a.pixels[i * 4 + k]) - int(b.pixels[i * 4 + k])));
        d.worst = std::max(d.worst, worst);
        d.over += worst > tolerance;
    }
    return d;
}

// The bar every screen of the game meets drawn both ways: at most 3 per channel on 99.9 % of
// the pixels.
inline ::testing::AssertionResult closeEnough(const engine::Image& software, const engine::Image& gles) {
    const Difference d = compare(software, gles, 3);
    if (!d.sameSize) return ::testing::AssertionFailure() << "the pictures differ in size";
    if (d.pixels == 0) return ::testing::AssertionFailure() << "empty pictures";
    if (d.over * 1000 > d.pixels)
        return ::testing::AssertionFailure()
               << d.over << " of " << d.pixels << " pixels differ by more than 3 (worst " << d.worst << ")";
    return ::testing::AssertionSuccess();
}

} // namespace glestest
