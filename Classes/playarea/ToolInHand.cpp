#include "playarea/ToolInHand.h"

#include "playarea/Playarea.h"
#include "playarea/ToolTable.h"

#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace vellora::playarea {
namespace {

using S = PlayareaState;

struct HeldPicture {
    const char* picture = nullptr; // null: nothing in the hand
    const Grip* grip = nullptr;
};

// The picked tool held the way the tool table says; the colour spray's bottle while a colour is
// chosen. Face care draws its own cloth or brush under the finger, and the shower has its handset.
HeldPicture heldPicture(const S& st) {
    if (const ToolSpec* t = pickedTool(st))
        return t->hand.held ? HeldPicture{t->image, &t->hand} : HeldPicture{};
    if (st.palette.sprayOn) return {kSprayBottle, &kSprayGrip};
    return {};
}

// Above the hair, the falling locks and the bubbles; under the photo button and the menus.
constexpr int kHandZ = 45;
// Held tools look bigger than their tray pictures: they are nearer the eye.
constexpr float kHandScale = 1.25f;

constexpr float kTrayTop = 230; // design units: below this the finger is on the tray

} // namespace

void ToolInHand::build() {
    engine::RefPtr<engine::Sprite> s = engine::Sprite::create(tool(ToolId::Scissors).image);
    s->setName("toolInHand");
    s->setVisible(false);
    s->setScale(kHandScale * pa_.averageScale());
    pa_.addChild(s, kHandZ);
    sprite_ = s.get();
}

void ToolInHand::follow(engine::Vec2 finger) {
    if (!sprite_) return;
    const HeldPicture held =
        pa_.st.washing.showerOn || finger.y < pa_.design(0, kTrayTop).y ? HeldPicture{} : heldPicture(pa_.st);
    if (!held.picture) {
        hide();
        return;
    }
    const char* picture = held.picture;
    if (picture != picture_) {
        // Tool pictures differ in size: the whole new picture, not the old rectangle.
        engine::RefPtr<engine::Texture> t = engine::TextureCache::get().addImage(picture);
        sprite_->setTexture(t);
        if (t)
            sprite_->setTextureRect(
                {{0, 0}, {static_cast<float>(t->width()), static_cast<float>(t->height())}});
    }
    picture_ = picture;
    // The working end at the fingertip, the tool turned to the angle it is used at.
    const Grip& g = *held.grip;
    sprite_->setFlipX(g.mirrored);
    sprite_->setAnchorPoint({g.mirrored ? 1 - g.workingEnd.x : g.workingEnd.x, g.workingEnd.y});
    sprite_->setRotation(g.rotation);
    sprite_->setPosition(finger);
    sprite_->setVisible(true);
}

void ToolInHand::hide() {
    if (sprite_) sprite_->setVisible(false);
    picture_ = nullptr;
}

const char* ToolInHand::shownPicture() const {
    return sprite_ && sprite_->isVisible() ? picture_ : nullptr;
}

} // namespace vellora::playarea
