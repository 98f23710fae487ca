// The desktop's sound: the Audio interface played through SDL2_mixer.
//
// Contract
// - openMixerAudio() opens the default audio device (44.1 kHz stereo, 32-bit float samples) and
//   returns the backend,
//   or null after logging one line when there is no device or the mixer cannot start; the
//   caller then keeps the silent backend and the game carries on.
// - Sound names go through Files::resolveSound, so "Button.m4a" plays Button.ogg / .wav / .mp3.
//   A name that resolves to nothing or is refused logs one line the first time
//   (`audio: cannot play "NAME": REASON`) and stays silent; the game still gets its effect id
//   (see audio.h). Each file is read once (a regular file within Files' sound cap) and decoded
//   by us (sound_decode.h: WAV or Ogg Vorbis only, effects at most 30 s, the music at most 10
//   minutes, checked from the header before decoding) into float samples at the device's rate
//   and channels. The mixer gets only those: effects as ready chunks, the music as a plain
//   16-bit WAV in memory that it streams. No decoder of the mixer's own ever reads a file.
//   preloadEffect decodes the effect then (the game preloads its effects at launch), so no frame
//   waits for a first play's decoding.
// - Music: one track; a new play replaces the old one; loop plays it forever, otherwise once.
//   The file is read and its header judged at the call (a refused file is reported then); the
//   samples are decoded on a worker thread and the music starts when they are ready (a few
//   hundred milliseconds for a long piece), with the pause state and volume asked for
//   meanwhile. A stop or a newer play before then means it never starts.
//   Effects: up to 64 at once on mixer channels; each effect id is tied to the channel it
//   plays on, so stopping an effect that already ended never stops the newer sound that took
//   its channel.
// - Volumes arrive clamped to 0..1 and map linearly onto the mixer's 0..128.
// - The mixer sums the music and every effect in floating point, and the sum goes through a peak
//   limiter (mix_limiter.h) on its way to the device, so however many sounds play at once no
//   sample reaches full scale; a mix under the limiter's threshold passes untouched.
// - Decoded effects stay cached by name until the backend is destroyed, which waits for the
//   music's worker, halts all sound and closes the device. Frame-loop thread only (the music's
//   worker aside); SDL_mixer does its own locking against its
//   audio thread.
#pragma once

#include "engine/audio.h"

#include <memory>

namespace engine::sdl {

std::unique_ptr<Audio> openMixerAudio();

} // namespace engine::sdl
