// How every screen is made: a screen class T offers init() -> bool (its build step); create()
// and scene() follow from it. A failed build yields no screen and no scene.
#pragma once

#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace vellora::shell {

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

// A picture of a screen's build at z-order 0, named after the member that keeps it; the screen
// owns it, the returned pointer is for that member.
inline engine::Sprite* addSprite(engine::Layer& screen, const char* name, const char* image,
                                 engine::Vec2 position, float sx, float sy) {
    auto sprite = engine::Sprite::create(image);
    sprite->setName(name);
    sprite->setPosition(position);
    sprite->setScale(sx, sy);
    screen.addChild(sprite, 0);
    return sprite.get();
}

} // namespace vellora::shell
