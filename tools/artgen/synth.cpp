/*
 * Renders filters, noise and single sound events as samples at kSampleRate, taking times in
 * seconds and pitches in hertz. The event makers (ping, bubble, burst, pluck) mix into a Track
 * through its add, which wraps positions round a loop and drops those outside a one-shot, so none
 * of them checks bounds. The noise and curve makers return separate buffers for the caller to
 * shape, while filter and room rewrite a buffer in place and so act only on what is already in it.
 * The one state shared between calls is the sine table, built on first use and only read
 * afterwards.
 */
#include "synth.h"

#include "paint.h"

#include <algorithm>
#include <array>

namespace artgen::synth {
namespace {

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// The table has one entry more than its 4096 steps, so that interpolation can read entry i + 1
// from the last step without wrapping.
const std::array<float, kTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTau * i / kTableSize));
        return t;
    }();
    return table;
}

// Keeping the frequency above zero and under half the sample rate keeps sinw positive, and with it
// alpha, which the filter designs need to stay stable.
double clampHz(double hz) {
    return std::clamp(hz, 10.0, 0.45 * kSampleRate);
}

struct Trig {
    double cosw, sinw;
    explicit Trig(double hz) {
        const double w = kTau * clampHz(hz) / kSampleRate;
        cosw = std::cos(w);
        sinw = std::sin(w);
    }
};

// Divides through by a0, because Biquad::step has no a0 term and takes it to be 1.
Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

long sampleAt(double seconds) {
    return std::lround(seconds * kSampleRate);
}

} // namespace

// Uses only the fraction of a turn, and floor makes that work for negative input too: 2.25 cycles
// gives 0.25, table position 1024, and a result of 1.
float sinCycles(double cycles) {
    const double frac = cycles - std::floor(cycles);
    const double pos = frac * kTableSize;
    // A tiny negative input can round to a fraction of exactly 1.0, position 4096; the cap then
    // gives i = 4095 and f = 1, which reads the final entry and not one past it.
    const int i = std::min(static_cast<int>(pos), kTableSize - 1);
    const auto& t = sineTable();
    const double f = pos - i;
    return static_cast<float>(t[static_cast<std::size_t>(i)] +
                              f * (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]));
}

Biquad Biquad::lowpass(double hz, double q) {
    const Trig w(hz);
    const double alpha = w.sinw / (2 * q);
    return normalised((1 - w.cosw) / 2, 1 - w.cosw, (1 - w.cosw) / 2, 1 + alpha, -2 * w.cosw, 1 - alpha);
}

Biquad Biquad::highpass(double hz, double q) {
    const Trig w(hz);
    const double alpha = w.sinw / (2 * q);
    return normalised((1 + w.cosw) / 2, -(1 + w.cosw), (1 + w.cosw) / 2, 1 + alpha, -2 * w.cosw, 1 - alpha);
}

Biquad Biquad::bandpass(double hz, double q) {
    const Trig w(hz);
    const double alpha = w.sinw / (2 * q);
    return normalised(alpha, 0, -alpha, 1 + alpha, -2 * w.cosw, 1 - alpha);
}

// The gain at the centre is a squared, since a multiplies alpha above and divides it below, hence
// db / 40 and not db / 20: 4 dB gives a = 1.259 and a gain of 1.585.
Biquad Biquad::peaking(double hz, double q, double db) {
    const Trig w(hz);
    const double alpha = w.sinw / (2 * q);
    const double a = std::pow(10.0, db / 40);
    return normalised(1 + alpha * a, -2 * w.cosw, 1 - alpha * a, 1 + alpha / a, -2 * w.cosw, 1 - alpha / a);
}

Biquad Biquad::highShelf(double hz, double db) {
    const Trig w(hz);
    const double a = std::pow(10.0, db / 40);
    const double k = 2 * std::sqrt(a) * (w.sinw / 2 * std::sqrt(2.0));
    return normalised(a * ((a + 1) + (a - 1) * w.cosw + k), -2 * a * ((a - 1) + (a + 1) * w.cosw),
                      a * ((a + 1) + (a - 1) * w.cosw - k), (a + 1) - (a - 1) * w.cosw + k,
                      2 * ((a - 1) - (a + 1) * w.cosw), (a + 1) - (a - 1) * w.cosw - k);
}

// The filter is taken by value, so the caller's copy keeps its state and can be used again. The
// warm-up must come first, while the end of the buffer still holds unfiltered samples.
void filter(std::vector<float>& s, bool loop, Biquad f, double warmSeconds) {
    if (loop && !s.empty()) {
        const std::size_t warm = std::min(s.size(), static_cast<std::size_t>(warmSeconds * kSampleRate));
        for (std::size_t i = s.size() - warm; i < s.size(); ++i) f.step(s[i]);
    }
    for (float& v : s) v = f.step(v);
}

