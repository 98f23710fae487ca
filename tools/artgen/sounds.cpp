// Every sound of the salon, synthesised: button clicks, the tools' loops and the music.
#include "assets.h"
#include "paint.h"
#include "sound.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace artgen {

void Track::add(long i, float v) {
    const long n = static_cast<long>(samples.size());
    if (loop)
        i = ((i % n) + n) % n;
    else if (i < 0 || i >= n)
        return;
    samples[static_cast<std::size_t>(i)] += v;
}

std::string encodeWav(const std::vector<float>& samples) {
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (float s : samples) {
        const double soft = std::tanh(static_cast<double>(s));
        const long v = std::lround(soft * 32767.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32767L, 32767L))));
    }
    return out;
}

namespace {

constexpr double kTau = 2 * kPi;

// Periodic noise of the track's length: filtered twice round, so even the filter has no seam.
std::vector<float> loopNoise(std::size_t n, std::uint32_t seed, double lowpass, double highpass) {
    Rng rng(seed);
    std::vector<float> x(n);
    for (float& v : x) v = static_cast<float>(rng.range(-1, 1));
    std::vector<float> y(n);
    const double a = std::exp(-kTau * lowpass / kSampleRate);
    const double b = std::exp(-kTau * highpass / kSampleRate);
    double lp = 0, hpLow = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            lp = (1 - a) * x[i] + a * lp;
            hpLow = (1 - b) * lp + b * hpLow;
            y[i] = static_cast<float>(lp - hpLow);
        }
    return y;
}

double env(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A tone event: frequency glides from f0 to f1; shape 0 sine, 1 triangle, 2 soft square.
void tone(Track& tr, double start, double length, double f0, double f1, double gain, int shape = 0,
          double attack = 0.005, double decay = 0.08) {
    double phase = 0;
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround(length * kSampleRate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = f0 + (f1 - f0) * (t / length);
        phase += kTau * f / kSampleRate;
        double s = std::sin(phase);
        if (shape == 1) s = 2 / kPi * std::asin(s);
        if (shape == 2) s = std::tanh(3 * s) * 0.8;
        tr.add(first + i,
               static_cast<float>(s * gain * env(t, attack, decay) * std::min(1.0, (length - t) * 200)));
    }
}

void noiseBurst(Track& tr, const std::vector<float>& noise, double start, double length, double gain,
                double attack, double decay) {
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround(length * kSampleRate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const long n = static_cast<long>(noise.size());
        const float v = noise[static_cast<std::size_t>(((first + i) % n + n) % n)];
        tr.add(first + i, static_cast<float>(v * gain * env(t, attack, decay)));
    }
}

using Synth = std::function<Track()>;

struct SoundDef {
    const char* stem;
    Synth make;
};

Track click(double f0, double f1, double len, double gain) {
    Track t(len + 0.05, false);
    tone(t, 0, len, f0, f1, gain, 0, 0.002, len * 0.4);
    tone(t, 0, len * 0.6, f0 * 2, f1 * 2, gain * 0.3, 0, 0.002, len * 0.2);
    return t;
}

Track shower() {
    Track t(2.0, true);
    const auto hiss = loopNoise(t.size(), 1, 7000, 900);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double ph = kTau * 3.0 * i / t.size(); // three gentle swells per loop
        t.samples[i] += static_cast<float>(hiss[i] * (0.55 + 0.1 * std::sin(ph)));
    }
    Rng rng(2);
    for (int k = 0; k < 40; ++k)
        tone(t, rng.range(0, 2), 0.03, rng.range(1800, 3800), rng.range(900, 1600), 0.08, 0, 0.001, 0.01);
    return t;
}

Track rub(double seconds, std::uint32_t seed, double cutoff, double strokes) {
    Track t(seconds, true);
    const auto n = loopNoise(t.size(), seed, cutoff, 150);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double ph = kTau * strokes * i / t.size();
        t.samples[i] += static_cast<float>(n[i] * 1.4 * (0.35 + 0.65 * std::pow(std::sin(ph / 2), 2)));
    }
    return t;
}

