#include "playarea/ToolInHand.h"

#include "playarea/Playarea.h"
#include "playarea/ToolTable.h"

#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace vellora::playarea {
namespace {

using S = PlayareaState;

// The tools a child holds against the hair; face care (towel, masks, napkin) already draws its
// own cloth or brush under the finger, and the shower has its handset.
struct HeldTool {
    bool (*picked)(const S&);
    ToolId tool;
    const char* picture; // null: the tool's tray picture
};
constexpr HeldTool kHeld[] = {
    {[](const S& s) { return s.tray.scissorsSelected; }, ToolId::Scissors, nullptr},
    {[](const S& s) { return s.tray.trimmerSelected; }, ToolId::Trimmer, nullptr},
    {[](const S& s) { return s.tray.razorSelected; }, ToolId::Razor, nullptr},
    {[](const S& s) { return s.tray.combSelected; }, ToolId::Comb, nullptr},
    {[](const S& s) { return s.tray.curlerSelected; }, ToolId::Curler, nullptr},
    {[](const S& s) { return s.tray.straightenerSelected; }, ToolId::Straightener, nullptr},
    {[](const S& s) { return s.tray.dryerSelected; }, ToolId::Dryer, nullptr},
    {[](const S& s) { return s.tray.shampooSelected; }, ToolId::Shampoo, nullptr},
    {[](const S& s) { return s.tray.foamSelected; }, ToolId::Foam, nullptr},
    {[](const S& s) { return s.tray.hairOilSelected; }, ToolId::HairOil, nullptr},
    {[](const S& s) { return s.palette.sprayOn; }, ToolId::Towel, "Btn_Color0_Bottle.png"},
};

// Above the hair, the falling locks and the bubbles; under the photo button and the menus.
constexpr int kHandZ = 45;
constexpr float kHandScale = 0.85f;
// The picture sits a little above and to the right of the finger, so the fingertip does not hide
// it and the child still sees the strands the tool works on.
constexpr engine::Vec2 kOffset{34, 46};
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

const char* ToolInHand::pickedPicture() const {
    for (const HeldTool& h : kHeld)
        if (h.picked(pa_.st)) return h.picture ? h.picture : tool(h.tool).image;
    return nullptr;
}

void ToolInHand::follow(engine::Vec2 finger) {
    if (!sprite_) return;
    const char* picture =
        pa_.st.washing.showerOn || finger.y < pa_.design(0, kTrayTop).y ? nullptr : pickedPicture();
    if (!picture) {
        hide();
        return;
    }
    if (picture != picture_) {
        // Tool pictures differ in size: the whole new picture, not the old rectangle.
        engine::RefPtr<engine::Texture> t = engine::TextureCache::get().addImage(picture);
        sprite_->setTexture(t);
        if (t)
            sprite_->setTextureRect(
                {{0, 0}, {static_cast<float>(t->width()), static_cast<float>(t->height())}});
    }
    picture_ = picture;
    sprite_->setPosition(finger + pa_.design(kOffset));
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
