// The decoration screen's tool panels: the five sideways strips (two stacked paint strips, the
// brushes, two sticker categories) and the row of five tabs that switches between them.
//
// The strips live in five program-wide pointers, set when a screen builds its panels; a screen
// that goes away clears the ones that still point at its own strips.
#pragma once

#include "design/DesignLayout.h"
#include "design/PencilTable.h"
#include "kit/QuenScrollview.h"

#include "engine/menu.h"

#include <array>

namespace vellora::design {

extern kit::QuenScroll* Paint1_Button_Panel_Menu; // display only: the tinted pencils
extern kit::QuenScroll* Paint2_Button_Panel_Menu; // the touchable pencil outlines over them
extern kit::QuenScroll* Brush_Button_Panel_Menu;
extern kit::QuenScroll* Buttons_Button_Panel_Menu;  // sticker category 1
extern kit::QuenScroll* Stickers_Button_Panel_Menu; // sticker category 2

struct PanelCallbacks {
    engine::MenuItem::Callback tab, pencil, brush, stickers1, stickers2;
};

class Panels {
public:
    ~Panels();

    // Adds, in this order, paint strip 1, paint strip 2, the tabs, the brush strip and the two
    // sticker strips to `layer`; items are scaled (sx, sy). False when a strip cannot be made.
    bool build(engine::Node& layer, const PanelCallbacks& callbacks, engine::Vec2 scale, engine::Size win);

    // Hides every strip, switches its touches off and puts it back at its start.
    void hideAll();
    // What a tab shows after hideAll: both paint strips, the brushes or one sticker category.
    // The clear tab shows nothing.
    void showFor(int tab);
    // Both pencils of that index jump up and land back in their row.
    void hopPencil(int pencil, float sy);

    using Items = engine::MenuItemImage*;
    std::array<Items, kPencilCount> paintItems1{};
    std::array<Items, kPencilCount> paintItems2{};
    std::array<Items, kBrushCount> brushItems{};
    std::array<Items, kStickersPerCategory> stickerItems1{};
    std::array<Items, kStickersPerCategory> stickerItems2{};
    std::array<Items, kTabCount> tabItems{};
    kit::QuenScrollingMenu* tabMenu = nullptr;

private:
    static void show(kit::QuenScroll* strip);
    std::array<kit::QuenScroll*, 5> own_{}; // the strips this screen made
};

} // namespace vellora::design
