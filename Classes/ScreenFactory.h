// How every screen is made: a screen class T offers init() -> bool (its build step); create()
// and scene() follow from it. A failed build yields no screen and no scene.
#pragma once

#include "engine/ref.h"
#include "engine/scene.h"

namespace vellora {

template <class T> engine::RefPtr<T> createScreen() {
    engine::RefPtr<T> screen = engine::makeRef<T>();
    if (!screen->init()) return nullptr;
    return screen;
}

template <class T> engine::RefPtr<engine::Scene> sceneWithScreen() {
    engine::RefPtr<T> screen = T::create();
    if (!screen) return nullptr;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
}

} // namespace vellora
