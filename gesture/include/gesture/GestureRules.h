// The pure rules of the gesture layer: how a finished touch is classified, and how the engine's
// clock is read in whole milliseconds. GestureLayer.h applies them to real touches.
//
// Contract
// - Points are in the layer's space (design units, y up); the window is the director's window
//   size in the same units. Times are whole milliseconds of the engine clock.
// - classifyRelease(start, end, elapsedMs, window), with dx = start.x - end.x and
//   dy = start.y - end.y:
//   * a horizontal swipe when |dx| > |dy|, |dx| / window width x 300 > 30 and elapsed < 500 ms:
//     LEFT when dx < 0 (the finger ended to the right of where it started), RIGHT when dx > 0;
//   * otherwise a vertical swipe when |dy| > |dx|, |dy| / window height x 300 > 30 and
//     elapsed < 500 ms: UP when dy > 0 (the finger ended below its start), DOWN when dy < 0;
//   * otherwise a long tap when elapsed >= 2000 ms;
//   * otherwise a tap attempt, which the layer's tap resolver settles 0.25 s later.
//   A swipe carries its distance (|dx| or |dy|) and speed (distance / elapsed ms). A release in
//   the same millisecond as its touch-down counts as 1 ms, so the speed is always finite.
// - A window of zero width or height never yields a swipe along that axis.
#pragma once

#include "engine/geometry.h"

#include <cstdint>

namespace gesture {

enum class SwipeDirection { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

enum class ReleaseKind { Swipe, LongTap, TapAttempt };

struct Release {
    ReleaseKind kind = ReleaseKind::TapAttempt;
    SwipeDirection direction = SwipeDirection::LEFT; // meaningful for swipes only
    float distance = 0;                              // design units, swipes only
    float speed = 0;                                 // design units per millisecond, swipes only
};

inline constexpr std::int64_t kSwipeMaxMillis = 500;
inline constexpr std::int64_t kLongTapMillis = 2000;
inline constexpr double kTapResolveDelay = 0.25; // seconds
// A swipe must cross more than this share of the window, in units of window / 300.
inline constexpr float kSwipeMinTravel = 30;

Release classifyRelease(engine::Vec2 start, engine::Vec2 end, std::int64_t elapsedMs, engine::Size window);

// The engine clock (seconds) as the whole milliseconds the gesture timing works in: the time is
// first taken to the nearest microsecond, as a system clock would report it, then truncated to
// milliseconds. Negative or non-finite times read as 0; times beyond a few hundred years are
// held there.
std::int64_t clockMillis(double seconds);

} // namespace gesture
