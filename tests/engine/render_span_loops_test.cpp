// The span loops of every instruction set, called straight through their tables: each gives the
// plain loop's bits inside its spans and leaves every pixel outside them alone, whatever the
// span's length (the vector loops' last partial group), blend, modulation and step.
#include "render/kernel_level_p.h"
#include "render/span_loops_p.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

// Compares the span loops of each available vector level with the plain loops, byte for byte, on
// seeded pseudo-random textures and backdrops. Both tests follow one path: build the inputs, let
// the plain loop draw on a fresh copy of the backdrop, let each vector table do the same, then
// compare pixel by pixel. Inside the spans the plain result is the reference, while outside them
// it is the untouched backdrop. The fixed seeds make a failing combination repeat on the next run.
struct Lcg {
    std::uint32_t s;
    // The comma expression stores the new state first and returns it without its low 8 bits, which
    // have the shortest periods in a generator that wraps at a power of two.
    std::uint32_t next() { return s = s * 1664525u + 1013904223u, s >> 8; }
    // n must be from 1 to 256: zero would divide by zero, and a larger n would give values the
    // cast cuts off.
    std::uint8_t byteBelow(int n) { return std::uint8_t(next() % unsigned(n)); }
};

// Premultiplied RGBA noise; `clearEvery` > 0 leaves every such texel clear.
std::vector<std::uint8_t> noise(int pixels, std::uint32_t seed, int clearEvery) {
    // The vector starts zeroed, so a texel the loop skips is already fully clear.
    std::vector<std::uint8_t> out(std::size_t(pixels) * 4);
    Lcg rng{seed};
    for (int i = 0; i < pixels; ++i) {
        std::uint8_t* p = out.data() + i * 4;
        if (clearEvery > 0 && i % clearEvery == 0) continue;
        // Alpha is 1 to 255, never 0, so clear texels come only from clearEvery. Colours are then
        // drawn from 0 to a, which keeps them premultiplied: with a = 100 no channel exceeds 100.
        const int a = 1 + rng.byteBelow(255);
        for (int k = 0; k < 3; ++k) p[k] = rng.byteBelow(a + 1);
        p[3] = std::uint8_t(a);
    }
    return out;
}

// Scalar is left out because the plain loops are the reference. The list is empty when no vector
// level is available, and both tests then skip.
std::vector<const SpanLoops*> vectorLevels() {
    std::vector<const SpanLoops*> out;
    for (KernelLevel level : kKernelLevels)
        if (level != KernelLevel::Scalar && kernelLevelAvailable(level)) out.push_back(spanLoopsAt(level));
    return out;
}

constexpr int kTexW = 24, kTexH = 20;

// Bounds are inclusive: the whole texture ends at kTexW - 1, and a box one texel wide has minX
// equal to maxX.
struct Box {
    const char* name;
    int minX, minY, maxX, maxY;
};
struct Step {
    double du, dv;
};

Fixed fixedOf(double v) {
    return static_cast<Fixed>(v * kFixedOne);
}

} // namespace

