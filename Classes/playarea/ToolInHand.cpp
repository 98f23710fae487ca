#include "playarea/ToolInHand.h"

#include "playarea/Playarea.h"
#include "playarea/ToolTable.h"

#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace vellora::playarea {
namespace {

using S = PlayareaState;

// How a tool is held: the point of its tray picture that does the work (the tips of the blades,
// the dryer's nozzle, the bottle's spout), as an anchor in the picture as drawn (0..1, y up), and
// the turn that points that end up and to the left at the hair while the rest of the tool rests
// down and to the right, where a right hand holds it. Tools drawn with their working end on the
// right are mirrored first, so their picture stays upright once turned.
struct Grip {
    engine::Vec2 workingEnd;
    float rotation; // degrees, clockwise
    bool mirrored;
};

// The tools a child holds against the hair; face care (towel, masks, napkin) already draws its
// own cloth or brush under the finger, and the shower has its handset.
struct HeldTool {
    bool (*picked)(const S&);
    ToolId tool;
    const char* picture; // null: the tool's tray picture
    Grip grip;
};
constexpr Grip kPointsRight{{0.97f, 0.5f}, 40, true}; // blades and irons drawn pointing right
constexpr Grip kSpoutUp{{0.5f, 0.96f}, -35, false};   // bottles, spout on top
constexpr HeldTool kHeld[] = {
    {[](const S& s) { return s.tray.scissorsSelected; }, ToolId::Scissors, nullptr, kPointsRight},
    {[](const S& s) { return s.tray.trimmerSelected; }, ToolId::Trimmer, nullptr, kPointsRight},
    {[](const S& s) { return s.tray.razorSelected; }, ToolId::Razor, nullptr, {{0.9f, 0.55f}, 40, true}},
    // the comb's teeth along the hair, a little tilted
    {[](const S& s) { return s.tray.combSelected; }, ToolId::Comb, nullptr, {{0.3f, 0.1f}, -15, false}},
    {[](const S& s) { return s.tray.curlerSelected; }, ToolId::Curler, nullptr, {{0.93f, 0.5f}, 35, true}},
    {[](const S& s) { return s.tray.straightenerSelected; },
     ToolId::Straightener,
     nullptr,
     {{0.93f, 0.5f}, 35, true}},
    // the nozzle blows up and to the left, the handle hangs below it
    {[](const S& s) { return s.tray.dryerSelected; }, ToolId::Dryer, nullptr, {{0.97f, 0.7f}, 20, true}},
    {[](const S& s) { return s.tray.shampooSelected; }, ToolId::Shampoo, nullptr, kSpoutUp},
    {[](const S& s) { return s.tray.foamSelected; }, ToolId::Foam, nullptr, kSpoutUp},
    {[](const S& s) { return s.tray.hairOilSelected; }, ToolId::HairOil, nullptr, kSpoutUp},
    {[](const S& s) { return s.palette.sprayOn; }, ToolId::Towel, "Btn_Color0_Bottle.png", kSpoutUp},
};

// Above the hair, the falling locks and the bubbles; under the photo button and the menus.
constexpr int kHandZ = 45;
// Held tools look bigger than their tray pictures: they are nearer the eye.
constexpr float kHandScale = 1.25f;

const HeldTool* heldTool(const S& st) {
    for (const HeldTool& h : kHeld)
        if (h.picked(st)) return &h;
    return nullptr;
}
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
    const HeldTool* held =
        pa_.st.washing.showerOn || finger.y < pa_.design(0, kTrayTop).y ? nullptr : heldTool(pa_.st);
    if (!held) {
        hide();
        return;
    }
    const char* picture = held->picture ? held->picture : tool(held->tool).image;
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
    const Grip& g = held->grip;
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
