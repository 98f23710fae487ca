// The last stage of the desktop's mix: a peak limiter that keeps the summed sound under full scale.
//
// Contract
// - The mixer sums every playing effect and the music in floating point, so nothing clips on the
//   way; process() then scales the sum in place (interleaved frames, any channel count, all
//   channels by the same gain so a sound keeps its place between the speakers).
// - While the recent peak stays at or under kThreshold the samples pass untouched, bit for bit:
//   one tool over the music is never changed. Above it the gain follows the peak (at once on the
//   way down, easing back up with a quarter-second release) along a soft knee that approaches
//   kCeiling and never passes it, so a crowd of sounds is turned down as a whole, not clipped.
// - State carries from one call to the next: the result does not depend on how the stream is cut
//   into buffers. Not thread-safe; the audio thread owns it.
#pragma once

#include <cstddef>

namespace engine::sdl {

class PeakLimiter {
public:
    static constexpr float kThreshold = 0.6f;
    static constexpr float kCeiling = 0.9f; // about -1 dB under full scale

    PeakLimiter(int sampleRate, int channels);

    void process(float* samples, std::size_t frames);
    // The gain the last frame got (1 when nothing is being limited).
    float gain() const { return gain_; }

private:
    int channels_;
    float release_;      // per-frame factor the held peak decays by
    float envelope_ = 0; // the held peak
    float gain_ = 1;
};

} // namespace engine::sdl
