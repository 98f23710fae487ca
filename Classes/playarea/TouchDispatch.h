// The play area's touch-down and touch-up: fixed orders in which every touch is offered to the
// photo button, the shield and arrows, dress-up, the drop-down, the shower handset and the tools,
// and in which touch-up undoes what a touch left behind.
//
// Only the first touch of a set counts.
#pragma once

#include "playarea/PlayareaState.h"

#include "gesture/GestureLayer.h"

namespace vellora::playarea {

class Playarea;

void touchDown(Playarea& pa, const gesture::Touches& touches);
void touchUp(Playarea& pa, const gesture::Touches& touches);

// The sound a touch-down starts for the picked tool: the first flag of the sound table that is
// set, or null when none is.
const ToolSound* soundForPick(const PlayareaState& st);

} // namespace vellora::playarea
