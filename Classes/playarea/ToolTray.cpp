/*
 * Moves tray elements between their design positions and off-screen parking spots, and turns
 * button presses into pick flags. The page number and the shelf's visibility are the state the
 * paging code works from. A page change parks everything first and then places the new page,
 * because placing a page does not clear the old one. A pick first drops the previous one, then
 * sets the new tool's flags, which the touch dispatch reads when a finger goes down.
 */
#include "playarea/ToolTray.h"

#include "playarea/Parking.h"
#include "playarea/Playarea.h"
#include "playarea/TrayRules.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace vellora::playarea {

using characters::SlotKind;
using characters::TrayItem;

namespace {

constexpr const char* kClickSound = "BtnpressSound.mp3";
constexpr engine::Vec2 kPrevArrowAt{630, 230};
constexpr engine::Vec2 kNextArrowAt{730, 230};

void click() {
    engine::audio().playEffect(kClickSound, false);
}

// Takes a position in layer space as it is: parking constants go in raw, design positions must
// pass through pa_.design first.
void park(engine::Node* node, engine::Vec2 at) {
    if (node) node->setPosition(at);
}

// Meant for the six accessory items only; anything else falls into the default and comes back as
// Earrings.
SlotKind slotOf(TrayItem item) {
    switch (item) {
    case TrayItem::CapButton:
        return SlotKind::Cap;
    case TrayItem::ShirtButton:
        return SlotKind::Shirt;
    case TrayItem::GlassesButton:
        return SlotKind::Glasses;
    case TrayItem::ScarfButton:
        return SlotKind::Neck;
    case TrayItem::HairbandButton:
        return SlotKind::Hairband;
    default:
        return SlotKind::Earrings;
    }
}

} // namespace

// The shelf's visibility is the only record of whether the tray is open, and a tray without a
// shelf counts as hidden.
bool ToolTray::isShown() const {
    return pa_.st.tray.trayShelf && pa_.st.tray.trayShelf->isVisible();
}

// For buttons this gives the menu, not the button, since the menu is what carries the position.
// Null means there is nothing to move, and park ignores it.
engine::Node* ToolTray::nodeOf(TrayItem item) const {
    PlayareaState& st = pa_.st;
    switch (item) {
    case TrayItem::ShowerHead:
        return st.washing.showerHead;
    case TrayItem::Mask1Brush:
        return st.tray.mask1Brush;
    case TrayItem::Mask2Brush:
        return st.tray.mask2Brush;
    case TrayItem::ColourBottle:
        return st.palette.colourBottle.menu;
    case TrayItem::BackdropButton:
        return st.dressUp.backgroundButton.menu;
    case TrayItem::CapButton:
    case TrayItem::ShirtButton:
    case TrayItem::GlassesButton:
    case TrayItem::ScarfButton:
    case TrayItem::HairbandButton:
    case TrayItem::EarringsButton: {
        // Accessory button i belongs to profile slot i, so both lists must keep the same order. A
        // character without the slot gets null.
        const auto slots = pa_.profile().slots;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].kind == slotOf(item)) return st.dressUp.accessoryButtons[i].menu;
        return nullptr;
    }
    // These stand for groups of nodes, which place handles itself before asking here.
    case TrayItem::EditButtons:
    case TrayItem::CameraButtons:
        return nullptr;
    default:
        for (const ToolSpec& t : toolsInBuildOrder())
            if (t.trayItem == item) return st.tray.tools[static_cast<std::size_t>(t.id)].menu;
        return nullptr;
    }
}

// Camera buttons all go to the same point. Edit buttons ignore the given point and take their own
// from the edit table, stopping at the shorter of the two lists.
void ToolTray::place(TrayItem item, engine::Vec2 at) {
    if (item == TrayItem::CameraButtons) {
        for (const MenuButton& c : pa_.st.photo.cameraButtons) park(c.menu, pa_.design(at));
        return;
    }
    if (item == TrayItem::EditButtons) {
        const auto buttons = characters::editButtons();
        for (std::size_t i = 0; i < buttons.size() && i < pa_.st.dressUp.editButtons.size(); ++i)
            park(pa_.st.dressUp.editButtons[i], pa_.design(buttons[i].at));
        return;
    }
    park(nodeOf(item), pa_.design(at));
}

