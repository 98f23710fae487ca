// PNG decoding: the quick reader of png_fast_decode.cpp for the game's own pictures, and
// libpng's classic reader for everything it declines, with libpng's longjmp error path kept
// contained.
//
// libpng reports errors by longjmp-ing back to the setjmp in readPng(). Jumping across C++
// frames is only sound when no destructor is skipped and no register-held local changed since
// setjmp, so readPng() keeps every piece of state in the caller's DecodeState (reached through a
// pointer), creates no C++ objects of its own after setjmp, and the libpng callbacks below hold
// nothing that needs destroying.
#include "engine/image.h"

#include "engine/files.h"
#include "png/pixel_convert_p.h"
#include "png/png_decode_p.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

namespace engine {
namespace {

// The most any one ancillary chunk (text, colour profile, suggested palette, unknown) may
// take, and how many of them a file may hold before libpng drops the rest.
constexpr png_alloc_size_t kPngChunkBytes = 1u << 20;
constexpr png_uint_32 kPngChunkCount = 128;

struct DecodeState {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[200] = {};
    Image* out = nullptr;
    std::vector<png_bytep>* rows = nullptr;
    std::vector<png_byte>* rgbRow = nullptr; // one decoded row of a picture without alpha
};

// Writes the reason into `error` and returns false when a picture is too big to accept.
// (libpng itself rejects a zero width or height.)
bool sizeAllowed(std::uint32_t width, std::uint32_t height, char (&error)[200]) {
    if (width <= static_cast<std::uint32_t>(kMaxImageSide) &&
        height <= static_cast<std::uint32_t>(kMaxImageSide) &&
        static_cast<std::size_t>(width) * height * 4 <= kMaxImageBytes)
        return true;
    std::snprintf(error, sizeof error, "image too large (%u x %u pixels)", static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    return false;
}

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
    std::snprintf(state->error, sizeof state->error, "%s", message ? message : "decode error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {
    // Warnings (odd colour profiles, unknown chunks) do not stop a picture from drawing.
}

void onRead(png_structp png, png_bytep dest, png_size_t length) {
    auto* state = static_cast<DecodeState*>(png_get_io_ptr(png));
    if (length > state->size - state->pos) png_error(png, "file is truncated");
    std::memcpy(dest, state->data + state->pos, length);
    state->pos += length;
}

// Only trivially destructible locals past setjmp; everything that changes lives in `state`.
bool readPng(DecodeState* state) {
    png_structp png = state->png;
    png_infop info = state->info;
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_read_fn(png, state, onRead);
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!sizeAllowed(width, height, state->error)) return false;

    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    // A picture without alpha is read as RGB and widened here: libpng's filler works a byte at a
    // time and was the largest cost of decoding a full-screen backdrop. Interlaced files still
    // take libpng's path, whose passes fill each row in place.
    const bool widenRgb = !hasAlpha && !interlaced;
    // Otherwise libpng adds opaque alpha where the file has none; a no-op once tRNS became an
    // alpha channel.
    if (!widenRgb) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (interlaced) png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const std::size_t channels = widenRgb ? 3 : 4;
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * channels ||
        png_get_bit_depth(png, info) != 8) {
        std::snprintf(state->error, sizeof state->error, "unsupported pixel layout");
        return false;
    }

    state->out->width = static_cast<int>(width);
    state->out->height = static_cast<int>(height);
    state->out->pixels.resize(static_cast<std::size_t>(width) * height * 4);
    if (interlaced) {
        state->rows->resize(height);
        for (png_uint_32 y = 0; y < height; ++y) (*state->rows)[y] = state->out->row(static_cast<int>(y));
        png_read_image(png, state->rows->data());
        detail::premultiplyRows(state->out->pixels.data(), state->out->pixels.size() / 4);
    } else if (widenRgb) {
        state->rgbRow->resize(static_cast<std::size_t>(width) * 3);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, state->rgbRow->data(), nullptr);
            detail::widenToOpaqueRgba(state->rgbRow->data(), state->out->row(static_cast<int>(y)), width);
        }
    } else {
        // Premultiplied while the row is still in cache.
        for (png_uint_32 y = 0; y < height; ++y) {
            png_bytep row = state->out->row(static_cast<int>(y));
            png_read_row(png, row, nullptr);
            detail::premultiplyRows(row, width);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

} // namespace

ImageResult detail::decodePngWithLibpng(std::span<const std::uint8_t> bytes) {
    ImageResult result;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        result.error = bytes.empty() ? "file is empty" : "not a PNG file";
        return result;
    }

    DecodeState state;
    // IHDR is always the first chunk: refuse an absurd size before libpng reads any further.
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0 &&
        !sizeAllowed(be32(bytes.data() + 16), be32(bytes.data() + 20), state.error)) {
        result.error = state.error;
        return result;
    }
    std::vector<png_bytep> rows;
    std::vector<png_byte> rgbRow;
    state.data = bytes.data();
    state.size = bytes.size();
    state.out = &result.image;
    state.rows = &rows;
    state.rgbRow = &rgbRow;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (state.png) state.info = png_create_info_struct(state.png);
    if (!state.png || !state.info) {
        png_destroy_read_struct(&state.png, nullptr, nullptr);
        result.error = "out of memory";
        return result;
    }
    // libpng takes an ancillary chunk's whole declared size (up to 2 GiB, zeroed) before reading
    // it: a damaged 57-byte file would cost gigabytes and seconds. Its size limit alone is only a
    // warning for such chunks, so the ones this decoder never uses (every ancillary chunk but
    // tRNS: text, profiles, gamma and the like are ignored anyway) are skipped unread, and the
    // rest are held to a small size and count, and the picture to the sides accepted at all.
    static const png_byte kUnused[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                      "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(state.png, PNG_HANDLE_CHUNK_NEVER, kUnused, sizeof kUnused / 5);
    png_set_chunk_malloc_max(state.png, kPngChunkBytes);
    png_set_chunk_cache_max(state.png, kPngChunkCount);
    png_set_user_limits(state.png, kMaxImageSide, kMaxImageSide);

    bool ok = false;
    try {
        ok = readPng(&state);
    } catch (const std::bad_alloc&) {
        std::snprintf(state.error, sizeof state.error, "out of memory");
    }
    png_destroy_read_struct(&state.png, &state.info, nullptr);
    if (!ok) {
        result.image = Image{};
        result.error = state.error[0] ? state.error : "decode error";
        return result;
    }
    return result;
}

ImageResult decodePng(std::span<const std::uint8_t> bytes) {
    ImageResult result;
    try {
        if (detail::decodePngFast(bytes, result.image)) return result;
    } catch (const std::bad_alloc&) {
        result.image = Image{};
        result.error = "out of memory";
        return result;
    }
    return detail::decodePngWithLibpng(bytes);
}

ImageResult loadPngFile(const std::string& path) {
    // Reading a large picture can run out of memory as well as decoding it; either is a picture
    // that does not load, never the end of the game.
    ImageResult result;
    try {
        FileData file = Files::readFile(path, kPictureFileLimit);
        if (!file.ok()) {
            result.error = file.error;
            return result;
        }
        return decodePng(file.bytes);
    } catch (const std::bad_alloc&) {
        result = ImageResult{};
        result.error = "out of memory";
        return result;
    }
}

Image makePlaceholderImage(int size) {
    size = size < 8 ? 8 : (size > 1024 ? 1024 : size);
    Image image;
    image.width = size;
    image.height = size;
    image.pixels.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        std::uint8_t* p = image.row(y);
        for (int x = 0; x < size; ++x, p += 4) {
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
    return image;
}

} // namespace engine
