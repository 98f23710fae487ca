// The game's entry points for whatever hosts it: the desktop window, the headless runner and the
// Android library all start and pause the game through these three calls.
//
// Contract
// - surfaceCreated(widthPx, heightPx): the host has a drawing surface of that many pixels.
//   The first call gives the director that view size, creates the game's application delegate
//   and launches it (which runs the splash screen). Every later call means the surface was lost
//   and made again: the textures are reloaded through the texture cache and the notification
//   "event_come_to_foreground" is posted; the running screen is never rebuilt.
// - enteredBackground() / willEnterForeground(): the host went to the background / is coming
//   back. They stop / restart the frame loop and mute / restore the sound while the player has
//   it switched on. Calls before the first surfaceCreated are ignored.
// - shutdown(): the platform is done with the game (a window closed, a test session ended). The
//   application delegate is released and the shared globals go back to their start values, so a
//   later surfaceCreated launches the game afresh, as a new process would.
// - Everything runs on the engine's one frame-loop thread; none of these calls is thread-safe.
#pragma once

namespace vellora::shell {

void surfaceCreated(int widthPx, int heightPx);
void enteredBackground();
void willEnterForeground();
void shutdown();

// True once surfaceCreated has launched the game in this process.
bool isLaunched();

} // namespace vellora::shell
