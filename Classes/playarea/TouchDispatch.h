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

// The sound a touch-down starts: the running shower's over everything, else the picked tool's
// (null for a silent one), else the colour spray's; null when nothing is picked. A tool pick and a
// colour choice each clear the other (Reset_Flag), so the order between them never shows.
const ToolSound* soundForPick(const PlayareaState& st);

} // namespace vellora::playarea
