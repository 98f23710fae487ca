// The byte layout shared by the engine's PNG reader and writer: the signature, big-endian words
// and chunks (length, four-letter type, data, CRC-32 of type and data).
#pragma once

#include <libdeflate.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::detail {

inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// IHDR: width, height, bit depth, colour type, compression, filter method, interlace.
inline constexpr std::size_t kIhdrLength = 13;
inline constexpr std::uint8_t kColourRgb = 2;
inline constexpr std::uint8_t kColourRgba = 6;
// The longest chunk PNG allows.
inline constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

inline std::uint32_t readBe32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

inline void putBe32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

inline bool isChunkType(const std::uint8_t* p, const char (&type)[5]) {
    return std::memcmp(p, type, 4) == 0;
}

// The CRC of a chunk whose type starts at `typeAndData` and whose data is `length` bytes long.
inline std::uint32_t chunkCrc(const std::uint8_t* typeAndData, std::size_t length) {
    return libdeflate_crc32(0, typeAndData, length + 4);
}

// Appends a complete chunk of `length` data bytes to `out`.
inline void appendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
                        std::size_t length) {
    const std::size_t at = out.size();
    out.resize(at + 12 + length);
    std::uint8_t* p = out.data() + at;
    putBe32(p, static_cast<std::uint32_t>(length));
    std::memcpy(p + 4, type, 4);
    if (length) std::memcpy(p + 8, data, length);
    putBe32(p + 8 + length, chunkCrc(p + 4, length));
}

} // namespace engine::detail