// Leaves the page arrows and the towel and napkin cursors alone; parkArrowsAndCursors moves those.
void ToolTray::HideMenu() {
    PlayareaState& st = pa_.st;
    pa_.washing.park();
    for (engine::Sprite* b : st.dressUp.editButtons) park(b, kParkTray);
    park(st.tray.mask1Brush, kParkTray);
    park(st.tray.mask2Brush, kParkTray);
    for (const ToolSpec& t : toolsInBuildOrder())
        park(st.tray.tools[static_cast<std::size_t>(t.id)].menu,
             t.id == ToolId::Towel ? kParkTowelMenu : kParkTray);
    park(st.palette.colourBottle.menu, kParkTray);
    for (const MenuButton& s : st.palette.colourSwatches) park(s.menu, kParkTray);
    for (const MenuButton& a : st.dressUp.accessoryButtons) park(a.menu, kParkTray);
    park(st.dressUp.backgroundButton.menu, kParkTray);
    for (const MenuButton& c : st.photo.cameraButtons) park(c.menu, kParkTray);
}

void ToolTray::parkArrowsAndCursors() {
    PlayareaState& st = pa_.st;
    park(st.tray.prevPageButton.menu, kParkTray);
    park(st.tray.nextPageButton.menu, kParkTray);
    park(st.tray.napkinCursor, kParkTray);
    park(st.tray.towelCursor, kParkTray);
    // Showing a page also ends the squint of the blow-dry face.
    const float eyes = pa_.averageScale();
    if (st.character.leftEye) st.character.leftEye->setScale(eyes);
    if (st.character.rightEye) st.character.rightEye->setScale(eyes);
}

// Places this page's elements without parking those of another, so a caller that changes page must
// run HideMenu first. Pages count from 1: page 3 reads pages[2].
void ToolTray::Button_Display(int page) {
    parkArrowsAndCursors();
    const characters::CharacterProfile& profile = pa_.profile();
    if (page < 1 || page > profile.lastPage()) return;

    // Also runs when putBack shows the page again after a touch, so the happy face restarts each
    // time.
    if (page == profile.firstDressUpPage) {
        if (pa_.st.character.faceSprite) pa_.st.character.faceSprite->stopAllActions();
        pa_.reactions.HappyAnimation();
    }
    for (const characters::TrayPlacement& p : profile.pages[static_cast<std::size_t>(page - 1)].items)
        place(p.item, p.at);

    const ArrowPlaces arrows = arrowsFor(page, profile.lastPage());
    if (arrows.previous) park(pa_.st.tray.prevPageButton.menu, pa_.design(kPrevArrowAt));
    if (arrows.next) park(pa_.st.tray.nextPageButton.menu, pa_.design(kNextArrowAt));
}

// Called once the last finger has lifted. Replacing the current page also returns any of its
// elements that were dragged away.
void ToolTray::putBack() {
    if (isShown()) {
        pa_.st.tray.trayShelf->setVisible(true);
        Button_Display(pa_.st.tray.trayPage);
        return;
    }
    HideMenu();
    parkArrowsAndCursors();
}

void ToolTray::Button_Show_Hide_Action() {
    PlayareaState& st = pa_.st;
    click();
    // Read before the loop below, which changes the shelf's visibility and with it the answer of
    // isShown.
    const bool hide = isShown();
    const char* image = hide ? "Button_Show.png" : "Button_Hide.png";
    if (st.tray.trayToggle.button) {
        st.tray.trayToggle.button->setNormalImageFile(image);
        st.tray.trayToggle.button->setSelectedImageFile(image);
    }
    // The shield guards the arrows and goes with them.
    for (engine::Node* n : {static_cast<engine::Node*>(st.tray.trayShelf),
                            static_cast<engine::Node*>(st.tray.prevPageButton.button),
                            static_cast<engine::Node*>(st.tray.nextPageButton.button),
                            static_cast<engine::Node*>(st.tray.touchShield)})
        if (n) n->setVisible(!hide);
    if (hide)
        HideMenu();
    else
        Button_Display(st.tray.trayPage);
}

namespace {

// The pick is dropped and the backdrop parked before the page is compared, so a turn that leads
// nowhere still ends the current pick.
void turnPage(Playarea& pa, PageTurn turn) {
    PlayareaState& st = pa.st;
    if (st.tray.trayShelf) st.tray.trayShelf->setVisible(true);
    park(st.dressUp.backgroundSprite, kParkBackdrop);
    pa.tray.Stop_Button_Action();
    click();
    const int page = turnedPage(st.tray.trayPage, turn, pa.profile().lastPage());
    if (page == st.tray.trayPage) return;
    st.tray.trayPage = page;
    pa.tray.HideMenu();
    pa.tray.Button_Display(st.tray.trayPage);
}

} // namespace

void ToolTray::PreviousAction() {
    turnPage(pa_, PageTurn::Previous);
}
void ToolTray::NextAction() {
    turnPage(pa_, PageTurn::Next);
}

