/*
 * Tints the brush sprite and sets its blend. The last pencil colour and the multicolour walk's
 * colour are held separately, and the brush wears whichever was written last. The step methods do
 * not look at rainbowMode, so their caller has to.
 */
#include "design/Palette.h"

#include "engine/color.h"
#include "engine/inspect.h"
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>

namespace vellora::design {

namespace {
// Clamps before narrowing, because a bare cast would wrap 256 round to 0.
std::uint8_t channel(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}
engine::Color3B toColor(int r, int g, int b) {
    return {channel(r), channel(g), channel(b)};
}
} // namespace

void Palette::choosePencil(int pencil, engine::Sprite& brush) {
    rainbowMode = pencil == kMulticolourPencil;
    // The eraser and multicolour pencils have no table entry, so paintColour keeps the previous
    // pencil's; looking up pencil 1 would index -2.
    if (hasColour(pencil)) paintColour = pencilColour(pencil);
    brush.setColor(toColor(paintColour.r, paintColour.g, paintColour.b));
    brush.setBlendFunc(pencil == kEraserPencil ? engine::kBlendEraser : engine::kBlendPremultiplied);
}

void Palette::rainbowStep(engine::Sprite& brush) {
    stepRainbow(rainbowColour);
    brush.setColor(toColor(rainbowColour.r, rainbowColour.g, rainbowColour.b));
}

void Palette::rainbowSteps(engine::Sprite& brush, double count) {
    // Written as a negated test so that NaN leaves here as well.
    if (!(count > 0)) return;
    // Every full turn ends where it began.
    const auto steps = static_cast<int>(std::fmod(std::floor(count), static_cast<double>(kRainbowTurn)));
    // A count of kRainbowTurn + 3 walks just 3 steps, so the loop stays short for huge skipped
    // runs.
    for (int i = 0; i < steps; ++i) stepRainbow(rainbowColour);
    brush.setColor(toColor(rainbowColour.r, rainbowColour.g, rainbowColour.b));
}

void Palette::inspect(engine::StateWriter& out) const {
    const double paint[] = {double(paintColour.r), double(paintColour.g), double(paintColour.b)};
    out.numbers("paintColour", paint);
    out.boolean("rainbowMode", rainbowMode);
    const double rainbow[] = {double(rainbowColour.r), double(rainbowColour.g), double(rainbowColour.b),
                              double(rainbowColour.phase)};
    out.numbers("rainbowColour", rainbow);
}

} // namespace vellora::design
