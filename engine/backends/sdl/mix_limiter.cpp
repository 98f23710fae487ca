#include "sdl/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
constexpr float kReleaseSeconds = 0.25f;
} // namespace

PeakLimiter::PeakLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void PeakLimiter::process(float* samples, std::size_t frames) {
    const std::size_t ch = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * ch;
        float peak = 0;
        for (std::size_t c = 0; c < ch; ++c) peak = std::max(peak, std::abs(frame[c]));
        envelope_ = std::max(peak, envelope_ * release_);
        if (envelope_ <= kThreshold) {
            gain_ = 1;
            continue;
        }
        // The knee maps the held peak from (threshold, infinity) onto (threshold, ceiling); every
        // sample is at most the held peak, so it lands under the ceiling too.
        const float room = kCeiling - kThreshold;
        const float limited = kThreshold + room * std::tanh((envelope_ - kThreshold) / room);
        gain_ = limited / envelope_;
        // (the clamp only mops up float rounding in the last bit)
        for (std::size_t c = 0; c < ch; ++c) frame[c] = std::clamp(frame[c] * gain_, -kCeiling, kCeiling);
    }
}

} // namespace engine::sdl