void filter(Track& t, Biquad f, double warmSeconds) {
    filter(t.samples, t.loop, f, warmSeconds);
}

std::vector<float> whiteNoise(std::size_t n, std::uint32_t seed) {
    Rng rng(seed);
    std::vector<float> out(n);
    for (float& v : out) v = static_cast<float>(rng.range(-1, 1));
    return out;
}

// Points are spread evenly over the buffer, at least two of them: 3 seconds at 3 per second gives
// 9. The extra point at the end gives the last stretch something to head for, and in a loop it
// must equal the first or the seam would jump.
std::vector<float> wander(std::size_t n, std::uint32_t seed, double perSecond, bool loop) {
    const std::size_t points =
        std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(perSecond * n / kSampleRate)));
    Rng rng(seed);
    std::vector<double> v(points + 1);
    for (double& p : v) p = rng.range(-1, 1);
    if (loop) v[points] = v[0];
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double pos = static_cast<double>(i) * points / n;
        const std::size_t k = static_cast<std::size_t>(pos);
        const double f = pos - k;
        // This easing has zero slope at both ends, so neighbouring stretches meet without a kink.
        const double s = f * f * (3 - 2 * f);
        out[i] = static_cast<float>(v[k] + (v[k + 1] - v[k]) * s);
    }
    return out;
}

// The pitch is not clamped here, so hz must stay below half the sample rate or the tone folds back
// to another pitch.
void ping(Track& t, double at, double length, double hz, double decay, double gain, double attack) {
    const long first = sampleAt(at), count = sampleAt(length);
    const double fall = std::exp(-1.0 / (decay * kSampleRate));
    const long rise = std::max(1L, sampleAt(attack));
    // The fade is 15% of the length but at least 10 ms, and never longer than the ping: 0.9 s
    // fades over 135 ms, 0.05 s over 10 ms.
    const long fade = std::min(count, std::max(sampleAt(0.01), count * 15 / 100));
    // the sine by rotation (each sample from the two before it): the music rings thousands of these
    const double w = kTau * hz / kSampleRate, turn = 2 * std::cos(w);
    // The recurrence sin(w(i+1)) = 2 cos(w) sin(wi) - sin(w(i-1)) starts from the sines at steps 0
    // and -1. It must advance on every pass, whatever the envelope does.
    double now = 0, before = -std::sin(w), amp = gain;
    for (long i = 0; i < count; ++i, amp *= fall) {
        double a = amp;
        if (i < rise) a *= 0.5 - 0.5 * std::cos(kPi * i / rise);
        if (i >= count - fade) a *= static_cast<double>(count - i) / fade;
        t.add(first + i, static_cast<float>(a * now));
        const double next = turn * now - before;
        before = now;
        now = next;
    }
}

void bubble(Track& t, double at, double hz, double rise, double decay, double gain) {
    const long first = sampleAt(at), count = sampleAt(decay * 6);
    const double fall = std::exp(-1.0 / (decay * kSampleRate));
    double amp = gain, phase = 0;
    const long attack = sampleAt(0.0007);
    for (long i = 0; i < count; ++i, amp *= fall) {
        const double secs = static_cast<double>(i) / kSampleRate;
        // Phase is summed sample by sample because the pitch moves; multiplying the current pitch
        // by the elapsed time would make it climb too fast.
        phase += hz * (1 + rise * secs) / kSampleRate;
        const double a = i < attack ? amp * i / attack : amp;
        t.add(first + i, static_cast<float>(a * sinCycles(phase)));
    }
}

// The noise must not be empty, as its size is the divisor for the read position. Level climbs in a
// straight line to gain over the attack, and amp starts falling only after that.
void burst(Track& t, const std::vector<float>& noise, double at, double attack, double decay, double gain) {
    const long first = sampleAt(at), rise = std::max(1L, sampleAt(attack));
    const long count = rise + sampleAt(decay * 6);
    const long n = static_cast<long>(noise.size());
    const double fall = std::exp(-1.0 / (decay * kSampleRate));
    double amp = gain;
    for (long i = 0; i < count; ++i) {
        double a = gain * i / rise;
        if (i >= rise) a = amp *= fall;
        const long j = ((first + i) % n + n) % n;
        t.add(first + i, static_cast<float>(a * noise[static_cast<std::size_t>(j)]));
    }
}

