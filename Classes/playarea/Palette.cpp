#include "playarea/Palette.h"

#include "playarea/Playarea.h"

namespace vellora::playarea {

// Opening, paging and choosing colours plug in here; until they do, the bottle and the swatches
// do nothing.
void Palette::ColorBottleAction() {}
void Palette::colorPrevAction() {}
void Palette::colorNextAction() {}
void Palette::colorCloseAction() {}
void Palette::ColorSelectionAction(engine::MenuItem*) {}
void Palette::sprayTouchDown() {}
void Palette::sprayStep() {}

} // namespace vellora::playarea
