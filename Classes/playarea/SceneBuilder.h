// Makes every element of the salon scene, in the order the play area's z-order ties rely on:
// backdrop and character, the tray's tools, the palette, bubbles and drops, dress-up, the photo
// overlays and the tray frame. Elements of equal z draw in the order they are added here.
//
// Every node gets the name of the member that keeps it; tray elements start wherever the build
// puts them, since the tray parks them all before showing page 1.
#pragma once

#include "playarea/PlayareaState.h"

#include "engine/menu.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace vellora::playarea {

class Playarea;

enum class MenuKind { Panel, Ordinary };

class SceneBuilder {
public:
    explicit SceneBuilder(Playarea& pa) : pa_(pa) {}

    // The scene elements (not the hair, the drop-down or the return button). The larger pictures
    // are decoded together first (see pictures()).
    void buildElements();
    // The pictures worth decoding in parallel before the build asks for them one by one, largest
    // first: every full-screen layer, the character's own pictures and the other large ones, then
    // the buttons of the tool, accessory and edit tables.
    std::vector<std::string> pictures() const;
    // The return button alone in an ordinary menu at (70, 850).
    void buildSettingsButton();

private:
    engine::Sprite* sprite(const std::string& name, const std::string& image, engine::Vec2 at, int z,
                           int tag = -1);
    MenuButton button(const std::string& name, const std::string& menuName, const std::string& image,
                      std::function<void()> onPress, MenuKind kind, engine::Vec2 at, int z);

    void buildCharacter();
    void buildToolBlock();
    void buildPalette();
    void buildBubblesAndDrops();
    void buildDressUp();
    void buildPhotoAndTrayFrame();

    Playarea& pa_;
};

} // namespace vellora::playarea
