// One-call helpers for placing pictures.
#pragma once

#include "engine/sprite.h"

#include <string>

namespace vellora::kit {

class QuenImage {
public:
    // A sprite of `file` at (x, y) in `parent`'s space, added with z-order 0. The parent owns it;
    // the returned pointer stays valid while it is a child. A missing file shows the engine's
    // placeholder picture.
    static engine::Sprite* imageAdd(engine::Node* parent, const std::string& file, float x, float y);
    // The same scale on both axes.
    static void applyScale(engine::Sprite* sprite, float s);
};

} // namespace vellora::kit
