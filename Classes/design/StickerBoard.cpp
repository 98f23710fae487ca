/*
 * Turns touches into changes on tagged sprites in the layer given to attach(), which must run
 * before add() puts sprites there. pickAt() chooses a tag, gesture() drags or pinches that sprite,
 * and release() ends the touch. stickerCount bounds every scan over the tags and is not lowered
 * here, even when a sprite has left the layer.
 */
#include "design/StickerBoard.h"

#include "design/DesignLayout.h"
#include "design/StickerRules.h"

#include "engine/actions.h"
#include "engine/inspect.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace vellora::design {

using engine::Vec2;

void StickerBoard::attach(engine::Node* layer, Vec2 scale, float a, engine::Size win) {
    layer_ = layer;
    scale_ = scale;
    a_ = a;
    win_ = win;
}

engine::Sprite* StickerBoard::add(const std::string& image, Vec2 spawnAt) {
    engine::RefPtr<engine::Sprite> s = engine::Sprite::create(image);
    s->setPosition(spawnAt);
    s->setScale(scale_.x, scale_.y);
    // The first sticker gets 999999 and the third 1000001. Undo can take a sprite away without
    // lowering the count, so its tag is not handed out again.
    const int tag = kFirstStickerTag + stickerCount;
    s->setTag(tag);
    s->setName("stickers[" + std::to_string(stickerCount) + "]");
    layer_->addChild(s, 0);
    s->runAction(engine::MoveTo::create(kStickerGlideSeconds, {kStickerGlideX, kStickerGlideY}));
    stickerCount += 1;
    return s.get();
}

engine::Sprite* StickerBoard::sticker(int tag) const {
    return layer_ ? dynamic_cast<engine::Sprite*>(layer_->getChildByTag(tag)) : nullptr;
}

void StickerBoard::pickAt(Vec2 p) {
    // There is no early exit: if 999999 and 1000001 both lie under the point, the later match
    // overwrites the earlier one.
    for (int tag = kFirstStickerTag; tag < kFirstStickerTag + stickerCount; ++tag) {
        const engine::Sprite* s = sticker(tag);
        if (s && s->boundingBox().containsPoint(p)) selectedSticker = tag;
    }
    // A sticker caught while it still glides in is the finger's from now on.
    if (engine::Sprite* caught = sticker(selectedSticker)) caught->stopAllActions();
}

void StickerBoard::gesture(const std::vector<engine::Touch*>& touches) {
    engine::Sprite* s = sticker(selectedSticker);
    if (!s || touches.empty()) return;
    const Vec2 p = touches[0]->getLocation();
    const Vec2 q = touches[0]->getPreviousLocation();
    if (touches.size() == 2 && s->boundingBox().containsPoint(p)) {
        fingerCount = 2;
        const PinchResult r = pinchStep(p, q, touches[1]->getLocation(), touches[1]->getPreviousLocation(),
                                        s->getPosition(), s->getScale(), a_);
        s->setScale(r.scale);
        s->setPosition(r.position);
    }
    // After a pinch fingerCount stays 2 until release(), so the finger left down when the other
    // lifts does not drag the sticker.
    if (fingerCount == 1) {
        if (stickerFollowsFinger(p, win_.height)) s->setPosition(p);
        s->setFlipX(stickerMirrored(p, q));
    }
}

void StickerBoard::clearAway() {
    for (int tag = kFirstStickerTag; tag < kFirstStickerTag + stickerCount; ++tag) {
        engine::Sprite* s = sticker(tag);
        if (!s) continue;
        // A sticker still gliding in would otherwise come straight back.
        s->stopAllActions();
        s->setPosition(kClearedStickerX, kClearedStickerY);
    }
}

void StickerBoard::release() {
    selectedSticker = 0;
    fingerCount = 1;
}

void StickerBoard::inspect(engine::StateWriter& out) const {
    out.number("stickerCount", stickerCount);
    out.number("selectedSticker", selectedSticker);
    out.number("fingerCount", fingerCount);
}

} // namespace vellora::design
