/*
 * Runs the salon layer: it builds the scene, passes input on to the touch dispatch, the grooming
 * step and the collaborators, and writes the state out for inspection. The constructor sizes the
 * strand lists from the profile. init then resets the collaborators, measures the window, builds
 * the elements and finally dresses the strands, and later steps rely on earlier ones. Afterwards
 * the input callbacks work on the one shared record, st.
 */
#include "playarea/Playarea.h"

#include "host/GoogleAnalytics.h"
#include "host/demoClass.h"
#include "playarea/GroomingStep.h"
#include "playarea/Parking.h"
#include "playarea/SceneBuilder.h"
#include "playarea/TouchDispatch.h"
#include "shell/Globals.h"
#include "shell/Navigation.h"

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

// The six lists run in parallel: index i means the same strand in each, so they must be resized
// together. A negative count gives empty lists, and the sprite slots stay null until they are
// filled.
void HairPart::sizeStrands(int strandCount) {
    const auto n = static_cast<std::size_t>(strandCount < 0 ? 0 : strandCount);
    longStrands.assign(n, nullptr);
    shortStrands.assign(n, nullptr);
    strandCurled.assign(n, 0);
    strandColour.assign(n, 0);
    combGrab.assign(n, 0);
    strandAngle.assign(n, 0.0f);
}

// Members are initialised in the order they are declared, with st first and profile_ last, so a
// collaborator's constructor may keep the reference it gets but must not read profile(). The
// profile is held by reference and has to outlive the layer.
Playarea::Playarea(const characters::CharacterProfile& profile)
    : tray(*this), hair(*this), faceCare(*this), washing(*this), hairTools(*this), hairStyling(*this),
      palette(*this), dressUp(*this), reactions(*this), photo(*this), camera(*this), toolInHand(*this),
      profile_(profile) {
    st.hair.sizeStrands(profile.hair().strandCount());
}

Playarea::~Playarea() = default;

// Scales each axis by itself: in a window twice the design width and as high as the design, {70,
// 850} becomes {140, 850}. It needs the window size that init stores.
engine::Vec2 Playarea::design(engine::Vec2 p) const {
    return {st.screen.winSize.width / engine::kDesignWidth * p.x,
            st.screen.winSize.height / engine::kDesignHeight * p.y};
}

bool Playarea::init() {
    host::demoClass::QuenPromotion_ShowHomeScreenPopup(false);
    host::demoClass::QuenPromotion_HideMoreButton();
    setKeypadEnabled(true);

    // Each collaborator starts its own part afresh.
    faceCare.reset();
    palette.reset();
    reactions.setLatches(false);
    tray.resetModes();
    hairStyling.reset();
    // This offset is global and outlives the screen, so a profile without the flag keeps whatever
    // value it already had. It is cleared before the builder runs.
    if (profile_.resetsI5Height) shell::I5_Height = 0;
    setAccelerometerEnabled(true);

    // Must come before anything is built, because design() and averageScale() work from these
    // values.
    st.screen.winSize = engine::Director::get().getWinSize();
    st.screen.designScaleX = st.screen.winSize.width / engine::kDesignWidth;
    st.screen.designScaleY = st.screen.winSize.height * (1.0f / engine::kDesignHeight);

    SceneBuilder builder(*this);
    builder.buildElements();

    tray.HideMenu();
    tray.openFirstPage();

    DropDownConfig dropDownConfig = DropDownConfig::playarea(profile_.number);
    // Set before build, which receives the finished configuration.
    dropDownConfig.bob = profile_.dropDownReachable;
    dropDown.build(*this, dropDownConfig);
    dropDown.refreshSoundImage();

    hair.setCharacterShortHair();
    hair.setCharacterHair();
    reactions.Set_StarAnimation();
    reactions.startIdleBlink();
    host::GoogleAnalytics::sendScreen(profile_.analyticsName);
    builder.buildSettingsButton();
    toolInHand.build();
    return true;
}

// Only the position changes; the menu stays enabled. The null check is needed because init creates
// this button close to its end.
void Playarea::parkSettingsMenu() {
    if (st.screen.settings.menu) st.screen.settings.menu->setPosition(design(kParkSettingsDesign));
}

void Playarea::restoreSettingsMenu() {
    if (st.screen.settings.menu) st.screen.settings.menu->setPosition(design(kSettingsAt));
}

// The button is disabled first and touches and keys are shut off, so no second press can start
// another scene change. Effects are stopped before the click is played, or the click would be cut
// off too.
void Playarea::method_one() {
    if (st.screen.settings.button) st.screen.settings.button->setEnabled(false);
    engine::audio().stopAllEffects();
    engine::audio().playEffect("other button.mp3", false);
    setTouchEnabled(false);
    setKeypadEnabled(false);
    shell::goTo(shell::levelScene());
}

void Playarea::onTouchDown(const gesture::Touches& touches) {
    touchDown(*this, touches);
}
void Playarea::onDrag(const gesture::Touches& touches) {
    // Read before groomingStep, which may move the point; comparing the two afterwards shows
    // whether it did.
    const engine::Vec2 before = st.touch.touchPoint;
    groomingStep(*this, touches);
    // Only a step of the lead finger moves the touch point; the tool stays in that hand.
    if (st.touch.touchPoint != before && !st.touch.leadOnTrayControl) toolInHand.follow(st.touch.touchPoint);
}
void Playarea::onTouchUp(const gesture::Touches& touches) {
    touchUp(*this, touches);
    toolInHand.hide();
}
void Playarea::unregisterWithTouchDispatcher() {
    GestureLayer::unregisterWithTouchDispatcher();
    st.touch.fingersDown.clear();
    // -1 means that no finger leads.
    st.touch.leadFinger = -1;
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

// Writes one listed value of the state by its type.
struct ValueWriter {
    engine::StateWriter& out;
    void operator()(std::string_view name, bool v) const { out.boolean(name, v); }
    void operator()(std::string_view name, int v) const { out.number(name, v); }
    void operator()(std::string_view name, float v) const { out.number(name, v); }
    void operator()(std::string_view name, engine::Vec2 v) const { out.point(name, v); }
    void operator()(std::string_view name, engine::Size v) const { out.point(name, {v.width, v.height}); }
    template <class T, std::size_t N>
    void operator()(std::string_view name, const std::array<T, N>& v) const {
        numbers(name, v);
    }
    template <class T> void operator()(std::string_view name, const std::vector<T>& v) const {
        numbers(name, v);
    }
    template <class C> void numbers(std::string_view name, const C& values) const {
        // Copied to double so that integer and float lists share one path; a list of pointers does
        // not compile here.
        std::vector<double> v(values.begin(), values.end());
        out.numbers(name, v);
    }
};

} // namespace

void Playarea::inspectState(engine::StateWriter& out) const {
    GestureLayer::inspectState(out);
    out.number("character", profile_.number);
    out.number("dropDownOpen", dropDown.dropDownOpen);
    st.values(ValueWriter{out});
    // Stops at the shorter of the two lists: with 5 slots and 8 indices, 5 values are written,
    // each under its slot's own name.
    for (std::size_t i = 0; i < profile_.slots.size() && i < st.dressUp.accessoryIndices.size(); ++i)
        out.number(profile_.slots[i].indexMember, st.dressUp.accessoryIndices[i]);
}

} // namespace vellora::playarea
