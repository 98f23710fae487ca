// Every effect of the salon, synthesised, and the table that makes each file: clicks that say what
// kind of button was pressed, the tools' loops (water, cloth, lather, magic growth, steam, clippers,
// the dryer, scissors, two aerosols) and the razor's one stroke. Each file is matched to the common
// loudness (loudness.h) before it is encoded.
#include "assets.h"
#include "loudness.h"
#include "paint.h"
#include "sound.h"
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace artgen {

void Track::add(long i, float v) {
    const long n = static_cast<long>(samples.size());
    if (loop) {
        if (i >= n || i < 0)
            i = ((i % n) + n) % n; // events rarely reach past the end, so no division as a rule
    } else if (i < 0 || i >= n) {
        return;
    }
    samples[static_cast<std::size_t>(i)] += v;
}

namespace {

using namespace synth;

// Noise of the track's length through a chain of filters (round the loop for a looping track).
std::vector<float> noise(const Track& t, std::uint32_t seed, std::initializer_list<Biquad> chain) {
    std::vector<float> v = whiteNoise(t.size(), seed);
    for (const Biquad& f : chain) filter(v, t.loop, f);
    return v;
}

// Uniform in log frequency, so low and high choices are equally likely to the ear.
double logRange(Rng& rng, double lo, double hi) {
    return lo * std::pow(hi / lo, rng.uniform());
}

double seconds(const Track& t) {
    return static_cast<double>(t.size()) / kSampleRate;
}

// ---- clicks: a bubble pop for screen buttons, a wooden tock for picking a tool, a falling pair
// of bells for going back

Track popClick() {
    Track t(0.14, false);
    bubble(t, 0.002, 480, 55, 0.02, 0.9);
    const auto tick = noise(t, 31, {Biquad::highpass(3000)});
    burst(t, tick, 0.0, 0.0003, 0.0012, 0.25);
    return t;
}

Track tockClick() {
    Track t(0.25, false);
    ping(t, 0.0, 0.24, 1396.9, 0.045, 0.8, 0.0008);
    ping(t, 0.0, 0.08, 1396.9 * 2.71, 0.012, 0.35, 0.0005);
    const auto knock = noise(t, 32, {Biquad::bandpass(1800, 1.2)});
    burst(t, knock, 0.0, 0.0003, 0.003, 0.9);
    return t;
}

Track backChime() {
    Track t(0.65, false);
    for (auto [at, note] : {std::pair{0.0, 79.0}, std::pair{0.1, 72.0}}) {
        const double f = midiHz(note);
        ping(t, at, 0.54, f, 0.11, 0.6, 0.003);
        ping(t, at, 0.3, f * 2, 0.05, 0.15, 0.002);
        ping(t, at, 0.15, f * 3.01, 0.025, 0.06, 0.002);
    }
    return t;
}

// ---- water, cloth and lather

// Water from a shower head: broadband rush that sputters, a lower splash, and a few hundred drops
// a loop, each a small bubble ringing up in pitch.
Track shower() {
    Track t(3.0, true);
    const auto rush =
        noise(t, 1, {Biquad::highpass(300), Biquad::lowpass(9000), Biquad::peaking(2500, 0.8, 3)});
    const auto splash = noise(t, 2, {Biquad::bandpass(520, 0.7)});
    const auto sputter = wander(t.size(), 3, 30, true), slosh = wander(t.size(), 4, 7, true);
    for (std::size_t i = 0; i < t.size(); ++i)
        t.samples[i] +=
            0.3f * rush[i] * (0.78f + 0.22f * sputter[i]) + 0.35f * splash[i] * (0.7f + 0.3f * slosh[i]);
    Rng rng(5);
    for (int k = 0; k < 130 * 3; ++k) {
        const double u = rng.uniform();
        bubble(t, rng.range(0, seconds(t)), logRange(rng, 1200, 4500), rng.range(10, 40),
               rng.range(0.003, 0.012), 0.06 + 0.6 * u * u * u);
    }
    for (int k = 0; k < 12; ++k) // the odd bigger drop
        bubble(t, rng.range(0, seconds(t)), logRange(rng, 600, 1000), rng.range(8, 20), 0.02, 0.3);
    return t;
}

// A cloth wiping back and forth: six strokes a loop, each a swell of rubbing noise, the forward
// strokes duller than the back ones, with the grain of fibres catching.
Track wipe() {
    Track t(2.4, true);
    const auto dull = noise(t, 21, {Biquad::bandpass(1200, 0.8)});
    const auto bright = noise(t, 22, {Biquad::bandpass(3000, 1.0)});
    const auto grain = wander(t.size(), 23, 70, true);
    const double strokes = 6;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double pos = strokes * static_cast<double>(i) / t.size();
        const int stroke = static_cast<int>(pos);
        const double swell = 0.15 + 0.85 * std::pow(std::sin(kPi * (pos - stroke)), 1.5);
        const double back = stroke % 2 ? 0.75 : 0.35;
        t.samples[i] += static_cast<float>(swell * (0.7 + 0.3 * grain[i]) *
                                           ((1 - back) * dull[i] * 1.3 + back * bright[i]));
    }
    return t;
}

// Lather being worked in: a soft squelch that comes and goes with the hands, bubbles popping (more
// of them while the hands press) and the fizz of tiny ones.
Track lather() {
    Track t(3.0, true);
    const auto squelch = noise(t, 41, {Biquad::lowpass(1500), Biquad::highpass(200)});
    auto press = [&](double secs) { return std::pow(std::sin(kPi * 2.0 * secs / seconds(t) * 3), 2); };
    for (std::size_t i = 0; i < t.size(); ++i)
        t.samples[i] +=
            static_cast<float>(0.35 * squelch[i] * (0.3 + 0.7 * press(static_cast<double>(i) / kSampleRate)));
    Rng rng(42);
    for (int k = 0; k < 90 * 3;) {
        const double at = rng.range(0, seconds(t));
        if (rng.uniform() > 0.35 + 0.65 * press(at)) continue;
        ++k;
        const double u = rng.uniform();
        bubble(t, at, logRange(rng, 300, 1400), rng.range(15, 60), rng.range(0.006, 0.02),
               0.05 + 0.25 * u * u);
    }
    // the fizz of tiny bubbles: soft-edged and kept under the squelch, so it never clicks
    const auto fizz = noise(t, 43, {Biquad::highpass(3000), Biquad::lowpass(7000)});
    for (int k = 0; k < 30 * 3; ++k) burst(t, fizz, rng.range(0, seconds(t)), 0.003, 0.004, 0.12);
    return t;
}

// ---- magic, heat and machines

// Hair oil making hair grow: a bell arpeggio climbing and falling through the major pentatonic,
// over a soft held chord, with twinkles.
Track magic() {
    Track t(2.4, true);
    const double notes[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 88, 86, 84, 81, 79, 76, 74};
    const double step = seconds(t) / std::size(notes);
    for (std::size_t k = 0; k < std::size(notes); ++k) {
        const double f = midiHz(notes[k]);
        ping(t, k * step, 0.9, f, 0.35, 0.45);
        ping(t, k * step, 0.3, f * 2.76, 0.07, 0.12);
        if (f * 5.4 < 10000) ping(t, k * step, 0.12, f * 5.4, 0.03, 0.04);
    }
    // the held chord: each tone a whole number of cycles per loop, gently trembling
    for (double note : {60.0, 64.0, 67.0}) {
        const double cycles = std::round(midiHz(note) * seconds(t));
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double x = static_cast<double>(i) / t.size();
            t.samples[i] += static_cast<float>(0.05 * (0.8 + 0.2 * std::sin(kTau * 4 * x + note)) *
                                               sinCycles(cycles * x));
        }
    }
    Rng rng(51);
    for (int k = 0; k < 60; ++k)
        ping(t, rng.range(0, seconds(t)), 0.1, logRange(rng, 3000, 6000), 0.025, 0.06);
    return t;
}