Track bubbles() {
    Track t(2.0, true);
    const auto n = loopNoise(t.size(), 3, 1200, 200);
    for (std::size_t i = 0; i < t.size(); ++i) t.samples[i] += n[i] * 0.5f;
    Rng rng(4);
    for (int k = 0; k < 26; ++k) {
        const double f = rng.range(400, 900);
        tone(t, rng.range(0, 2), 0.07, f, f * 1.8, 0.22, 0, 0.004, 0.03);
    }
    return t;
}

Track growth() {
    Track t(2.0, true);
    const double notes[8] = {1046.5, 1318.5, 1568.0, 2093.0, 1568.0, 1318.5, 1760.0, 2349.3};
    for (int k = 0; k < 8; ++k) tone(t, k * 0.25, 0.6, notes[k], notes[k], 0.22, 0, 0.004, 0.18);
    Rng rng(5);
    for (int k = 0; k < 20; ++k)
        tone(t, rng.range(0, 2), 0.08, rng.range(3000, 5000), rng.range(3000, 5000), 0.05, 0, 0.002, 0.03);
    return t;
}

Track sizzle() {
    Track t(1.5, true);
    const auto n = loopNoise(t.size(), 6, 9000, 2500);
    Rng rng(7);
    for (std::size_t i = 0; i < t.size(); ++i) t.samples[i] += n[i] * 0.45f;
    for (int k = 0; k < 60; ++k) noiseBurst(t, n, rng.range(0, 1.5), 0.02, 1.2, 0.001, 0.006);
    // a warm hum at a whole number of cycles per loop
    for (std::size_t i = 0; i < t.size(); ++i)
        t.samples[i] += static_cast<float>(0.08 * std::sin(kTau * 120.0 * i / kSampleRate));
    return t;
}

Track buzz(double seconds, double f, double gain, double wobble) {
    Track t(seconds, true);
    double phase = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double am = 1 + 0.15 * std::sin(kTau * wobble * i / t.size());
        phase += f / kSampleRate;
        const double saw = 2 * (phase - std::floor(phase)) - 1;
        t.samples[i] += static_cast<float>(std::tanh(2.5 * saw) * gain * am);
    }
    // a gentle lowpass, twice round
    double lp = 0;
    const double a = std::exp(-kTau * 1800 / kSampleRate);
    for (int pass = 0; pass < 2; ++pass)
        for (float& s : t.samples) {
            lp = (1 - a) * s + a * lp;
            if (pass == 1) s = static_cast<float>(lp);
        }
    return t;
}

Track dryer() {
    Track t(2.0, true);
    const auto n = loopNoise(t.size(), 8, 1600, 120);
    for (std::size_t i = 0; i < t.size(); ++i)
        t.samples[i] += static_cast<float>(n[i] * 1.6 + 0.12 * std::sin(kTau * 180.0 * i / kSampleRate) +
                                           0.05 * std::sin(kTau * 360.0 * i / kSampleRate));
    return t;
}

Track snips() {
    Track t(1.0, true);
    const auto n = loopNoise(t.size(), 9, 9000, 3000);
    for (double at : {0.05, 0.55}) {
        noiseBurst(t, n, at, 0.06, 1.6, 0.001, 0.012);
        tone(t, at, 0.12, 3200, 2900, 0.18, 0, 0.001, 0.03);
        noiseBurst(t, n, at + 0.14, 0.05, 1.0, 0.001, 0.01);
    }
    return t;
}

Track spray() {
    Track t(1.0, true);
    const auto n = loopNoise(t.size(), 10, 10000, 3500);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double ph = kTau * 2.0 * i / t.size();
        t.samples[i] += static_cast<float>(n[i] * 1.3 * (0.6 + 0.4 * std::sin(ph)));
    }
    return t;
}

Track razorOnce() {
    Track t(0.7, false);
    const auto b = buzz(0.7, 150, 0.35, 3);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double tt = static_cast<double>(i) / kSampleRate;
        t.samples[i] = static_cast<float>(b.samples[i] * env(tt, 0.03, 0.35));
    }
    return t;
}

Track foam() {
    Track t(1.5, true);
    const auto n = loopNoise(t.size(), 11, 8000, 2000);
    Rng rng(12);
    for (std::size_t i = 0; i < t.size(); ++i) t.samples[i] += n[i] * 0.7f;
    for (int k = 0; k < 50; ++k)
        tone(t, rng.range(0, 1.5), 0.02, rng.range(1500, 3000), rng.range(2000, 4000), 0.08, 0, 0.001, 0.008);
    return t;
}

