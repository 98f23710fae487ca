// A tour of every screen that presses every button it shows and strokes the middle of the screen
// after each press, then asks the texture cache which pictures it could not find and checks that
// every sound the tour played has a file. What the game asks for is the list; nobody keeps one by
// hand, so a new name without art fails here the first time a screen shows it.
#include "EffectSounds.h"
#include "characters/Profiles.h"
#include "gallery/GalleryStore.h"
#include "navigation/GameEntry.h"
#include "shell/Navigation.h"

#include "game_session.h"

#include "engine/audio.h"
#include "engine/engine_reset.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::headless::Session;

struct Stop {
    const char* name;
    std::function<engine::RefPtr<engine::Scene>()> build;
    int pages = 1;            // pages (tray pages, characters) toured one by one, each from a fresh visit
    const char* forward = ""; // the node that turns to the next page
    const char* back = "";
};

void PrintTo(const Stop& stop, std::ostream* os) {
    *os << stop.name;
}

int trayPages(int character) {
    return vellora::characters::profile(character).lastPage();
}

const Stop kStops[] = {
    {"splash", [] { return vellora::shell::splashScene(); }},
    {"home", [] { return vellora::shell::homeScene(); }},
    {"level", [] { return vellora::shell::levelScene(); }, 4, "nextButton", "prevButton"},
    {"playarea1", [] { return vellora::shell::playareaScene(1); }, trayPages(1), "nextPageButton",
     "prevPageButton"},
    {"playarea2", [] { return vellora::shell::playareaScene(2); }, trayPages(2), "nextPageButton",
     "prevPageButton"},
    {"playarea3", [] { return vellora::shell::playareaScene(3); }, trayPages(3), "nextPageButton",
     "prevPageButton"},
    {"playarea4", [] { return vellora::shell::playareaScene(4); }, trayPages(4), "nextPageButton",
     "prevPageButton"},
    {"design", [] { return vellora::shell::designScene(); }},
    // With a kept picture, so its thumbnail's frame shows too.
    {"gallery",
     [] {
         engine::Image picture{768, 1024, engine::PixelBytes(768 * 1024 * 4, 200)};
         vellora::gallery::writePicture(vellora::gallery::folderPath(), 1, picture);
         return vellora::shell::galleryFromHomeScene();
     }},
};

// A control of the running screen: the centre of something small it shows inside the window (its
// buttons, and the pictures it hit-tests itself: tray tools, arrows, the play picture), named by
// its node and the picture it shows, so the same slot on another tray page is another control.
struct Control {
    engine::Vec2 at;
    std::string id;
};

std::string pictureOf(const engine::Node* n) {
    if (const auto* item = dynamic_cast<const engine::MenuItemImage*>(n)) return item->imageName();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(n))
        if (const engine::Texture* t = sprite->getTexture()) return t->name();
    return {};
}

void controlsUnder(const engine::Node* node, std::vector<Control>& out) {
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
            if (p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024 && w > 0 && h > 0 && w * h < 768 * 1024 / 6)
                out.push_back({p, n->getName() + "|" + pictureOf(n)});
        }
        controlsUnder(n, out);
    }
}

std::vector<Control> controlsOn(const Session& s) {
    std::vector<Control> out;
    if (s.scene()) controlsUnder(s.scene(), out);
    return out;
}