// A hot iron on hair: a steady frying sizzle in the upper mids, thick with the crackle of moisture
// boiling off, tiny pops by the hundred and a few bigger ones; no swell, the iron just sits there
// hot.
Track steam() {
    Track t(2.0, true);
    const auto sizzle =
        noise(t, 61, {Biquad::highpass(2200), Biquad::lowpass(6500), Biquad::peaking(4000, 1, 4)});
    const auto flutter = wander(t.size(), 62, 25, true);
    for (std::size_t i = 0; i < t.size(); ++i)
        t.samples[i] += static_cast<float>(0.22 * sizzle[i] * (0.85 + 0.15 * flutter[i]));
    const auto crack = noise(t, 63, {Biquad::highpass(1500), Biquad::lowpass(9000)});
    Rng rng(64);
    for (int k = 0; k < 350 * 2; ++k) { // the fine crackle
        const double u = rng.uniform();
        burst(t, crack, rng.range(0, seconds(t)), 0.0001, rng.range(0.0003, 0.0009), 0.08 + 0.35 * u * u * u);
    }
    for (int k = 0; k < 18 * 2; ++k) // the odd bigger pop
        burst(t, crack, rng.range(0, seconds(t)), 0.0002, rng.range(0.001, 0.0025), rng.range(0.5, 0.9));
    return t;
}

