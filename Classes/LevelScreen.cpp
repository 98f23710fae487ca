/*
 * Lets the player browse four characters and opens the play area of the one touched.
 * characterIndex is the state everything follows: the arrows change it by one, and characterAction
 * then sets the arrows, the picture and its position from a table. The same index goes to the play
 * area, so what is shown and what is opened agree. The drop-down menu is a separate object that
 * this screen builds, then feeds with touches and the back key.
 */
#include "LevelScreen.h"

#include "TouchLog.h"
#include "host/GoogleAnalytics.h"
#include "host/HostContract.h"
#include "host/demoClass.h"
#include "shell/Globals.h"
#include "shell/Navigation.h"
#include "shell/ScreenFactory.h"

#include "engine/director.h"
#include "engine/inspect.h"
#include "engine/texture_cache.h"

#include <array>

namespace vellora {

namespace {

// An arrow that is not offered is moved far outside the window, where it can be neither seen nor
// tapped, instead of being hidden or disabled.
constexpr engine::Vec2 kParkedArrow{100000, 1000000};
constexpr engine::Vec2 kNextArrow{710, 400};
constexpr engine::Vec2 kPrevArrow{60, 400};

// What the screen shows for one character: which arrows are offered, and where its picture goes,
// since each picture needs a slightly different place over the chair.
struct CharacterPose {
    bool next;
    bool prev;
    engine::Vec2 position;
    const char* picture;
};

// Index 1..4; the arrows are parked at the ends of the range, so the index never leaves it.
constexpr std::array<CharacterPose, 4> kPoses{{
    {true, false, {394, 410}, "level_character1.png"},
    {true, true, {390, 415}, "level_character2.png"},
    {true, true, {385, 378}, "level_character3.png"},
    {false, true, {384, 412}, "level_character4.png"},
}};

} // namespace

engine::RefPtr<LevelScreen> LevelScreen::create() {
    return shell::createScreen<LevelScreen>();
}

engine::RefPtr<engine::Scene> LevelScreen::scene() {
    return shell::sceneWithScreen<LevelScreen>();
}

// characterAction moves both arrow menus and the character sprite, so it has to run after all
// three are made. Until then they wait far off screen.
bool LevelScreen::init() {
    setName("LevelScreen");
    host::demoClass::QuenPromotion_ShowHomeScreenPopup(false);
    host::demoClass::QuenPromotion_HideMoreButton();
    host::demoClass::ShowFullScreenAd();
    setKeypadEnabled(true);
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
    winSize = engine::Director::get().getWinSize();
    designScaleX = winSize.width / engine::kDesignWidth;
    designScaleY = winSize.height * (1.0f / engine::kDesignHeight);

    const engine::Vec2 centre{winSize.width / 2, winSize.height / 2};
    const float sx = designScaleX, sy = designScaleY;
    tiltBackground = shell::addSprite(*this, "tiltBackground", "ms_movebg.png", centre, sx, sy);
    foregroundBackground = shell::addSprite(*this, "foregroundBackground", "ms_Bg.png", centre, sx, sy);
    titleSprite = shell::addSprite(*this, "titleSprite", "level_choosecharacter.png",
                                   {475, 943 + shell::I5_Height}, sx, sy);
    chairSprite = shell::addSprite(*this, "chairSprite", "level_chair.png", {394, 302}, sx, sy);
    // Made with the last picture; characterAction swaps the picture in.
    characterSprite =
        shell::addSprite(*this, "characterSprite", "level_character4.png", {1000000, 1000000}, sx, sy);

    // Puts each arrow in a menu of its own, so that one can be parked without the other, and hands
    // the button and its menu back through the last two references.
    auto makeArrow = [this](const char* name, const char* menuName, const char* image,
                            void (LevelScreen::*fn)(), engine::MenuItemImage*& button, engine::Menu*& menu) {
        auto item =
            engine::MenuItemImage::create(image, image, [this, fn](engine::MenuItem*) { (this->*fn)(); });
        item->setName(name);
        item->setScale(0.7f * designScaleX, 0.7f * designScaleY);
        auto m = engine::Menu::createWithItem(item);
        m->setName(menuName);
        m->setPosition(100000, 100000);
        addChild(m, 8);
        button = item.get();
        menu = m.get();
    };
    makeArrow("nextButton", "nextMenu", "level_next.png", &LevelScreen::nextAction, nextButton, nextMenu);
    makeArrow("prevButton", "prevMenu", "level_pre.png", &LevelScreen::prevAction, prevButton, prevMenu);

    // The menu is built before its sound picture is refreshed, so that the picture reflects the
    // current sound setting from the start.
    Action1();
    dropDown.refreshSoundImage();

    characterIndex = 1;
    characterAction();
    host::GoogleAnalytics::sendScreen("Vellora_LevelScreen");
    return true;
}

void LevelScreen::Action1() {
    dropDown.build(*this, DropDownConfig::characterSelection());
}

// Makes no range check of its own: at 4 the table parks this arrow, so it cannot be tapped there.
// Code calling this directly has to keep to the range itself.
void LevelScreen::nextAction() {
    characterIndex = characterIndex + 1;
    characterAction();
}

void LevelScreen::prevAction() {
    characterIndex = characterIndex - 1;
    characterAction();
}

// Parks both arrows, then brings back those the pose allows, so nothing is left over from the
// previous character. Index 1 reads kPoses[0]: the next arrow goes to (710, 400), the previous one
// stays parked and the first picture stands at (394, 410).
void LevelScreen::characterAction() {
    nextMenu->setPosition(kParkedArrow);
    prevMenu->setPosition(kParkedArrow);
    // Index 0 would become -1 and turn into a huge unsigned subscript. Outside 1 to 4 the old
    // picture stays and both arrows remain parked.
    if (characterIndex < 1 || characterIndex > 4) return;
    const CharacterPose& pose = kPoses[static_cast<std::size_t>(characterIndex - 1)];
    if (pose.next) nextMenu->setPosition(kNextArrow);
    if (pose.prev) prevMenu->setPosition(kPrevArrow);
    characterSprite->setPosition(pose.position);
    // setTexture keeps the texture rectangle the sprite was made with.
    characterSprite->setTexture(engine::TextureCache::get().addImage(pose.picture));
}

// The drop-down sees the touch first, and the character is tested whatever the drop-down did with
// it. The touch area moves with the pose but keeps the size of the fourth picture, because
// swapping textures leaves the rectangle alone.
void LevelScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touchPoint = convertTouchToNodeSpace(touches.front());
    dropDown.toggle(touchPoint);
    if (characterSprite->boundingBox().containsPoint(touchPoint)) {
        host::callMainActivity("hideMore");
        shell::goTo(shell::playareaScene(characterIndex));
    }
}

void LevelScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) touchPoint = convertTouchToNodeSpace(touches.front());
}

void LevelScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touchPoint = convertTouchToNodeSpace(touches.front());
    logTouchPoint(touchPoint);
}

// The shift builds up from one reading to the next: -0.2 moves the background two units left each
// time.
void LevelScreen::onAcceleration(const engine::Acceleration& acceleration) {
    tiltBackground->setPositionX(tiltBackground->getPositionX() + 10 * static_cast<float>(acceleration.x));
}

// Leaving the screen is up to the drop-down menu, so the back key has no second path here.
void LevelScreen::onBackKey() {
    dropDown.backKey();
}

void LevelScreen::inspectState(engine::StateWriter& out) const {
    out.number("characterIndex", characterIndex);
    out.number("dropDownOpen", dropDown.dropDownOpen);
    out.point("touchPoint", touchPoint);
    out.number("designScaleX", designScaleX);
    out.number("designScaleY", designScaleY);
}

} // namespace vellora
