// What a sound file declares, checked before the mixer library is handed it.
//
// The mixer trusts a WAV header: one that declares 0 channels, a sample rate of 0 or a block of
// 0 bytes ends in a division by zero inside it. The game's sounds are 16-bit PCM WAVs it makes
// itself, so a header that says anything odd means a damaged file: it is refused with a reason,
// and the sound stays silent while the game plays on.
//
// Contract
// - wavProblem(bytes): "" for a file the mixer may have, else the reason. A RIFF/WAVE file must
//   hold a "fmt " chunk of a plain sample format (integer PCM of 8, 16, 24 or 32 bits, float of
//   32 or 64, either possibly in the extensible header) with 1 to 8 channels, a rate of 1 to
//   384000 Hz and a block size of channels x bits / 8, followed by a "data" chunk; no chunk may
//   run past the end of the file. Bytes that are not a RIFF/WAVE file are not checked here (the
//   mixer tells them apart itself, and refuses what it cannot read).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine::sdl {

std::string wavProblem(std::span<const std::uint8_t> bytes);

} // namespace engine::sdl
