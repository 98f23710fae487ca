// Records what a player does in the desktop window as a script of the headless runner, so that
// `vellora --headless --script FILE` plays it again to the same screens and state.
//
// A headless run follows every input with exactly one frame of 1/60 s. The desktop, while it
// records, runs the same way: its clock steps 1/60 s a frame and it hands the game at most one
// input a frame, taken from this recorder's queue. The script is then "frames K" for the frames
// that ran without input, and one line per input (a touch set is one line per finger), which is
// exactly what the replay does. Inputs that arrive faster than one a frame wait; a move waiting
// at the end of the queue is replaced by a newer move of the same fingers, and a tilt by a newer
// tilt, so a fast mouse never builds up a lag.
//
// Contract
// - Touch locations are taken in design units (y up), as the script writes them; finger ids
//   0 .. 9 (the script's fingers); sets with any other id are dropped whole.
// - Lines go to the sink as they are made (a crash keeps everything up to the last input);
//   finish() writes the frames that ran since the last input.
// - Numbers are written so that they read back to the same float.
#pragma once

#include "engine/touch.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct RecordedTouch {
    int finger = 0;
    float x = 0, y = 0; // design units, y up
};

struct RecordedInput {
    enum class Kind { Touches, Back, Tilt, Pause, Resume };
    Kind kind = Kind::Touches;
    TouchPhase phase = TouchPhase::Began;
    std::vector<RecordedTouch> touches;
    double ax = 0, ay = 0, az = 0;
};

class SessionRecorder {
public:
    using Sink = std::function<void(std::string_view)>;
    // Writes the header and "seed N": the replay starts from the same random numbers.
    SessionRecorder(std::uint64_t seed, Sink sink);

    void push(RecordedInput input);
    bool pending() const { return !queue_.empty(); }
    // The input for this frame, written to the script (after the frames since the last one).
    RecordedInput take();
    // A frame ran without input.
    void frameRan() { ++idleFrames_; }
    void finish();

private:
    void writeFrames(bool separate);

    Sink sink_;
    std::deque<RecordedInput> queue_;
    std::int64_t idleFrames_ = 0;
    bool lastWasTouches_ = false;
    TouchPhase lastPhase_ = TouchPhase::Began;
};

} // namespace engine::sdl
