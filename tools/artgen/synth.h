// Building blocks of the synthesised sounds: filters, noise, slow random curves, struck and bubbly
// partials, a plucked string and a small room. Everything that has memory also has a looping form
// that treats the buffer as a circle (it is warmed up on the buffer's own end), so a loop built from
// these pieces joins without a seam.
#pragma once

#include "sound.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace artgen::synth {

inline constexpr double kTau = 6.283185307179586;

inline double midiHz(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

// sin(2 pi * cycles) from a table: the music runs millions of partials, and this keeps it quick.
float sinCycles(double cycles);

// A second-order filter (bilinear-transform designs), with its state.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    float step(float x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }

    static Biquad lowpass(double hz, double q = 0.7071);
    static Biquad highpass(double hz, double q = 0.7071);
    static Biquad bandpass(double hz, double q); // 0 dB at the centre
    static Biquad peaking(double hz, double q, double db);
    static Biquad highShelf(double hz, double db);
};

// Filters in place. A looping buffer first runs the filter over its last `warmSeconds` (output
// dropped), so the state at the first sample is the one the last sample leaves.
void filter(std::vector<float>& s, bool loop, Biquad f, double warmSeconds = 0.5);
void filter(Track& t, Biquad f, double warmSeconds = 0.5);

// Uniform white noise in [-1, 1].
std::vector<float> whiteNoise(std::size_t n, std::uint32_t seed);

// A slow random curve in [-1, 1]: `perSecond` random points joined smoothly; a looping curve's
// last point leads back into its first.
std::vector<float> wander(std::size_t n, std::uint32_t seed, double perSecond, bool loop);

// A struck partial: a sine at `hz` with a short raised attack and an exponential decay of time
// constant `decay`, `length` long (the last 15% fades out, so it is never cut off short).
void ping(Track& t, double at, double length, double hz, double decay, double gain, double attack = 0.002);

// A bubble: a sine whose pitch rises as it rings (a small air pocket closing up), the sound of a
// water drop or a lather bubble.
void bubble(Track& t, double at, double hz, double rise, double decay, double gain);

// A burst of a prepared noise buffer (read at the same circular position as the track) with an
// attack and exponential decay.
void burst(Track& t, const std::vector<float>& noise, double at, double attack, double decay, double gain);

// A plucked string (a delay line fed back through a gentle lowpass) of `length` seconds.
void pluck(Track& t, double at, double length, double hz, double gain, double brightness, std::uint32_t seed);

// A small room: parallel damped combs into two allpasses; adds `wet` of the reverberation to the
// track. A looping track is warmed on its own last seconds, so the tail of the end rings into the
// start.
void room(Track& t, double wet, double decay);

} // namespace artgen::synth