// Presses every control of the stop, three rounds over (a round opens panels whose controls the
// next one finds), with a stroke across the middle and one from the control onto the head after
// each press, so the picked tool, brush or pencil draws. A screen with pages (the salon's tray,
// the characters of the selection) is toured page by page: each page from a fresh visit, reached
// with the forward arrow, and the arrows are then left alone. A press that leaves the screen comes back
// to it, and is not made again.
void tour(Session& s, const Stop& stop) {
    const auto enter = [&] {
        vellora::shell::goTo(stop.build());
        s.frames(2);
        return s.screenName();
    };
    // A stop without pages names no arrows, and a control without a name is none of them.
    const auto named = [](const Control& c, const char* node) {
        return *node && c.id.rfind(std::string(node) + "|", 0) == 0;
    };
    const auto isArrow = [&](const Control& c) { return named(c, stop.forward) || named(c, stop.back); };
    std::set<std::string> leaves;
    for (int page = 1; page <= stop.pages; ++page) {
        const std::string name = enter();
        const auto turnTo = [&] {
            for (int p = 1; p < page; ++p)
                for (const Control& c : controlsOn(s))
                    if (named(c, stop.forward)) {
                        s.tap(c.at.x, c.at.y);
                        s.frames(2);
                        break;
                    }
        };
        turnTo();
        for (int round = 0; round < 3; ++round) {
            // Each control of the round is looked up again before its press: a panel that unfolds
            // moves its buttons.
            for (const Control& listed : controlsOn(s)) {
                const std::vector<Control> now = controlsOn(s);
                const auto found =
                    std::find_if(now.begin(), now.end(), [&](const Control& n) { return n.id == listed.id; });
                if (found == now.end()) continue;
                const Control c = *found;
                if (leaves.count(c.id) || isArrow(c)) continue;
                s.tap(c.at.x, c.at.y);
                s.frames(2);
                if (s.screenName() != name) {
                    leaves.insert(c.id);
                    enter();
                    turnTo();
                    continue;
                }
                // A stroke across the middle, and one from the control onto the head (the shower's
                // handset and the accessories are dragged, not tapped).
                for (const auto& [from, to] : {std::pair{engine::Vec2{260, 640}, engine::Vec2{500, 720}},
                                               std::pair{c.at, engine::Vec2{384, 620}}}) {
                    s.drag(from.x, from.y, to.x, to.y, 6);
                    s.wait(0.3);
                    if (s.screenName() != name) {
                        enter();
                        turnTo();
                        break;
                    }
                }
            }
        }
    }
}

// The asset folder's file for a sound name: the game asks for .mp3 and .m4a and plays the .ogg of
// the same stem.
std::string soundFile(std::string name) {
    for (const std::string ext : {".mp3", ".m4a"})
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            return name.substr(0, name.size() - ext.size()) + ".ogg";
    return name;
}

bool madeFile(const std::string& name) {
    return std::filesystem::is_regular_file(std::filesystem::path(VELLORA_ASSET_DIR) / name);
}

class Tour : public ::testing::TestWithParam<Stop> {};

TEST_P(Tour, EveryPictureAndSoundTheScreenAsksForWasMade) {
    engine::EngineReset::textureCache();
    Session s(vellora::navigation::gameEntry(), testsupport::gameOptions());
    tour(s, GetParam());

    const engine::TextureCache& cache = engine::TextureCache::get();
    EXPECT_GT(cache.requestedNames().size(), 5u) << "the tour asked for almost nothing";
    EXPECT_EQ(cache.missingNames(), std::vector<std::string>{}) << "pictures the art step did not make";

    std::set<std::string> missingSounds;
    for (const engine::AudioEvent& e : s.audio().events())
        if (!e.name.empty() && !madeFile(soundFile(e.name))) missingSounds.insert(e.name);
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

// Every effect the launch preloads has its file, played on the tour or not (the running shower
// needs its handset dragged over the head); and the few files only such play asks for.
TEST(Tour, EveryEffectAndEveryFileOnlyPlayAsksForWasMade) {
    for (const char* effect : vellora::effectSounds()) EXPECT_TRUE(madeFile(soundFile(effect))) << effect;
    // The shower's spray (while the handset runs) and the idle faces of characters 3 and 4 (after
    // the face is cleaned).
    for (const char* name : {"Shower_Particals.plist", "character3_normal2.png", "character4_normal2.png"})
        EXPECT_TRUE(madeFile(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Screens, Tour, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<Stop>& stop) {
                             return std::string(stop.param.name);
                         });

} // namespace
