/*
 * Draws the home screen, runs its fold-out button panel and leads on to the character selection or
 * the gallery. init places the sprites, starts the star loops and builds the panel, whose four
 * buttons report to one callback that picks the work by tag. Delayed steps run as named timers;
 * unfolding and sharing use the same name for switching the buttons back on, so folding the panel
 * cancels either. The sound flag is a global, so it outlives the screen and the panel reads it
 * again when it is built.
 */
#include "HelloWorld.h"

#include "TouchLog.h"
#include "host/GoogleAnalytics.h"
#include "host/HostContract.h"
#include "host/demoClass.h"
#include "photo/PhotoSaver.h"
#include "shell/Globals.h"
#include "shell/Navigation.h"
#include "shell/ScreenFactory.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/inspect.h"
#include "engine/log.h"
#include "engine/render_target.h"
#include "engine/texture_cache.h"

namespace vellora {

namespace {

// Where the folded panel buttons sit inside the panel menu, and where the menu sits.
constexpr engine::Vec2 kFoldedButton{80, 250};
// Both menus are placed here, which puts a folded button at (80, 520) on the layer: 250 inside the
// menu plus 270.
constexpr engine::Vec2 kPanelMenu{0, 270};
constexpr float kUnfoldGap = 15;

// Serves as both the normal and the pressed picture, so callers set the two together after the
// flag changes.
const char* soundPanelImage() {
    return shell::sound_On_Off == 1 ? "setting_soundon.png" : "setting_soundoff.png";
}

// A star falling forever: down to `low`, then back above the window to `restart` almost at once.
void fall(engine::Sprite* star, float seconds, engine::Vec2 low, float restartSeconds, engine::Vec2 restart) {
    // Both moves go to absolute points, so the laps do not add up an error. The first lap starts
    // where the sprite was placed, the later ones from `restart`.
    star->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(seconds, low), engine::MoveTo::create(restartSeconds, restart)})));
}

} // namespace

engine::RefPtr<HelloWorld> HelloWorld::create() {
    return shell::createScreen<HelloWorld>();
}

engine::RefPtr<engine::Scene> HelloWorld::scene() {
    return shell::sceneWithScreen<HelloWorld>();
}

// The scales must be set before the sprites and before create_SettingPanel, whose buttons read
// them. I5_Height is a global that the character selection also adds to its title position, so the
// zero set here carries over to that screen.
bool HelloWorld::init() {
    setName("HelloWorld");
    host::demoClass::QuenPromotion_ShowHomeScreenPopup(true);
    host::demoClass::QuenPromotion_ShowMoreButton();
    setKeypadEnabled(true);
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
    winSize = engine::Director::get().getWinSize();
    designScaleX = winSize.width / engine::kDesignWidth;
    designScaleY = winSize.height * (1.0f / engine::kDesignHeight);
    shell::I5_Height = 0;

    const engine::Vec2 centre{winSize.width / 2, winSize.height / 2};
    const float sx = designScaleX, sy = designScaleY;
    tiltBackground = shell::addSprite(*this, "tiltBackground", "ms_movebg.png", centre, sx, sy);
    foregroundBackground = shell::addSprite(*this, "foregroundBackground", "ms_Bg.png", centre, sx, sy);
    playSprite =
        shell::addSprite(*this, "playSprite", "ms_play.png", {383, 521 + shell::I5_Height}, sx, 0.8f * sy);
    titleSprite =
        shell::addSprite(*this, "titleSprite", "ms_Title.png", {318, 821 + shell::I5_Height}, sx, sy);
    moreSprite = shell::addSprite(*this, "moreSprite", "ms_more.png", {136, 138 + shell::I5_Height}, sx, sy);
    starA = shell::addSprite(*this, "starA", "ms_star.png", {409, 1030}, sx, sy);
    starB = shell::addSprite(*this, "starB", "ms_star.png", {412, 1030}, sx, sy);

    // The star paths divide x by 1024 and y by 768, unlike every other position: the stars
    // drift left as they fall and restart well above the window.
    const float fx = winSize.width / 1024, fy = winSize.height / 768;
    // Low and restart points share an x, so only the first lap can move sideways; after that the
    // star falls straight. In a window 768 wide, x is 0.75 * 409 = 306.75. The different lap
    // times, 10 and 15 seconds, keep the two stars from falling in step.
    fall(starA, 10, {fx * 409, fy * -100}, 0.000001f, {fx * 409, fy * 1000});
    fall(starB, 15, {fx * 412, fy * -200}, 0.01f, {fx * 412, fy * 1200});

    host::GoogleAnalytics::sendScreen("Vellora_HelloWorld");
    create_SettingPanel();
    return true;
}

