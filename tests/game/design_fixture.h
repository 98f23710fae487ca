// The decoration screen booted headless, with the moves its scenario tests share.
#pragma once

#include "Design.h"
#include "shell/Navigation.h"
#include "shell_fixture.h"

#include "engine/image.h"
#include "engine/texture.h"

#include <cmath>
#include <memory>
#include <string>

namespace designtest {

using engine::Vec2;
using engine::headless::Finger;
using engine::headless::Session;
using shelltest::centreOf;

// A premultiplied pixel of a screenshot or read-back picture at design point (x, y).
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Pixel, Pixel) = default;
};

inline Pixel pixelAt(const engine::Image& img, float x, float y) {
    const int px = static_cast<int>(std::floor(x));
    const int py = img.height - 1 - static_cast<int>(std::floor(y));
    if (px < 0 || py < 0 || px >= img.width || py >= img.height) return {};
    const std::uint8_t* p = img.row(py) + px * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline engine::Image solidImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = r;
        img.pixels[i + 1] = g;
        img.pixels[i + 2] = b;
        img.pixels[i + 3] = 255;
    }
    return img;
}

class DesignScreen : public ::testing::Test {
protected:
    void SetUp() override { s = testsupport::bootGame(); }

    // Opens the decoration screen the way the salon does, on whatever photo file is there.
    // The records then hold what the build did.
    vellora::Design* open() {
        s->clearRecords();
        vellora::shell::goTo(vellora::shell::designScene());
        s->frames(2);
        auto* screen = dynamic_cast<vellora::Design*>(s->screen());
        EXPECT_NE(screen, nullptr) << s->screenName();
        return screen;
    }
    std::string photoPath() const { return s->dataDir() + "Image_Save.png"; }

    void tapAt(Vec2 p) { s->tap(p.x, p.y); }
    void tapNode(const engine::Node* node) { shelltest::tapNode(*s, node); }
    // Both fingers move in one touch set.
    void pinch(Vec2 a, Vec2 b) { s->touches(engine::TouchPhase::Moved, {{0, a.x, a.y}, {1, b.x, b.y}}); }
    void pinchDown(Vec2 a, Vec2 b) { s->touches(engine::TouchPhase::Began, {{0, a.x, a.y}, {1, b.x, b.y}}); }
    void pinchUp(Vec2 a, Vec2 b) { s->touches(engine::TouchPhase::Ended, {{0, a.x, a.y}, {1, b.x, b.y}}); }

    std::unique_ptr<Session> s;
};

} // namespace designtest