// Electric clippers: a motor buzzing at 130 Hz (a bright wave of many harmonics, wobbling a
// little), through the nasal resonances of a plastic body, and the blades' rasp at the motor's
// beat. The loop holds a whole number of motor turns and wobbles, so it joins cleanly.
Track clippers() {
    Track t(1.0, true);
    const double hz = 130, wobble = 0.004, wobbles = 3;
    const int harmonics = static_cast<int>(9000 / hz);
    std::vector<double> phase(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double x = static_cast<double>(i) / t.size();
        // the wobble's integral over the loop is zero, so the motor ends where it started
        phase[i] = hz * seconds(t) * x -
                   hz * wobble * seconds(t) / (kTau * wobbles) * (std::cos(kTau * wobbles * x) - 1);
    }
    std::vector<double> weight(static_cast<std::size_t>(harmonics) + 1);
    for (int k = 1; k <= harmonics; ++k) weight[static_cast<std::size_t>(k)] = 1 / std::pow(k, 0.8);
    std::vector<float> motor(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        double s = 0;
        for (int k = 1; k <= harmonics; ++k)
            s += sinCycles(phase[i] * k) * weight[static_cast<std::size_t>(k)];
        motor[i] = static_cast<float>(s * 0.25);
    }
    for (const Biquad& f : {Biquad::peaking(900, 3, 8), Biquad::peaking(2600, 4, 6), Biquad::lowpass(7000)})
        filter(motor, true, f);
    // The blades chatter against each other twice a motor turn: a bright 4-8 kHz rattle over the
    // hum.
    const auto chatter =
        noise(t, 71, {Biquad::highpass(4000), Biquad::lowpass(8000), Biquad::peaking(6000, 1.2, 4)});
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double beat = std::pow(std::abs(sinCycles(phase[i] + 0.25)), 6);
        t.samples[i] +=
            static_cast<float>(0.6 * std::tanh(1.5 * motor[i]) + 0.3 * chatter[i] * (0.25 + beat));
    }
    return t;
}

// A hair dryer: the rush of air (broadband, weighted low, with the hiss of the nozzle reaching up
// to 10 kHz), the fan motor's hum and its steady high whine, all a whole number of cycles per loop.
Track dryer() {
    Track t(3.0, true);
    const auto air =
        noise(t, 81, {Biquad::lowpass(2500), Biquad::highpass(80), Biquad::peaking(700, 0.8, 4)});
    const auto hiss = noise(t, 84, {Biquad::highpass(3000), Biquad::lowpass(10000), Biquad::lowpass(10000)});
    const auto rumble = noise(t, 82, {Biquad::lowpass(150)});
    const auto gust = wander(t.size(), 83, 3, true);
    const double len = seconds(t);
    const double motor = std::round(333 * len) / len, whine = std::round(1998 * len) / len;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double secs = static_cast<double>(i) / kSampleRate;
        const double hum = 0.05 * sinCycles(motor * secs) + 0.03 * sinCycles(2 * motor * secs) +
                           0.02 * sinCycles(3 * motor * secs) + 0.03 * sinCycles(whine * secs) +
                           0.012 * sinCycles(2 * whine * secs);
        t.samples[i] +=
            static_cast<float>(0.6 * air[i] * (0.9 + 0.1 * gust[i]) + 0.1 * hiss[i] + 0.3 * rumble[i] + hum);
    }
    return t;
}

