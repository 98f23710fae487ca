// Stickers on the decoration screen: made from a strip's thumbnail, found again by tag, dragged
// (mirroring with the direction of motion), pinched larger or smaller, and cleared away.
//
// Stickers are plain sprites added to the screen layer with tags 999999, 1000000, ... in the
// order they were made; the board keeps no pointers to them, so a sticker is always looked up
// in the layer by its tag. Points are the layer's (= scene) coordinates.
#pragma once

#include "engine/geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
class StateWriter;
class Touch;
} // namespace engine

namespace vellora::design {

class StickerBoard {
public:
    // `layer` holds the stickers; `a` is the screen's uniform scale reference, `scale` the
    // (sx, sy) a new sticker gets.
    void attach(engine::Node* layer, engine::Vec2 scale, float a, engine::Size win);

    // A new sticker of `image` at `spawnAt`, gliding to its place on the photo.
    engine::Sprite* add(const std::string& image, engine::Vec2 spawnAt);
    // The sticker with that tag, or null.
    engine::Sprite* sticker(int tag) const;
    // Selects the newest sticker under `p`, if any; an earlier selection stays otherwise.
    void pickAt(engine::Vec2 p);
    // One drag step of the touch set on the selected sticker: a pinch when two fingers move
    // and the first is on the sticker, else a one-finger drag while no pinch happened yet.
    void gesture(const std::vector<engine::Touch*>& touches);
    // Sends every sticker out of view; tags keep counting from where they were.
    void clearAway();
    // Every finger is up.
    void release();

    void inspect(engine::StateWriter& out) const;

    int stickerCount = 0;
    int selectedSticker = 0; // tag, 0 = none
    int fingerCount = 1;

private:
    engine::Node* layer_ = nullptr;
    engine::Vec2 scale_{1, 1};
    float a_ = 1;
    engine::Size win_;
};

} // namespace vellora::design
