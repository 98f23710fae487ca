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

// Along row Y a bound w of u (texel position less a half) is met at X = w / a - (c Y + tu) / a:
// a part of the bound's own and the row's offset, which every band shares. The same for v.
struct RowOffsets {
    double u0, uStep, v0, vStep; // the offsets u0 + uStep * Y and v0 + vStep * Y
};

// A band less the row's offsets: its centres X on row Y have uA <= X - ku(Y) <= uB and
// vA <= X - kv(Y) <= vB.
struct BandRange {
    double uA, uB, vA, vB;
};

// For rows jA..jB (Y = j + 0.5): the pixel centres X inside the band, merged into the rows'
// ranges lo..hi (indexed from row y0). No value here is ever NaN, so the vector and the plain
// steps give the same doubles.
void widenRows(int jA, int jB, int y0, const RowOffsets& k, const BandRange& band, double* lo, double* hi) {
    int j = jA;
#if VELLORA_RENDER_X86
    const __m128d u0 = _mm_set1_pd(k.u0), uStep = _mm_set1_pd(k.uStep), v0 = _mm_set1_pd(k.v0),
                  vStep = _mm_set1_pd(k.vStep);
    const __m128d uA = _mm_set1_pd(band.uA), uB = _mm_set1_pd(band.uB), vA = _mm_set1_pd(band.vA),
                  vB = _mm_set1_pd(band.vB);
    const __m128d inf = _mm_set1_pd(kInf), minusInf = _mm_set1_pd(-kInf);
    for (; j + 1 <= jB; j += 2) {
        const __m128d Y = _mm_set_pd(j + 1.5, j + 0.5);
        const __m128d ku = _mm_add_pd(u0, _mm_mul_pd(uStep, Y)), kv = _mm_add_pd(v0, _mm_mul_pd(vStep, Y));
        const __m128d l = _mm_max_pd(_mm_add_pd(ku, uA), _mm_add_pd(kv, vA));
        const __m128d h = _mm_min_pd(_mm_add_pd(ku, uB), _mm_add_pd(kv, vB));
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
        const double ku = k.u0 + k.uStep * Y, kv = k.v0 + k.vStep * Y;
        const double l = std::max(ku + band.uA, kv + band.vA), h = std::min(ku + band.uB, kv + band.vB);
        if (l <= h) {
            lo[j - y0] = std::min(lo[j - y0], l);
            hi[j - y0] = std::max(hi[j - y0], h);
        }
    }
}

// No row has a range yet: lo = inf, hi = -inf.
void fillRows(int rows, double* lo, double* hi) {
    int r = 0;
#if VELLORA_RENDER_X86
    const __m128d inf = _mm_set1_pd(kInf), minusInf = _mm_set1_pd(-kInf);
    for (; r + 1 < rows; r += 2) {
        _mm_storeu_pd(lo + r, inf);
        _mm_storeu_pd(hi + r, minusInf);
    }
#endif
    for (; r < rows; ++r) {
        lo[r] = kInf;
        hi[r] = -kInf;
    }
}

// The pixels whose centres i + 0.5 lie in [lo[r], hi[r]], kept within a pixel of the quad's
// columns x0..x1-1: first[r] = ceil(lo[r] - 0.5) and last[r] = floor(hi[r] - 0.5), both clamped
// to [x0 - 1, x1]. A row with no range (lo = inf, hi = -inf) comes out as [x1, x0 - 1], empty.
void rowEnds(int rows, int x0, int x1, const double* lo, const double* hi, std::int32_t* first,
             std::int32_t* last) {
    int r = 0;
    const double left = x0 - 1, right = x1;
#if VELLORA_RENDER_X86
    // Floors by truncation, of values made positive by a whole bias: ceil(a) = bias - floor(bias
    // - a) with bias = x1 + 2 > a, floor(b) = floor(b + 2) - 2 with b >= -1.
    const __m128d half = _mm_set1_pd(0.5), lower = _mm_set1_pd(left), upper = _mm_set1_pd(right);
    const __m128d firstBias = _mm_set1_pd(x1 + 2.0), lastBias = _mm_set1_pd(2.0);
    const __m128i firstBiasInt = _mm_set1_epi32(x1 + 2), lastBiasInt = _mm_set1_epi32(2);
    for (; r + 1 < rows; r += 2) {
        const __m128d a = _mm_min_pd(_mm_max_pd(_mm_sub_pd(_mm_loadu_pd(lo + r), half), lower), upper);
        const __m128d b = _mm_min_pd(_mm_max_pd(_mm_sub_pd(_mm_loadu_pd(hi + r), half), lower), upper);
        const __m128i f = _mm_sub_epi32(firstBiasInt, _mm_cvttpd_epi32(_mm_sub_pd(firstBias, a)));
        const __m128i l = _mm_sub_epi32(_mm_cvttpd_epi32(_mm_add_pd(b, lastBias)), lastBiasInt);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(first + r), f);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(last + r), l);
    }
#endif
    for (; r < rows; ++r) {
        const double a = std::min(std::max(lo[r] - 0.5, left), right);
        const double b = std::min(std::max(hi[r] - 0.5, left), right);
        first[r] = (x1 + 2) - static_cast<int>((x1 + 2.0) - a);
        last[r] = static_cast<int>(b + 2.0) - 2;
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
    fillRows(rows, lo, hi);
    // Positions here are texel positions minus a half, as in the span loops: u = a X + c Y + tu.
    const double tu = T.tx - 0.5, tv = T.ty - 0.5;
    const double invA = limitedInverse(T.a), invB = limitedInverse(T.b);
    const double invDet = 1 / (T.a * T.d - T.b * T.c);
    const RowOffsets offsets{-tu * invA, -T.c * invA, -tv * invB, -T.d * invB};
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
        // The rows whose centres the band's parallelogram reaches, from its corners mapped back to
        // pixels; the rows themselves decide exactly, so a hair more either way only costs a row.
        double yMin = kInf, yMax = -kInf;
        for (double u : {uLo, uHi}) {
            for (double v : {vLo, vHi}) {
                const double Y = (T.a * (v - tv) - T.b * (u - tu)) * invDet;
                yMin = std::min(yMin, Y);
                yMax = std::max(yMax, Y);
            }
        }
        constexpr double kRowSlack = 1e-6;
        const int jA = floorToInt(yMin - 0.5 - kRowSlack, q.y0, q.y1 - 1),
                  jB = floorToInt(yMax - 0.5 + kRowSlack, q.y0, q.y1 - 1);
        const BandRange range{std::min(uLo * invA, uHi * invA), std::max(uLo * invA, uHi * invA),
                              std::min(vLo * invB, vHi * invB), std::max(vLo * invB, vHi * invB)};
        widenRows(jA, jB, q.y0, offsets, range, lo, hi);
    }
    // The bands' margins already cover every rounding on the way, so no spare pixel is needed.
    ends.resize(std::size_t(2 * std::max(rows, 0)));
    first_ = ends.data();
    last_ = first_ + rows;
    rowEnds(rows, q.x0, q.x1, lo, hi, ends.data(), ends.data() + rows);
}

} // namespace engine::render
