/*
 * Puts a paintable, sticker-covered layer over a photo and turns touches and button presses into
 * calls on the objects that do the work. init() builds from the back to the front, and the later
 * steps take pointers the earlier ones made. A touch-down opens an undo step and either picks a
 * sticker or stamps paint. Moves then go to the painter or to the sticker board, depending on
 * `selectedSticker`, and the last finger up closes the step. The ways out of the screen call
 * keepPicture() before they change scene.
 */
#include "Design.h"

#include "shell/AppDelegate.h"

#include "design/DesignLayout.h"
#include "host/GoogleAnalytics.h"
#include "host/demoClass.h"
#include "kit/QuenImage.h"
#include "photo/PhotoBackdrop.h"
#include "shell/Navigation.h"
#include "shell/ScreenFactory.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/format.h"
#include "engine/inspect.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification.h"
#include "engine/touch.h"

#include <tuple>

namespace vellora {

using engine::MenuItem;
using engine::Vec2;

engine::RefPtr<Design> Design::create() {
    return shell::createScreen<Design>();
}

engine::RefPtr<engine::Scene> Design::scene() {
    return shell::sceneWithScreen<Design>();
}

// Returns false as soon as the painter or the strips cannot be built, leaving the steps after that
// undone, so pointers such as `undoButton` and `galleryButton` are still null then.
bool Design::init() {
    setName("Design");
    host::demoClass::QuenPromotion_ShowHomeScreenPopup(false);
    host::demoClass::QuenPromotion_HideMoreButton();
    host::demoClass::ShowFullScreenAd();
    host::demoClass::QuenPromotion_HideMoreButton();
    setKeypadEnabled(true);
    setTouchEnabled(true);

    winSize = engine::Director::get().getWinSize();
    sx = winSize.width / engine::kDesignWidth;
    sy = winSize.height / engine::kDesignHeight;
    // The mean of both stretches, for pictures that must keep their proportions. A window 1.5
    // times the design width and 1.2 times the design height gives 1.35.
    a = (sx + sy) / 2;

    photo::BackdropPicture picture = photo::loadBackdropPicture();
    engine::RefPtr<engine::Sprite> backdrop = engine::Sprite::createWithTexture(picture.texture);
    backdrop->setName("photoBackdrop");
    backdrop->setPosition(winSize.width / 2, winSize.height / 2 + design::kPhotoRaise);
    // Just the vertical stretch is set here; the horizontal scale stays as the sprite was created.
    backdrop->setScaleY(sy * design::kPhotoStretchY);
    addChild(backdrop);
    // The layer holds the sprite from addChild on, so a plain pointer is enough while the backdrop
    // remains its child.
    photoBackdrop = backdrop.get();

    if (!painter.build(*this, winSize, {sx, sy})) return false;

    for (auto [image, x, y] : {std::tuple{design::kMainPanel, design::kMainPanelX, design::kMainPanelY},
                               std::tuple{design::kLowerPanel, design::kLowerPanelX, design::kLowerPanelY}}) {
        engine::Sprite* panel = kit::QuenImage::imageAdd(this, image, x, y);
        panel->setScale(sx * design::kPanelScaleX, sy * design::kPanelScaleY);
    }
    homeButton = kit::QuenImage::imageAdd(this, design::kHomeImage, design::kHomeX, design::kHomeY);
    homeButton->setName("homeButton");
    kit::QuenImage::applyScale(homeButton, a);
    reorderChild(homeButton, design::kHomeZ);

    // Each callback captures `this` and passes on the pressed item, whose tag tells the handler
    // which pencil, brush, sticker or tab it was.
    design::PanelCallbacks callbacks;
    callbacks.tab = [this](MenuItem* item) { Scrolling_Menu_Touch(item); };
    callbacks.pencil = [this](MenuItem* item) { Paint1_Menu_Touch(item); };
    callbacks.brush = [this](MenuItem* item) { Brush_Menu_Touch(item); };
    callbacks.stickers1 = [this](MenuItem* item) { Buttons_Menu_Touch(item); };
    callbacks.stickers2 = [this](MenuItem* item) { Stickers_Menu_Touch(item); };
    if (!panels.build(*this, callbacks, {sx, sy}, winSize)) return false;

    stickers.attach(this, {sx, sy}, a, winSize);
    // Needs painter.build() to have run, since `painter.canvas` is handed over by value here and
    // in keptPicture.attach() below.
    undo.attach(painter.canvas, &stickers);

    // In the corner opposite the home button, which nothing else uses. A menu of its own takes
    // the touch, so pressing it never paints or picks a sticker.
    engine::RefPtr<engine::MenuItemImage> undoItem = engine::MenuItemImage::create(
        design::kUndoImage, design::kUndoImage, [this](MenuItem*) { undoLastAction(); });
    undoItem->setName("undoButton");
    undoItem->setScale(a);
    engine::RefPtr<engine::Menu> undoMenu = engine::Menu::createWithItem(undoItem);
    undoMenu->setName("undoMenu");
    undoMenu->setPosition(design::kUndoX, design::kUndoY);
    addChild(undoMenu, design::kHomeZ);
    undoButton = undoItem.get();

    keptPicture.attach(this, photoBackdrop, painter.canvas, &stickers, winSize);
    engine::RefPtr<engine::MenuItemImage> galleryItem =
        engine::MenuItemImage::create(design::kGalleryImage, design::kGalleryImage, [this](MenuItem*) {
            engine::audio().playEffect(design::kButtonSound);
            // The picture is kept first, so that it is already handed over when the gallery scene
            // is created on the next line and looks for its pictures.
            keepPicture();
            shell::goTo(shell::galleryFromDesignScene());
        });
    galleryItem->setName("galleryButton");
    galleryItem->setScale(a);
    engine::RefPtr<engine::Menu> galleryMenu = engine::Menu::createWithItem(galleryItem);
    galleryMenu->setName("galleryMenu");
    galleryMenu->setPosition(design::kGalleryX, design::kGalleryY);
    addChild(galleryMenu, design::kHomeZ);
    galleryButton = galleryItem.get();

    // Everything is hidden before one tab's strips are shown, the same pair of calls a tab press
    // makes, so the screen opens in a state a tab press could also give.
    Hide_All_Panel();
    panels.showFor(design::kPaintTab);

    host::GoogleAnalytics::sendScreen(design::kAnalyticsScreen);
    return true;
}

void Design::Hide_All_Panel() {
    panels.hideAll();
}

void Design::undoLastAction() {
    engine::audio().playEffect(design::kButtonSound);
    undo.undo();
}

void Design::keepPicture() {
    keptPicture.keep();
}

void Design::Change_Color_Scheduler() {
    palette.rainbowStep(*painter.brushSprite);
}

void Design::Scrolling_Menu_Touch(MenuItem* tab) {
    engine::audio().playEffect(design::kButtonSound);
    const int tag = tab->getTag();
    if (tag == design::kClearTab) {
        // Paint and stickers go inside one begin/commit pair, so a single undo brings both back.
        // The early return leaves the strips that are showing as they are.
        undo.begin();
        painter.clear();
        stickers.clearAway();
        undo.commit();
        return;
    }
    Hide_All_Panel();
    panels.showFor(tag);
}

void Design::Paint1_Menu_Touch(MenuItem* pencil) {
    engine::audio().playEffect(design::kButtonSound);
    // Tags are a base plus a position: the pencil tagged kPencilTagBase + 3 gives index 3. The
    // same index picks the pencil to move and the colour to paint with, so tags and palette must
    // keep one order.
    const int index = pencil->getTag() - design::kPencilTagBase;
    panels.hopPencil(index, sy);
    palette.choosePencil(index, *painter.brushSprite);
}

void Design::Brush_Menu_Touch(MenuItem* brush) {
    engine::audio().playEffect(design::kButtonSound);
    painter.setBrush(brush->getTag() - design::kBrushTagBase);
}

// `category` indexes both kStickerTagBase and kStickerImages, so the two tables must list the
// strips in the same order: 0 for Buttons_Menu_Touch, 1 for Stickers_Menu_Touch. The tag less its
// base is the number formatted into the image name.
void Design::addSticker(int category, MenuItem* item) {
    engine::audio().playEffect(design::kButtonSound);
    const int number = item->getTag() - design::kStickerTagBase[category];
    undo.begin();
    stickers.add(engine::formatString(design::kStickerImages[category], number),
                 {kit::getposX, kit::getposY});
    undo.commit();
}

void Design::Buttons_Menu_Touch(MenuItem* sticker) {
    addSticker(0, sticker);
}

void Design::Stickers_Menu_Touch(MenuItem* sticker) {
    addSticker(1, sticker);
}

void Design::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    // One undo step from the first finger down to the last one up.
    if (fingersDown_.empty()) undo.begin();
    // Added after the emptiness test above; the other way round the set would never be empty there
    // and no step would begin. A finger that lands later joins the step already open.
    for (const engine::Touch* t : touches) fingersDown_.insert(t->getID());
    touchPoint = touches[0]->getLocation();

