/*
 * A node as large as the window, with its lower-left corner at its position.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

Scene::Scene() {
    setContentSize(Director::get().getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

RefPtr<Scene> Scene::create() {
    return makeRef<Scene>();
}

} // namespace engine
