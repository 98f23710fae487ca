// What makes Playarea1 ... Playarea4 screens: a fresh play area of one character, built, and a
// scene holding it.
#pragma once

#include "playarea/Playarea.h"

#include "engine/scene.h"

namespace vellora::playarea {

// A built play area of type Screen, or null when its build failed (the object is then released).
template <class Screen> engine::RefPtr<Screen> createScreen() {
    engine::RefPtr<Screen> screen = engine::makeRef<Screen>();
    if (!screen->init()) return nullptr;
    return screen;
}

// A new scene whose only child is a new Screen, or null when the screen failed to build.
template <class Screen> engine::RefPtr<engine::Scene> sceneWith() {
    engine::RefPtr<Screen> screen = Screen::create();
    if (!screen) return nullptr;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
}

} // namespace vellora::playarea
