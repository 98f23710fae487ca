// A tour of every screen that presses every button it shows and strokes the middle of the screen
// after each press, then asks the texture cache which pictures it could not find and checks that
// every sound the tour played has a file. What the game asks for is the list; nobody keeps one by
// hand, so a new name without art fails here the first time a screen shows it.
#include "EffectSounds.h"
#include "gallery/GalleryStore.h"
#include "navigation/GameEntry.h"
#include "shell/Navigation.h"

#include "game_session.h"

#include "engine/audio.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::headless::Session;

struct Stop {
    const char* name;
    std::function<engine::RefPtr<engine::Scene>()> build;
};

const Stop kStops[] = {
    {"splash", [] { return vellora::shell::splashScene(); }},
    {"home", [] { return vellora::shell::homeScene(); }},
    {"level", [] { return vellora::shell::levelScene(); }},
    {"playarea1", [] { return vellora::shell::playareaScene(1); }},
    {"playarea2", [] { return vellora::shell::playareaScene(2); }},
    {"playarea3", [] { return vellora::shell::playareaScene(3); }},
    {"playarea4", [] { return vellora::shell::playareaScene(4); }},
    {"design", [] { return vellora::shell::designScene(); }},
    // With a kept picture, so its thumbnail's frame shows too.
    {"gallery",
     [] {
         engine::Image picture{768, 1024, std::vector<std::uint8_t>(768 * 1024 * 4, 200)};
         vellora::gallery::writePicture(vellora::gallery::folderPath(), 1, picture);
         return vellora::shell::galleryFromHomeScene();
     }},
};

// The centres of everything small the running screen shows inside the window, in drawing order:
// its buttons, and the pictures it hit-tests itself (tray tools, arrows, the play picture).
void controlsUnder(const engine::Node* node, std::vector<engine::Vec2>& out) {
    for (const auto& child : node->getChildren()) {
        if (!child->isVisible()) continue;
        const engine::Node* n = child.get();
        // The hair itself is stroked after every press; a tap on each of its strands adds nothing.
        if (n->getName().rfind("longStrands", 0) == 0 || n->getName().rfind("shortStrands", 0) == 0) continue;
        if (dynamic_cast<const engine::MenuItem*>(n) || dynamic_cast<const engine::Sprite*>(n)) {
            const engine::Rect box = n->boundingBox();
            const engine::Vec2 p = testsupport::centreOf(n);
            const float w = box.size.width * n->getParent()->getScaleX(),
                        h = box.size.height * n->getParent()->getScaleY();
            if (p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024 && w > 0 && h > 0 && w * h < 250 * 250)
                out.push_back(p);
        }
        controlsUnder(n, out);
    }
}

std::vector<engine::Vec2> controlsOn(const Session& s) {
    std::vector<engine::Vec2> out;
    if (s.scene()) controlsUnder(s.scene(), out);
    return out;
}

// Presses every control of the stop, three rounds over (a round opens pages and panels whose
// controls the next one finds), with a stroke across the middle after each press so the
// picked tool, brush or pencil draws. A press that leaves the screen comes back to it.
void tour(Session& s, const Stop& stop) {
    const auto enter = [&] {
        vellora::shell::goTo(stop.build());
        s.frames(2);
        return s.screenName();
    };
    const std::string name = enter();
    for (int round = 0; round < 3; ++round) {
        for (const engine::Vec2 p : controlsOn(s)) {
            s.tap(p.x, p.y);
            s.frames(2);
            if (s.screenName() != name) {
                enter();
                continue;
            }
            s.drag(260, 640, 500, 720, 6);
            s.wait(0.3);
            if (s.screenName() != name) enter();
        }
    }
}

// The asset folder's file for a sound name: the game asks for .mp3 and .m4a and plays the .wav of
// the same stem.
std::string soundFile(std::string name) {
    for (const std::string ext : {".mp3", ".m4a"})
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            return name.substr(0, name.size() - ext.size()) + ".wav";
    return name;
}

class Tour : public ::testing::TestWithParam<Stop> {};

TEST_P(Tour, EveryPictureAndSoundTheScreenAsksForWasMade) {
    engine::TextureCache::get().resetForTests();
    Session s(vellora::navigation::gameEntry(), testsupport::gameOptions());
    tour(s, GetParam());

    const engine::TextureCache& cache = engine::TextureCache::get();
    EXPECT_GT(cache.requestedNames().size(), 5u) << "the tour asked for almost nothing";
    EXPECT_EQ(cache.missingNames(), std::vector<std::string>{}) << "pictures the art step did not make";

    std::set<std::string> missingSounds;
    for (const engine::AudioEvent& e : s.audio().events()) {
        if (e.name.empty()) continue;
        if (!std::filesystem::is_regular_file(std::filesystem::path(VELLORA_ASSET_DIR) / soundFile(e.name)))
            missingSounds.insert(e.name);
    }
    EXPECT_EQ(missingSounds, std::set<std::string>{}) << "sounds the art step did not make";

    // A device's effect player drops the first play of a file it has not loaded yet, so every
    // effect the screen plays must be one the launch preloads.
    const auto preloaded = vellora::effectSounds();
    std::set<std::string> notPreloaded;
    for (const engine::AudioEvent& e : s.audio().events())
        if (e.kind == engine::AudioEvent::Kind::EffectPlay &&
            std::find(preloaded.begin(), preloaded.end(), e.name) == preloaded.end())
            notPreloaded.insert(e.name);
    EXPECT_EQ(notPreloaded, std::set<std::string>{})
        << "effects the launch does not preload (EffectSounds.cpp)";
}

INSTANTIATE_TEST_SUITE_P(Screens, Tour, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<Stop>& stop) {
                             return std::string(stop.param.name);
                         });

} // namespace
