// How a threaded software renderer splits the framebuffer's rows between its threads.
#pragma once

#include <vector>

namespace engine::render {

// A quad's rows [y0, y1) and about how much work each of them is (in copied pixels' worth).
struct RowBox {
    int y0, y1;
    double perRow;
};

// The work per row of a quad set up as q: the pixels it covers per row (its area over its rows,
// which for a turned picture is far less than its box is wide), cut to `clipWidth` columns, a
// bilinear pixel counted as several copied ones.
double rowWork(double width, double height, double areaScale, int boxRows, int clipWidth, bool copies);

// One band per thread, each about the same work: a quad's set-up (its row solver, its sampled
// rows) is done once per band it reaches, so more bands than threads would only repeat it. The
// work of a row is guessed from the boxes crossing it, so a picture crowded into part of the screen (the hair
// on the head) still spreads over every thread; a row also costs a little for itself. Returns bands + 1
// edges: band t is rows edges[t] .. edges[t + 1] - 1, from edges[0] = 0 to edges[bands] = height, never
// decreasing (a band may be empty). Boxes reaching outside 0..height count only inside.
std::vector<int> balancedRowBands(const std::vector<RowBox>& boxes, int height, int bands);

} // namespace engine::render
