/*
 * Reduces a buffer of samples to a block-gated loudness in dB and an absolute peak, filtering a
 * copy so the caller's buffer stays untouched.
 */
#include "loudness.h"

#include "synth.h"

#include <algorithm>
#include <cmath>

namespace artgen {

double loudnessDb(const std::vector<float>& samples) {
    if (samples.empty()) return -200;
    std::vector<float> w = samples;
    synth::filter(w, false, synth::Biquad::highpass(40, 0.5));
    synth::filter(w, false, synth::Biquad::highShelf(1700, 4));
    const std::size_t block = kSampleRate / 10, hop = block / 2;
    std::vector<double> powers;
    // The at == 0 test gives a sound shorter than one block a single block averaged over its own
    // length, so powers is never empty.
    for (std::size_t at = 0; at == 0 || at + block <= w.size(); at += hop) {
        const std::size_t end = std::min(w.size(), at + block);
        double sum = 0;
        for (std::size_t i = at; i < end; ++i) sum += static_cast<double>(w[i]) * w[i];
        powers.push_back(sum / static_cast<double>(end - at));
    }
    const double loudest = *std::max_element(powers.begin(), powers.end());
    double sum = 0;
    int count = 0;
    for (double p : powers)
        if (p >= loudest * 0.1) {
            sum += p;
            ++count;
        }
    // Silence passes the gate as 0 >= 0, and the floor makes it -200 dB, like an empty buffer.
    return 10 * std::log10(std::max(sum / count, 1e-20));
}

float peakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    return peak;
}

} // namespace artgen