// The height comes from lastTouchY, which the touch dispatch writes at both touch-down and
// touch-up, so the result depends on which of them ran last.
void ToolTray::swipe(gesture::SwipeDirection direction) {
    switch (swipeTurn(direction, pa_.st.touch.lastTouchY, isShown())) {
    case PageTurn::Previous:
        PreviousAction();
        break;
    case PageTurn::Next:
        NextAction();
        break;
    case PageTurn::None:
        break;
    }
}

// The swell adds a tenth of the mean scale to both axes: scales of 1.0 and 1.2 give c = 0.11, so
// the button goes to 1.11 by 1.31 and back in 0.4 s. It runs until Stop_Button_Action.
void ToolTray::startPulse(engine::Node* button) {
    if (!button) return;
    const float sx = pa_.st.screen.designScaleX, sy = pa_.st.screen.designScaleY;
    const float c = (sx + sy) * 0.5f * 0.1f;
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, sx + c, sy + c), engine::ScaleTo::create(0.2f, sx, sy)})));
}

void ToolTray::pickTool(ToolId id) {
    PlayareaState& st = pa_.st;
    const ToolSpec& spec = tool(id);
    click();
    // Must come before the pulse and the flags below, since it stops pulses and clears every
    // tool's flags, including this one's.
    Stop_Button_Action();
    startPulse(st.tray.tools[static_cast<std::size_t>(id)].button);
    st.tray.*spec.selected = true;
    // The touch dispatch compares modes with 1; a tool without a hair effect has a null pointer
    // here, which must not be applied.
    if (spec.mode) st.tray.*spec.mode = 1;

    auto stopFace = [&] {
        if (st.character.faceSprite) st.character.faceSprite->stopAllActions();
    };
    switch (spec.extra) {
    case PickExtra::None:
        break;
    case PickExtra::Mask1:
    case PickExtra::Mask2:
        if (st.face.faceMask) {
            const char* image =
                spec.extra == PickExtra::Mask1 ? pa_.profile().mask1Image : pa_.profile().mask2Image;
            st.face.faceMask->setTexture(engine::TextureCache::get().addImage(image));
            // Starts the mask invisible, so picking the tool does not put the new picture on the
            // face at once.
            st.face.faceMask->setOpacity(0);
        }
        stopFace();
        pa_.reactions.HappyAnimation();
        break;
    case PickExtra::Napkin:
        if (st.face.noseDrop) {
            // Half the average scale: at 1.2 the drop goes to 0.6 in half a second, then takes
            // another half second to move to the profile's target.
            const float s = pa_.averageScale() * 0.5f;
            st.face.noseDrop->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(0.5f, s),
                 engine::MoveTo::create(0.5f, pa_.design(pa_.profile().napkinTarget))}));
        }
        stopFace();
        pa_.reactions.SadAnimation();
        break;
    case PickExtra::StyleFrames:
        pa_.hairStyling.rebuildFramesAtNextStroke();
        break;
    case PickExtra::HappyFace:
        stopFace();
        pa_.reactions.HappyAnimation();
        break;
    }
}

void ToolTray::Stop_Button_Action() {
    Reset_Flag();
    PlayareaState& st = pa_.st;
    // Stopping a pulse midway would leave the button swollen, so its scale is put back to the
    // design scale as well.
    auto settle = [&](const MenuButton& b) {
        if (!b.button) return;
        b.button->setScale(st.screen.designScaleX, st.screen.designScaleY);
        b.button->stopAllActions();
    };
    for (const MenuButton& b : st.tray.tools) settle(b);
    for (const MenuButton& b : st.palette.colourSwatches) settle(b);
    for (const MenuButton& b : st.dressUp.accessoryButtons) settle(b);
    settle(st.dressUp.backgroundButton);
}

// Clears the shower, camera and palette flags along with the tools', so picking a tool also ends a
// chosen spray colour.
void ToolTray::Reset_Flag() {
    PlayareaState& st = pa_.st;
    pa_.washing.resetFlag();
    for (const ToolSpec& t : toolsInBuildOrder()) {
        st.tray.*t.selected = false;
        if (t.mode) st.tray.*t.mode = 0;
    }
    pa_.camera.resetFlag();
    pa_.palette.resetFlag();
}

// Clears only the modes; the selected flags stay as they are.
void ToolTray::resetModes() {
    for (const ToolSpec& t : toolsInBuildOrder())
        if (t.mode) pa_.st.tray.*t.mode = 0;
}

// Parks no other page's elements, so they must already be parked when this runs.
void ToolTray::openFirstPage() {
    pa_.st.tray.trayPage = 1;
    Button_Display(1);
}

} // namespace vellora::playarea
