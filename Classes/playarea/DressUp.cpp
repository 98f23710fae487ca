/*
 * Changes what the character wears and the backdrop behind, and lets the child drag, turn, resize
 * and take off accessories. The sprites and picture numbers in the play state run parallel to the
 * profile's slots, while the edit target and the held accessory are remembered by slot tag. A
 * touch first tries to catch an accessory and then runs the first edit button it hits; turning and
 * zooming become scheduled callbacks that go on until release stops them.
 */
#include "playarea/DressUp.h"

#include "playarea/AccessoryEdit.h"
#include "playarea/IndexCycles.h"
#include "playarea/Playarea.h"

#include "engine/audio.h"
#include "engine/format.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

#include <optional>
#include <string_view>

namespace vellora::playarea {

using characters::AccessorySlot;
using characters::SlotKind;

namespace {

constexpr engine::Vec2 kCentre{384, 512};

// The edit steps repeat every frame while their button is held.
constexpr const char* kEditSchedules[] = {"RightRotateAction", "LeftRotateAction", "ScaleInAction",
                                          "ScaleOutAction"};

// The buttons that make their accessory the edit target. The hairband is editable once caught
// by a touch, but its button leaves the target alone.
bool buttonTargets(SlotKind kind) {
    return kind == SlotKind::Cap || kind == SlotKind::Glasses || kind == SlotKind::Neck;
}

enum class Edit { Reset, Delete, RotateRight, RotateLeft, ZoomIn, ZoomOut };

// The order a touch tries the edit buttons in; the first hit acts.
struct EditHit {
    // This is compared as text with the member names in the edit button table, so the two
    // spellings must agree or the button is never hit.
    const char* member;
    Edit edit;
};
constexpr EditHit kEditOrder[] = {
    {"resetButton", Edit::Reset},
    {"deleteButton", Edit::Delete},
    {"rotateRightButton", Edit::RotateRight},
    {"rotateLeftButton", Edit::RotateLeft},
    {"zoomInButton", Edit::ZoomIn},
    {"zoomOutButton", Edit::ZoomOut},
};

void click() {
    engine::audio().playEffect("BtnpressSound.mp3", false);
}

void show(engine::Sprite* sprite, const std::string& image) {
    if (sprite) sprite->setDisplayFrame(engine::TextureCache::get().addImage(image));
}

bool contains(const engine::Node* node, engine::Vec2 p) {
    return node && node->boundingBox().containsPoint(p);
}

} // namespace

void DressUp::pressKind(SlotKind kind) {
    const auto slots = pa_.profile().slots;
    // The loop does not stop at the first match: a profile with two slots of this kind steps both,
    // and one with none does nothing.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].kind == kind) slotPressed(i);
}

void DressUp::slotPressed(std::size_t slot) {
    PlayareaState& st = pa_.st;
    const auto slots = pa_.profile().slots;
    if (slot >= slots.size() || slot >= st.dressUp.accessorySprites.size()) return;
    const AccessorySlot& s = slots[slot];

    click();
    pa_.tray.Stop_Button_Action();
    pa_.tray.startPulse(st.dressUp.accessoryButtons[slot].button);

    int& index = st.dressUp.accessoryIndices[slot];
    // The number is stored before the sprite is checked, so the cycle advances even for a slot
    // that has no sprite.
    index = nextInCycle(index, s.cycleLimit, s.cycleWrap);

    engine::Sprite* sprite = st.dressUp.accessorySprites[slot];
    if (!sprite) return;
    sprite->setPosition(pa_.design(s.home));
    sprite->setScale(st.screen.designScaleX, st.screen.designScaleY);
    sprite->setRotation(0);
    // For other slots the press changes the picture but leaves the visibility as it was.
    if (s.startsShown) sprite->setVisible(true);
    show(sprite, engine::formatString(s.family, index));
    if (buttonTargets(s.kind)) st.dressUp.dressUpTarget = s.tag;
}

void DressUp::ChangeBGAction() {
    PlayareaState& st = pa_.st;
    click();
    pa_.tray.Stop_Button_Action();
    if (pa_.profile().backdropMakesHappy) {
        // The actions already running on the face are stopped before the happy ones start, so the
        // two cannot compete for the same sprite.
        if (st.character.faceSprite) st.character.faceSprite->stopAllActions();
        pa_.reactions.HappyAnimation();
    }
    pa_.tray.startPulse(st.dressUp.backgroundButton.button);
    st.dressUp.backgroundIndex = nextBackdropIndex(st.dressUp.backgroundIndex);
    if (!st.dressUp.backgroundSprite) return;
    st.dressUp.backgroundSprite->setPosition(pa_.design(kCentre));
    show(st.dressUp.backgroundSprite,
         engine::formatString("Play_BackGround%d.png", st.dressUp.backgroundIndex));
}

engine::Sprite* DressUp::editable(int tag) const {
    // Tag 0 means no accessory, so it is refused before the search and cannot match a slot that
    // happens to carry 0.
    if (tag == 0) return nullptr;
    const auto slots = pa_.profile().slots;
    for (std::size_t i = 0; i < slots.size() && i < pa_.st.dressUp.accessorySprites.size(); ++i)
        if (slots[i].editable && slots[i].tag == tag) return pa_.st.dressUp.accessorySprites[i];
    return nullptr;
}

engine::Sprite* DressUp::target() const {
    return editable(pa_.st.dressUp.dressUpTarget);
}

void DressUp::takeOff(std::size_t slot) {
    // The index is not checked here: callers must have tested it against both the slots and the
    // sprites. A slot without an empty image keeps its picture, so it cannot be taken off.
    const AccessorySlot& s = pa_.profile().slots[slot];
    if (s.emptyImage) show(pa_.st.dressUp.accessorySprites[slot], s.emptyImage);
}

void DressUp::ResetAction() {
    const auto slots = pa_.profile().slots;
    for (std::size_t i = 0; i < slots.size() && i < pa_.st.dressUp.accessorySprites.size(); ++i)
        if (slots[i].editable) takeOff(i);
}

void DressUp::DeleteAction() {
    const auto slots = pa_.profile().slots;
    // The tags are compared here instead of calling target(), because takeOff needs the slot index
    // and not the sprite.
    for (std::size_t i = 0; i < slots.size() && i < pa_.st.dressUp.accessorySprites.size(); ++i)
        if (slots[i].editable && slots[i].tag == pa_.st.dressUp.dressUpTarget) takeOff(i);
}

void DressUp::RightRotateAction() {
    // The target is looked up again at every step, so a change of target takes effect on the next
    // one, even while the button is held.
    if (engine::Sprite* a = target()) a->setRotation(turnedRight(a->getRotation()));
}

void DressUp::LeftRotateAction() {
    if (engine::Sprite* a = target()) a->setRotation(turnedLeft(a->getRotation()));
}

void DressUp::ScaleInAction() {
    if (engine::Sprite* a = target()) {
        // At an average scale of 2 a step adds 0.02 to both axes, and growth ends once either axis
        // has reached 2.8.
        const AccessoryScale s = zoomedIn({a->getScaleX(), a->getScaleY()}, pa_.averageScale());
        a->setScale(s.x, s.y);
    }
}

void DressUp::ScaleOutAction() {
    if (engine::Sprite* a = target()) {
        // At an average scale of 2 a step takes 0.02 off both axes, and shrinking ends once either
        // axis is down to 1.0.
        const AccessoryScale s = zoomedOut({a->getScaleX(), a->getScaleY()}, pa_.averageScale());
        a->setScale(s.x, s.y);
    }
}

// The slot whose accessory a touch at p catches: the one drawn on top among those that can be
// edited, are shown and show a picture (a taken-off accessory keeps its place and its box, but
// its empty picture shows nothing to touch).
std::optional<std::size_t> DressUp::accessoryAt(engine::Vec2 p) const {
    const PlayareaState& st = pa_.st;
    const auto slots = pa_.profile().slots;
    const auto& drawn = pa_.getChildren();
    // Walking backwards finds the topmost accessory first, which relies on the child list being in
    // drawing order.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        for (std::size_t i = 0; i < slots.size() && i < st.dressUp.accessorySprites.size(); ++i) {
            const engine::Sprite* a = st.dressUp.accessorySprites[i];
            if (a != it->get()) continue;
            // The image name is what tells a taken-off accessory from a worn one, since takeOff
            // leaves the sprite visible. A slot without an empty image never counts as empty.
            const bool empty = slots[i].emptyImage && a->imageName() == slots[i].emptyImage;
            // When a test fails the search goes on to the children further down, so an accessory
            // lying under a hidden or taken-off one can still be caught.
            if (slots[i].editable && a->isVisible() && !empty && contains(a, p)) return i;
        }
    }
    return std::nullopt;
}

