// Shared helpers of the scene tests: a clean director per test and a canvas that records.
#pragma once

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/engine_reset.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scene_test {

// Every scene test starts and ends with a fresh director, clock and dispatchers.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { engine::EngineReset::director(); }
    void TearDown() override { engine::EngineReset::director(); }

    engine::Director& director() { return engine::Director::get(); }

    // Runs a fresh scene and returns it.
    engine::Scene* runScene() {
        auto scene = engine::Scene::create();
        director().runWithScene(scene);
        return scene.get();
    }

    // Steps the clock by each dt in turn.
    void step(std::initializer_list<double> dts) {
        for (double dt : dts) director().mainLoop(dt);
    }
};

struct RecordingCanvas : engine::Canvas {
    std::vector<engine::DrawQuad> quads;
    void drawQuad(const engine::DrawQuad& q) override { quads.push_back(q); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& q : quads) out.push_back(q.texture->name());
        return out;
    }
};

// A texture of the given size and name, made in memory (no files involved).
inline engine::RefPtr<engine::Texture> makeTexture(const std::string& name, int w = 4, int h = 4) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<std::size_t>(w) * h * 4, 255);
    return engine::makeRef<engine::Texture>(std::move(img), name);
}

} // namespace scene_test
