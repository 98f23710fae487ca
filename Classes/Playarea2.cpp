/*
 * Passes character profile 2 to the Playarea base; the playarea templates create the screen and
 * its scene.
 */
#include "Playarea2.h"

#include "playarea/PlayareaScreen.h"

namespace vellora {

Playarea2::Playarea2() : Playarea(characters::profile(2)) {}

engine::RefPtr<Playarea2> Playarea2::create() {
    return playarea::createScreen<Playarea2>();
}

engine::RefPtr<engine::Scene> Playarea2::scene() {
    return playarea::sceneWith<Playarea2>();
}

} // namespace vellora