// A cheerful loop: 8 bars at 120 beats a minute in C major, I-V-vi-IV twice, with a bouncy bass,
// plucked chords, a bell melody and soft drums. Everything is laid into the loop buffer, so the
// tails of the last bar ring on into the first.
Track music() {
    const double beat = 0.5;
    Track t(16.0, true);
    auto midi = [](int n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); };
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    const int roots[4] = {48, 43, 45, 41};
    for (int bar = 0; bar < 8; ++bar) {
        const int c = bar % 4;
        const double t0 = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            const double tb = t0 + b * beat;
            tone(t, tb, 0.42, midi(roots[c] + (b % 2 ? 7 : 0)), midi(roots[c] + (b % 2 ? 7 : 0)), 0.22, 1,
                 0.01, 0.22);
            for (int k = 0; k < 3; ++k)
                tone(t, tb + beat / 2, 0.3, midi(chords[c][k]), midi(chords[c][k]), 0.06, 2, 0.005, 0.1);
        }
    }
    // melody, in beats: pitch (midi, 0 = rest) and length
    const int mel[][2] = {{72, 1}, {76, 1}, {79, 1}, {76, 1}, {74, 2}, {71, 1}, {74, 1}, {72, 1}, {76, 1},
                          {81, 2}, {79, 1}, {77, 1}, {76, 1}, {74, 1}, {72, 1}, {76, 1}, {79, 1}, {84, 1},
                          {83, 2}, {79, 1}, {77, 1}, {76, 1}, {74, 1}, {72, 2}, {0, 2}};
    double at = 0;
    for (const auto& m : mel) {
        if (m[0]) {
            tone(t, at, m[1] * beat * 0.95, midi(m[0]), midi(m[0]), 0.16, 0, 0.01, 0.35);
            tone(t, at, m[1] * beat * 0.9, midi(m[0] + 12), midi(m[0] + 12), 0.04, 0, 0.01, 0.2);
        }
        at += m[1] * beat;
    }
    // drums: kick on 1 and 3, snare on 2 and 4, hats on eighths
    const auto hat = loopNoise(t.size(), 13, 11000, 6000);
    const auto snare = loopNoise(t.size(), 14, 6000, 800);
    for (int b = 0; b < 32; ++b) {
        const double tb = b * beat;
        if (b % 2 == 0)
            tone(t, tb, 0.18, 120, 45, 0.5, 0, 0.002, 0.08);
        else
            noiseBurst(t, snare, tb, 0.15, 0.35, 0.002, 0.05);
        noiseBurst(t, hat, tb, 0.05, 0.12, 0.001, 0.015);
        noiseBurst(t, hat, tb + beat / 2, 0.05, 0.08, 0.001, 0.015);
    }
    return t;
}

const SoundDef kSounds[] = {
    {"Button", [] { return click(660, 1320, 0.09, 0.5); }},
    {"BtnpressSound", [] { return click(880, 990, 0.08, 0.45); }},
    {"other button", [] { return click(990, 520, 0.12, 0.45); }},
    {"Shower", shower},
    {"masksound", [] { return rub(1.5, 21, 1500, 3); }},
    {"shampoo", bubbles},
    {"HairGrowth", growth},
    {"hair_curly", sizzle},
    {"Trimmer", [] { return buzz(1.0, 110, 0.3, 4); }},
    {"HairDryer", dryer},
    {"Scissor", snips},
    {"spray", spray},
    {"Razzer_Hair", razorOnce},
    {"Shaving_Fom", foam},
    {"MainSound", music},
};

} // namespace

void addSounds(AssetList& out) {
    for (const SoundDef& s : kSounds) {
        Asset a;
        a.name = std::string(s.stem) + ".wav";
        a.group = Group::Sounds;
        const Synth make = s.make;
        a.bytes = [make] {
            Track t = make();
            // normalise gently to a common loudness
            float peak = 0;
            for (float v : t.samples) peak = std::max(peak, std::abs(v));
            const float g = peak > 0 ? 0.8f / peak : 1.0f;
            for (float& v : t.samples) v *= g;
            return encodeWav(t.samples);
        };
        out.push_back(std::move(a));
    }
}

} // namespace artgen
