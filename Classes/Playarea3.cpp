/*
 * Supplies character profile 3 to the Playarea base and leaves creating screen and scene to the
 * playarea templates.
 */
#include "Playarea3.h"

#include "playarea/PlayareaScreen.h"

namespace vellora {

Playarea3::Playarea3() : Playarea(characters::profile(3)) {}

engine::RefPtr<Playarea3> Playarea3::create() {
    return playarea::createScreen<Playarea3>();
}

engine::RefPtr<engine::Scene> Playarea3::scene() {
    return playarea::sceneWith<Playarea3>();
}

} // namespace vellora
