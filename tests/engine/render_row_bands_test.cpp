// How a threaded renderer splits the rows between its threads: one band per thread, every row
// in exactly one band, and the work (not the rows) shared out evenly.
#include "render/row_bands_p.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::render;

namespace {

struct BandCase {
    std::string name;
    std::vector<RowBox> boxes;
    int height, bands;
};

// The work of each band as balancedRowBands counts it.
std::vector<double> bandWork(const BandCase& c, const std::vector<int>& edges) {
    std::vector<double> work(edges.size() - 1, 0.0);
    for (std::size_t t = 0; t + 1 < edges.size(); ++t)
        for (int y = edges[t]; y < edges[t + 1]; ++y)
            for (const RowBox& b : c.boxes)
                if (y >= b.y0 && y < b.y1) work[t] += 40 + b.perRow;
    return work;
}

TEST(RenderRowBands, OneBandPerThreadCoveringEveryRowOnceWithTheWorkShared) {
    // A screen of full-width layers with a crowd of narrow tall quads over the middle third (the
    // hair on the head), quads reaching past the framebuffer, and nothing at all.
    std::vector<RowBox> salon = {{0, 1024, 768}, {0, 1024, 768}};
    for (int i = 0; i < 400; ++i) salon.push_back({300 + i % 40, 620 + i % 40, 24});
    const BandCase cases[] = {
        {"salon on two threads", salon, 1024, 2},
        {"salon on three threads", salon, 1024, 3},
        {"salon on seven threads", salon, 1024, 7},
        {"past the edges", {{-50, 40, 100}, {30, 5000, 10}}, 80, 4},
        {"nothing drawn", {}, 64, 3},
        {"more threads than rows", {{0, 3, 5}}, 3, 8},
        {"empty framebuffer", {{0, 10, 5}}, 0, 2},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> edges = balancedRowBands(c.boxes, c.height, c.bands);
        ASSERT_EQ(edges.size(), std::size_t(c.bands) + 1);
        EXPECT_EQ(edges.front(), 0);
        EXPECT_EQ(edges.back(), c.height);
        for (std::size_t t = 0; t + 1 < edges.size(); ++t) EXPECT_LE(edges[t], edges[t + 1]) << "band " << t;
        // Each band's work is within one row's worth of an even share.
        const std::vector<double> work = bandWork(c, edges);
        double total = 0, widestRow = 0;
        for (double w : work) total += w;
        for (int y = 0; y < c.height; ++y) {
            double row = 0;
            for (const RowBox& b : c.boxes)
                if (y >= b.y0 && y < b.y1) row += 40 + b.perRow;
            widestRow = std::max(widestRow, row);
        }
        for (std::size_t t = 0; t < work.size(); ++t)
            EXPECT_LE(std::abs(work[t] - total / c.bands), widestRow + 1e-9) << "band " << t;
    }
}

// A row's work is what the quad covers of it: a picture turned on its side covers far less of
// each row than its box is wide, and a bilinear pixel costs several copied ones.
TEST(RenderRowBands, RowWorkIsTheCoveredPixelsOfARow) {
    struct Case {
        const char* name;
        double w, h, areaScale;
        int rows, clipWidth;
        bool copies;
        double want;
    };
    const Case cases[] = {
        {"unturned lock copied", 24, 300, 1, 300, 24, true, 24},
        {"the same drawn bilinear", 24, 300, 1, 300, 24, false, 96},
        {"lock at 45 degrees", 24, 300, 1, 230, 230, true, 24.0 * 300 / 230},
        {"doubled in size", 24, 300, 4, 600, 48, true, 48},
        {"wider than the clip", 768, 1024, 1, 1024, 100, true, 100},
        {"no rows", 24, 300, 1, 0, 24, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rowWork(c.w, c.h, c.areaScale, c.rows, c.clipWidth, c.copies), c.want, 1e-9) << c.name;
}

} // namespace
