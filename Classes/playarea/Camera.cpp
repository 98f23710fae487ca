/*
 * Takes a picture of the play area, then animates a small print of it to the middle of the screen.
 * One press disables the camera controls, draws the scene off screen, stores the result in the
 * texture cache and builds the print from that cached texture. The photoTaken flag and the
 * photoSprite pointer, both in the shared state, tell touchDown whether there is anything to undo.
 */
#include "playarea/Camera.h"

#include "photo/PhotoBackdrop.h"
#include "photo/PhotoSaver.h"
#include "playarea/Parking.h"
#include "playarea/Playarea.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/render_target.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

#include <utility>
#include <vector>

namespace vellora::playarea {
namespace {

constexpr const char* kPhotoKey = "Image_Key";
constexpr engine::Vec2 kPrintStart{535, 140};
constexpr engine::Vec2 kPrintRaised{535, 80};
constexpr engine::Vec2 kCentre{384, 512};
constexpr float kPrintScale = 0.13f;
constexpr int kPrintZ = 9;
constexpr int kPrintAboveBackdropZ = 40;

void setEnabled(engine::MenuItem* item, bool on) {
    if (item) item->setEnabled(on);
}
void setEnabled(engine::Menu* menu, bool on) {
    if (menu) menu->setEnabled(on);
}

} // namespace

void Camera::CameraAction() {
    PlayareaState& st = pa_.st;
    engine::TextureCache::get().removeUnusedTextures();
    engine::audio().playEffect("BtnpressSound.mp3", false);
    pa_.tray.Stop_Button_Action();
    for (const MenuButton& b : st.photo.cameraButtons) setEnabled(b.button, false);
    setEnabled(st.tray.prevPageButton.menu, false);
    setEnabled(st.tray.nextPageButton.menu, false);
    // Set before the capture, so touchDown enables the buttons again even if showPrint finds no
    // texture and leaves no print.
    st.photo.photoTaken = true;

    if (st.photo.flashWhite)
        st.photo.flashWhite->runAction(
            engine::Sequence::create({engine::FadeIn::create(0.2f), engine::FadeOut::create(0.3f)}));
    // capture must run first, because showPrint looks up the texture it stores under kPhotoKey.
    capture();
    showPrint();
}

void Camera::capture() {
    PlayareaState& st = pa_.st;
    if (st.photo.photoFrame) st.photo.photoFrame->setVisible(true);
    engine::RefPtr<engine::RenderTarget> target = engine::RenderTarget::create(
        static_cast<int>(st.screen.winSize.width), static_cast<int>(st.screen.winSize.height));
    target->setPosition(pa_.design(kCentre));

    // The picture shows the salon, not the controls round it.
    std::vector<engine::Node*> hidden = {
        st.washing.showerHead,          st.dressUp.backgroundButton.menu, st.photo.cameraButtons[0].button,
        st.photo.cameraButtons[1].menu, st.tray.trayToggle.menu,          st.tray.trayPipe,
        pa_.dropDown.dropDownHandle,    pa_.dropDown.dropDownMenu,        st.tray.trayShelf,
        st.tray.prevPageButton.menu};
    if (pa_.profile().cameraHidesBothArrows) hidden.push_back(st.tray.nextPageButton.menu);
    // Each comes back as it was: a tray put away stays put away.
    std::vector<std::pair<engine::Node*, bool>> shown;
    // Visibility is recorded just before hiding, so a node must not be listed twice: its second
    // entry would record false, and the restore loop would leave it hidden.
    for (engine::Node* n : hidden) {
        if (!n) continue;
        shown.emplace_back(n, n->isVisible());
        n->setVisible(false);
    }

    // Drawing starts from the parent when there is one, so siblings of the play area appear in the
    // picture too.
    engine::Node* scene = pa_.getParent() ? pa_.getParent() : &pa_;
    target->begin();
    target->visitNode(*scene);
    target->end();

    for (const auto& [node, visible] : shown) node->setVisible(visible);
    if (st.photo.photoFrame) st.photo.photoFrame->setVisible(false);
    // Raised only after the drawing has ended, which keeps it out of the picture; it stays opaque
    // until touchDown sets it back to 0.
    if (st.photo.flashBlack) st.photo.flashBlack->setOpacity(255);

    photo::finishPhotoSaves(); // an earlier photo's file lands before this one replaces it
    if (!target->saveToFile(photo::savedPhotoPath(), false))
        engine::logAt(engine::LogLevel::Error, nullptr, "Camera photo not saved");
    // Runs even when the save failed, so the print shows the new picture regardless of the file.
    engine::TextureCache::get().addImage(kPhotoKey, target->newImage());
}

void Camera::showPrint() {
    PlayareaState& st = pa_.st;
    // An earlier print is removed first, so at most one is tracked by photoSprite.
    if (st.photo.photoSprite) {
        st.photo.photoSprite->removeFromParent();
        st.photo.photoSprite = nullptr;
    }
    engine::RefPtr<engine::Texture> photo = engine::TextureCache::get().textureForKey(kPhotoKey);
    if (!photo) return;
    engine::RefPtr<engine::Sprite> print = engine::Sprite::createWithTexture(photo);
    print->setName("photoSprite");
    print->setAnchorPoint({0.5f, 0.5f});
    print->setPosition(pa_.design(kPrintStart));
    // Without the fixed setting the print follows the screen: an average scale of 2 gives 0.26.
    print->setScale(pa_.profile().cameraFixedPrintScale ? kPrintScale : pa_.averageScale() * kPrintScale);
    pa_.addChild(print, kPrintZ);
    st.photo.photoSprite = print.get();

    // The print waits 0.6 s, longer than the 0.5 s white flash, and moves until 1.1 s, when it is
    // reordered. The last stage takes 1 s: its first MoveTo repeats the place already reached, so
    // the print grows and turns on the spot for 0.5 s before heading for the centre. The controls
    // are put away at 2.1 s.
    print->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.6f),
        engine::MoveTo::create(0.5f, pa_.design(kPrintRaised)),
        engine::CallFunc::create([this] { ReorderPhoto(); }),
        engine::Spawn::create({
            engine::ScaleTo::create(1.0f, 0.5f),
            engine::OrbitCamera::create(1.0f, 1, 0, 180, 180, 0, 0),
            engine::Sequence::create({engine::MoveTo::create(0.5f, pa_.design(kPrintRaised)),
                                      engine::MoveTo::create(0.5f, pa_.design(kCentre))}),
        }),
        engine::CallFunc::create([this] { Display_ShareButton(); }),
    }));
}

