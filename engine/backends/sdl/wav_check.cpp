/*
 * Walks the chunks of a RIFF/WAVE file in order and returns the first reason to refuse it, or an
 * empty string. wavProblem() makes sure a chunk fits in the bytes before its body is read, and
 * passes a "fmt " body to fmtProblem(), which tests the declared fields against each other. The
 * walk ends at the first "data" chunk, so nothing after it is examined.
 */
#include "sdl/wav_check.h"

#include <cstring>

namespace engine::sdl {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint16_t kMostChannels = 8;
constexpr std::uint32_t kHighestRate = 384000;

std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
// Each byte is widened before the shift, because 128 or more shifted by 24 as an int would reach
// the sign bit.
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string fmtProblem(const std::uint8_t* fmt, std::uint32_t size) {
    if (size < 16) return "the fmt chunk is too short";
    std::uint16_t format = u16(fmt);
    const std::uint16_t channels = u16(fmt + 2);
    const std::uint32_t rate = u32(fmt + 4);
    const std::uint16_t block = u16(fmt + 12);
    const std::uint16_t bits = u16(fmt + 14);
    if (format == kFormatExtensible) {
        // The sub-format is read at offset 24, beyond the 16 bytes checked so far.
        if (size < 40) return "the extensible fmt chunk is too short";
        format = u16(fmt + 24); // the first two bytes of the sub-format GUID
    }
    if (channels == 0 || channels > kMostChannels)
        return "it declares " + std::to_string(channels) + " channels";
    if (rate == 0 || rate > kHighestRate) return "it declares a rate of " + std::to_string(rate) + " Hz";
    const bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool real = format == kFormatFloat && (bits == 32 || bits == 64);
    if (!pcm && !real)
        return "it declares format " + std::to_string(format) + " with " + std::to_string(bits) +
               " bits, not plain PCM or float";
    // The accepted bit counts are all multiples of 8, so the division is exact: 2 channels of 16
    // bits need blocks of 4 bytes.
    if (block != channels * (bits / 8))
        return "it declares blocks of " + std::to_string(block) + " bytes for " + std::to_string(channels) +
               " channels of " + std::to_string(bits) + " bits";
    return {};
}

} // namespace

std::string wavProblem(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return {};
    bool haveFormat = false;
    for (std::size_t at = 12; at < bytes.size();) {
        if (bytes.size() - at < 8) return "the file ends inside a chunk header";
        const std::uint8_t* header = bytes.data() + at;
        const std::uint32_t size = u32(header + 4);
        // Subtracting from the length avoids a sum that could wrap around, and the header check
        // above keeps the result from going below zero.
        if (size > bytes.size() - at - 8) return "a chunk runs past the end of the file";
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (std::string why = fmtProblem(header + 8, size); !why.empty()) return why;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            return haveFormat ? std::string() : "the data comes before any fmt chunk";
        }
        // A chunk of 5 bytes advances by 8 + 5 + 1 = 14. If the final padding byte is absent, the
        // position passes the end and the loop stops.
        at += 8 + static_cast<std::size_t>(size) + (size & 1); // chunks are padded to even sizes
    }
    return haveFormat ? "there is no data chunk" : "there is no fmt chunk";
}

} // namespace engine::sdl
