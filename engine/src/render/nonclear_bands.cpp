#include "render/nonclear_bands_p.h"

#include "render/kernel_level_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if VELLORA_RENDER_X86
#include <emmintrin.h>
#endif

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
    // Floor without a library call (no rounding instruction in the base instruction set).
    const int t = static_cast<int>(v);
    return t - (t > v);
}

// floorToInt for a v that is never NaN, without branches: clamped first (a minimum and a
// maximum), so every row's ends cost a few instructions however they fall.
inline int floorBetween(double v, int lo, int hi) {
    const double c = std::min(std::max(v, double(lo)), double(hi));
    const int t = static_cast<int>(c);
    return t - (t > c);
}

// X = p + q * Y.
struct Line {
    double p, q;
};

// For rows jA..jB (Y = j + 0.5): the pixel centres X between the lines u1 and u2 and between v1
// and v2, merged into the rows' ranges lo..hi (indexed from row y0). No value here is ever NaN,
// so the vector and the plain steps give the same doubles.
void widenRows(int jA, int jB, int y0, Line u1, Line u2, Line v1, Line v2, double* lo, double* hi) {
    int j = jA;
#if VELLORA_RENDER_X86
    const __m128d up1 = _mm_set1_pd(u1.p), uq1 = _mm_set1_pd(u1.q), up2 = _mm_set1_pd(u2.p),
                  uq2 = _mm_set1_pd(u2.q);
    const __m128d vp1 = _mm_set1_pd(v1.p), vq1 = _mm_set1_pd(v1.q), vp2 = _mm_set1_pd(v2.p),
                  vq2 = _mm_set1_pd(v2.q);
    const __m128d inf = _mm_set1_pd(kInf), minusInf = _mm_set1_pd(-kInf);
    for (; j + 1 <= jB; j += 2) {
        const __m128d Y = _mm_set_pd(j + 1.5, j + 0.5);
        const __m128d a = _mm_add_pd(up1, _mm_mul_pd(uq1, Y)), b = _mm_add_pd(up2, _mm_mul_pd(uq2, Y));
        const __m128d c = _mm_add_pd(vp1, _mm_mul_pd(vq1, Y)), d = _mm_add_pd(vp2, _mm_mul_pd(vq2, Y));
        const __m128d l = _mm_max_pd(_mm_min_pd(a, b), _mm_min_pd(c, d));
        const __m128d h = _mm_min_pd(_mm_max_pd(a, b), _mm_max_pd(c, d));
        const __m128d some = _mm_cmple_pd(l, h);
        double* rowLo = lo + (j - y0);
        double* rowHi = hi + (j - y0);
        _mm_storeu_pd(
            rowLo, _mm_min_pd(_mm_loadu_pd(rowLo), _mm_or_pd(_mm_and_pd(some, l), _mm_andnot_pd(some, inf))));
        _mm_storeu_pd(rowHi, _mm_max_pd(_mm_loadu_pd(rowHi),
                                        _mm_or_pd(_mm_and_pd(some, h), _mm_andnot_pd(some, minusInf))));
    }
#endif
    for (; j <= jB; ++j) {
        const double Y = j + 0.5;
        const double a = u1.p + u1.q * Y, b = u2.p + u2.q * Y, c = v1.p + v1.q * Y, d = v2.p + v2.q * Y;
        const double l = std::max(std::min(a, b), std::min(c, d)),
                     h = std::min(std::max(a, b), std::max(c, d));
        if (l <= h) {
            lo[j - y0] = std::min(lo[j - y0], l);
            hi[j - y0] = std::max(hi[j - y0], h);
        }
    }
}

// 1 / a, limited to 1e12: along a row whose texel position hardly changes, a bound the position
// stays inside comes out as a range reaching billions of pixels either way, and one it stays
// outside as a range as far off the screen; neither needs the exact value.
double limitedInverse(double a) {
    constexpr double kLimit = 1e12;
    if (a == 0) return kLimit;
    return std::clamp(1 / a, -kLimit, kLimit);
}

} // namespace

