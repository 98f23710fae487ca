// The pencils of the decoration screen's two paint strips. Both strips show the same 24
// pencils in the same order, so one index names a pencil on either strip.
#pragma once

#include <array>

namespace vellora::design {

struct PaintColour {
    int r = 0, g = 0, b = 0;
    friend bool operator==(PaintColour x, PaintColour y) = default;
};

inline constexpr int kPencilCount = 24;
inline constexpr int kEraserPencil = 1;      // removes paint where the brush is opaque
inline constexpr int kMulticolourPencil = 2; // walks through the rainbow, one step per dab
inline constexpr int kFirstColourPencil = 3;

// Colours of pencils 3..24, in strip order.
inline constexpr std::array<PaintColour, kPencilCount - kFirstColourPencil + 1> kPencilColours{{
    {235, 0, 0},     {89, 100, 0},    {100, 150, 236}, {122, 0, 0},    {208, 28, 112}, {235, 138, 0},
    {231, 182, 1},   {227, 206, 100}, {0, 0, 0},       {120, 236, 50}, {32, 0, 236},   {30, 146, 146},
    {38, 170, 208},  {135, 36, 132},  {177, 0, 236},   {147, 40, 10},  {235, 36, 132}, {185, 133, 57},
    {222, 191, 163}, {230, 231, 131}, {122, 123, 124}, {38, 43, 26},
}};

inline constexpr bool hasColour(int pencil) {
    return pencil >= kFirstColourPencil && pencil <= kPencilCount;
}

// The colour of a colour pencil (3..24); callers check hasColour first.
inline constexpr PaintColour pencilColour(int pencil) {
    return kPencilColours[pencil - kFirstColourPencil];
}

} // namespace vellora::design
