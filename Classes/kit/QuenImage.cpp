/*
 * Creates a sprite, places it and adds it to a parent.
 */
#include "kit/QuenImage.h"

namespace vellora::kit {

engine::Sprite* QuenImage::imageAdd(engine::Node* parent, const std::string& file, float x, float y) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(file);
    sprite->setPosition(x, y);
    // The parent must hold the sprite before the local RefPtr lets go on return.
    parent->addChild(sprite, 0);
    return sprite.get();
}

void QuenImage::applyScale(engine::Sprite* sprite, float s) {
    sprite->setScale(s);
}

} // namespace vellora::kit
