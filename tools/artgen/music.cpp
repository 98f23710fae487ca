// The background music: a cheerful, gentle loop of 90 seconds in C major for small children, so a
// long play session hears it come round only a few times.
//
// Forty-eight bars of 4/4 at 128 beats a minute in three parts and a return:
// - A (16 bars, four phrases A, A', B, A''): the chords a child has heard in every nursery song (C,
//   Am, F, G); a ukulele strums them in an easy island pattern, a soft round bass plays roots and
//   fifths, a mallet carries a singable tune that moves mostly by step, a breathy whistle doubles
//   it in the second half; the drums are a soft kick, a finger-snap tick and a shaker.
// - B (16 bars): the contrast. Round the subdominant and the minor chords (F, Dm, Em, Am), the
//   whistle sings a slower, lower tune over a picked ukulele, the mallet answers with a few notes,
//   and the drums lighten to a kick on one and three.
// - The bridge (8 bars): the band drops out to a rising mallet arpeggio over long bass notes, the
//   snap keeping the beat, and climbs back up to the dominant.
// - A again (8 bars), its first phrase and its last, and the G7 that turns the last bar back to
//   the first.
// A small room holds it together. Every note is laid into one looping buffer, and the room is
// warmed on the loop's own end, so the tails of the last bar ring on into the first.
#include "paint.h"
#include "sound.h"
#include "synth.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace artgen {
namespace {

using namespace synth;

constexpr double kBeat = 60.0 / 128;
constexpr int kBars = 48;

enum ChordName { C, Am, F, G, G7, Dm, Em };
enum class Part { A, B, Bridge };

Part partOf(int bar) {
    return bar < 16 || bar >= 40 ? Part::A : bar < 32 ? Part::B : Part::Bridge;
}
struct Chord {
    int bass;   // root, an octave or two under the tune
    int uke[4]; // the ukulele's four strings (G C E A tuning, the high G on top)
};
const Chord kChords[] = {
    {48, {67, 60, 64, 72}}, // C
    {45, {69, 60, 64, 69}}, // Am
    {41, {69, 60, 65, 69}}, // F
    {43, {67, 62, 67, 71}}, // G
    {43, {67, 62, 65, 71}}, // G7
    {50, {69, 62, 65, 69}}, // Dm
    {40, {67, 64, 67, 71}}, // Em
};

// The chord of each half bar.
const ChordName kHarmony[kBars][2] = {
    // A
    {C, C},
    {Am, Am},
    {F, F},
    {G, G},
    {C, C},
    {Am, Am},
    {F, G},
    {C, C},
    {F, F},
    {C, C},
    {F, F},
    {G, G},
    {C, C},
    {Am, Am},
    {F, G},
    {C, G7},
    // B
    {F, F},
    {C, C},
    {Dm, Dm},
    {G, G},
    {F, F},
    {C, Am},
    {Dm, G},
    {C, C},
    {Am, Am},
    {Em, Em},
    {F, F},
    {C, C},
    {Dm, Dm},
    {Em, Am},
    {F, G},
    {G, G7},
    // bridge
    {Am, Am},
    {Em, Em},
    {F, F},
    {C, C},
    {Dm, Dm},
    {Em, Em},
    {F, F},
    {G, G7},
    // A again
    {C, C},
    {Am, Am},
    {F, F},
    {G, G},
    {C, C},
    {Am, Am},
    {F, G},
    {C, G7}};

// The tune, one string a bar: a note name with its octave (or "-" for a rest) and its length in
// eighths. Each bar is laid from its own downbeat.
const char* const kTune[kBars] = {
    // A: a question that rises and comes to rest on the dominant
    "C5:1 D5:1 E5:2 G5:2 E5:2", "A5:2 G5:2 E5:4", "F5:2 A5:2 G5:2 F5:2", "D5:2 B4:2 D5:4",
    // A': the answer, a little higher, home to C
    "C5:1 D5:1 E5:2 G5:2 E5:2", "A5:2 C6:2 A5:4", "A5:2 F5:2 G5:2 D5:2", "C5:6 -:2",
    // B: round the subdominant
    "A5:2 A5:2 C6:2 A5:2", "G5:2 E5:2 G5:4", "F5:1 G5:1 A5:1 G5:1 F5:2 C5:2", "G5:4 D5:2 B4:2",
    // A'': once more, and a pickup that leads back to the start
    "C5:1 D5:1 E5:2 G5:2 E5:2", "A5:2 G5:2 E5:2 C5:2", "F5:2 A5:2 G5:2 B4:2", "C5:4 G4:1 A4:1 B4:2",
    // B: slower and lower, sung by the whistle
    "A4:4 C5:2 A4:2", "G4:4 E4:4", "F4:2 A4:2 D5:4", "B4:6 -:2", "A4:2 C5:2 F5:2 E5:2", "E5:4 C5:4",
    "D5:2 F5:2 B4:2 D5:2", "C5:8", "E5:3 D5:1 C5:2 E5:2", "B4:4 G4:4", "A4:2 C5:2 F5:2 A5:2", "G5:6 -:2",
    "F5:2 E5:2 D5:2 F5:2", "E5:2 G5:2 C5:4", "A5:2 F5:2 D5:2 B4:2", "D5:4 -:4",
    // the bridge: the arpeggio is laid from the chords, no tune
    "-:8", "-:8", "-:8", "-:8", "-:8", "-:8", "-:8", "-:8",
    // A again: the first phrase and the last
    "C5:1 D5:1 E5:2 G5:2 E5:2", "A5:2 G5:2 E5:4", "F5:2 A5:2 G5:2 F5:2", "D5:2 B4:2 D5:4",
    "C5:1 D5:1 E5:2 G5:2 E5:2", "A5:2 G5:2 E5:2 C5:2", "F5:2 A5:2 G5:2 B4:2", "C5:4 G4:1 A4:1 B4:2"};

struct Note {
    int pitch; // MIDI number, 0 for a rest
    double at, beats;
};

std::vector<Note> tune() {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    std::vector<Note> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        double at = bar * 4.0;
        for (const char* c = kTune[bar]; *c;) {
            int pitch = 0;
            if (*c >= 'A' && *c <= 'G') {
                pitch = kSemitone[*c - 'A'] + 12 * (c[1] - '0' + 1);
                c += 2;
            } else {
                ++c; // a rest
            }
            const double beats = (*c == ':' ? std::atoi(c + 1) : 2) / 2.0;
            notes.push_back({pitch, at, beats});
            at += beats;
            while (*c && *c != ' ') ++c;
            while (*c == ' ') ++c;
        }
    }
    return notes;
}

