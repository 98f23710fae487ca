// Turns the desktop's pointers into the touch events a phone would send.
//
// - The left mouse button is one finger.
// - The right mouse button is a pinch: two fingers mirrored about the point where the button
//   went down, one under the pointer and one opposite. They touch down together once the
//   pointer has moved kPinchStartDistance pixels away, so the pinch starts with the fingers
//   apart (a pinch that starts with both fingers on one point has no distance to scale by);
//   a right click without that much movement sends nothing.
// - Touch-screen fingers (SDL finger ids) are fingers of their own.
// - While one mouse button holds its fingers, the other button is ignored.
//
// Contract
// - Locations are view pixels (y down): TouchPoint is what the director's input entry points take.
// - Touch ids are small non-negative numbers, the lowest one free at touch-down, so the game
//   sees ids 0, 1, ... as on a device. Every began gets exactly one ended or cancelled.
// - Each call returns the touch sets to deliver, in order (usually zero or one).
// - No SDL types: the mapping is plain logic, tested without a window.
#pragma once

#include "engine/director.h"
#include "engine/touch.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace engine::sdl {

struct TouchSet {
    TouchPhase phase = TouchPhase::Began;
    std::vector<TouchPoint> touches;
};

enum class MouseButton { Left, Right };

class PointerTouches {
public:
    static constexpr float kPinchStartDistance = 8.0f;

    std::vector<TouchSet> mouseDown(MouseButton button, float x, float y);
    std::vector<TouchSet> mouseMove(float x, float y);
    std::vector<TouchSet> mouseUp(MouseButton button, float x, float y);

    std::vector<TouchSet> fingerDown(std::int64_t finger, float x, float y);
    std::vector<TouchSet> fingerMove(std::int64_t finger, float x, float y);
    std::vector<TouchSet> fingerUp(std::int64_t finger, float x, float y);

    // Every touch still down is cancelled (the window lost the pointer or is going away).
    std::vector<TouchSet> cancelAll();

    bool anyDown() const { return !active_.empty(); }

private:
    int allocateId();
    void release(int id);

    struct MouseFingers {
        MouseButton button = MouseButton::Left;
        float originX = 0, originY = 0; // the right button's mirror point
        bool began = false;             // the right button's fingers wait for movement
        int first = -1, second = -1;
    };
    std::optional<MouseFingers> mouse_;
    std::map<std::int64_t, int> fingers_; // SDL finger -> touch id
    std::vector<int> active_;             // ids down, in order of touch-down
    std::map<int, TouchPoint> last_;      // last location of each id
};

} // namespace engine::sdl
