/*
 * Turns queued player input into script text while handing the same input on to be played. push()
 * filters and merges at the back of the queue, take() removes the front entry and writes the idle
 * count before its lines, and finish() writes the last count. The idle count and the kind and
 * phase of the previous input carry over between calls, so the text depends on their order.
 */
#include "sdl/session_recorder.h"

#include <cstdio>

namespace engine::sdl {
namespace {

// Nine significant digits bring a float back exactly: 0.1f is written as 0.100000001.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

const char* word(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "down";
    case TouchPhase::Moved:
        return "move";
    case TouchPhase::Ended:
        return "up";
    case TouchPhase::Cancelled:
        return "cancel";
    }
    return "up";
}

// Ids are compared position by position, so sets listing 0, 1 and 1, 0 count as different and are
// not merged.
bool sameFingers(const RecordedInput& a, const RecordedInput& b) {
    if (a.touches.size() != b.touches.size()) return false;
    for (std::size_t i = 0; i < a.touches.size(); ++i)
        if (a.touches[i].finger != b.touches[i].finger) return false;
    return true;
}

} // namespace

SessionRecorder::SessionRecorder(std::uint64_t seed, Sink sink) : sink_(std::move(sink)) {
    sink_("# A Vellora session recorded in the desktop window.\n"
          "# Play it again with: vellora --headless --script THIS_FILE\n");
    sink_("seed " + std::to_string(seed) + "\n");
}

void SessionRecorder::push(RecordedInput input) {
    if (input.kind == RecordedInput::Kind::Touches) {
        // An empty set has no line to write, so the script could not show it.
        if (input.touches.empty()) return;
        for (const RecordedTouch& t : input.touches)
            if (t.finger < 0 || t.finger > 9) return;
    }
    // Only the last entry may be replaced: move, back, move stays three inputs, which keeps their
    // order.
    if (!queue_.empty()) {
        RecordedInput& last = queue_.back();
        const bool newerMove = input.kind == RecordedInput::Kind::Touches &&
                               input.phase == TouchPhase::Moved &&
                               last.kind == RecordedInput::Kind::Touches && last.phase == TouchPhase::Moved &&
                               sameFingers(last, input);
        const bool newerTilt =
            input.kind == RecordedInput::Kind::Tilt && last.kind == RecordedInput::Kind::Tilt;
        if (newerMove || newerTilt) {
            last = std::move(input);
            return;
        }
    }
    queue_.push_back(std::move(input));
}

void SessionRecorder::writeFrames(bool separate) {
    // Lines of one touch kind in a row are one set, so two sets of the same kind in frames that
    // follow each other need "frames 0" between them.
    if (idleFrames_ > 0 || separate) sink_("frames " + std::to_string(idleFrames_) + "\n");
    idleFrames_ = 0;
}

// The queue must not be empty, so check pending() first.
RecordedInput SessionRecorder::take() {
    RecordedInput input = std::move(queue_.front());
    queue_.pop_front();
    const bool touches = input.kind == RecordedInput::Kind::Touches;
    // This must run before lastPhase_ is updated below. Two "down" sets in adjoining frames get
    // "frames 0" between them; a "down" followed by a "move" does not.
    writeFrames(touches && lastWasTouches_ && lastPhase_ == input.phase);
    std::string line;
    switch (input.kind) {
    case RecordedInput::Kind::Touches:
        for (const RecordedTouch& t : input.touches)
            line += std::string(word(input.phase)) + " " + number(t.x) + " " + number(t.y) + " " +
                    std::to_string(t.finger) + "\n";
        break;
    case RecordedInput::Kind::Back:
        line = "back\n";
        break;
    case RecordedInput::Kind::Tilt:
        line = "tilt " + number(input.ax) + " " + number(input.ay) + " " + number(input.az) + "\n";
        break;
    case RecordedInput::Kind::Pause:
        line = "pause\n";
        break;
    case RecordedInput::Kind::Resume:
        line = "resume\n";
        break;
    }
    sink_(line);
    lastWasTouches_ = touches;
    lastPhase_ = input.phase;
    return input;
}

// Writes nothing when no frame has run since the last input.
void SessionRecorder::finish() {
    writeFrames(false);
}

} // namespace engine::sdl