// Builds the four buttons stacked on one spot, folded and disabled. The member pointers own
// nothing: the buttons live as long as the two menus that hold them.
void HelloWorld::create_SettingPanel() {
    auto makeButton = [this](const char* name, const char* image, int tag) {
        auto button = engine::MenuItemImage::create(
            image, image, [this](engine::MenuItem* item) { ActionOnSettingPanel(item); });
        button->setName(name);
        button->setScale(designScaleX, 0.8f * designScaleY);
        button->setTag(tag);
        button->setPosition(kFoldedButton);
        return button;
    };
    auto settings = makeButton("settingsButton", "setting_setting.png", kSettingsTag);
    auto sound = makeButton("soundButton", "setting_soundon.png", kSoundTag);
    auto shareItem = makeButton("shareButton", "setting_share.png", kShareTag);
    auto galleryItem = makeButton("galleryButton", "Gallery_Button.png", kGalleryTag);
    galleryButton = galleryItem.get();
    // Just under the panel menu, so the folded button hides behind the settings button.
    auto gallery = engine::Menu::create({galleryItem});
    gallery->setName("galleryMenu");
    addChild(gallery, 499);
    gallery->setPosition(kPanelMenu);
    galleryMenu = gallery.get();
    settingsButton = settings.get();
    soundButton = sound.get();
    shareButton = shareItem.get();

    // Settings last, so it is drawn over the folded buttons.
    auto menu = engine::Menu::create({sound, shareItem, settings});
    menu->setName("settingsMenu");
    addChild(menu, 500);
    menu->setPosition(kPanelMenu);
    settingsMenu = menu.get();

    // The button was made with the "on" picture; this matches it to the flag, which may already be
    // off when the home screen is opened again.
    soundButton->setNormalImageFile(soundPanelImage());
    soundButton->setSelectedImageFile(soundPanelImage());
    DisabledPanel();
    settingsPanelOpen = 0;
}

void HelloWorld::ActionOnSettingPanel(engine::MenuItem* button) {
    switch (button->getTag()) {
    case kSettingsTag:
        toggleSettingPanel();
        break;
    case kSoundTag:
        toggleSound();
        break;
    case kShareTag:
        share();
        break;
    case kGalleryTag:
        engine::audio().stopEffect(lastClickEffect);
        lastClickEffect = engine::audio().playEffect("Button.m4a");
        shell::goTo(shell::galleryFromHomeScene());
        break;
    default:
        break;
    }
}

// Sets the horizontal scale of all four buttons but the vertical scale of `moving` alone. The
// unfolding code measures a button's width right after this call, so the scale has to be back in
// place by then.
void HelloWorld::resetButtonScales(engine::MenuItem* moving) {
    for (engine::MenuItem* b :
         {static_cast<engine::MenuItem*>(settingsButton), static_cast<engine::MenuItem*>(soundButton),
          static_cast<engine::MenuItem*>(shareButton), static_cast<engine::MenuItem*>(galleryButton)})
        b->setScaleX(designScaleX);
    moving->setScaleY(0.8f * designScaleY);
}

// Flips the panel between folded and open. The pending timer is dropped first: without that,
// folding within a second of unfolding would let it enable the buttons again while they lie
// stacked under the settings button.
void HelloWorld::toggleSettingPanel() {
    auto& audio = engine::audio();
    unschedule("EnabledPanel");
    audio.stopEffect(lastClickEffect);
    lastClickEffect = audio.playEffect("Button.m4a");
    engine::MenuItem* folding[] = {soundButton, shareButton, galleryButton};

    if (settingsPanelOpen == 0) {
        settingsPanelOpen = 1;
        DisabledPanel();
        // The delay equals the one-second slide, so the buttons start to work when they arrive.
        scheduleOnce(
            "EnabledPanel", [this](float) { EnabledPanel(); }, 1.0f);
        // The anchor is a position inside the settings menu. It also fits the gallery button,
        // which is in the other menu, because both menus sit at kPanelMenu; move one and the row
        // breaks.
        const engine::Vec2 anchor = settingsButton->getPosition();
        for (int i = 1; i <= 3; ++i) {
            engine::MenuItem* b = folding[i - 1];
            b->stopAllActions();
            resetButtonScales(b);
            // Each step uses the button's own scaled width plus the gap. With the anchor at x 80
            // and buttons 100 wide, they land at 195, 310 and 425. Pictures of different widths
            // would give uneven gaps.
            const float x = anchor.x + static_cast<float>(i) * (b->boundingBox().size.width + kUnfoldGap);
            b->runAction(engine::EaseBackOut::create(engine::MoveTo::create(1, {x, anchor.y})));
        }
    } else {
        settingsPanelOpen = 0;
        for (engine::MenuItem* b : folding) {
            b->stopAllActions();
            resetButtonScales(b);
            // Disabled before the slide back begins, so a button cannot be pressed on its way in.
            b->setEnabled(false);
            b->runAction(engine::MoveTo::create(1, kFoldedButton));
        }
    }
}

// The volume is worked out from the old flag, before it flips: 1 gives volume 0 and flag 0, while
// 0 gives volume 10 and flag 1. The pictures come last because they read the new flag.
void HelloWorld::toggleSound() {
    auto& audio = engine::audio();
    audio.stopEffect(lastClickEffect);
    lastClickEffect = audio.playEffect("Button.m4a");
    // Only the volumes change: the music keeps playing underneath.
    const float volume = shell::sound_On_Off == 1 ? 0.0f : 10.0f;
    shell::sound_On_Off = shell::sound_On_Off == 1 ? 0 : 1;
    audio.setBackgroundMusicVolume(volume);
    audio.setEffectsVolume(volume);
    soundButton->setNormalImageFile(soundPanelImage());
    soundButton->setSelectedImageFile(soundPanelImage());
}

