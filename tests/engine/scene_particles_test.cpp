// Particle emitters: plist settings, emission over the engine's clock, the snow preset the
// cutting tools use, self-removal, determinism and broken descriptions.
#include "engine/director.h"
#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/png_writer.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "scene_test_support.h"
#include "services_temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
           "1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>";
}

// A spray: 20 a second, at most 50, for 1.5 s, living 1 s, shooting up at 100 units/s under
// gravity, tinted blue, additive.
const char* kSpray = R"(
  <key>maxParticles</key><integer>50</integer>
  <key>duration</key><real>1.5</real>
  <key>emissionRate</key><real>20</real>
  <key>particleLifespan</key><real>1</real>
  <key>particleLifespanVariance</key><real>0</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>10</real>
  <key>speed</key><real>100</real>
  <key>speedVariance</key><real>0</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-50</real>
  <key>sourcePositionx</key><real>300</real>
  <key>sourcePositiony</key><real>200</real>
  <key>sourcePositionVariancex</key><real>4</real>
  <key>sourcePositionVariancey</key><real>0</real>
  <key>startParticleSize</key><real>12</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>startColorRed</key><real>0.2</real>
  <key>startColorGreen</key><real>0.4</real>
  <key>startColorBlue</key><real>1</real>
  <key>startColorAlpha</key><real>1</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>emitterType</key><integer>0</integer>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>drop.png</string>
)";

class Particles : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        EngineReset::files();
        EngineReset::textureCache();
        Files::get().addSearchPath(dir.path());
        Image drop{4, 8, PixelBytes(4 * 8 * 4, 255)};
        dir.write("drop.png", encodePng(drop, true).bytes);
        dir.write("spray.plist", plist(kSpray));
        seedRandom(1234);
    }
    void TearDown() override {
        EngineReset::textureCache();
        EngineReset::files();
        SceneTest::TearDown();
    }
    void run(double seconds) {
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) director().mainLoop(1.0 / 60);
    }
    engine::testing::TempDir dir;
};

} // namespace