    if (homeButton->boundingBox().containsPoint(touchPoint)) {
        engine::audio().playEffect(design::kButtonSound);
        // Kept before this touch stamps its dab under the home button.
        keepPicture();
        shell::goTo(shell::homeScene());
    }
    // Must come before the test of `selectedSticker` below, because its outcome decides whether
    // this touch paints.
    stickers.pickAt(touchPoint);
    // Two touches arriving in one event are taken as a pinch and leave no dab.
    if (touches.size() == 2) {
        stickers.fingerCount = 2;
    } else if (stickers.selectedSticker == 0) {
        painter.stamp(touchPoint);
    }
}

void Design::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = touches[0]->getLocation();
    const Vec2 q = touches[0]->getPreviousLocation();
    touchPoint = p;
    if (stickers.selectedSticker == 0) {
        // The painter reports how many dabs it laid, and the multicolour pencil moves on by that
        // many: 1 takes the single step, 7 is passed to rainbowSteps() in one call. With any other
        // pencil the colour stays put.
        painter.stroke(p, q, [this](double dabs) {
            if (!palette.rainbowMode) return;
            if (dabs == 1) {
                Change_Color_Scheduler();
            } else {
                palette.rainbowSteps(*painter.brushSprite, dabs);
            }
        });
        return;
    }
    stickers.gesture(touches);
}