// A soft mallet: the fundamental rings longest, a touch of octave for warmth and the fourth partial
// for the wooden strike.
void mallet(Track& t, double at, double beats, int pitch, double velocity) {
    const double f = midiHz(pitch);
    const double ring = std::min(1.6, beats * kBeat + 0.6);
    ping(t, at, ring, f, 0.55 * std::sqrt(523.0 / f), 0.5 * velocity, 0.003);
    ping(t, at, 0.5, f * 2, 0.15, 0.07 * velocity, 0.003);
    ping(t, at, 0.2, f * 4, 0.05, 0.09 * velocity, 0.001);
}

// A breathy whistle that holds the note, with a vibrato that comes in late.
void whistle(Track& t, double at, double beats, int pitch, double velocity) {
    const double f = midiHz(pitch), length = beats * kBeat;
    const long first = std::lround(at * kSampleRate), count = std::lround((length + 0.1) * kSampleRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double secs = static_cast<double>(i) / kSampleRate;
        const double vibrato = secs > 0.15 ? 0.004 * sinCycles(5 * secs) : 0;
        phase += f * (1 + vibrato) / kSampleRate;
        double a = std::min(1.0, secs / 0.06);
        if (secs > length) a *= std::max(0.0, 1 - (secs - length) / 0.1);
        t.add(first + i,
              static_cast<float>(0.16 * velocity * a * (sinCycles(phase) + 0.12 * sinCycles(2 * phase))));
    }
}

// A round bass note: three harmonics so it is heard on a small speaker too.
void bass(Track& t, double at, double length, int pitch, double velocity) {
    const double f = midiHz(pitch);
    ping(t, at, length, f, 0.4, 0.3 * velocity, 0.006);
    ping(t, at, length, f * 2, 0.3, 0.16 * velocity, 0.006);
    ping(t, at, length, f * 3, 0.2, 0.06 * velocity, 0.006);
}

} // namespace

