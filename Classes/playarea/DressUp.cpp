#include "playarea/DressUp.h"

#include "playarea/Playarea.h"

namespace vellora::playarea {

namespace {
// The edit steps repeat every frame while their button is held.
constexpr const char* kEditSchedules[] = {"RightRotateAction", "LeftRotateAction", "ScaleInAction",
                                          "ScaleOutAction"};
} // namespace

// Stepping the accessories, dragging and editing them plug in here; until they do, the dress-up
// buttons do nothing.
void DressUp::slotPressed(std::size_t) {}
void DressUp::ChangeBGAction() {}
void DressUp::touchDown() {}
void DressUp::dragHeld() {}

void DressUp::release() {
    for (const char* key : kEditSchedules) pa_.unschedule(key);
    pa_.st.heldAccessoryTag = 0;
}

} // namespace vellora::playarea