// Noise circulates in a delay line one period long, losing its highs on each pass, so it settles
// into a pitched, fading tone.
void pluck(Track& t, double at, double length, double hz, double gain, double brightness,
           std::uint32_t seed) {
    // The line plus the averaging filter's half sample plus a tuning allpass make one period.
    const double period = kSampleRate / hz;
    const int line = std::max(2, static_cast<int>(std::floor(period - 1.0)));
    // d is the part of the period that whole samples can't supply, and the allpass coefficient c
    // makes it up. A period of 100.3 samples gives line = 99, d = 0.8 and c = 0.111; without this,
    // high notes would be audibly out of tune.
    const double d = period - 0.5 - line;
    const double c = (1 - d) / (1 + d);
    std::vector<double> buf(static_cast<std::size_t>(line));
    Rng rng(seed);
    double soft = 0;
    for (double& v : buf) { // the pick: noise, softened by a one-pole lowpass
        soft += brightness * (rng.range(-1, 1) - soft);
        v = soft;
    }
    // A constant offset passes the averaging filter with the least loss and would linger under the
    // note, so it is taken out first.
    double mean = 0;
    for (double v : buf) mean += v;
    mean /= line;
    for (double& v : buf) v -= mean;
    const long first = sampleAt(at), count = sampleAt(length), fade = std::min(count, sampleAt(0.05));
    double prev = 0, apIn = 0, apOut = 0;
    std::size_t pos = 0;
    for (long i = 0; i < count; ++i) {
        const double y = buf[pos];
        // The two weights add up to 0.997, just under 1, so even the lowest partials die away,
        // halving in about 231 periods. High notes make more passes a second and fade sooner.
        const double lp = 0.4985 * (y + prev);
        prev = y;
        const double ap = c * lp + apIn - c * apOut;
        apIn = lp;
        apOut = ap;
        buf[pos] = ap;
        pos = pos + 1 == buf.size() ? 0 : pos + 1;
        double a = gain;
        if (i >= count - fade) a *= static_cast<double>(count - i) / fade;
        t.add(first + i, static_cast<float>(a * y));
    }
}

// Reverberates everything already in the track, so events added afterwards stay dry.
void room(Track& t, double wet, double decay) {
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        double damp = 0, feedback = 0;
        float step(float x) {
            const float y = line[pos];
            // Smoothing the fed-back sample takes a little more treble off at each pass, so the
            // tail grows duller as it fades.
            damp = 0.7 * y + 0.3 * damp;
            line[pos] = static_cast<float>(x + feedback * damp);
            pos = pos + 1 == line.size() ? 0 : pos + 1;
            return y;
        }
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
        float step(float x) {
            const float d = line[pos];
            const float y = d - 0.5f * x;
            line[pos] = x + 0.5f * d;
            pos = pos + 1 == line.size() ? 0 : pos + 1;
            return y;
        }
    };
    std::array<Comb, 4> combs;
    // lengths in samples at 22.05 kHz, scaled to the rate, so the room is the same size at any rate
    const double perSample = kSampleRate / 22050.0;
    int combLengths[4] = {557, 593, 641, 677};
    for (int& l : combLengths) l = static_cast<int>(std::lround(l * perSample));
    // Longer combs make fewer passes a second and so need a lower feedback to fade in the same
    // time: for a decay of 1 s, 557 gives 0.84 and 677 gives 0.81.
    for (std::size_t k = 0; k < combs.size(); ++k) {
        combs[k].line.assign(static_cast<std::size_t>(combLengths[k]), 0.0f);
        // each comb falls by 60 dB in `decay` seconds
        combs[k].feedback = std::pow(0.001, combLengths[k] / (decay * kSampleRate));
    }
    std::array<Allpass, 2> passes;
    passes[0].line.assign(static_cast<std::size_t>(std::lround(113 * perSample)), 0.0f);
    passes[1].line.assign(static_cast<std::size_t>(std::lround(271 * perSample)), 0.0f);
    auto step = [&](float x) {
        float sum = 0;
        for (Comb& c : combs) sum += c.step(x);
        for (Allpass& a : passes) sum = a.step(sum);
        return sum * 0.25f;
    };
    std::vector<float>& s = t.samples;
    // Runs before the mixing loop so that it reads dry samples; one and a half decay times is
    // about 90 dB of fall, or the whole loop once if that is shorter.
    if (t.loop) {
        const std::size_t warm = std::min(s.size(), static_cast<std::size_t>(decay * 1.5 * kSampleRate));
        for (std::size_t i = s.size() - warm; i < s.size(); ++i) step(s[i]);
    }
    // step takes the dry sample before the sum is stored, so the reverberation is not fed its own
    // output from the track.
    for (float& v : s) v += static_cast<float>(wet) * step(v);
}

} // namespace artgen::synth
