// Every sound the desktop plays is decoded here, not by the mixer: the file's own header decides
// nothing about how much memory a sound takes, and the mixer is only ever handed samples ready
// in the device's format.
//
// Contract
// - decodeSound(bytes, device, maxSeconds) reads a WAV file (any encoding libsndfile reads: PCM
//   of 8 to 32 bits, float, mu-law, A-law, ADPCM) or an Ogg Vorbis file from memory and returns
//   its samples as interleaved 32-bit floats at the device's rate and channel count (mono is
//   copied to every channel, more channels are mixed down, another rate is resampled). Or it
//   returns an empty result and the reason, one short phrase:
//   - any other kind of file (AIFF, MP3, MIDI, Ogg Opus, junk): "not a WAV or Ogg Vorbis file";
//   - 0 or more than 8 channels, a rate outside 1,000 .. 384,000 Hz;
//   - a sound that declares more than maxSeconds, refused from its header before any sample
//     is decoded, so the decoded size never passes maxSeconds x device rate x channels floats;
//   - a file with no samples in it.
//   A file shorter than it declares (truncated, a lying data size) gives the samples it holds.
// - wavFromSamples(samples, format) is a 16-bit PCM WAV file in memory of those samples, for the
//   mixer's music stream: its header is ours, so the mixer reads nothing it could trip over.
// - Pure functions; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::sdl {

struct SoundFormat {
    int rate = 44100;
    int channels = 2;
};

struct DecodedSound {
    std::vector<float> samples; // interleaved, `channels` per frame
    std::string error;          // empty when decoded
    bool ok() const { return error.empty(); }
};

inline constexpr int kMostSoundChannels = 8;
inline constexpr int kLowestSoundRate = 1000;
inline constexpr int kHighestSoundRate = 384000;
// Effects are decoded whole and kept; the music is decoded whole and streamed from memory.
inline constexpr double kLongestEffectSeconds = 30;
inline constexpr double kLongestMusicSeconds = 600;

DecodedSound decodeSound(std::span<const std::uint8_t> bytes, SoundFormat device, double maxSeconds);
// What decodeSound would refuse the file for, read from its header alone; empty when it plays.
std::string soundRefusal(std::span<const std::uint8_t> bytes, double maxSeconds);

std::vector<std::uint8_t> wavFromSamples(const std::vector<float>& samples, SoundFormat format);

} // namespace engine::sdl
