// A tiny stand-in game for the platform tests: enough of a screen to show what a backend
// delivers (touch sets, keys, tilt, time, host calls, sounds) without the real game.
//
// ToyHome: a layer with touch, back key and accelerometer on; a 20 x 20 red sprite "marker"
// that jumps to every touch; logs "toy: began|moved|ended ID (X, Y)" per touch and
// "toy: set of N" per touch set; plays "Tap.wav" on touch-down; counts frames in update().
// The back key replaces it with ToyOther (the same screen under another name). Launch makes one
// host call to "com/example/Host" method "hello" and one to "share" with the argument
// "Image_Save.png". Background stops the loop and mutes the effects; foreground undoes both.
#pragma once

#include "engine/game_entry.h"

namespace toy {

engine::GameEntry game();

} // namespace toy
