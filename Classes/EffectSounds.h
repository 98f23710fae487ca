// Every sound effect the game plays, by the name it plays it under. The launch preloads them all,
// because a device's effect player loads a file in the background and drops a play that comes
// before the load has finished: without it the first click of each button and the whole first
// stroke of a looping tool would be silent.
//
// Contract
// - effectSounds() lists each name once; a new playEffect name belongs here too (the JVM host
//   test plays every screen and tool against a player that drops plays of unloaded files).
// - preloadEffectSounds() hands each to engine::audio().preloadEffect, in the list's order.
#pragma once

#include <span>

namespace vellora {

std::span<const char* const> effectSounds();
void preloadEffectSounds();

} // namespace vellora