void Camera::ReorderPhoto() {
    if (pa_.st.photo.photoSprite) pa_.reorderChild(pa_.st.photo.photoSprite, kPrintAboveBackdropZ);
}

void Camera::Display_ShareButton() {
    PlayareaState& st = pa_.st;
    for (engine::Menu* m :
         {st.dressUp.backgroundButton.menu, st.photo.cameraButtons[0].menu, st.photo.cameraButtons[1].menu})
        if (m) m->setPosition(kParkTray);
    // The arrows are hidden rather than moved, so touchDown can bring them back by visibility
    // alone.
    for (engine::Menu* m : {st.tray.prevPageButton.menu, st.tray.nextPageButton.menu})
        if (m) m->setVisible(false);
}

void Camera::touchDown() {
    PlayareaState& st = pa_.st;
    // A print still out counts as a photo taken: a tool picked from a tray button meanwhile has
    // cleared photoTaken, and the arrows the landing print put away must come back with it.
    if (st.photo.photoTaken || st.photo.photoSprite) {
        for (const MenuButton& b : st.photo.cameraButtons) setEnabled(b.button, true);
        for (engine::Menu* m : {st.tray.prevPageButton.menu, st.tray.nextPageButton.menu}) {
            setEnabled(m, true);
            if (m) m->setVisible(true);
        }
    }
    if (st.photo.photoSprite) {
        st.photo.photoSprite->removeFromParent();
        st.photo.photoSprite = nullptr;
    }
    // Outside both conditions, so the black layer is cleared on every call, print or not.
    if (st.photo.flashBlack) st.photo.flashBlack->setOpacity(0);
}

// Kept apart from touchDown, which reads the flag: clearing it first, with no print out, would
// leave the camera buttons and arrows disabled.
void Camera::resetFlag() {
    pa_.st.photo.photoTaken = false;
}

} // namespace vellora::playarea
