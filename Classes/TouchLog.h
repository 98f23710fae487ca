// The debug line the front screens and the salon write when a touch ends.
#pragma once

#include "engine/geometry.h"
#include "engine/log.h"

namespace vellora {

inline void logTouchPoint(engine::Vec2 p) {
    engine::log("--->  X : %3.0f  Y : %3.0f", static_cast<double>(p.x), static_cast<double>(p.y));
}

} // namespace vellora