TEST_F(Particles, PlistEmitterEmitsAtItsRateForItsDurationThenFinishesAndRemovesItself) {
    Scene* scene = runScene();
    auto spray = ParticleSystem::create("spray.plist");
    ASSERT_NE(spray->getTexture(), nullptr);
    EXPECT_EQ(spray->getTexture()->name(), "drop.png");
    EXPECT_FALSE(spray->getTexture()->isPlaceholder());
    EXPECT_EQ(spray->getPosition(), (Vec2{300, 200}));
    // A straight-alpha source factor means ONE for the engine's premultiplied textures.
    EXPECT_EQ(spray->getBlendFunc(), (BlendFunc{blend::ONE, blend::ONE}));
    spray->setAutoRemoveOnFinish(true);
    scene->addChild(spray);

    run(0.5);
    EXPECT_NEAR(double(spray->particleCount()), 10, 1); // 20 a second
    for (const auto& p : spray->particles()) {
        EXPECT_LE(std::fabs(p.pos.x), 4 + 100 * 0.5 * std::sin(10 * 3.1416 / 180) + 0.5);
        EXPECT_GT(p.pos.y, 0); // going up, gravity not yet winning
        EXPECT_NEAR(p.size, 12, 1e-4);
    }
    run(1.2); // past the duration: no more births; the oldest have died
    EXPECT_FALSE(spray->isActive());
    EXPECT_NEAR(double(spray->particleCount()), 20 * (1.5 - 0.7), 2);
    EXPECT_EQ(spray->getParent(), scene);
    run(1.0); // the last ones die, and the emitter leaves
    EXPECT_TRUE(spray->isFinished());
    EXPECT_EQ(spray->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The falling strand: one particle of the strand's picture, strong gravity, 2 s, scaled.
TEST_F(Particles, SnowWithOneParticleFallsAlongItsGravityAndIsGoneWhenDone) {
    Scene* scene = runScene();
    auto strand = scene_test::makeTexture("hair_stright1_1.png", 24, 300);
    auto snow = ParticleSystem::createSnow(1);
    snow->setTexture(strand);
    snow->setPosition(300, 600);
    snow->setGravity({-300, -600});
    snow->setDuration(2);
    snow->setScale(5);
    snow->setAutoRemoveOnFinish(true);
    scene->addChild(snow, 4);

    run(1.0);
    ASSERT_EQ(snow->particleCount(), 1u);
    const Vec2 p = snow->particles()[0].pos;
    EXPECT_LT(p.x, -100); // drifting the way gravity pulls
    EXPECT_LT(p.y, -200);

    scene_test::RecordingCanvas canvas;
    director().drawScene(canvas);
    ASSERT_EQ(canvas.quads.size(), 1u);
    EXPECT_EQ(canvas.quads[0].texture, strand.get());
    // The picture keeps its shape: 300 tall, scaled so the longer side is the particle size.
    const Affine& t = canvas.quads[0].transform;
    const float size = snow->particles()[0].size * 5;
    EXPECT_NEAR(std::hypot(t.c, t.d) * 300, size, 1e-3);
    EXPECT_NEAR(std::hypot(t.a, t.b) * 24, size * 24 / 300, 1e-3);

    run(1.5); // the emitter stopped at 2 s and never made a second particle
    EXPECT_FALSE(snow->isActive());
    EXPECT_LE(snow->particleCount(), 1u);
    run(6.0); // its particle lives 4 +/- 1 s
    EXPECT_EQ(snow->getParent(), nullptr);
}

// A particle may show a part of its texture: that part, cut to the texture, scaled by its own
// longer side; an empty or wholly outside part shows the whole texture or nothing.
TEST_F(Particles, AParticleShowsThePartOfItsTextureItIsGiven) {
    struct Case {
        Rect part, shown; // shown: empty = nothing drawn
    };
    const Case cases[] = {
        {{{0, 70}, {24, 220}}, {{0, 70}, {24, 220}}},     // a part inside
        {{{-10, 200}, {24, 400}}, {{0, 200}, {14, 100}}}, // cut to the texture
        {{}, {{0, 0}, {24, 300}}},                        // none named: the whole picture
        {{{30, 0}, {10, 10}}, {}},                        // outside: nothing
    };
    for (const Case& c : cases) {
        Scene* scene = runScene();
        auto strand = scene_test::makeTexture("hair_stright1_1.png", 24, 300);
        auto snow = ParticleSystem::createSnow(1);
        snow->setTexture(strand);
        snow->setTextureRect(c.part);
        snow->setPosition(300, 600);
        scene->addChild(snow, 4);
        run(0.5);
        ASSERT_EQ(snow->particleCount(), 1u);
        scene_test::RecordingCanvas canvas;
        director().drawScene(canvas);
        if (c.shown.size.width == 0) {
            EXPECT_TRUE(canvas.quads.empty());
            continue;
        }
        ASSERT_EQ(canvas.quads.size(), 1u);
        EXPECT_EQ(canvas.quads[0].texRect.origin, c.shown.origin);
        EXPECT_EQ(canvas.quads[0].texRect.size.width, c.shown.size.width);
        EXPECT_EQ(canvas.quads[0].texRect.size.height, c.shown.size.height);
        const Affine& t = canvas.quads[0].transform;
        const float longer = std::max(c.shown.size.width, c.shown.size.height);
        EXPECT_NEAR(std::hypot(t.c, t.d) * c.shown.size.height,
                    snow->particles()[0].size * c.shown.size.height / longer, 1e-3);
    }
}

TEST_F(Particles, SameSeedSameParticles) {
    Scene* scene = runScene();
    auto once = [&] {
        seedRandom(99);
        auto spray = ParticleSystem::create("spray.plist");
        scene->addChild(spray);
        run(0.4);
        std::vector<float> out;
        for (const auto& p : spray->particles()) out.insert(out.end(), {p.pos.x, p.pos.y, p.dir.x, p.dir.y});
        spray->removeFromParent();
        return out;
    };
    const std::vector<float> first = once();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, once());
}

// Free particles stay where they were born when the emitter moves on; relative ones follow.
TEST_F(Particles, FreeParticlesStayBehindAMovingEmitter) {
    Scene* scene = runScene();
    auto tex = scene_test::makeTexture("dot.png", 2, 2);
    for (int positionType : {0, 1}) {
        ParticleConfig c;
        c.maxParticles = 1;
        c.emissionRate = 100;
        c.life = 10;
        c.positionType = positionType;
        auto ps = ParticleSystem::createWithConfig(c, tex);
        ps->setPosition(100, 100);
        scene->addChild(ps);
        run(0.1);
        ps->setPosition(400, 100);
        scene_test::RecordingCanvas canvas;
        director().drawScene(canvas);
        ASSERT_EQ(canvas.quads.size(), 1u);
        const Vec2 centre = canvas.quads[0].transform.apply({1, 1});
        EXPECT_NEAR(centre.x, positionType == 0 ? 100 : 400, 1e-3) << "positionType " << positionType;
        ps->removeFromParent();
    }
}

TEST_F(Particles, BrokenDescriptionsLogOnceAndEmitNothing) {
    dir.write("garbage.plist", std::string("\x89PNG not xml at all <<<"));
    dir.write("nodict.plist", std::string("<?xml version=\"1.0\"?><plist><array/></plist>"));
    dir.write("absurd.plist", plist("<key>maxParticles</key><integer>2000000000</integer>"
                                    "<key>emissionRate</key><real>nan</real>"
                                    "<key>particleLifespan</key><real>1</real>"));
    struct Case {
        const char* file;
        bool logs;
    };
    Scene* scene = runScene();
    for (const Case& c :
         {Case{"missing.plist", true}, Case{"garbage.plist", true}, Case{"nodict.plist", true}}) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        auto ps = ParticleSystem::create(c.file);
        scene->addChild(ps);
        run(0.5);
        EXPECT_EQ(ps->particleCount(), 0u);
        EXPECT_TRUE(ps->isFinished());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(std::string("particles: cannot load \"") + c.file + "\""),
                  std::string::npos);
        ps->removeFromParent();
    }
    // Absurd numbers are capped or ignored rather than obeyed.
    auto ps = ParticleSystem::create("absurd.plist");
    EXPECT_LE(ps->getTotalParticles(), 10000);
    scene->addChild(ps);
    run(0.5);
    EXPECT_LE(ps->particleCount(), 10000u);
}

// Whole-number settings far outside int's range saturate rather than being converted as they
// are, which is undefined behaviour (found by the plist fuzz target).
TEST_F(Particles, WholeNumbersBeyondIntSaturate) {
    ParticleConfig c;
    std::string texture, error;
    ASSERT_TRUE(parseParticlePlist(plist("<key>maxParticles</key><integer>1e30</integer>"
                                         "<key>emitterType</key><string>-1e30</string>"),
                                   c, texture, nullptr, error))
        << error;
    EXPECT_EQ(c.maxParticles, std::numeric_limits<int>::max());
    EXPECT_EQ(c.emitterType, std::numeric_limits<int>::min());
}