void DressUp::touchDown() {
    PlayareaState& st = pa_.st;
    const auto slots = pa_.profile().slots;
    // Both tags are set together but end differently: release clears the held one, while the
    // target stays, so the edit buttons keep acting on the accessory touched last. A touch that
    // catches nothing leaves the target alone.
    if (const auto slot = accessoryAt(st.touch.touchPoint))
        st.dressUp.heldAccessoryTag = st.dressUp.dressUpTarget = slots[*slot].tag;

    const auto buttons = characters::editButtons();
    // Catching an accessory does not end the touch. An edit button under the same point is still
    // tried, and it then acts on the target just set.
    for (const EditHit& hit : kEditOrder) {
        engine::Sprite* button = nullptr;
        for (std::size_t i = 0; i < buttons.size() && i < st.dressUp.editButtons.size(); ++i)
            if (std::string_view(buttons[i].member) == hit.member) button = st.dressUp.editButtons[i];
        if (!contains(button, st.touch.touchPoint)) continue;
        switch (hit.edit) {
        case Edit::Reset:
            ResetAction();
            break;
        case Edit::Delete:
            DeleteAction();
            break;
        case Edit::RotateRight:
            // This key, like the three below, must be spelled as in kEditSchedules, or release
            // would not stop the repeating step.
            pa_.schedule("RightRotateAction", [this](float) { RightRotateAction(); });
            break;
        case Edit::RotateLeft:
            pa_.schedule("LeftRotateAction", [this](float) { LeftRotateAction(); });
            break;
        case Edit::ZoomIn:
            pa_.schedule("ScaleInAction", [this](float) { ScaleInAction(); });
            break;
        case Edit::ZoomOut:
            pa_.schedule("ScaleOutAction", [this](float) { ScaleOutAction(); });
            break;
        }
        return;
    }
}

void DressUp::dragHeld() {
    PlayareaState& st = pa_.st;
    if (st.dressUp.heldAccessoryTag == 0) return;
    // The position becomes the touch point itself, with no offset kept from where the accessory
    // was grabbed, so it jumps to the finger on the first drag.
    if (engine::Sprite* held = editable(st.dressUp.heldAccessoryTag)) held->setPosition(st.touch.touchPoint);
}

void DressUp::release() {
    // Which edit button was pressed is not recorded, so all four keys are unscheduled, including
    // those that were not running.
    for (const char* key : kEditSchedules) pa_.unschedule(key);
    pa_.st.dressUp.heldAccessoryTag = 0;
}

} // namespace vellora::playarea
