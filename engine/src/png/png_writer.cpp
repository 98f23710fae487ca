// The engine's PNG writer: rows converted and filtered into one buffer, deflated by libdeflate
// in one call, and framed as signature, IHDR, a single IDAT and IEND.
//
// zlib's deflate, fed by libpng, was most of the time of saving a capture; libdeflate
// compresses the same rows several times faster for a file of about the same size.
#include "engine/png_writer.h"

#include "engine/files.h"
#include "engine/log.h"
#include "png/png_filters_p.h"
#include "png/png_format_p.h"
#include "png/png_writer_p.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

// straight[a][c] = round(c * 255 / a), clamped for inputs that break the premultiplied rule.
// Exact rounding is what makes decode(encode(x)) == x for every valid premultiplied pixel.
const std::array<std::uint8_t, 256 * 256>& unpremultiplyTable() {
    static const auto table = [] {
        std::array<std::uint8_t, 256 * 256> t{};
        for (int a = 1; a < 256; ++a) {
            for (int c = 0; c < 256; ++c) {
                int v = (c * 255 + a / 2) / a;
                t[a * 256 + c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
            }
        }
        return t;
    }();
    return table;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// The range of straight values s with round(s * a / 255), as the reader computes it, equal to p:
// s * a + 127 lies in [255p, 255p + 254]. Empty (lo > hi) when p > a, which no straight value
// gives.
struct StraightRange {
    int lo, hi;
};
StraightRange straightRange(int p, int a) {
    return {std::max(0, (255 * p - 127 + a - 1) / a), std::min(255, (255 * p + 127) / a)};
}

// In place over the file's straight RGBA rows: each pixel neither clear nor opaque takes, channel
// by channel, the value of its range nearest the colour of its most opaque neighbour. The most
// opaque pixels go first, so that a neighbour has taken its own colour before a pixel takes it
// (from the inside of a shape outwards across its edge); of equally opaque neighbours the first
// in reading order counts. Clear pixels stay 0,0,0,0 and opaque ones exact.
void matchEdgeColours(const Image& image, std::uint8_t* file) {
    const int w = image.width, h = image.height;
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    // The edge pixels by alpha, highest first (a counting sort: start of each alpha's run).
    std::array<std::size_t, 257> start{};
    for (std::size_t i = 3; i < stride * static_cast<std::size_t>(h); i += 4) ++start[255 - file[i] + 1];
    for (int k = 1; k < 257; ++k) start[k] += start[k - 1];
    std::vector<std::uint32_t> order(start[256]);
    std::array<std::size_t, 257> next = start;
    for (std::size_t i = 0, n = 0; i < stride * static_cast<std::size_t>(h); i += 4, ++n)
        order[next[255 - file[i + 3]]++] = static_cast<std::uint32_t>(n);
    for (std::size_t k = start[1]; k < start[255]; ++k) { // alphas 254 down to 1
        const int x = static_cast<int>(order[k] % static_cast<std::uint32_t>(w));
        const int y = static_cast<int>(order[k] / static_cast<std::uint32_t>(w));
        std::uint8_t* px = file + static_cast<std::size_t>(order[k]) * 4;
        const int a = px[3];
        const std::uint8_t* best = nullptr;
        for (int dy = -1; dy <= 1; ++dy) {
            if (y + dy < 0 || y + dy >= h) continue;
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || x + dx < 0 || x + dx >= w) continue;
                const std::uint8_t* n =
                    px + static_cast<std::ptrdiff_t>(dy) * static_cast<std::ptrdiff_t>(stride) + dx * 4;
                if (n[3] != 0 && (!best || n[3] > best[3])) best = n;
            }
        }
        if (!best) continue;
        const std::uint8_t* src = image.row(y) + static_cast<std::size_t>(x) * 4;
        for (int c = 0; c < 3; ++c) {
            const StraightRange r = straightRange(src[c], a);
            if (r.lo <= r.hi) px[c] = static_cast<std::uint8_t>(std::clamp<int>(best[c], r.lo, r.hi));
        }
    }
}

// Trying a row's candidate filters by deflating them: the candidate follows up to this many of
// the bytes already chosen, so that it is judged by what it adds to them, at this level. On the
// generated art, level 5 after 8 KiB makes files 1 % smaller than this for three times the
// trial's time, and level 1 after 16 KiB no smaller.
constexpr std::size_t kTrialContext = 4096;
constexpr int kTrialLevel = 1;

