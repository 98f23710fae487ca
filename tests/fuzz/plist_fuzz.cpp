// Fuzz target: the particle description reader, and the emitter it configures.
// Any text must either be refused with a reason or give settings the emitter can run: it is
// stepped through a second of game time and drawn, and it never holds more particles than its
// cap. Random choices come from the engine's generator, reseeded for every input, so a finding
// replays exactly.
#include "fuzz_check.h"

#include "engine/framebuffer.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/render.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

engine::RefPtr<engine::Texture> g_texture;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::Image dot;
    dot.width = dot.height = 4;
    dot.pixels.assign(4 * 4 * 4, 255);
    g_texture = engine::makeRef<engine::Texture>(std::move(dot), "dot");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    engine::ParticleConfig config;
    std::string textureFile, error;
    engine::Vec2 source{10, 20};
    if (!engine::parseParticlePlist(xml, config, textureFile, &source, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }

    engine::seedRandom(1);
    engine::RefPtr<engine::ParticleSystem> emitter =
        engine::ParticleSystem::createWithConfig(config, g_texture);
    FUZZ_CHECK(emitter->getTotalParticles() >= 0);
    emitter->setPosition(source);

    engine::Framebuffer fb(64, 64);
    engine::SoftwareRenderer canvas(fb);
    const engine::Affine world = engine::Affine::translation(32, 32);
    for (int step = 0; step < 30; ++step) {
        emitter->update(1.0f / 30.0f);
        FUZZ_CHECK(emitter->particleCount() <= static_cast<std::size_t>(emitter->getTotalParticles()));
        if (step % 10 == 9) emitter->draw(canvas, world);
    }
    return 0;
}