void Design::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    // Erased before the emptiness test below, which is what tells the last finger from an earlier
    // one.
    for (const engine::Touch* t : touches) fingersDown_.erase(t->getID());
    if (!touches.empty()) touchPoint = touches[0]->getLocation();
    // The sticker stays in hand until the last finger is up: lifting one finger of a pinch
    // neither drops it nor lets the other finger paint or drag.
    if (fingersDown_.empty()) {
        // Released before the commit, so whatever letting go changes on the board still falls
        // inside the undo step.
        stickers.release();
        undo.commit();
    }
}

void Design::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    // A cancelled touch counts as lifted. If its id stayed in `fingersDown_`, the set would not
    // empty again, and later touches would neither release a sticker nor start a new undo step.
    onTouchesEnded(touches);
}

void Design::onEnter() {
    engine::Layer::onEnter();
    engine::NotificationCenter::get().addObserver(this, shell::kEnteredBackgroundEvent,
                                                  [this] { keepPicture(); });
}

void Design::onExit() {
    // The observer's callback captures `this`, so it is taken off as the screen leaves; onEnter()
    // adds it again if the screen comes back.
    engine::NotificationCenter::get().removeObserver(this);
    engine::Layer::onExit();
}

void Design::onBackKey() {
    keepPicture();
    shell::goTo(shell::levelScene());
    engine::log("Tested OK");
}

void Design::inspectState(engine::StateWriter& out) const {
    out.point("winSize", {winSize.width, winSize.height});
    out.point("touchPoint", touchPoint);
    palette.inspect(out);
    stickers.inspect(out);
}

} // namespace vellora
