// libpng's writer with every setting left to libpng: the reference for the engine's own writer.
//
// libpng reports errors by longjmp-ing back to the setjmp in writePng(). Jumping across C++
// destructors is undefined, so writePng() creates no C++ objects of its own after setjmp:
// everything it fills lives in the caller's EncodeState, reached through a pointer.
#include "png/png_writer_p.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace engine::detail {
namespace {

struct EncodeState {
    const Image* image;
    bool withAlpha;
    std::vector<std::uint8_t>* out;
    std::vector<std::uint8_t>* row;
    char error[256];
};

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
void onFlush(png_structp) {}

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
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const Image& img = *state->image;
    png_set_write_fn(png, state, onWrite, onFlush);
    png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8,
                 state->withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::uint8_t* row = state->row->data();
    for (int y = 0; y < img.height; ++y) {
        fileRow(img.row(y), img.width, state->withAlpha, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

PngEncodeResult encodePngWithLibpng(const Image& image, bool withAlpha) {
    PngEncodeResult result;
    std::vector<std::uint8_t> row(std::size_t(image.width) * (withAlpha ? 4 : 3));
    result.bytes.reserve(std::size_t(image.width) * image.height);
    EncodeState state{&image, withAlpha, &result.bytes, &row, {}};
    if (!writePng(&state)) {
        result.bytes.clear();
        result.error = state.error[0] ? state.error : "libpng error";
    }
    return result;
}

} // namespace engine::detail
