#include "playarea/PhotoStep.h"

#include "photo/PhotoCapture.h"
#include "playarea/Parking.h"
#include "playarea/Playarea.h"
#include "shell/Navigation.h"

#include "engine/scene.h"
#include "engine/sprite.h"

namespace vellora::playarea {

bool PhotoStep::touchDown() {
    engine::Sprite* button = pa_.st.screen.photoButton;
    if (!button || !button->boundingBox().containsPoint(pa_.st.touch.touchPoint)) return false;
    button->setPosition(kParkPhotoButton);
    pa_.parkSettingsMenu();
    Open_DesignView();
    return true;
}

void PhotoStep::Open_DesignView() {
    // The picture is the whole scene as shown (tray included), taken after the photo button and
    // the return button were parked. The decoration screen opens even when the save failed, on
    // the picture just taken (held in memory).
    engine::Node* scene = pa_.getParent() ? pa_.getParent() : &pa_;
    // The tool in the hand is no part of the salon: it never shows in the photo.
    pa_.toolInHand.hide();
    photo::capturePhoto(*scene);
    shell::goTo(shell::designScene());
}

void PhotoStep::CameraAction() {}

} // namespace vellora::playarea
