/*
 * Sets up a menu that shares its touches and fills it from a list; the single-button and
 * initializer-list factories both pass through createWithArray.
 */
#include "MenuPanel.h"

namespace vellora {

MenuPanel::MenuPanel() {
    setTouchPriority(kPriority);
    setSwallowsTouches(false);
}

// Items are added in list order, and an empty list gives a panel without buttons.
engine::RefPtr<MenuPanel>
MenuPanel::createWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items) {
    engine::RefPtr<MenuPanel> panel(new MenuPanel());
    for (const auto& item : items) panel->addItem(item);
    return panel;
}

engine::RefPtr<MenuPanel> MenuPanel::create(engine::RefPtr<engine::MenuItem> item) {
    return createWithArray({std::move(item)});
}

engine::RefPtr<MenuPanel>
MenuPanel::createWithItems(std::initializer_list<engine::RefPtr<engine::MenuItem>> items) {
    return createWithArray(std::vector<engine::RefPtr<engine::MenuItem>>(items));
}

} // namespace vellora