// The timers are set before the picture is taken and do not depend on its result, so the buttons,
// the touches and the More button come back even when saving fails.
void HelloWorld::share() {
    host::demoClass::QuenPromotion_HideMoreButton();
    DisabledPanel();
    scheduleOnce(
        "EnabledPanel", [this](float) { EnabledPanel(); }, 2.0f);
    scheduleOnce(
        "More_delay", [this](float) { More_delay(); }, 0.5f);
    // Has a name of its own, so folding the panel during these two seconds, which cancels
    // "EnabledPanel", still lets the touches return.
    scheduleOnce(
        "TouchEnable", [this](float) { TouchEnable(); }, 2.0f);
    setTouchEnabled(false);

    engine::audio().playEffect("Button.m4a");
    engine::TextureCache::get().removeAllTextures();

    if (captureHomeScreen()) {
        engine::log("Image Captured Successfully");
        host::demoClass::Open_Share_Sheet();
    }
}

// Renders the screen into an off-screen target and writes it to a file; false means nothing should
// be shared. Hiding, drawing and showing again happen within this one call, so the missing buttons
// appear only in the picture.
bool HelloWorld::captureHomeScreen() {
    auto target =
        engine::RenderTarget::create(static_cast<int>(winSize.width), static_cast<int>(winSize.height));
    playSprite->setVisible(false);
    HideSettingPanel();
    target->begin();
    // Starting from the parent takes in everything in the scene; a layer that has no parent draws
    // just itself.
    if (engine::Node* scene = getParent())
        target->visitNode(*scene);
    else
        target->visitNode(*this);
    target->end();
    // Shown again before the save, so the early return on failure cannot leave the panel or the
    // play sprite hidden.
    ShowSettingPanel();
    playSprite->setVisible(true);

    // The save is atomic: when it fails, an earlier picture stays whole and the host is not
    // asked to share it as if it were this one. A salon photo still on its way to the same file
    // lands first, so it never replaces this picture afterwards.
    photo::finishPhotoSaves();
    const std::string path = engine::Files::get().writablePath() + "Image_Save.png";
    if (!target->saveToFile(path, true)) {
        engine::logAt(engine::LogLevel::Error, nullptr, "Image Capture Failed: \"%s\" could not be written",
                      path.c_str());
        return false;
    }
    return true;
}

void HelloWorld::ShowSettingPanel() {
    settingsButton->setVisible(true);
    soundButton->setVisible(true);
    shareButton->setVisible(true);
    galleryButton->setVisible(true);
}

void HelloWorld::HideSettingPanel() {
    settingsButton->setVisible(false);
    soundButton->setVisible(false);
    shareButton->setVisible(false);
    galleryButton->setVisible(false);
}

// Leaves the settings button out, as DisabledPanel does, so the panel can still be folded while
// the others are off.
void HelloWorld::EnabledPanel() {
    soundButton->setEnabled(true);
    shareButton->setEnabled(true);
    galleryButton->setEnabled(true);
}

void HelloWorld::DisabledPanel() {
    soundButton->setEnabled(false);
    shareButton->setEnabled(false);
    galleryButton->setEnabled(false);
}

void HelloWorld::TouchEnable() {
    setTouchEnabled(true);
}

void HelloWorld::More_delay() {
    host::demoClass::QuenPromotion_ShowMoreButton();
}

// Play starts on touch down, not on release, and only the first touch counts. The zone is a fixed
// rectangle in layer coordinates, 265 by 255 with its edges excluded: x 251 is inside, x 250 is
// not. It follows neither the play sprite nor the design scale, so moving the sprite does not move
// the zone.
void HelloWorld::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touchPoint = convertTouchToNodeSpace(touches.front());
    if (touchPoint.x > 250 && touchPoint.x < 515 && touchPoint.y > 17 && touchPoint.y < 272)
        shell::goTo(shell::levelScene());
}

void HelloWorld::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) touchPoint = convertTouchToNodeSpace(touches.front());
}

void HelloWorld::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touchPoint = convertTouchToNodeSpace(touches.front());
    logTouchPoint(touchPoint);
}

void HelloWorld::onAcceleration(const engine::Acceleration& acceleration) {
    tiltBackground->setPositionX(tiltBackground->getPositionX() + 10 * static_cast<float>(acceleration.x));
}

void HelloWorld::onBackKey() {
    host::callMainActivity(host::kGetInstance);
}

void HelloWorld::inspectState(engine::StateWriter& out) const {
    out.number("settingsPanelOpen", settingsPanelOpen);
    out.number("lastClickEffect", lastClickEffect);
    out.point("touchPoint", touchPoint);
    out.number("designScaleX", designScaleX);
    out.number("designScaleY", designScaleY);
}

} // namespace vellora
