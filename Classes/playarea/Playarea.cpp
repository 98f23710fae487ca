#include "playarea/Playarea.h"

#include "Globals.h"
#include "GoogleAnalytics.h"
#include "Screens.h"
#include "demoClass.h"
#include "playarea/GroomingStep.h"
#include "playarea/Parking.h"
#include "playarea/SceneBuilder.h"
#include "playarea/TouchDispatch.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/inspect.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace vellora::playarea {
namespace {

constexpr float kIdleBlinkSeconds = 6.0f;
constexpr engine::Vec2 kSettingsAt{70, 850};

} // namespace

void PlayareaState::sizeStrands(int strandCount) {
    const auto n = static_cast<std::size_t>(strandCount < 0 ? 0 : strandCount);
    longStrands.assign(n, nullptr);
    shortStrands.assign(n, nullptr);
    strandCurled.assign(n, 0);
    strandColour.assign(n, 0);
    combGrab.assign(n, 0);
    strandAngle.assign(n, 0.0f);
}

Playarea::Playarea(const characters::CharacterProfile& profile)
    : tray(*this), hair(*this), faceCare(*this), hairTools(*this), palette(*this), dressUp(*this),
      reactions(*this), photo(*this), camera(*this), toolInHand(*this), profile_(profile) {
    st.sizeStrands(profile.hair().strandCount());
}

Playarea::~Playarea() = default;

engine::Vec2 Playarea::design(engine::Vec2 p) const {
    return {st.winSize.width / 768.0f * p.x, st.winSize.height / 1024.0f * p.y};
}

bool Playarea::init() {
    demoClass::QuenPromotion_ShowHomeScreenPopup(false);
    demoClass::QuenPromotion_HideMoreButton();
    setKeypadEnabled(true);

    st.dirt1Cleaned = st.dirt2Cleaned = 0;
    st.colourMode = 0;
    st.happyLatch = st.sadLatch = st.blowLatch = false;
    for (const ToolSpec& t : toolsInBuildOrder())
        if (t.mode) st.*t.mode = 0;
    st.combGrabCount = 0;
    st.nextSwatchTag = kFirstSwatchTag;
    if (profile_.resetsI5Height) I5_Height = 0;
    setAccelerometerEnabled(true);

    st.winSize = engine::Director::get().getWinSize();
    st.designScaleX = st.winSize.width / 768.0f;
    st.designScaleY = st.winSize.height * (1.0f / 1024.0f);

    SceneBuilder builder(*this);
    builder.buildElements();

    tray.HideMenu();
    st.trayPage = 1;
    tray.Button_Display(1);

    DropDownConfig dropDownConfig = DropDownConfig::playarea(profile_.number);
    dropDownConfig.bob = profile_.dropDownReachable;
    dropDown.build(*this, dropDownConfig);
    dropDown.refreshSoundImage();

    hair.setCharacterShortHair();
    hair.setCharacterHair();
    reactions.Set_StarAnimation();
    reactions.startIdleBlink();
    GoogleAnalytics::sendScreen(profile_.analyticsName);
    builder.buildSettingsButton();
    toolInHand.build();
    return true;
}

void Playarea::parkSettingsMenu() {
    if (st.settings.menu) st.settings.menu->setPosition(design(kParkSettingsDesign));
}

void Playarea::restoreSettingsMenu() {
    if (st.settings.menu) st.settings.menu->setPosition(design(kSettingsAt));
}

void Playarea::method_one() {
    if (st.settings.button) st.settings.button->setEnabled(false);
    engine::audio().stopAllEffects();
    engine::audio().playEffect("other button.mp3", false);
    setTouchEnabled(false);
    setKeypadEnabled(false);
    goTo(levelScene());
}

void Playarea::onTouchDown(const gesture::Touches& touches) {
    touchDown(*this, touches);
}
void Playarea::onDrag(const gesture::Touches& touches) {
    const engine::Vec2 before = st.touchPoint;
    groomingStep(*this, touches);
    // Only a step of the lead finger moves the touch point; the tool stays in that hand.
    if (st.touchPoint != before && !st.leadOnTrayControl) toolInHand.follow(st.touchPoint);
}
void Playarea::onTouchUp(const gesture::Touches& touches) {
    touchUp(*this, touches);
    toolInHand.hide();
}
void Playarea::unregisterWithTouchDispatcher() {
    GestureLayer::unregisterWithTouchDispatcher();
    st.fingersDown.clear();
    st.leadFinger = -1;
}

void Playarea::onSwipe(gesture::SwipeDirection direction, float, float) {
    tray.swipe(direction);
}

void Playarea::onBackKey() {
    dropDown.backKey();
}

void Playarea::onAcceleration(const engine::Acceleration& acceleration) {
    reactions.tilt(acceleration);
}

namespace {

template <class T> void writeNumbers(engine::StateWriter& out, std::string_view name, const T& values) {
    std::vector<double> v(values.begin(), values.end());
    out.numbers(name, v);
}

} // namespace

void Playarea::inspectState(engine::StateWriter& out) const {
    GestureLayer::inspectState(out);
    out.number("character", profile_.number);
    out.point("touchPoint", st.touchPoint);
    out.point("winSize", {st.winSize.width, st.winSize.height});
    out.number("designScaleX", st.designScaleX);
    out.number("designScaleY", st.designScaleY);
    out.number("dropDownOpen", dropDown.dropDownOpen);
    out.number("lastTouchY", st.lastTouchY);
    out.number("trayPage", st.trayPage);
    out.number("dirt1Cleaned", st.dirt1Cleaned);
    out.number("dirt2Cleaned", st.dirt2Cleaned);
    out.number("toolTouchY", st.toolTouchY);
    out.boolean("showerOn", st.showerOn);
    for (const ToolSpec& t : toolsInBuildOrder())
        out.boolean(std::string(t.member) + "Selected", st.*t.selected);
    out.number("nextSwatchTag", st.nextSwatchTag);
    out.boolean("sprayOn", st.sprayOn);
    out.number("colourMode", st.colourMode);
    writeNumbers(out, "colourChosen", st.colourChosen);
    out.boolean("hairAnimPending", st.hairAnimPending);
    out.point("lastDragPoint", st.lastDragPoint);
    out.point("touchDownPoint", st.touchDownPoint);
    out.boolean("happyLatch", st.happyLatch);
    out.boolean("sadLatch", st.sadLatch);
    out.boolean("blowLatch", st.blowLatch);
    for (const ToolSpec& t : toolsInBuildOrder())
        if (t.mode) out.number(std::string(t.member) + "Mode", st.*t.mode);
    writeNumbers(out, "combGrab", st.combGrab);
    out.number("combGrabCount", st.combGrabCount);
    out.boolean("dropsPending", st.dropsPending);
    out.number("heldAccessoryTag", st.heldAccessoryTag);
    out.number("dressUpTarget", st.dressUpTarget);
    out.number("backgroundIndex", st.backgroundIndex);
    out.boolean("photoTaken", st.photoTaken);
    for (std::size_t i = 0; i < profile_.slots.size() && i < st.accessoryIndices.size(); ++i)
        out.number(profile_.slots[i].indexMember, st.accessoryIndices[i]);
    writeNumbers(out, "strandColour", st.strandColour);
    writeNumbers(out, "strandCurled", st.strandCurled);
    writeNumbers(out, "strandAngle", st.strandAngle);
}

} // namespace vellora::playarea
