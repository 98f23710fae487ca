#include "render/row_bands_p.h"

#include <algorithm>
#include <cstddef>

namespace engine::render {

double rowWork(double width, double height, double areaScale, int boxRows, int clipWidth, bool copies) {
    // A bilinear pixel (four texels, two blends) against a copied or blended run texel.
    constexpr double kBilinear = 4;
    if (boxRows <= 0 || clipWidth <= 0) return 0;
    const double perRow = std::min(width * height * areaScale / boxRows, double(clipWidth));
    return (copies ? 1 : kBilinear) * (perRow > 0 ? perRow : 0);
}

std::vector<int> balancedRowBands(const std::vector<RowBox>& boxes, int height, int bands) {
    bands = std::max(bands, 1);
    height = std::max(height, 0);
    constexpr double kRowCost =
        40; // a quad's row set-up (span ends, run walk, calls), in copied pixels' worth
    // The change of a row's work from the row above, then the work itself.
    std::vector<double> step(std::size_t(height) + 1, 0.0);
    for (const RowBox& b : boxes) {
        const int y0 = std::max(b.y0, 0), y1 = std::min(b.y1, height);
        if (y0 >= y1) continue;
        const double perRow = kRowCost + std::max(b.perRow, 0.0);
        step[std::size_t(y0)] += perRow;
        step[std::size_t(y1)] -= perRow;
    }
    double total = 0, work = 0;
    for (int y = 0; y < height; ++y) total += (work += step[std::size_t(y)]);
    std::vector<int> edges(std::size_t(bands) + 1, height);
    edges[0] = 0;
    double sum = 0;
    work = 0;
    int band = 1;
    for (int y = 0; y < height && band < bands; ++y) {
        sum += (work += step[std::size_t(y)]);
        while (band < bands && sum >= total * band / bands) edges[std::size_t(band++)] = y + 1;
    }
    return edges;
}

} // namespace engine::render
