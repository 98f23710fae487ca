// PNG's five row filters, both ways, for 8-bit pixels of `bpp` bytes (3: RGB, 4: RGBA).
//
// A filtered row is the row's bytes predicted from the pixel to the left (a), the one above (b)
// and the one above-left (c), stored as the difference; the first row predicts from a row of
// zeros and the first pixel of a row from zeros on its left. The reader and the writer each turn
// one row into another buffer. Rows never overlap (`__restrict`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine::detail {

enum class PngRowFilter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };
inline constexpr int kPngRowFilterCount = 5;

// out = a + b (or a - b) byte by byte, sixteen bytes a step as one vector (GCC's and Clang's
// vector extension, SSE2 and NEON alike): wide at every optimisation level, the sanitizer
// build's -O1 included, where a byte loop cost a check per byte. Only for the filters without a
// dependency from one byte to the next (Up).
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
template <bool Add>
inline void combineRows(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
                        std::uint8_t* __restrict out, std::size_t n) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        Bytes16 x, y;
        std::memcpy(&x, a + i, 16);
        std::memcpy(&y, b + i, 16);
        x = Add ? x + y : x - y;
        std::memcpy(out + i, &x, 16);
    }
    for (; i < n; ++i) out[i] = static_cast<std::uint8_t>(Add ? a[i] + b[i] : a[i] - b[i]);
}

// The predictor that is the closest of a, b and c to a + b - c, ties going to a, then b.
inline std::uint8_t paethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// The four byte sums x + y of two words, each byte's carry kept out of the next (the top bits
// summed apart): a Sub filter's step over a whole pixel at once.
inline std::uint32_t byteSums(std::uint32_t x, std::uint32_t y) {
    return ((x & 0x7F7F7F7Fu) + (y & 0x7F7F7F7Fu)) ^ ((x ^ y) & 0x80808080u);
}

// Undoes `filter` on the filtered row `in` (`bytes` long), writing the row into `out`; `prev` is
// the row above, already unfiltered (all zeros for the first row). False for a filter number PNG
// does not define. Writing apart from the input keeps the reader's big buffer read-only here: the
// rows being unfiltered stay in a small buffer that the pixel conversion reads next.
template <int Bpp>
inline bool unfilterRowInto(std::uint8_t filter, const std::uint8_t* __restrict in,
                            const std::uint8_t* __restrict prev, std::uint8_t* __restrict out,
                            std::size_t bytes) {
    const std::size_t lead = bytes < Bpp ? bytes : Bpp;
    switch (filter) {
    case 0:
        std::memcpy(out, in, bytes);
        return true;
    case 1: {
        // A pixel a step, the bytes summed in one word. An RGB step reads and writes a fourth
        // byte, the next pixel's first, which that pixel's own step writes again; the last pixel
        // of an RGB row goes a byte at a time so nothing past the row is touched.
        std::uint32_t left = 0;
        std::size_t i = 0;
        for (; i + 4 <= bytes; i += Bpp) {
            std::uint32_t x;
            std::memcpy(&x, in + i, 4);
            left = byteSums(x, left);
            std::memcpy(out + i, &left, 4);
        }
        for (; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(in[i] + (i >= Bpp ? out[i - Bpp] : 0));
        return true;
    }
    case 2:
        combineRows<true>(in, prev, out, bytes);
        return true;
    case 3:
        for (std::size_t i = 0; i < lead; ++i) out[i] = static_cast<std::uint8_t>(in[i] + (prev[i] >> 1));
        for (std::size_t i = Bpp; i < bytes; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + ((out[i - Bpp] + prev[i]) >> 1));
        return true;
    case 4:
        for (std::size_t i = 0; i < lead; ++i) out[i] = static_cast<std::uint8_t>(in[i] + prev[i]);
        for (std::size_t i = Bpp; i < bytes; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + paethPredictor(out[i - Bpp], prev[i], prev[i - Bpp]));
        return true;
    default:
        return false;
    }
}

inline bool unfilterRowInto(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* prev,
                            std::uint8_t* out, std::size_t bytes, int bpp) {
    return bpp == 4 ? unfilterRowInto<4>(filter, in, prev, out, bytes)
                    : unfilterRowInto<3>(filter, in, prev, out, bytes);
}

// Writes `row` filtered with `filter` into `out` (`bytes` long, not including the filter byte).
inline void filterRow(PngRowFilter filter, const std::uint8_t* __restrict row,
                      const std::uint8_t* __restrict prev, std::size_t bytes, int bpp,
                      std::uint8_t* __restrict out) {
    const std::size_t step = static_cast<std::size_t>(bpp);
    const std::size_t lead = bytes < step ? bytes : step;
    switch (filter) {
    case PngRowFilter::None:
        std::memcpy(out, row, bytes);
        return;
    case PngRowFilter::Sub:
        std::memcpy(out, row, lead);
        for (std::size_t i = step; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(row[i] - row[i - step]);
        return;
    case PngRowFilter::Up:
        combineRows<false>(row, prev, out, bytes);
        return;
    case PngRowFilter::Average:
        for (std::size_t i = 0; i < lead; ++i) out[i] = static_cast<std::uint8_t>(row[i] - (prev[i] >> 1));
        for (std::size_t i = step; i < bytes; ++i)
            out[i] = static_cast<std::uint8_t>(row[i] - ((row[i - step] + prev[i]) >> 1));
        return;
    case PngRowFilter::Paeth:
        for (std::size_t i = 0; i < lead; ++i) out[i] = static_cast<std::uint8_t>(row[i] - prev[i]);
        for (std::size_t i = step; i < bytes; ++i)
            out[i] =
                static_cast<std::uint8_t>(row[i] - paethPredictor(row[i - step], prev[i], prev[i - step]));
        return;
    }
}

// The usual guess at the filter that compresses a row best: the one whose output, read as
// signed bytes, has the smallest sum of magnitudes, among the first `candidates` filters (None,
// Sub, Up, Average, Paeth in that order). `scratch` holds the candidates (candidates x bytes);
// the chosen row is copied to `out`.
inline PngRowFilter filterRowAdaptive(const std::uint8_t* row, const std::uint8_t* prev, std::size_t bytes,
                                      int bpp, std::uint8_t* scratch, std::uint8_t* out,
                                      int candidates = kPngRowFilterCount) {
    PngRowFilter best = PngRowFilter::None;
    std::size_t bestCost = static_cast<std::size_t>(-1);
    for (int f = 0; f < candidates; ++f) {
        std::uint8_t* candidate = scratch + static_cast<std::size_t>(f) * bytes;
        filterRow(static_cast<PngRowFilter>(f), row, prev, bytes, bpp, candidate);
        std::size_t cost = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            cost += candidate[i] < 128 ? candidate[i] : 256 - candidate[i];
        if (cost < bestCost) {
            bestCost = cost;
            best = static_cast<PngRowFilter>(f);
        }
    }
    std::memcpy(out, scratch + static_cast<std::size_t>(best) * bytes, bytes);
    return best;
}

} // namespace engine::detail
