// Synthesised sounds: a mono buffer that a looping sound's events wrap around (so the loop has no
// seam), the loudness match every file gets, and the Ogg Vorbis encoding of the game's files (a
// tenth of the size of 16-bit PCM).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// 44.1 kHz, so the hiss of air and spray and the chatter of blades keep their highs.
inline constexpr int kSampleRate = 44100;

struct Track {
    std::vector<float> samples;
    bool loop = false;
    explicit Track(double seconds, bool looping)
        : samples(static_cast<std::size_t>(seconds * kSampleRate)), loop(looping) {}
    std::size_t size() const { return samples.size(); }
    // Adds v at index i; a looping track wraps, a one-shot drops what falls past its end.
    void add(long i, float v);
};

// Scales the samples to `targetDb` (loudness.h), or less if that would take a sample past the
// ceiling.
void matchLoudness(std::vector<float>& samples, double targetDb);

// Ogg Vorbis, mono, kSampleRate, at libvorbis's variable-rate `quality` (-0.1 .. 1; 0.2 is about
// 64 kbit/s for one channel); the samples are expected within [-1, 1] (clamped). The same samples
// give the same bytes, and the file decodes to exactly samples.size() samples, so a loop keeps
// its length. Empty, with the reason printed, when the encoder fails.
std::string encodeOggVorbis(const std::vector<float>& samples, float quality);

// The background music loop (music.cpp).
Track music();

} // namespace artgen
