/*
 * Two functions without state: one sorts a finished touch into swipe, long tap or tap attempt, the
 * other turns clock seconds into the whole milliseconds from which a touch's elapsed time is
 * worked out.
 */
#include "gesture/GestureRules.h"

#include <cmath>

namespace gesture {

Release classifyRelease(engine::Vec2 start, engine::Vec2 end, std::int64_t elapsedMs, engine::Size window) {
    const float dx = start.x - end.x;
    const float dy = start.y - end.y;
    const float adx = std::fabs(dx);
    const float ady = std::fabs(dy);
    const bool quick = elapsedMs < kSwipeMaxMillis;
    const float perMs = static_cast<float>(elapsedMs < 1 ? 1 : elapsedMs);

    Release r;
    // In a window 960 wide, 100 units give 31.25 and pass, while 90 give 28.125 and fail. Equal
    // |dx| and |dy| match neither swipe branch.
    if (adx > ady && window.width > 0 && adx / window.width * 300 > kSwipeMinTravel && quick) {
        r.kind = ReleaseKind::Swipe;
        r.direction = dx < 0 ? SwipeDirection::LEFT : SwipeDirection::RIGHT;
        r.distance = adx;
        r.speed = adx / perMs;
    } else if (ady > adx && window.height > 0 && ady / window.height * 300 > kSwipeMinTravel && quick) {
        r.kind = ReleaseKind::Swipe;
        r.direction = dy > 0 ? SwipeDirection::UP : SwipeDirection::DOWN;
        r.distance = ady;
        r.speed = ady / perMs;
    } else if (elapsedMs >= kLongTapMillis) {
        r.kind = ReleaseKind::LongTap;
    } else {
        r.kind = ReleaseKind::TapAttempt;
    }
    return r;
}

std::int64_t clockMillis(double seconds) {
    // Written as a negation so that NaN, which fails the comparison, also ends here.
    if (!(seconds > 0) || !std::isfinite(seconds)) return 0;
    constexpr double kLatest = 1e10; // seconds; keeps the microsecond count inside int64
    if (seconds > kLatest) seconds = kLatest;
    // 1.0009999999 s rounds to 1001000 microseconds and so gives 1001 ms; truncating directly
    // would give 1000.
    const auto micros = static_cast<std::int64_t>(std::llround(seconds * 1e6));
    return micros / 1000;
}

} // namespace gesture
