/*
 * Looks up a swatch's place in one table of column x values and one of row y values.
 */
#include "playarea/PaletteGrid.h"

#include <array>

namespace vellora::playarea {
namespace {

constexpr std::array<float, 5> kColumnX = {117, 248, 388, 524, 655};
constexpr std::array<float, 6> kRowY = {810, 678, 548, 420, 292, 165};

} // namespace

engine::Vec2 swatchGridPlace(int swatch) {
    // The second modulo keeps negative numbers inside the tables: -1 becomes 29, so row 5, column
    // 4.
    const int onPage = ((swatch % kSwatchesPerPage) + kSwatchesPerPage) % kSwatchesPerPage;
    const auto row = static_cast<std::size_t>(onPage / 5);
    const auto column = static_cast<std::size_t>(onPage % 5);
    return {kColumnX[column], kRowY[row]};
}

} // namespace vellora::playarea
