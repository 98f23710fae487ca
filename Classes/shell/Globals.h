// Values every screen shares for the life of the process. They are never saved: each start of
// the game begins with the sound on.
#pragma once

namespace vellora::shell {

// 1 = sound on, 0 = sound off. Written by the sound buttons of the home settings panel and of the
// in-game drop-down menu; read by every screen's build to pick the sound button's picture and by
// the background / foreground handling.
extern int sound_On_Off;

// Vertical offset, in design units, that some screens add to chosen elements. Screens that
// reset it only ever store 0.
extern float I5_Height;

// Puts these and the host side's banner percentage (ScalePixels) back to their start values (for tests that
// boot the game more than once in one process).
void resetGlobals();

} // namespace vellora::shell
