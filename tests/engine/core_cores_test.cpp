// The cores a process may use: its affinity mask, not the machine's core count, sizes every
// worker pool, and a renderer asked for more threads than that still draws the same pixels.
#include "engine/cores.h"
#include "engine/framebuffer.h"
#include "engine/render.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Narrows the calling thread to one core (the one it is on) for the life of the object.
class OneCoreMask {
public:
    OneCoreMask() {
        ok_ = sched_getaffinity(0, sizeof saved_, &saved_) == 0;
        if (!ok_) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        const int here = sched_getcpu();
        CPU_SET(here >= 0 ? here : 0, &one);
        ok_ = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneCoreMask() {
        if (ok_) sched_setaffinity(0, sizeof saved_, &saved_);
    }
    bool ok() const { return ok_; }

private:
    cpu_set_t saved_;
    bool ok_ = false;
};

TEST(Cores, WorkerCountsFollowTheAffinityMask) {
    const int all = usableCores();
    EXPECT_GE(all, 1);
    EXPECT_LE(all, std::max(1, int(std::thread::hardware_concurrency())));
    // Wanted counts are cut to the cores and to the cap; 0 means one per core.
    EXPECT_EQ(workerThreads(0, 64), std::min(all, 64));
    EXPECT_EQ(workerThreads(1, 64), 1);
    EXPECT_EQ(workerThreads(1000, 64), std::min(all, 64));
    EXPECT_EQ(workerThreads(0, 1), 1);
    EXPECT_EQ(workerThreads(-3, 0), 1);

    OneCoreMask mask;
    if (!mask.ok()) GTEST_SKIP() << "this system does not let a thread narrow its own mask";
    EXPECT_EQ(usableCores(), 1);
    EXPECT_EQ(workerThreads(0, 64), 1);
    EXPECT_EQ(workerThreads(15, 64), 1);
}

TEST(Cores, RendererAskedForMoreThreadsThanCoresDrawsTheSamePixels) {
    PixelBytes pixels(64 * 48 * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t((i * 37) % 256);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    auto tex = makeRef<Texture>(Image{64, 48, pixels}, "noise");
    auto draw = [&](int threads) {
        Framebuffer fb(100, 90);
        SoftwareRenderer r(fb, threads);
        for (int i = 0; i < 12; ++i) {
            DrawQuad q;
            q.texture = tex.get();
            q.texRect = {{0, 0}, {64, 48}};
            q.transform =
                Affine::translation(float(5 * i), float(3 * i)) * Affine{0.9f, 0.3f, -0.3f, 0.9f, 0, 0};
            q.opacity = std::uint8_t(120 + 10 * i);
            r.drawQuad(q);
        }
        r.flush();
        return std::vector<std::uint8_t>(fb.data(), fb.data() + fb.byteSize());
    };
    const std::vector<std::uint8_t> one = draw(1);
    EXPECT_EQ(draw(15), one);
    OneCoreMask mask;
    if (!mask.ok()) GTEST_SKIP() << "this system does not let a thread narrow its own mask";
    EXPECT_EQ(draw(15), one);
}

} // namespace
