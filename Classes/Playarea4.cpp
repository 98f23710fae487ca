/*
 * Sets up the Playarea base with character profile 4, using the playarea templates for both screen
 * and scene.
 */
#include "Playarea4.h"

#include "playarea/PlayareaScreen.h"

namespace vellora {

Playarea4::Playarea4() : Playarea(characters::profile(4)) {}

engine::RefPtr<Playarea4> Playarea4::create() {
    return playarea::createScreen<Playarea4>();
}

engine::RefPtr<engine::Scene> Playarea4::scene() {
    return playarea::sceneWith<Playarea4>();
}

} // namespace vellora
