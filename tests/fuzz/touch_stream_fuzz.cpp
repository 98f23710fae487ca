// Fuzz target: a stream of touches as a host hands them over, on any screen of the running game.
//
// The input picks a screen, then reads events one after another: fingers going down, moving,
// lifting or cancelled (alone or two at once), frames passing, the back key, and a pick (a tool
// in the salon, a pencil on the decoration screen) so that the blades and the brush are in hand.
// Coordinates are view pixels as the host sends them: ordinary points on the window, odd ones
// from a table (NaN, infinities, far beyond the window, the ends of the float range) and raw
// float bits. Each event is followed by one frame, as on a device.
//
// What it checks: nothing traps (the sanitizers stop on undefined behaviour), a far or broken
// touch never hangs a step (libFuzzer's timeout), and a screen is always running.
//
// Input layout: byte 0 picks the screen; then per event one op byte and its operands.
#include "fuzz_check.h"
#include "odd_coordinates.h"

#include "Design.h"
#include "navigation/GameEntry.h"
#include "playarea/Playarea.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/director.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

using engine::TouchPoint;

constexpr int kFingers = 4;

// Reads the input front to back; past its end every read gives 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    float rawFloat() {
        std::uint8_t b[4] = {byte(), byte(), byte(), byte()};
        float f;
        std::memcpy(&f, b, sizeof f);
        return f;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The odd coordinates, with the far ones of the other sign and the largest float as well: kinds
// 0 to 15 of a coordinate's first byte.
constexpr auto kOdd = testsupport::withOddCoordinates<3>({-3e9f, 1e19f, std::numeric_limits<float>::max()});
static_assert(kOdd.size() == 16, "the seeds' coordinate kinds 0-15 are the odd ones");

float coordinate(Bytes& in, float span) {
    const std::uint8_t kind = in.byte();
    if (kind < 16) return kOdd[kind];
    if (kind < 32) return in.rawFloat();
    return static_cast<float>(kind - 32) / 223.0f * span; // on the window
}

TouchPoint point(Bytes& in, const engine::Size& view) {
    const int id = in.byte() % kFingers;
    const float x = coordinate(in, view.width);
    const float y = coordinate(in, view.height);
    return {id, x, y};
}

engine::RefPtr<engine::Scene> screenNumbered(int n) {
    switch (n) {
    case 0:
        return vellora::shell::splashScene();
    case 1:
        return vellora::shell::homeScene();
    case 2:
        return vellora::shell::levelScene();
    case 7:
        return vellora::shell::designScene();
    default:
        return vellora::shell::playareaScene(n - 2); // 3..6: characters 1..4
    }
}

// The tool or pencil the next touches work with.
void pick(engine::headless::Session& s, std::uint8_t which) {
    if (auto* pa = dynamic_cast<vellora::playarea::Playarea*>(s.screen())) {
        pa->tray.pickTool(static_cast<vellora::playarea::ToolId>(which % vellora::playarea::kToolCount));
    } else if (auto* d = dynamic_cast<vellora::Design*>(s.screen())) {
        d->palette.choosePencil(which % 24 + 1, *d->painter.brushSprite);
    }
}

engine::headless::Session& session() {
    static std::unique_ptr<engine::headless::Session> s = [] {
        engine::headless::SessionOptions o;
        o.assetDir = VELLORA_ASSET_DIR;
        o.keepRecords = false;
        return std::make_unique<engine::headless::Session>(vellora::navigation::gameEntry(), o);
    }();
    return *s;
}

void liftEveryFinger() {
    std::vector<TouchPoint> all;
    for (int id = 0; id < kFingers; ++id) all.push_back({id, 0, 0});
    engine::Director::get().touchesCancelled(all);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::headless::Session& s = session();
    engine::Director& director = engine::Director::get();
    Bytes in(data, size);

    liftEveryFinger();
    vellora::shell::goTo(screenNumbered(in.byte() % 8));
    s.frames(2);

    for (int events = 0; in.more() && events < 256; ++events) {
        const engine::Size view = director.getViewSize();
        switch (in.byte() % 9) {
        case 0:
            director.touchesBegan({point(in, view)});
            break;
        case 1:
            director.touchesMoved({point(in, view)});
            break;
        case 2:
            director.touchesEnded({point(in, view)});
            break;
        case 3:
            director.touchesCancelled({point(in, view)});
            break;
        case 4:
            director.touchesMoved({point(in, view), point(in, view)});
            break;
        case 5:
            director.touchesBegan({point(in, view), point(in, view)});
            break;
        case 6:
            s.frames(in.byte() % 30);
            break;
        case 7:
            director.dispatchBackKey();
            break;
        case 8:
            pick(s, in.byte());
            break;
        }
        s.frames(1);
        FUZZ_CHECK(s.screen() != nullptr);
    }
    liftEveryFinger();
    s.frames(1);
    return 0;
}
