// MenuPanel: the game's button menu that shares its touches.
//
// Contract
// - It is an engine Menu in every respect but one: it takes single touches at priority 0 and
//   never swallows them. A touch on one of its buttons still works the button (the callback runs
//   on release inside it) and also reaches the screen's own touch callbacks, which an ordinary
//   menu (menu priority, swallowing) would keep from them.
// - create(item) holds one button; createWithArray / createWithItems several.
#pragma once

#include "engine/menu.h"

#include <initializer_list>
#include <vector>

namespace vellora {

class MenuPanel : public engine::Menu {
public:
    static engine::RefPtr<MenuPanel> create(engine::RefPtr<engine::MenuItem> item);
    static engine::RefPtr<MenuPanel>
    createWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items);
    static engine::RefPtr<MenuPanel>
    createWithItems(std::initializer_list<engine::RefPtr<engine::MenuItem>> items);
    const char* typeName() const override { return "MenuPanel"; }

    static constexpr int kPriority = 0;

protected:
    MenuPanel();
};

} // namespace vellora