Track music() {
    Track t(kBars * 4 * kBeat, true);
    Rng rng(131);
    // a second of filtered noise for each drum's short bursts
    auto drumNoise = [](std::uint32_t seed, Biquad f) {
        std::vector<float> v = whiteNoise(kSampleRate, seed);
        filter(v, true, f);
        return v;
    };
    const auto shake = drumNoise(132, Biquad::highpass(6000));
    const auto snap = drumNoise(133, Biquad::bandpass(1800, 1.5));
    const auto thump = drumNoise(134, Biquad::lowpass(1200));

    // Ukulele: down on 1, down-up on 2, up on the and of 3, down-up on 4 (in eighths).
    struct Strum {
        int eighth;
        bool down;
        double velocity;
    };
    const Strum pattern[] = {{0, true, 1.0},   {2, true, 0.6}, {3, false, 0.5},
                             {5, false, 0.55}, {6, true, 0.7}, {7, false, 0.45}};
    const double eighth = kBeat / 2;
    std::uint32_t seed = 1000;
    // In B the ukulele picks the chord's strings one by one, an eighth apart.
    const int picked[8] = {0, 1, 2, 3, 1, 2, 3, 2};
    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = bar * 4 * kBeat;
        const Part part = partOf(bar);
        if (part == Part::A) {
            for (std::size_t s = 0; s < std::size(pattern); ++s) {
                const Strum& st = pattern[s];
                const int next = s + 1 < std::size(pattern) ? pattern[s + 1].eighth : 8;
                const Chord& chord = kChords[kHarmony[bar][st.eighth < 4 ? 0 : 1]];
                const double at = barStart + st.eighth * eighth + rng.range(-0.004, 0.004);
                for (int k = 0; k < 4; ++k) {
                    const int string = st.down ? k : 3 - k;
                    pluck(t, at + k * 0.012, (next - st.eighth) * eighth + 0.04, midiHz(chord.uke[string]),
                          0.3 * st.velocity, 0.45, ++seed);
                }
            }
        } else if (part == Part::B) {
            for (int e = 0; e < 8; ++e) {
                const Chord& chord = kChords[kHarmony[bar][e < 4 ? 0 : 1]];
                const double at = barStart + e * eighth + rng.range(-0.004, 0.004);
                pluck(t, at, 2 * eighth + 0.1, midiHz(chord.uke[picked[e]]), e % 2 ? 0.2 : 0.26, 0.4, ++seed);
            }
        } else {
            // the bridge: one soft strum a bar under a mallet arpeggio that climbs two octaves
            const Chord& chord = kChords[kHarmony[bar][0]];
            for (int k = 0; k < 4; ++k)
                pluck(t, barStart + k * 0.02, 8 * eighth, midiHz(chord.uke[k]), 0.16, 0.35, ++seed);
            const int rise = bar - 32;
            for (int e = 0; e < 8; ++e) {
                const Chord& now = kChords[kHarmony[bar][e < 4 ? 0 : 1]];
                const int pitch = now.uke[(e + rise) % 4] + 12 * (e / 4) + (rise >= 4 ? 12 : 0);
                mallet(t, barStart + e * eighth, 1, pitch, 0.55 + 0.04 * rise);
            }
        }
        // bass: the root on each half bar's downbeat; a bar on one chord answers with its fifth;
        // the bridge holds each root for the whole bar
        for (int half = 0; half < (part == Part::Bridge ? 1 : 2); ++half) {
            const Chord& chord = kChords[kHarmony[bar][half]];
            const bool sameChord = kHarmony[bar][0] == kHarmony[bar][1];
            const int pitch = half == 1 && sameChord ? chord.bass + 7 : chord.bass;
            const double length = (part == Part::Bridge ? 4 : 2) * kBeat - 0.02;
            bass(t, barStart + half * 2 * kBeat, length, pitch, half ? 0.8 : 1.0);
        }
        // drums
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * kBeat;
            const bool kick = part == Part::Bridge ? beat == 0 : beat % 2 == 0;
            if (kick) {
                bubble(t, at, 110, -3, 0.05, 0.45);
                burst(t, thump, at, 0.0005, 0.003, 0.12);
            } else if (beat % 2 == 1) {
                burst(t, snap, at, 0.001, 0.02, part == Part::A ? 0.3 : 0.22);
                ping(t, at, 0.06, 900, 0.012, 0.06);
            }
            const double shaker = part == Part::A ? 1.0 : 0.6;
            burst(t, shake, at, 0.006, 0.018, 0.05 * shaker);
            burst(t, shake, at + eighth, 0.006, 0.018, 0.09 * shaker);
        }
    }

    // The tune: in A on the mallet, with the whistle joining an octave down for the second half
    // and for the return; in B the whistle sings it and the mallet only touches its downbeats.
    for (const Note& n : tune()) {
        if (!n.pitch) continue;
        const double velocity = rng.range(0.9, 1.0), at = n.at * kBeat;
        const int bar = static_cast<int>(n.at / 4);
        if (partOf(bar) == Part::B) {
            whistle(t, at, n.beats * 0.95, n.pitch, velocity * 1.2);
            if (n.at == bar * 4.0) mallet(t, at, n.beats, n.pitch + 12, 0.45 * velocity);
            continue;
        }
        mallet(t, at, n.beats, n.pitch, velocity);
        if ((bar >= 8 && bar < 16) || bar >= 40) whistle(t, at, n.beats * 0.95, n.pitch - 12, velocity);
    }

    room(t, 0.25, 1.2);
    return t;
}

} // namespace artgen