// Chooses each row's filter among the first `candidates` by the compressed size each adds to
// the rows before it.
class TrialFilter {
public:
    TrialFilter(std::size_t rowBytes, int candidates)
        : compressor_(libdeflate_alloc_compressor(kTrialLevel)), candidates_(candidates),
          scratch_(static_cast<std::size_t>(candidates) * rowBytes), trial_(kTrialContext + 1 + rowBytes),
          compressed_(compressor_ ? libdeflate_deflate_compress_bound(compressor_.get(), trial_.size()) : 0) {
        if (!compressor_) throw std::bad_alloc();
    }

    // Filters `row` into `out` (the filter byte, then the row); `done` .. `out` are the bytes
    // already chosen.
    void filter(const std::uint8_t* row, const std::uint8_t* prev, std::size_t rowBytes, int bpp,
                const std::uint8_t* done, std::uint8_t* out) {
        const std::size_t context =
            std::min<std::size_t>(kTrialContext, static_cast<std::size_t>(out - done));
        std::memcpy(trial_.data(), out - context, context);
        std::size_t bestSize = static_cast<std::size_t>(-1);
        int best = 0;
        for (int f = 0; f < candidates_; ++f) {
            std::uint8_t* candidate = scratch_.data() + static_cast<std::size_t>(f) * rowBytes;
            detail::filterRow(static_cast<detail::PngRowFilter>(f), row, prev, rowBytes, bpp, candidate);
            trial_[context] = static_cast<std::uint8_t>(f);
            std::memcpy(trial_.data() + context + 1, candidate, rowBytes);
            const std::size_t size =
                libdeflate_deflate_compress(compressor_.get(), trial_.data(), context + 1 + rowBytes,
                                            compressed_.data(), compressed_.size());
            if (size < bestSize) {
                bestSize = size;
                best = f;
            }
        }
        out[0] = static_cast<std::uint8_t>(best);
        std::memcpy(out + 1, scratch_.data() + static_cast<std::size_t>(best) * rowBytes, rowBytes);
    }

private:
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor_;
    int candidates_;
    std::vector<std::uint8_t> scratch_, trial_, compressed_;
};

// The image data as PNG stores it before compression: each row its filter byte and the
// filtered bytes.
void filterImage(const Image& image, bool withAlpha, const PngEncodeOptions& options, std::uint8_t* out) {
    const PngFilter filter = options.filter;
    const int bpp = withAlpha ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(bpp);
    // The rows as the file stores them: two at a time (this row and the one above, taking
    // turns), or all of them when edge colours look at the row below too; then a row of zeros,
    // the one above the first.
    const bool wholeImage = withAlpha && options.matchEdgeColours;
    const std::size_t stored = wholeImage ? static_cast<std::size_t>(image.height) : 2;
    std::vector<std::uint8_t> rows((stored + 1) * rowBytes, 0);
    if (wholeImage) {
        for (int y = 0; y < image.height; ++y)
            detail::fileRow(image.row(y), image.width, true,
                            rows.data() + static_cast<std::size_t>(y) * rowBytes);
        matchEdgeColours(image, rows.data());
    }
    // How many of the filters, in PNG's order, the per-row choice tries (0: one filter for all).
    const int candidates =
        filter == PngFilter::Adaptive ? detail::kPngRowFilterCount
        : filter == PngFilter::AdaptiveQuickDecode || filter == PngFilter::SmallestQuickDecode
            ? 3 // None, Sub, Up
            : 0;
    std::optional<TrialFilter> trial;
    if (filter == PngFilter::SmallestQuickDecode) trial.emplace(rowBytes, candidates);
    std::vector<std::uint8_t> scratch(trial ? 0 : static_cast<std::size_t>(candidates) * rowBytes);
    const std::uint8_t* prev = rows.data() + stored * rowBytes;
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* cur = rows.data() + (static_cast<std::size_t>(y) % stored) * rowBytes;
        if (!wholeImage) detail::fileRow(image.row(y), image.width, withAlpha, cur);
        std::uint8_t* dst = out + static_cast<std::size_t>(y) * (rowBytes + 1);
        if (trial) {
            trial->filter(cur, prev, rowBytes, bpp, out, dst);
        } else if (candidates > 0) {
            dst[0] = static_cast<std::uint8_t>(
                detail::filterRowAdaptive(cur, prev, rowBytes, bpp, scratch.data(), dst + 1, candidates));
        } else {
            const auto f = static_cast<detail::PngRowFilter>(static_cast<int>(filter));
            dst[0] = static_cast<std::uint8_t>(f);
            detail::filterRow(f, cur, prev, rowBytes, bpp, dst + 1);
        }
        prev = cur;
    }
}

