// Synthesised sounds: a little mono mixer that renders into a loop buffer (events wrap around its
// end, so a looping sound has no seam), and the 16-bit PCM WAV encoding the audio backend plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

inline constexpr int kSampleRate = 22050;

struct Track {
    std::vector<float> samples;
    bool loop = false;
    explicit Track(double seconds, bool looping)
        : samples(static_cast<std::size_t>(seconds * kSampleRate)), loop(looping) {}
    std::size_t size() const { return samples.size(); }
    // Adds v at index i; a looping track wraps, a one-shot drops what falls past its end.
    void add(long i, float v);
};

// RIFF/WAVE, PCM, mono, 16 bit, kSampleRate; samples are clipped softly to [-1, 1].
std::string encodeWav(const std::vector<float>& samples);

} // namespace artgen
