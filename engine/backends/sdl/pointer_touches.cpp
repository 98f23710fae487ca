/*
 * Keeps the set of touches that are down and turns each pointer event into the touch sets it
 * causes. Mouse and finger events draw ids from one shared pool, so they can be down together
 * without clashing. A press takes ids, moves update their last locations, and a release or
 * cancelAll gives the ids back. Events that match no held pointer return nothing.
 */
#include "sdl/pointer_touches.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

// With ids 0 and 2 down this returns 1 and appends it, so active_ stays in touch-down order, not
// sorted.
int PointerTouches::allocateId() {
    int id = 0;
    while (std::find(active_.begin(), active_.end(), id) != active_.end()) ++id;
    active_.push_back(id);
    return id;
}

void PointerTouches::release(int id) {
    active_.erase(std::remove(active_.begin(), active_.end(), id), active_.end());
    last_.erase(id);
}

std::vector<TouchSet> PointerTouches::mouseDown(MouseButton button, float x, float y) {
    if (mouse_) return {};
    MouseFingers m;
    m.button = button;
    m.originX = x;
    m.originY = y;
    // Only the mirror point is kept for now; ids are taken in mouseMove once the pinch starts.
    if (button == MouseButton::Right) {
        mouse_ = m;
        return {};
    }
    m.began = true;
    m.first = allocateId();
    last_[m.first] = {m.first, x, y};
    mouse_ = m;
    return {{TouchPhase::Began, {last_[m.first]}}};
}

std::vector<TouchSet> PointerTouches::mouseMove(float x, float y) {
    if (!mouse_) return {};
    MouseFingers& m = *mouse_;
    if (m.button == MouseButton::Left) {
        last_[m.first] = {m.first, x, y};
        return {{TouchPhase::Moved, {last_[m.first]}}};
    }
    TouchPoint near{0, x, y};
    // With the origin at x 100 and the pointer at 110, the far finger is at 90.
    TouchPoint far{0, 2 * m.originX - x, 2 * m.originY - y};
    if (!m.began) {
        // Tested only before the pinch begins, so bringing the fingers closer than this later does
        // not end it.
        if (std::hypot(x - m.originX, y - m.originY) < kPinchStartDistance) return {};
        m.began = true;
        m.first = allocateId();
        m.second = allocateId();
        near.id = m.first;
        far.id = m.second;
        last_[m.first] = near;
        last_[m.second] = far;
        return {{TouchPhase::Began, {near, far}}};
    }
    near.id = m.first;
    far.id = m.second;
    last_[m.first] = near;
    last_[m.second] = far;
    return {{TouchPhase::Moved, {near, far}}};
}

std::vector<TouchSet> PointerTouches::mouseUp(MouseButton button, float x, float y) {
    if (!mouse_ || mouse_->button != button) return {};
    MouseFingers m = *mouse_;
    mouse_.reset();
    // A right click that never became a pinch holds no ids to release.
    if (!m.began) return {};
    TouchSet ended{TouchPhase::Ended, {}};
    if (button == MouseButton::Left) {
        ended.touches.push_back({m.first, x, y});
    } else {
        ended.touches.push_back({m.first, x, y});
        ended.touches.push_back({m.second, 2 * m.originX - x, 2 * m.originY - y});
    }
    for (const TouchPoint& t : ended.touches) release(t.id);
    return {ended};
}

std::vector<TouchSet> PointerTouches::fingerDown(std::int64_t finger, float x, float y) {
    // A repeated down for a held finger must not take a second id, or the first would never be
    // released.
    if (fingers_.count(finger)) return {};
    int id = allocateId();
    fingers_[finger] = id;
    last_[id] = {id, x, y};
    return {{TouchPhase::Began, {last_[id]}}};
}

std::vector<TouchSet> PointerTouches::fingerMove(std::int64_t finger, float x, float y) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return {};
    last_[it->second] = {it->second, x, y};
    return {{TouchPhase::Moved, {last_[it->second]}}};
}

std::vector<TouchSet> PointerTouches::fingerUp(std::int64_t finger, float x, float y) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return {};
    int id = it->second;
    fingers_.erase(it);
    release(id);
    return {{TouchPhase::Ended, {{id, x, y}}}};
}

// Locations are read before the maps are cleared. A right press still waiting to pinch is dropped
// too, and later moves or ups of the cancelled pointers are ignored until a new press.
std::vector<TouchSet> PointerTouches::cancelAll() {
    TouchSet cancelled{TouchPhase::Cancelled, {}};
    for (int id : active_) cancelled.touches.push_back(last_[id]);
    active_.clear();
    last_.clear();
    fingers_.clear();
    mouse_.reset();
    if (cancelled.touches.empty()) return {};
    return {cancelled};
}

} // namespace engine::sdl