// Three rows of 40 pixels, spans in each: one from the first pixel of the buffer, one in the
// middle, one ending on its last pixel (so a vector loop reading past a span reads past the
// buffer, which the sanitizer build reports). Every length from 1 to 19 and a long one; the
// first two may read the rest of their row, the last nothing after it.
TEST(RenderSpanLoops, EveryLevelMatchesPlainInsideSpansAndTouchesNothingOutside) {
    const std::vector<const SpanLoops*> levels = vectorLevels();
    if (levels.empty()) GTEST_SKIP() << "this build has only the plain loops";
    const std::vector<std::uint8_t> texels = noise(kTexW * kTexH, 3, 7);
    const Box boxes[] = {{"whole texture", 0, 0, kTexW - 1, kTexH - 1},
                         {"inner box", 3, 2, 17, 14},
                         {"one texel wide", 9, 1, 9, 18},
                         {"one texel high", 2, 6, 20, 6}};
    const Step steps[] = {{1, 0}, {0.37, 0.21}, {-1.3, 0.8}, {2.5, -0.45}, {0, 0}, {-0.6, -1.7}};
    const Modulation tints[] = {{255, 255, 255, 255}, {200, 90, 30, 180}};
    const GenericBlend generic{{blend::DST_COLOR, blend::ONE_MINUS_SRC_ALPHA}, true};
    constexpr int kRowPixels = 40, kRows = 3;
    const std::vector<std::uint8_t> backdrop = noise(kRowPixels * kRows, 17, 0);
    std::vector<int> lengths;
    for (int n = 1; n <= 19; ++n) lengths.push_back(n);
    lengths.push_back(kRowPixels);

    for (const Box& box : boxes) {
        SpanSource src{texels.data(), kTexW, box.minX, box.minY, box.maxX, box.maxY};
        // Where the box ends above the texture's last row, a loop may read the row below it.
        src.rowBelowBox = box.maxY + 1 < kTexH;
        for (const Step& step : steps) {
            setSpanStep(src, fixedOf(step.du), fixedOf(step.dv));
            for (int count : lengths) {
                for (int kind = 0; kind < kBlendKinds; ++kind) {
                    for (int mod = 0; mod < 2; ++mod) {
                        SCOPED_TRACE(std::string(box.name) + " step " + std::to_string(step.du) + "," +
                                     std::to_string(step.dv) + " count " + std::to_string(count) + " blend " +
                                     std::to_string(kind) + " modulated " + std::to_string(mod));
                        const Modulation& tint = tints[mod];
                        auto draw = [&](const SpanLoops& loops) {
                            std::vector<std::uint8_t> fb = backdrop;
                            std::uint8_t* rows = fb.data();
                            const int middle = (kRowPixels - count) / 2;
                            // The first two have the rest of their row to spare, which a
                            // vector loop may read and must give back as it was.
                            const Span spans[] = {
                                {rows, count, fixedOf(4.3), fixedOf(3.1), kRowPixels - count},
                                {rows + (kRowPixels + middle) * 4, count, fixedOf(-2.7), fixedOf(11.6),
                                 kRowPixels - middle - count},
                                {rows + (kRows * kRowPixels - count) * 4, count, fixedOf(19.2),
                                 fixedOf(-1.4)}};
                            loops.draw[kind][mod](src, spans, 3, tint, generic);
                            return fb;
                        };
                        const std::vector<std::uint8_t> plain = draw(plainSpanLoops());
                        // What the spans own; everything else must keep the backdrop.
                        std::vector<bool> inSpan(std::size_t(kRowPixels * kRows), false);
                        const int middle = (kRowPixels - count) / 2;
                        for (int i = 0; i < count; ++i) {
                            inSpan[std::size_t(i)] = true;
                            inSpan[std::size_t(kRowPixels + middle + i)] = true;
                            inSpan[std::size_t(kRows * kRowPixels - count + i)] = true;
                        }
                        for (const SpanLoops* loops : levels) {
                            const std::vector<std::uint8_t> got = draw(*loops);
                            for (int p = 0; p < kRowPixels * kRows; ++p) {
                                const std::uint8_t* want =
                                    (inSpan[std::size_t(p)] ? plain.data() : backdrop.data()) + p * 4;
                                const bool same = std::equal(want, want + 4, got.data() + p * 4);
                                if (!same) {
                                    ADD_FAILURE()
                                        << "pixel " << p % kRowPixels << " of row " << p / kRowPixels
                                        << (inSpan[std::size_t(p)] ? " differs from the plain loop"
                                                                   : " outside the spans was written");
                                    break;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// Runs of unmodulated texels over the framebuffer: clear, opaque and translucent texels mixed,
// every length up to three vector groups, ending on the buffer's last pixel.
TEST(RenderSpanLoops, OverRunsMatchPlainAndStayInsideTheRun) {
    const std::vector<const SpanLoops*> levels = vectorLevels();
    if (levels.empty()) GTEST_SKIP() << "this build has only the plain loops";
    constexpr int kPixels = 32;
    std::vector<std::uint8_t> texels = noise(kPixels, 5, 3);
    // Only alpha is raised, so colours stay within it. Texels 0, 15 and 30 were clear, being
    // multiples of 3 as well, and become opaque black.
    for (int i = 0; i < kPixels; i += 5) texels[std::size_t(i) * 4 + 3] = 255; // some opaque texels
    const std::vector<std::uint8_t> backdrop = noise(kPixels, 29, 0);
    for (int count = 1; count <= 25; ++count) {
        // The run touches one end of the buffer or the other: a count of 25 covers pixels 0 to 24,
        // then 7 to 31. Texels and framebuffer use the same offset, so the second start also
        // shifts the mix of texels within the run.
        for (int first : {0, kPixels - count}) {
            auto run = [&](const SpanLoops& loops) {
                std::vector<std::uint8_t> fb = backdrop;
                loops.overRun(fb.data() + first * 4, texels.data() + first * 4, count);
                return fb;
            };
            const std::vector<std::uint8_t> plain = run(plainSpanLoops());
            for (const SpanLoops* loops : levels) {
                const std::vector<std::uint8_t> got = run(*loops);
                for (int p = 0; p < kPixels; ++p) {
                    const bool inside = p >= first && p < first + count;
                    const std::uint8_t* want = (inside ? plain.data() : backdrop.data()) + p * 4;
                    EXPECT_TRUE(std::equal(want, want + 4, got.data() + p * 4))
                        << "count " << count << " from " << first << ": pixel " << p
                        << (inside ? " differs from the plain loop" : " outside the run was written");
                }
            }
        }
    }
}
