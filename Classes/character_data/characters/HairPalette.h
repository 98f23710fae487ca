// The sixty hair colours of the salon.
//
// Contract
// - Index c (0..59) is the colour of the swatch tagged 10000 + c and the colour that fills the %d of
//   every strand image name ("hair_stright%d_1.png", "hair_shorthair%d.png", ...).
// - The swatch button shows the white "color_thumb.png" tinted with kHairColours[c]; the strand images
//   of colour c are drawn with exactly this RGB as their body colour, so a dyed strand matches the
//   swatch the child tapped.
// - Header-only, no engine dependency: the game's palette and the art generator read the same table.
#pragma once

#include <array>
#include <cstdint>

namespace vellora::characters {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr int kHairColourCount = 60;

inline constexpr std::array<Rgb, kHairColourCount> kHairColours = {{
    {192, 68, 0},    {0, 0, 0},       {248, 236, 208}, {247, 229, 195}, {254, 202, 205}, {255, 161, 183},
    {226, 3, 171},   {200, 52, 177},  {224, 132, 136}, {255, 101, 108}, {250, 17, 6},    {193, 11, 2},
    {159, 3, 54},    {132, 4, 37},    {244, 85, 15},   {255, 255, 255}, {255, 245, 176}, {254, 248, 151},
    {255, 245, 83},  {245, 219, 0},   {231, 158, 3},   {253, 192, 46},  {252, 155, 17},  {254, 195, 146},
    {255, 151, 105}, {255, 119, 9},   {211, 253, 180}, {207, 238, 133}, {95, 245, 159},  {171, 188, 130},
    {49, 178, 4},    {19, 64, 3},     {62, 68, 64},    {96, 128, 85},   {77, 210, 146},  {75, 237, 205},
    {176, 216, 247}, {159, 246, 245}, {38, 164, 236},  {0, 89, 199},    {16, 10, 145},   {1, 41, 90},
    {96, 101, 150},  {135, 141, 202}, {176, 180, 217}, {217, 202, 245}, {192, 162, 245}, {126, 56, 204},
    {83, 1, 125},    {234, 237, 239}, {217, 215, 218}, {152, 152, 152}, {78, 78, 78},    {224, 202, 148},
    {204, 147, 11},  {170, 105, 57},  {157, 125, 117}, {172, 63, 3},    {121, 42, 14},   {89, 57, 45},
}};

} // namespace vellora::characters
