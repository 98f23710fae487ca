#include "render/nonclear_bands_p.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::render {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Texel positions in the span loops differ from these doubles by far less than this (fixed-point
// rounding, and the half-step rounding of the weights, which can move a sample up a texel when
// it lies within 1/512 below the next one).
constexpr double kMargin = 0.01;

int floorToInt(double v, int lo, int hi) {
    if (!(v > lo)) return lo; // also NaN
    if (v >= hi) return hi;
    return static_cast<int>(std::floor(v));
}

} // namespace

NonClearBands buildNonClearBands(const std::uint8_t* clearBlock, int width, int height) {
    NonClearBands b;
    const int bands = (height + NonClearBands::kBandRows - 1) / NonClearBands::kBandRows;
    b.first.assign(static_cast<std::size_t>(bands), width);
    b.last.assign(static_cast<std::size_t>(bands), -1);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = clearBlock + static_cast<std::size_t>(y) * width;
        int x0 = 0, x1 = width - 1;
        while (x0 < width && row[x0]) ++x0;
        if (x0 == width) continue;
        while (row[x1]) --x1;
        const std::size_t band = static_cast<std::size_t>(y / NonClearBands::kBandRows);
        b.first[band] = std::min(b.first[band], x0);
        b.last[band] = std::max(b.last[band], x1);
    }
    return b;
}

// 1 / a, limited to 1e12: along a row whose texel position hardly changes, a bound the position
// stays inside comes out as a range reaching billions of pixels either way, and one it stays
// outside as a range as far off the screen; neither needs the exact value.
double limitedInverse(double a) {
    constexpr double kLimit = 1e12;
    if (a == 0) return kLimit;
    return std::clamp(1 / a, -kLimit, kLimit);
}

SampledRows::SampledRows(const NonClearBands& bands, const QuadSetup& q, const Map2& T, std::vector<double>& scratch)
    : y0_(q.y0) {
    constexpr int R = NonClearBands::kBandRows;
    const int rows = q.y1 - q.y0;
    scratch.resize(std::size_t(2 * std::max(rows, 0)));
    double* lo = scratch.data();
    double* hi = lo + rows;
    lo_ = lo;
    hi_ = hi;
    std::fill(lo, lo + rows, kInf);
    std::fill(hi, hi + rows, -kInf);
    // Positions here are texel positions minus a half, as in the span loops: u = a X + c Y + tu.
    const double tu = T.tx - 0.5, tv = T.ty - 0.5;
    const double invA = limitedInverse(T.a), invB = limitedInverse(T.b);
    const double det = T.a * T.d - T.b * T.c;
    const int minX = q.texMinX, maxX = q.texMaxX, minY = q.texMinY, maxY = q.texMaxY;
    for (int b = minY / R; b <= maxY / R; ++b) {
        const int c0 = std::max(bands.first[std::size_t(b)], minX), c1 = std::min(bands.last[std::size_t(b)], maxX);
        if (c0 > c1) continue;
        const int r0 = std::max(b * R, minY), r1 = std::min(b * R + R - 1, maxY);
        // Clamping moves samples beyond the clamp box onto its edge, so a band at an edge reaches
        // as far as covered pixels sample: the texture rectangle, less the half texel.
        const double uLo = c0 <= minX ? std::min(c0 - kMargin, q.texLeft - 1.5) : c0 - kMargin;
        const double uHi = c1 >= maxX ? std::max(c1 + 1 + kMargin, q.texRight + 0.5) : c1 + 1 + kMargin;
        const double vLo = r0 <= minY ? std::min(r0 - kMargin, q.texTop - 1.5) : r0 - kMargin;
        const double vHi = r1 >= maxY ? std::max(r1 + 1 + kMargin, q.texBottom + 0.5) : r1 + 1 + kMargin;
        // The rows the band's parallelogram reaches, from its corners mapped back to pixels.
        double yMin = kInf, yMax = -kInf;
        for (double u : {uLo, uHi}) {
            for (double v : {vLo, vHi}) {
                const double Y = (T.a * (v - tv) - T.b * (u - tu)) / det;
                yMin = std::min(yMin, Y);
                yMax = std::max(yMax, Y);
            }
        }
        const int jA = floorToInt(yMin - 1.5, q.y0, q.y1 - 1), jB = floorToInt(yMax + 0.5, q.y0, q.y1 - 1);
        for (int j = jA; j <= jB; ++j) {
            const double Y = j + 0.5, cu = T.c * Y + tu, cv = T.d * Y + tv;
            const double u1 = (uLo - cu) * invA, u2 = (uHi - cu) * invA;
            const double v1 = (vLo - cv) * invB, v2 = (vHi - cv) * invB;
            const double l = std::max(std::min(u1, u2), std::min(v1, v2));
            const double h = std::min(std::max(u1, u2), std::max(v1, v2));
            if (l <= h) {
                double& rowLo = lo[j - q.y0];
                double& rowHi = hi[j - q.y0];
                rowLo = std::min(rowLo, l);
                rowHi = std::max(rowHi, h);
            }
        }
    }
}

bool SampledRows::clip(int j, int& i0, int& i1) const {
    const double l = lo_[j - y0_], h = hi_[j - y0_];
    if (!(l <= h)) return false;
    // Pixel i's centre is i + 0.5; one pixel spare at each end.
    const int a = floorToInt(l - 1.5, i0, i1 + 1), b = floorToInt(h + 0.5, i0 - 1, i1);
    if (a > b) return false;
    i0 = a;
    i1 = b;
    return true;
}

} // namespace engine::render
