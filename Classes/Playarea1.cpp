/*
 * Binds the shared Playarea screen to character profile 1 and builds it through the common
 * playarea templates.
 */
#include "Playarea1.h"

#include "playarea/PlayareaScreen.h"

namespace vellora {

Playarea1::Playarea1() : Playarea(characters::profile(1)) {}

engine::RefPtr<Playarea1> Playarea1::create() {
    return playarea::createScreen<Playarea1>();
}

engine::RefPtr<engine::Scene> Playarea1::scene() {
    return playarea::sceneWith<Playarea1>();
}

} // namespace vellora