NonClearBands buildNonClearBands(const Image& image) {
    const int w = image.width, h = image.height;
    // The first and last texel of each row that is not clear (first > last: a clear row).
    std::vector<std::int32_t> rowFirst(static_cast<std::size_t>(h), w),
        rowLast(static_cast<std::size_t>(h), -1);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = image.row(y);
        auto clear = [row](int x) {
            std::uint32_t v;
            std::memcpy(&v, row + x * 4, 4);
            return v == 0;
        };
        int x0 = 0, x1 = w - 1;
        while (x0 < w && clear(x0)) ++x0;
        if (x0 == w) continue;
        while (clear(x1)) --x1;
        rowFirst[std::size_t(y)] = x0;
        rowLast[std::size_t(y)] = x1;
    }
    NonClearBands b;
    const int bands = (h + NonClearBands::kBandRows - 1) / NonClearBands::kBandRows;
    b.first.assign(static_cast<std::size_t>(bands), w);
    b.last.assign(static_cast<std::size_t>(bands), -1);
    for (int y = 0; y < h; ++y) {
        // Block row y takes texel rows y and y + 1; a block holds a texel of [x0, x1] when it
        // starts at x0 - 1 .. x1.
        const std::size_t below = std::size_t(std::min(y + 1, h - 1));
        const int x0 = std::min(rowFirst[std::size_t(y)], rowFirst[below]);
        const int x1 = std::max(rowLast[std::size_t(y)], rowLast[below]);
        if (x0 > x1) continue;
        const std::size_t band = static_cast<std::size_t>(y / NonClearBands::kBandRows);
        b.first[band] = std::min(b.first[band], std::max(x0 - 1, 0));
        b.last[band] = std::max(b.last[band], x1);
    }
    return b;
}

SampledRows::SampledRows(const NonClearBands& bands, const QuadSetup& q, const Map2& T,
                         std::vector<double>& scratch, std::vector<std::int32_t>& ends)
    : y0_(q.y0) {
    constexpr int R = NonClearBands::kBandRows;
    const int rows = q.y1 - q.y0;
    scratch.resize(std::size_t(2 * std::max(rows, 0)));
    double* lo = scratch.data();
    double* hi = lo + rows;
    std::fill(lo, lo + rows, kInf);
    std::fill(hi, hi + rows, -kInf);
    // Positions here are texel positions minus a half, as in the span loops: u = a X + c Y + tu.
    const double tu = T.tx - 0.5, tv = T.ty - 0.5;
    const double invA = limitedInverse(T.a), invB = limitedInverse(T.b);
    const double det = T.a * T.d - T.b * T.c;
    const int minX = q.texMinX, maxX = q.texMaxX, minY = q.texMinY, maxY = q.texMaxY;
    for (int b = minY / R; b <= maxY / R; ++b) {
        const int c0 = std::max(bands.first[std::size_t(b)], minX),
                  c1 = std::min(bands.last[std::size_t(b)], maxX);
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
        // Each bound of the band's row range is a line in Y: X = p + q * Y.
        const Line u1{(uLo - tu) * invA, -T.c * invA}, u2{(uHi - tu) * invA, -T.c * invA};
        const Line v1{(vLo - tv) * invB, -T.d * invB}, v2{(vHi - tv) * invB, -T.d * invB};
        widenRows(jA, jB, q.y0, u1, u2, v1, v2, lo, hi);
    }
    // The pixels whose centres i + 0.5 lie in [lo, hi]. The bands' margins already cover every
    // rounding on the way, so no spare pixel is needed. Kept within a pixel of the quad's box.
    ends.resize(std::size_t(2 * std::max(rows, 0)));
    std::int32_t* first = ends.data();
    std::int32_t* last = first + rows;
    first_ = first;
    last_ = last;
    for (int r = 0; r < rows; ++r) {
        if (!(lo[r] <= hi[r])) {
            first[r] = 1;
            last[r] = 0;
            continue;
        }
        first[r] = -floorBetween(0.5 - lo[r], -q.x1, 1 - q.x0);
        last[r] = floorBetween(hi[r] - 0.5, q.x0 - 1, q.x1);
    }
}

} // namespace engine::render
