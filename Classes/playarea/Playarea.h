// Playarea: the salon screen, written once for every character. Playarea1 ... Playarea4 are this
// class given their character's profile.
//
// Contract
// - The screen is a gesture layer; its build (init) makes the whole salon scene of the profile's
//   character in a fixed order and returns false only when the layer cannot start.
// - All it keeps is PlayareaState (public, so collaborators, tests and the scene dump read the
//   same record; one part per collaborator, st.tray, st.hair, ...) and its collaborators, each of which works
//   on that state for one concern: the tool tray, the hair field, face care, washing, the hair tools and
//   styling, the colour palette, dress-up, reactions, the photo step, the camera and the drop-down. The touch
//   dispatch (touch-down, touch-up) and the grooming step (drag) are the ordered spines that call them.
// - Positions handed to `design()` are design units; the result is the window position.
// - Single-threaded: everything runs on the frame-loop thread.
#pragma once

#include "DropDownMenu.h"
#include "characters/Profiles.h"
#include "playarea/Camera.h"
#include "playarea/DressUp.h"
#include "playarea/FaceCare.h"
#include "playarea/HairField.h"
#include "playarea/HairStyling.h"
#include "playarea/HairTools.h"
#include "playarea/Palette.h"
#include "playarea/PhotoStep.h"
#include "playarea/PlayareaState.h"
#include "playarea/Reactions.h"
#include "playarea/ToolInHand.h"
#include "playarea/ToolTray.h"
#include "playarea/Washing.h"

#include "gesture/GestureLayer.h"

namespace vellora::playarea {

class Playarea : public gesture::GestureLayer {
public:
    explicit Playarea(const characters::CharacterProfile& profile);
    ~Playarea() override;
    const char* typeName() const override { return "Playarea"; }

    // Builds the salon. False only when the layer itself cannot start.
    bool init();

    const characters::CharacterProfile& profile() const { return profile_; }

    // Design units to a window position (the window is read once, at the build).
    engine::Vec2 design(engine::Vec2 p) const;
    engine::Vec2 design(float x, float y) const { return design(engine::Vec2{x, y}); }
    // (designScaleX + designScaleY) / 2: the uniform scale of the pulse, eyes and accessories.
    float averageScale() const { return (st.screen.designScaleX + st.screen.designScaleY) * 0.5f; }

    // Moves the return button's menu out of the way while a tool works; touch-up puts it back.
    void parkSettingsMenu();
    void restoreSettingsMenu();

    // The return button: back to the character selection.
    void method_one();

    PlayareaState st;

    ToolTray tray;
    HairField hair;
    FaceCare faceCare;
    Washing washing;
    HairTools hairTools;
    HairStyling hairStyling;
    Palette palette;
    DressUp dressUp;
    Reactions reactions;
    PhotoStep photo;
    Camera camera;
    DropDownMenu dropDown;
    ToolInHand toolInHand;

    // ---- the layer's callbacks
    void onTouchDown(const gesture::Touches& touches) override;
    void onDrag(const gesture::Touches& touches) override;
    void onTouchUp(const gesture::Touches& touches) override;
    void onSwipe(gesture::SwipeDirection direction, float distance, float speed) override;
    void onBackKey() override;
    void onAcceleration(const engine::Acceleration& acceleration) override;
    void inspectState(engine::StateWriter& out) const override;

protected:
    // While the salon takes no touches (the colour palette is open) the fingers it knew of may
    // lift unseen; it starts counting afresh.
    void unregisterWithTouchDispatcher() override;

private:
    friend class SceneBuilder;

    const characters::CharacterProfile& profile_;
};

} // namespace vellora::playarea
