// libpng reports errors by longjmp-ing back to the setjmp in writePng(). Jumping across C++
// destructors is undefined, so writePng() creates no C++ objects of its own after setjmp:
// everything it fills lives in the caller's EncodeState, reached through a pointer.
#include "engine/png_writer.h"

#include "engine/files.h"
#include "engine/log.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// straight[a][c] = round(c * 255 / a), clamped for inputs that break the premultiplied rule.
// Exact rounding is what makes decode(encode(x)) == x for every valid premultiplied pixel.
const std::array<std::uint8_t, 256 * 256>& unpremultiplyTable() {
    // Built on the first call and shared by every later one. The row for a = 0 stays all zero, as
    // the loop starts at 1 to keep from dividing by zero.
    static const auto table = [] {
        std::array<std::uint8_t, 256 * 256> t{};
        for (int a = 1; a < 256; ++a) {
            for (int c = 0; c < 256; ++c) {
                // Adding a / 2 rounds to nearest: a = 128, c = 64 gives (16320 + 64) / 128 = 128.
                // A colour above its alpha overshoots, as a = 100, c = 200 gives 510, stored as
                // 255.
                int v = (c * 255 + a / 2) / a;
                t[a * 256 + c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
            }
        }
        return t;
    }();
    return table;
}

// Handed to libpng as both its error pointer and its io pointer, which is how the callbacks reach
// it. The pointers are borrowed from encodePng(), whose locals outlive the writePng() call.
struct EncodeState {
    const Image* image;
    bool withAlpha;
    PngEncodeOptions options;
    std::vector<std::uint8_t>* out;
    std::vector<std::uint8_t>* row;
    char error[256];
};

// libpng does not expect its error handler to return, so the message is copied, cut to 255
// characters if longer, before the jump leaves this frame.
void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<EncodeState*>(png_get_error_ptr(png));
    std::snprintf(state->error, sizeof state->error, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}
// The bytes go to memory, so there is nothing to flush. A null callback would make libpng fall
// back on its default, which takes the io pointer for a FILE.
void onFlush(png_structp) {}

// Without alpha the colours are copied still premultiplied, which is how the picture looks over
// black.
void convertRow(const std::uint8_t* src, int width, bool withAlpha, std::uint8_t* dst) {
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
            // One row of the table serves the whole pixel: (64, 32, 0) with alpha 128 becomes
            // (128, 64, 0).
            const std::uint8_t* t = table + a * 256;
            dst[0] = t[src[0]];
            dst[1] = t[src[1]];
            dst[2] = t[src[2]];
            dst[3] = static_cast<std::uint8_t>(a);
        }
    }
}

int filterFlags(PngFilter f) {
    switch (f) {
    case PngFilter::None: return PNG_FILTER_NONE;
    case PngFilter::Sub: return PNG_FILTER_SUB;
    case PngFilter::Up: return PNG_FILTER_UP;
    case PngFilter::Average: return PNG_FILTER_AVG;
    case PngFilter::Paeth: return PNG_FILTER_PAETH;
    case PngFilter::Adaptive: return PNG_ALL_FILTERS;
    }
    return PNG_ALL_FILTERS;
}

int zlibStrategy(PngStrategy s) {
    switch (s) {
    case PngStrategy::Default: return Z_DEFAULT_STRATEGY;
    case PngStrategy::Filtered: return Z_FILTERED;
    case PngStrategy::Rle: return Z_RLE;
    case PngStrategy::HuffmanOnly: return Z_HUFFMAN_ONLY;
    }
    return Z_DEFAULT_STRATEGY;
}

// Only trivially destructible locals past setjmp; everything that changes lives in `state`.
bool writePng(EncodeState* state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state, onError, onWarning);
    if (!png) {
        std::snprintf(state->error, sizeof state->error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        std::snprintf(state->error, sizeof state->error, "out of memory");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Returns 0 at first and non-zero when onError() jumps back, so any later libpng failure is
    // cleaned up here. png and info are set before this point and not changed until they are
    // destroyed, so their values still hold after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const Image& img = *state->image;
    png_set_write_fn(png, state, onWrite, onFlush);
    png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8,
                 state->withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const PngEncodeOptions& o = state->options;
    // A negative level leaves libpng's defaults in place for everything here, so the strategy and
    // filter options are then ignored too.
    if (o.compressionLevel >= 0) {
        png_set_compression_level(png, o.compressionLevel > 9 ? 9 : o.compressionLevel);
        png_set_compression_strategy(png, zlibStrategy(o.strategy));
        png_set_filter(png, PNG_FILTER_TYPE_BASE, filterFlags(o.filter));
        png_set_compression_buffer_size(png, 1 << 16);
    }
    png_write_info(png, info);
    std::uint8_t* row = state->row->data();
    for (int y = 0; y < img.height; ++y) {
        // The row must have the layout declared in the header, 4 bytes a pixel with alpha and 3
        // without; encodePng() sizes the buffer to match.
        convertRow(img.row(y), img.width, state->withAlpha, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

PngEncodeResult encodePng(const Image& image, bool withAlpha, const PngEncodeOptions& options) {
    PngEncodeResult result;
    // convertRow() reads 4 bytes for every pixel unchecked, so a buffer too short for its
    // dimensions is refused here as well. The product starts from size_t so that it is not worked
    // out in int.
    if (image.empty() || image.pixels.size() < std::size_t(image.width) * image.height * 4) {
        result.error = "empty image";
        return result;
    }
    std::vector<std::uint8_t> row(std::size_t(image.width) * (withAlpha ? 4 : 3));
    // A starting guess of one byte a pixel; onWrite() grows the vector if the result is larger.
    result.bytes.reserve(std::size_t(image.width) * image.height);
    EncodeState state{&image, withAlpha, options, &result.bytes, &row, {}};
    if (!writePng(&state)) {
        // Chunks written before the error are dropped, so a failure does not return a truncated
        // PNG.
        result.bytes.clear();
        result.error = state.error[0] ? state.error : "libpng error";
    }
    return result;
}

bool savePng(const std::string& path, const Image& image, bool withAlpha) {
    PngEncodeResult png = encodePng(image, withAlpha);
    if (!png.ok()) {
        logTagged("png", "cannot encode \"%s\": %s", path.c_str(), png.error.c_str());
        return false;
    }
    // Reached only with a complete encoding, so a failed one leaves the path untouched.
    return Files::writeFileAtomic(path, png.bytes);
}

} // namespace engine
