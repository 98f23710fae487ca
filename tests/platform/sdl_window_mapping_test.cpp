// The desktop window's letterbox and the recording of a session as a headless script: plain
// logic, checked without a window.
#include "sdl/letterbox.h"
#include "sdl/session_recorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::TouchPhase;
using engine::sdl::Letterbox;
using engine::sdl::letterboxFor;
using engine::sdl::RecordedInput;
using engine::sdl::SessionRecorder;
using engine::sdl::toPicture;
using engine::sdl::toWindow;

TEST(Letterbox, TheLargestCentredBoxOfThePicturesShape) {
    struct Case {
        int w, h;
        Letterbox box;
    };
    // For 1000 x 700 the height decides: 700 * 768 / 1024 = 525 wide, and the 475 left over halve
    // to 237.5, stored as 237. For 600 x 1000 the width decides: 600 * 1024 / 768 = 800 high, with
    // 100 above and below.
    const Case cases[] = {
        {768, 1024, {0, 0, 768, 1024}},  // the picture's own shape fills the window
        {576, 768, {0, 0, 576, 768}},    // so does any size of it
        {1000, 700, {237, 0, 525, 700}}, // wider: bars left and right
        {600, 1000, {0, 100, 600, 800}}, // taller: bars above and below
        {1920, 1080, {555, 0, 810, 1080}},
        {1, 1000, {0, 499, 1, 1}}, // never smaller than a pixel
        {0, 500, {0, 0, 0, 0}},    // a window of no size shows nothing
    };
    for (const Case& c : cases) EXPECT_EQ(letterboxFor(c.w, c.h, 768, 1024), c.box) << c.w << "x" << c.h;
}

TEST(Letterbox, WindowPointsMapIntoThePicturesPixelsAndBarsAreOutside) {
    const Letterbox box = letterboxFor(1000, 700, 768, 1024);
    struct Case {
        float wx, wy;
        bool inside;
    };
    // The box spans x from 237 up to but not including 762, so 237 and 761.9 are inside while 236
    // and 762 are not. The last two points have a valid y and fail on x alone.
    for (const Case& c :
         {Case{237, 0, true}, Case{500, 350, true}, Case{761.9f, 699.9f, true}, Case{236, 350, false},
          Case{762, 350, false}, Case{100, 10, false}, Case{900, 690, false}}) {
        const auto p = toPicture(box, c.wx, c.wy, 768, 1024);
        EXPECT_EQ(p.inside, c.inside) << c.wx << "," << c.wy;
        float wx = 0, wy = 0;
        // Points in the bars take the round trip too, so toPicture must not clamp them: window x
        // 100 lies 137 left of the box and becomes about -200.4 in the picture, which toWindow has
        // to bring back to 100.
        toWindow(box, p.x, p.y, 768, 1024, wx, wy);
        EXPECT_NEAR(wx, c.wx, 1e-3f);
        EXPECT_NEAR(wy, c.wy, 1e-3f);
    }
    const auto corner = toPicture(box, 237, 0, 768, 1024);
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
}

class Recording : public ::testing::Test {
protected:
    // The kind keeps its default, which the recorder writes as one touch line per finger.
    RecordedInput touches(TouchPhase phase, std::vector<engine::sdl::RecordedTouch> fingers) {
        RecordedInput in;
        in.phase = phase;
        in.touches = std::move(fingers);
        return in;
    }
    // The script after the header.
    std::string body() const { return text.substr(text.find("seed ")); }

    // Must stay declared before recorder: members are built in order, and the recorder's
    // constructor already writes the script's header through the callback into this string.
    std::string text;
    SessionRecorder recorder{42, [this](std::string_view s) { text += s; }};
};

TEST_F(Recording, FramesBetweenInputsAndOneLinePerFinger) {
    EXPECT_EQ(text.rfind("# ", 0), 0u) << "starts with a comment saying how to replay it";
    recorder.frameRan();
    recorder.frameRan();
    recorder.push(touches(TouchPhase::Began, {{0, 398.5f, 177}}));
    EXPECT_TRUE(recorder.pending());
    recorder.take();
    // 1023.99609 is 1024 - 1/256 at nine significant digits, enough for a float to be read back
    // unchanged.
    recorder.push(touches(TouchPhase::Moved, {{0, 0.00390625f, 1023.99609f}, {1, 10, 20}}));
    recorder.take();
    recorder.push({RecordedInput::Kind::Tilt, {}, {}, -1, 0.5, 0});
    recorder.take();
    recorder.frameRan();
    recorder.push({RecordedInput::Kind::Back, {}, {}, 0, 0, 0});
    recorder.take();
    // Two inputs wait here at once; each take() writes one of them, in the order they were pushed.
    recorder.push({RecordedInput::Kind::Pause, {}, {}, 0, 0, 0});
    recorder.push({RecordedInput::Kind::Resume, {}, {}, 0, 0, 0});
    recorder.take();
    recorder.take();
    recorder.push(touches(TouchPhase::Cancelled, {{0, 1, 2}}));
    recorder.take();
    for (int i = 0; i < 5; ++i) recorder.frameRan();
    // No input follows the last five frames, so only finish() can write their count.
    recorder.finish();
    EXPECT_EQ(body(), "seed 42\n"
                      "frames 2\n"
                      "down 398.5 177 0\n"
                      "move 0.00390625 1023.99609 0\n"
                      "move 10 20 1\n"
                      "tilt -1 0.5 0\n"
                      "frames 1\n"
                      "back\n"
                      "pause\n"
                      "resume\n"
                      "cancel 1 2 0\n"
                      "frames 5\n");
}

// Adjacent lines of one kind read as one set, as with the two-finger move above. The "frames 0"
// line keeps these two sets apart; without it the replay would see fingers 0 and 1 land together.
TEST_F(Recording, SetsOfOneKindInFollowingFramesStaySeparate) {
    recorder.push(touches(TouchPhase::Began, {{0, 1, 1}}));
    recorder.take();
    recorder.push(touches(TouchPhase::Began, {{1, 2, 2}}));
    recorder.take();
    EXPECT_EQ(body(), "seed 42\ndown 1 1 0\nframes 0\ndown 2 2 1\n");
}

TEST_F(Recording, AWaitingMoveOrTiltIsReplacedByANewerOneAndStrayFingersAreDropped) {
    // The second move names the same finger and replaces the first, so 1 1 is never written. The
    // third names other fingers and is queued behind it. Of the two tilts only the newer is left,
    // and the set with finger 10 is empty once that finger is dropped, which makes three inputs to
    // take.
    recorder.push(touches(TouchPhase::Moved, {{0, 1, 1}}));
    recorder.push(touches(TouchPhase::Moved, {{0, 2, 2}}));
    recorder.push(touches(TouchPhase::Moved, {{0, 3, 3}, {1, 4, 4}})); // other fingers: waits
    recorder.push({RecordedInput::Kind::Tilt, {}, {}, 1, 0, 0});
    recorder.push({RecordedInput::Kind::Tilt, {}, {}, 0, 1, 0});
    recorder.push(touches(TouchPhase::Began, {{10, 5, 5}})); // an eleventh finger
    int taken = 0;
    while (recorder.pending()) {
        recorder.take();
        ++taken;
    }
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(body(), "seed 42\nmove 2 2 0\nframes 0\nmove 3 3 0\nmove 4 4 1\ntilt 0 1 0\n");
}

} // namespace