PngEncodeResult deflatePng(const Image& image, bool withAlpha, const PngEncodeOptions& options) {
    PngEncodeResult result;
    const int level = options.compressionLevel > kMaxPngLevel ? kMaxPngLevel : options.compressionLevel;
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(level));
    if (!compressor) {
        result.error = "out of memory";
        return result;
    }
    const std::size_t rawSize = static_cast<std::size_t>(image.height) *
                                (static_cast<std::size_t>(image.width) * (withAlpha ? 4 : 3) + 1);
    // Both left uninitialised: every byte of the first is written, the second is written up to
    // the compressed size, which is all that is read back.
    std::unique_ptr<std::uint8_t[]> raw = std::make_unique_for_overwrite<std::uint8_t[]>(rawSize);
    filterImage(image, withAlpha, options, raw.get());
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rawSize);
    std::unique_ptr<std::uint8_t[]> zlib = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
    const std::size_t zlibBytes =
        libdeflate_zlib_compress(compressor.get(), raw.get(), rawSize, zlib.get(), bound);
    if (zlibBytes == 0 || zlibBytes > detail::kMaxChunkLength) {
        result.error = "image data does not fit in a PNG chunk";
        return result;
    }

    std::uint8_t ihdr[detail::kIhdrLength];
    detail::putBe32(ihdr, static_cast<std::uint32_t>(image.width));
    detail::putBe32(ihdr + 4, static_cast<std::uint32_t>(image.height));
    ihdr[8] = 8;
    ihdr[9] = withAlpha ? detail::kColourRgba : detail::kColourRgb;
    ihdr[10] = ihdr[11] = ihdr[12] = 0; // deflate, the five filters, not interlaced
    std::vector<std::uint8_t>& out = result.bytes;
    out.reserve(8 + (12 + detail::kIhdrLength) + (12 + zlibBytes) + 12);
    out.assign(std::begin(detail::kPngSignature), std::end(detail::kPngSignature));
    detail::appendChunk(out, "IHDR", ihdr, sizeof ihdr);
    detail::appendChunk(out, "IDAT", zlib.get(), zlibBytes);
    detail::appendChunk(out, "IEND", nullptr, 0);
    return result;
}

} // namespace

void detail::fileRow(const std::uint8_t* src, int width, bool withAlpha, std::uint8_t* dst) {
    if (!withAlpha) {
        for (int x = 0; x < width; ++x, src += 4, dst += 3) std::memcpy(dst, src, 3);
        return;
    }
    const std::uint8_t* table = unpremultiplyTable().data();
    for (int x = 0; x < width; ++x, src += 4, dst += 4) {
        const std::uint32_t a = src[3];
        if (a == 255) {
            std::memcpy(dst, src, 4);
        } else if (a == 0) {
            std::memset(dst, 0, 4);
        } else {
            const std::uint8_t* t = table + a * 256;
            dst[0] = t[src[0]];
            dst[1] = t[src[1]];
            dst[2] = t[src[2]];
            dst[3] = static_cast<std::uint8_t>(a);
        }
    }
}

PngEncodeResult encodePng(const Image& image, bool withAlpha, const PngEncodeOptions& options) {
    PngEncodeResult result;
    if (image.empty() || image.pixels.size() < std::size_t(image.width) * image.height * 4) {
        result.error = "empty image";
        return result;
    }
    try {
        result = options.compressionLevel < 0 ? detail::encodePngWithLibpng(image, withAlpha)
                                              : deflatePng(image, withAlpha, options);
    } catch (const std::bad_alloc&) {
        result.error = "out of memory";
    }
    if (!result.ok()) result.bytes.clear();
    return result;
}

bool savePng(const std::string& path, const Image& image, bool withAlpha) {
    PngEncodeResult png = encodePng(image, withAlpha);
    if (!png.ok()) {
        logAt(LogLevel::Error, "png", "cannot encode \"%s\": %s", path.c_str(), png.error.c_str());
        return false;
    }
    return Files::writeFileAtomic(path, png.bytes);
}

} // namespace engine
