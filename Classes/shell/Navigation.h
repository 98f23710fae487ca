// Navigation: one function per screen that builds a fresh scene holding a new instance of it.
// Every move between screens replaces the running scene with one of these, so no screen keeps
// state across visits.
//
// Contract
// - Each function returns a new scene whose only child is the screen's layer, or null when the
//   screen failed to build (the caller then stays where it is).
// - playareaScene(character) takes the character number 1..4; any other number yields null.
// - Only navigation/Screens.cpp, which defines these, includes the screens themselves; everything
//   else moves through these.
#pragma once

#include "engine/ref.h"

namespace engine {
class Scene;
}

namespace vellora::shell {

engine::RefPtr<engine::Scene> splashScene();
engine::RefPtr<engine::Scene> homeScene();
engine::RefPtr<engine::Scene> levelScene();
engine::RefPtr<engine::Scene> playareaScene(int character);
engine::RefPtr<engine::Scene> designScene();
// The gallery of kept pictures, opened from the home screen's settings panel or from the
// decoration screen; its back key returns the way it came (home, or the character selection).
engine::RefPtr<engine::Scene> galleryFromHomeScene();
engine::RefPtr<engine::Scene> galleryFromDesignScene();

// Replaces the running scene by `scene` at once (no transition); a null scene changes nothing.
void goTo(engine::RefPtr<engine::Scene> scene);

} // namespace vellora::shell
