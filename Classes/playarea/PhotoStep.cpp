#include "playarea/PhotoStep.h"

#include "Screens.h"
#include "playarea/Parking.h"
#include "playarea/Playarea.h"

#include "engine/scene.h"
#include "engine/sprite.h"

namespace vellora::playarea {

bool PhotoStep::touchDown() {
    engine::Sprite* button = pa_.st.photoButton;
    if (!button || !button->boundingBox().containsPoint(pa_.st.touchPoint)) return false;
    button->setPosition(kParkPhotoButton);
    pa_.parkSettingsMenu();
    Open_DesignView();
    return true;
}

void PhotoStep::Open_DesignView() {
    goTo(designScene());
}

void PhotoStep::CameraAction() {}

} // namespace vellora::playarea