// Scissors: snip, snip, then a rest. A snip is the blades' edges scraping together, the click of
// the cut, a short metallic ring, and a fainter scrape as they open again.
Track scissors() {
    Track t(1.2, true);
    const auto scrape = noise(t, 91, {Biquad::bandpass(4500, 1.2)});
    const auto click = noise(t, 92, {Biquad::highpass(2500)});
    for (auto [at, pitch, gain] : {std::tuple{0.1, 1.0, 1.0}, std::tuple{0.46, 1.05, 0.85}}) {
        burst(t, scrape, at, 0.02, 0.012, 0.5 * gain);
        burst(t, click, at + 0.022, 0.0003, 0.002, 1.0 * gain);
        ping(t, at + 0.022, 0.2, 3300 * pitch, 0.04, 0.12 * gain);
        ping(t, at + 0.022, 0.12, 5100 * pitch, 0.03, 0.08 * gain);
        ping(t, at + 0.022, 0.08, 6900 * pitch, 0.02, 0.05 * gain);
        burst(t, scrape, at + 0.2, 0.015, 0.01, 0.15 * gain);
    }
    return t;
}

// The colour spray can: psst, psst. Each press is a short pressurised burst, a hard onset of
// bright hiss (up to 12 kHz) that eases as the pressure drops, with the spits of paint the nozzle
// throws; between presses the can is nearly silent.
Track aerosol() {
    Track t(1.6, true);
    const auto hiss =
        noise(t, 101, {Biquad::highpass(3500), Biquad::lowpass(12000), Biquad::peaking(7000, 1, 4)});
    const auto turbulence = wander(t.size(), 102, 40, true);
    const double press = 0.55, presses = 2, every = seconds(t) / presses;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double secs = static_cast<double>(i) / kSampleRate;
        const double in = std::fmod(secs, every);
        double level = 0.02;
        if (in < press) {
            const double onset = std::min(1.0, in / 0.006), release = std::min(1.0, (press - in) / 0.05);
            level += onset * release * (0.7 + 0.3 * std::exp(-in / 0.08));
        }
        t.samples[i] += static_cast<float>(0.5 * level * hiss[i] * (1 + 0.12 * turbulence[i]));
    }
    const auto spit = noise(t, 104, {Biquad::bandpass(4500, 1.5)});
    Rng rng(105);
    for (int k = 0; k < 10; ++k)
        burst(t, spit, std::floor(rng.range(0, presses)) * every + rng.range(0.02, press - 0.05), 0.002,
              rng.range(0.006, 0.015), 0.8);
    return t;
}

// One stroke of a razor: a scratchy swell with the dense ticks of stubble being cut.
Track razorStroke() {
    Track t(0.65, false);
    const auto scratch = noise(t, 111, {Biquad::bandpass(3500, 0.7)});
    const auto drag = noise(t, 112, {Biquad::lowpass(800)});
    auto stroke = [&](double secs) {
        if (secs < 0.06) return 0.5 - 0.5 * std::cos(kPi * secs / 0.06);
        return std::max(0.0, std::cos(kPi / 2 * (secs - 0.06) / 0.5));
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double s = stroke(static_cast<double>(i) / kSampleRate);
        t.samples[i] += static_cast<float>(s * (0.45 * scratch[i] + 0.15 * drag[i]));
    }
    const auto tick = noise(t, 113, {Biquad::highpass(3000), Biquad::lowpass(8000)});
    Rng rng(114);
    for (int k = 0; k < 120; ++k) {
        const double at = rng.range(0, 0.56);
        burst(t, tick, at, 0.0002, rng.range(0.0005, 0.001), rng.range(0.1, 0.5) * stroke(at));
    }
    return t;
}

