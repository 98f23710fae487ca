// Fuzz target: PNG decoding, the path every picture the game loads goes through.
// Beyond "no crash, no leak, no undefined behaviour" it checks what decodePng promises: a
// failure is an empty image with a reason; a success is a picture within the size limits whose
// buffer holds exactly width x height premultiplied RGBA8 pixels.
#include "fuzz_check.h"

#include "engine/image.h"
#include "engine/log.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::ImageResult r = engine::decodePng(std::span<const std::uint8_t>(data, size));
    if (!r.ok()) {
        FUZZ_CHECK(r.image.empty());
        FUZZ_CHECK(r.image.pixels.empty());
        return 0;
    }
    const engine::Image& image = r.image;
    FUZZ_CHECK(image.width > 0 && image.height > 0);
    FUZZ_CHECK(image.width <= engine::kMaxImageSide && image.height <= engine::kMaxImageSide);
    const std::size_t bytes =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    FUZZ_CHECK(bytes <= engine::kMaxImageBytes);
    FUZZ_CHECK(image.pixels.size() == bytes);
    for (std::size_t i = 0; i < bytes; i += 4) {
        const std::uint8_t a = image.pixels[i + 3];
        FUZZ_CHECK(image.pixels[i] <= a && image.pixels[i + 1] <= a && image.pixels[i + 2] <= a);
    }
    return 0;
}
