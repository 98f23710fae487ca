// What the game benchmarks share: a headless session on the build's art with records off (a
// benchmark's loop would otherwise keep every host and sound event), and where a node shows.
#pragma once

#include "headless/headless.h"

#include "engine/node.h"

namespace benchsession {

inline engine::headless::SessionOptions options() {
    engine::headless::SessionOptions o;
    o.assetDir = VELLORA_ASSET_DIR;
    o.keepRecords = false;
    return o;
}

// The centre of a node's box in design units (y up), wherever it sits in the scene.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    const engine::Vec2 mid{box.midX(), box.midY()};
    return node->getParent() ? node->getParent()->convertToWorldSpace(mid) : mid;
}

} // namespace benchsession