// Shaving foam leaving the can: a lower, softer hiss than the colour spray, the dense fizz of foam
// bubbles, and a wet squish underneath.
Track foam() {
    Track t(2.0, true);
    const auto hiss = noise(t, 121, {Biquad::bandpass(2200, 0.6)});
    const auto squish = noise(t, 122, {Biquad::lowpass(400)});
    const auto slosh = wander(t.size(), 123, 6, true);
    for (std::size_t i = 0; i < t.size(); ++i)
        t.samples[i] += 0.4f * hiss[i] + 0.2f * squish[i] * (0.6f + 0.4f * slosh[i]);
    Rng rng(124);
    for (int k = 0; k < 250 * 2; ++k)
        bubble(t, rng.range(0, seconds(t)), logRange(rng, 2000, 6000), rng.range(20, 80),
               rng.range(0.001, 0.003), rng.range(0.03, 0.16));
    return t;
}

// Vorbis qualities (libvorbis's scale, 0.2 about 64 kbit/s for one channel, 0.4 about 80, 0.6
// about 112). The music at 0.2: its plucks, mallet and whistle come through whole. The loops,
// mostly noises that Vorbis codes as shaped noise, at 0.4, where the presses of the spray still
// start as sharply inside the loop as at its seam. The clicks, the razor's stroke and the
// scissors' snips, short sharp sounds that a low rate smears (the clicks' pitches run together,
// the snips lose a dB), at 0.6: they are small files at any rate.
constexpr float kMusicQuality = 0.2f;
constexpr float kLoopQuality = 0.4f;
constexpr float kSharpQuality = 0.6f;

struct SoundDef {
    const char* stem;
    Track (*make)();
    double loudnessDb;
    float quality;
};

const SoundDef kSounds[] = {
    {"Button", popClick, kEffectLoudnessDb, kSharpQuality},
    {"BtnpressSound", tockClick, kEffectLoudnessDb, kSharpQuality},
    {"other button", backChime, kEffectLoudnessDb, kSharpQuality},
    {"Shower", shower, kEffectLoudnessDb, kLoopQuality},
    {"masksound", wipe, kEffectLoudnessDb, kLoopQuality},
    {"shampoo", lather, kEffectLoudnessDb, kLoopQuality},
    {"HairGrowth", magic, kEffectLoudnessDb, kLoopQuality},
    {"hair_curly", steam, kEffectLoudnessDb, kLoopQuality},
    {"Trimmer", clippers, kEffectLoudnessDb, kLoopQuality},
    {"HairDryer", dryer, kEffectLoudnessDb, kLoopQuality},
    {"Scissor", scissors, kEffectLoudnessDb, kSharpQuality},
    {"spray", aerosol, kEffectLoudnessDb, kLoopQuality},
    {"Razzer_Hair", razorStroke, kEffectLoudnessDb, kSharpQuality},
    {"Shaving_Fom", foam, kEffectLoudnessDb, kLoopQuality},
    {"MainSound", music, kMusicLoudnessDb, kMusicQuality},
};

std::vector<float> samplesOf(const SoundDef& s) {
    Track t = s.make();
    matchLoudness(t.samples, s.loudnessDb);
    return std::move(t.samples);
}

} // namespace

void matchLoudness(std::vector<float>& samples, double targetDb) {
    double gain = std::pow(10.0, (targetDb - loudnessDb(samples)) / 20);
    const float peak = peakOf(samples);
    if (peak * gain > kPeakCeiling) gain = kPeakCeiling / peak;
    for (float& v : samples) v = static_cast<float>(v * gain);
}

void addSounds(AssetList& out) {
    for (const SoundDef& s : kSounds) {
        Asset a;
        a.name = std::string(s.stem) + ".ogg";
        a.group = Group::Sounds;
        a.samples = [s] { return samplesOf(s); };
        a.bytes = [s] { return encodeOggVorbis(samplesOf(s), s.quality); };
        out.push_back(std::move(a));
    }
}

} // namespace artgen
