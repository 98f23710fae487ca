#include "playarea/DryerSectors.h"

#include <array>

namespace vellora::playarea {
namespace {

// A sector as written against the landscape-shaped reference the dryer was tuned on: x bounds in
// 1024ths of the width, y bounds in 768ths of the height above an offset of 286/1024 of the
// height. A missing bound is open.
struct Sector {
    std::optional<float> xAbove, xBelow; // x > xAbove, x < xBelow
    std::optional<float> yAbove, yBelow; // y > yAbove, y < yBelow
    float angle;
};

// clang-format off
constexpr std::array<Sector, 14> kSectors = {{
    {384, 640, {}, 384, 0},
    {384, 640, 384, {}, 180},
    {{}, 512, 288, 480, 90},
    {512, {}, 288, 480, 270},
    {192, 384, {}, 144, 22.5f},
    {{}, 192, 144, 240, 67.5f},
    {{}, 192, 480, 624, 112.5f},
    {832, {}, 480, 624, 247.5f},
    {832, {}, 144, 288, 292.5f},
    {640, 832, {}, 144, 337.5f},
    {{}, 384, {}, 288, 45},
    {{}, 384, 480, {}, 135},
    {640, {}, 480, {}, 225},
    {640, {}, {}, 288, 315},
}};
// clang-format on

struct Quadrant {
    float start, bound;
};
// Right-above, right-below, left-below, left-above.
constexpr std::array<Quadrant, 4> kQuadrants = {{{0, 90}, {90, 180}, {180, 270}, {270, 360}}};

std::optional<std::size_t> quadrantOf(engine::Vec2 root, engine::Vec2 finger) {
    if (root.x > finger.x && root.y > finger.y) return 0;
    if (root.x > finger.x && root.y < finger.y) return 1;
    if (root.x < finger.x && root.y < finger.y) return 2;
    if (root.x < finger.x && root.y > finger.y) return 3;
    return std::nullopt;
}

} // namespace

std::optional<float> dryerSectorAngle(engine::Vec2 p, engine::Size win) {
    const float c = win.height / 1024 * 286;
    auto xAt = [&](float k) { return win.width / 1024 * k; };
    auto yAt = [&](float k) { return win.height / 768 * k + c; };
    for (const Sector& s : kSectors) {
        if (s.xAbove && !(p.x > xAt(*s.xAbove))) continue;
        if (s.xBelow && !(p.x < xAt(*s.xBelow))) continue;
        if (s.yAbove && !(p.y > yAt(*s.yAbove))) continue;
        if (s.yBelow && !(p.y < yAt(*s.yBelow))) continue;
        return s.angle;
    }
    return std::nullopt;
}

std::vector<std::optional<FanTurn>> fanTurns(std::span<const engine::Vec2> roots, engine::Vec2 finger) {
    std::array<float, 4> running{};
    for (std::size_t q = 0; q < kQuadrants.size(); ++q) running[q] = kQuadrants[q].start;

    std::vector<std::optional<FanTurn>> turns(roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const std::optional<std::size_t> q = quadrantOf(roots[i], finger);
        if (!q) continue;
        float& a = running[*q];
        if (a <= kQuadrants[*q].bound) {
            const float rotation = a;
            a += kFanStep;
            turns[i] = FanTurn{rotation, a};
        } else {
            a = kQuadrants[*q].start;
        }
    }
    return turns;
}

} // namespace vellora::playarea
