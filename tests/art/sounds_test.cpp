// Sounds are Ogg Vorbis files at 44.1 kHz of exactly the synthesised length and one matched
// loudness; looping ones join without a click; each sound has the character of what it stands for,
// measured from its spectrum and envelope; the music is a loop of at least 90 s in C major with a
// steady beat that does not repeat itself inside the loop. The shower's particle description
// carries the keys the engine reads and names a generated texture.
#include "assets.h"
#include "loudness.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const artgen::Asset& asset(const std::string& name) {
    for (const artgen::Asset& a : artgen::manifest())
        if (a.name == name) return a;
    ADD_FAILURE() << "no asset " << name;
    static const artgen::Asset none;
    return none;
}

// A sound file decoded, its samples on the 16-bit scale (what the tests below measure against).
struct Sound {
    int channels = 0, rate = 0;
    std::vector<int> samples;
    std::string error; // why it would not decode; empty when it did
};

// libvorbisfile reads the file from memory through these.
struct Reader {
    const std::string* bytes;
    std::size_t at = 0;
};
std::size_t readBytes(void* to, std::size_t size, std::size_t count, void* source) {
    auto* r = static_cast<Reader*>(source);
    const std::size_t n = std::min(size * count, r->bytes->size() - r->at);
    std::memcpy(to, r->bytes->data() + r->at, n);
    r->at += n;
    return size ? n / size : 0;
}

Sound parse(const std::string& b) {
    Sound w;
    Reader reader{&b};
    // No seeking: the decoder reads the stream from its start to its end, as a player does.
    const ov_callbacks io{readBytes, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, io) != 0) {
        w.error = "not an Ogg Vorbis file";
        return w;
    }
    const vorbis_info* info = ov_info(&file, -1);
    w.channels = info->channels;
    w.rate = static_cast<int>(info->rate);
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            w.error = "damaged at sample " + std::to_string(w.samples.size());
            break;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            w.samples.push_back(static_cast<int>(std::lround(std::clamp(pcm[0][i], -1.0f, 1.0f) * 32767.0f)));
    }
    ov_clear(&file);
    return w;
}

std::vector<float> floats(const Sound& w) {
    std::vector<float> out;
    out.reserve(w.samples.size());
    for (int s : w.samples) out.push_back(static_cast<float>(s) / 32767.0f);
    return out;
}

// Each file synthesised, encoded and decoded once for all the tests (the music takes seconds).
const Sound& load(const std::string& name) {
    static std::map<std::string, Sound> decoded;
    auto it = decoded.find(name);
    if (it == decoded.end()) it = decoded.emplace(name, parse(artgen::fileBytes(asset(name)))).first;
    return it->second;
}

double rms(const std::vector<int>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// The power spectrum averaged over Hann windows of 4096 samples (one zero-padded window for a
// sound shorter than that): bin k is k * rate / 4096 Hz.
struct Spectrum {
    static constexpr std::size_t kSize = 4096;
    std::vector<double> power = std::vector<double>(kSize / 2);
    int rate = 0;

    explicit Spectrum(const Sound& w) : rate(w.rate) {
        const std::size_t n = w.samples.size();
        for (std::size_t at = 0; at == 0 || at + kSize <= n; at += kSize / 2) {
            std::vector<std::complex<double>> x(kSize);
            for (std::size_t i = 0; i < kSize && at + i < n; ++i)
                x[i] = w.samples[at + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kSize));
            fft(x);
            for (std::size_t k = 0; k < kSize / 2; ++k) power[k] += std::norm(x[k]);
        }
    }
    double hz(std::size_t bin) const { return static_cast<double>(bin) * rate / kSize; }
    std::size_t bin(double f) const { return static_cast<std::size_t>(f * kSize / rate); }
    double band(double lo, double hi) const {
        double sum = 0;
        for (std::size_t k = std::max<std::size_t>(1, bin(lo)); k < std::min(power.size(), bin(hi)); ++k)
            sum += power[k];
        return sum;
    }
    double share(double lo, double hi) const { return band(lo, hi) / band(0, rate / 2.0); }
    double centroid() const {
        double sum = 0, weighted = 0;
        for (std::size_t k = 1; k < power.size(); ++k) {
            sum += power[k];
            weighted += hz(k) * power[k];
        }
        return weighted / sum;
    }
    // The strongest bin between lo and hi, in Hz.
    double strongest(double lo, double hi) const {
        std::size_t best = bin(lo);
        for (std::size_t k = bin(lo); k < bin(hi); ++k)
            if (power[k] > power[best]) best = k;
        return hz(best);
    }
    // Power within three bins of f.
    double near(double f) const {
        const double bins = 3.0 * rate / kSize;
        return band(f - bins, f + bins);
    }

private:
    static void fft(std::vector<std::complex<double>>& a) {
        const std::size_t n = a.size();
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (std::size_t len = 2; len <= n; len <<= 1) {
            const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
            for (std::size_t i = 0; i < n; i += len) {
                std::complex<double> x = 1;
                for (std::size_t j = 0; j < len / 2; ++j, x *= w) {
                    const std::complex<double> u = a[i + j], v = a[i + j + len / 2] * x;
                    a[i + j] = u + v;
                    a[i + j + len / 2] = u - v;
                }
            }
        }
    }
};

// The loudness of 5 ms blocks: how spiky a sound is (drops, snips, crackle) shows in how far its
// loudest blocks stand above its typical one.
std::vector<double> blockLevels(const Sound& w) {
    const std::size_t block = static_cast<std::size_t>(w.rate) / 200;
    std::vector<double> levels;
    for (std::size_t at = 0; at + block <= w.samples.size(); at += block)
        levels.push_back(rms(w.samples, at, at + block));
    return levels;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

const char* const kLoops[] = {"Shower.ogg",     "masksound.ogg",   "shampoo.ogg",   "HairGrowth.ogg",
                              "hair_curly.ogg", "Trimmer.ogg",     "HairDryer.ogg", "Scissor.ogg",
                              "spray.ogg",      "Shaving_Fom.ogg", "MainSound.ogg"};

// Every file is mono Ogg Vorbis at the full rate that decodes to exactly as many samples as were
// synthesised (a loop that came back longer or shorter would stutter where it joins) and to
// nearly the same waveform.
TEST(Sounds, EverySoundIsVorbisOfWhatWasSynthesised) {
    for (const artgen::Asset& a : artgen::manifest()) {
        if (a.group != artgen::Group::Sounds) continue;
        const Sound& w = load(a.name);
        ASSERT_EQ(w.error, "") << a.name;
        EXPECT_EQ(w.channels, 1) << a.name;
        EXPECT_EQ(w.rate, 44100) << a.name << ": the highs of hiss and blades need the full rate";
        const std::vector<float> made = a.samples();
        ASSERT_EQ(w.samples.size(), made.size()) << a.name;
        int peak = 0;
        for (int s : w.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 8000) << a.name << " is too quiet";
        // the correlation of the decoded samples with the synthesised ones
        double both = 0, decoded = 0, synthesised = 0;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const double d = w.samples[i] / 32767.0;
            both += d * made[i];
            decoded += d * d;
            synthesised += static_cast<double>(made[i]) * made[i];
        }
        EXPECT_GT(both / std::sqrt(decoded * synthesised), 0.9) << a.name;
    }
}

// The jump from the last sample back to the first is no bigger than the steps around it inside
// the loop, and the level changes no more across the seam than it does inside the loop.
TEST(Sounds, LoopsJoinWithoutAClick) {
    for (const char* n : kLoops) {
        const Sound& w = load(n);
        const std::vector<int>& s = w.samples;
        ASSERT_GT(s.size(), 1000u) << n;
        std::vector<int> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        const int seam = std::abs(s.front() - s.back());
        int nearby = 0;
        for (std::size_t i = 0; i < 256; ++i)
            nearby = std::max({nearby, steps[i], steps[steps.size() - 1 - i]});
        EXPECT_LE(seam, nearby) << n;
        std::sort(steps.begin(), steps.end());
        EXPECT_LE(seam, steps[steps.size() * 999 / 1000]) << n;

        // 20 ms windows: the change from the last to the first is no bigger than the largest
        // change between neighbouring windows inside the loop (the music's downbeat lands on the
        // seam, so the loop's own downbeats are the yardstick)
        const std::size_t span = static_cast<std::size_t>(w.rate) / 50, windows = s.size() / span;
        auto level = [&](std::size_t k) { return 20 * std::log10(rms(s, k * span, (k + 1) * span) + 1); };
        const double across = std::abs(level(windows - 1) - level(0));
        double around = 0;
        for (std::size_t k = 0; k + 1 < windows; ++k)
            around = std::max(around, std::abs(level(k + 1) - level(k)));
        EXPECT_LE(across, around + 1.0) << n;
    }
}

// The loudness of every effect is within half a dB of the one target, the music's of its own
// quieter one, and no file peaks past the ceiling.
TEST(Sounds, LoudnessIsMatchedAcrossEffects) {
    int sounds = 0;
    for (const artgen::Asset& a : artgen::manifest()) {
        if (a.group != artgen::Group::Sounds) continue;
        ++sounds;
        const std::vector<float> s = floats(load(a.name));
        const double target =
            a.name == "MainSound.ogg" ? artgen::kMusicLoudnessDb : artgen::kEffectLoudnessDb;
        EXPECT_NEAR(artgen::loudnessDb(s), target, 0.5) << a.name;
        EXPECT_LE(artgen::peakOf(s), artgen::kPeakCeiling + 1e-4f) << a.name;
    }
    EXPECT_EQ(sounds, 15);
}

// Each sound has the colour of what it is: where its power lies (centroid), how spiky it is (the
// loudest 1% of 5 ms blocks against the median one) and, for noises that should fill the whole
// range, the least share of the power in each of the low-mid, mid and high bands.
TEST(Sounds, EachSoundHasTheCharacterOfWhatItIs) {
    struct Character {
        const char* name;
        const char* what;
        double centroidLo, centroidHi;
        double spikesAtLeast;   // 0: not checked
        double eachBandAtLeast; // 300 Hz-1 kHz, 1-3 kHz and 3-6 kHz; 0: not checked
    };
    const Character table[] = {
        {"Shower.ogg", "water: a broadband rush with drops in it", 1500, 5000, 1.7, 0.07},
        {"masksound.ogg", "cloth rubbing: mid-band noise", 1500, 4500, 0, 0.04},
        {"shampoo.ogg", "lather: a low squelch full of bubbles", 700, 2500, 1.8, 0},
        {"HairGrowth.ogg", "bells over a soft chord", 600, 2000, 0, 0},
        {"hair_curly.ogg", "steam: a high hiss that crackles", 4000, 8000, 1.8, 0},
        {"Trimmer.ogg", "clippers: a low buzz", 300, 1500, 0, 0},
        {"HairDryer.ogg", "a dryer: air rushing, weighted low", 600, 2500, 0, 0.05},
        {"Scissor.ogg", "scissors: sharp metallic snips between rests", 3500, 8000, 10, 0},
        {"spray.ogg", "an aerosol: a high hiss", 4000, 8000, 0, 0},
        {"Shaving_Fom.ogg", "foam: a softer, lower hiss than the spray", 2000, 4500, 0, 0},
        {"Razzer_Hair.ogg", "a razor stroke: scratchy, ticking stubble", 3000, 6000, 1.5, 0},
    };
    for (const Character& c : table) {
        const Sound& w = load(c.name);
        const Spectrum spectrum(w);
        EXPECT_GE(spectrum.centroid(), c.centroidLo) << c.name << ", " << c.what;
        EXPECT_LE(spectrum.centroid(), c.centroidHi) << c.name << ", " << c.what;
        if (c.spikesAtLeast > 0) {
            const std::vector<double> levels = blockLevels(w);
            EXPECT_GE(percentile(levels, 0.99) / (percentile(levels, 0.5) + 1), c.spikesAtLeast)
                << c.name << ", " << c.what;
        }
        if (c.eachBandAtLeast > 0) {
            for (auto [lo, hi] :
                 {std::pair{300.0, 1000.0}, std::pair{1000.0, 3000.0}, std::pair{3000.0, 6000.0}})
                EXPECT_GE(spectrum.share(lo, hi), c.eachBandAtLeast)
                    << c.name << " " << lo << "-" << hi << " Hz";
        }
    }
}

// The clippers buzz: a fundamental between 100 and 200 Hz with its harmonics all there, and the
// buzz runs on across the loop's seam: one motor turn back predicts the sound just after the seam
// about as well as anywhere inside the loop (a loop that ends part-way through a turn does not).
TEST(Sounds, TrimmerBuzzesWithHarmonicsRightAcrossTheSeam) {
    const Sound& w = load("Trimmer.ogg");
    const Spectrum spectrum(w);
    const double f = spectrum.strongest(60, 1000);
    EXPECT_GE(f, 100);
    EXPECT_LE(f, 200);
    for (int k = 2; k <= 5; ++k)
        EXPECT_GT(spectrum.near(k * f), spectrum.near(f) * 0.003) << "harmonic " << k;

    const std::vector<int>& s = w.samples;
    const long n = static_cast<long>(s.size());
    auto at = [&](long i) { return static_cast<double>(s[static_cast<std::size_t>((i % n + n) % n)]); };
    long turn = 0; // the lag of the strongest circular autocorrelation within a 100-200 Hz period
    double strongest = -1e300;
    for (long lag = w.rate / 200; lag <= w.rate / 100; ++lag) {
        double r = 0;
        for (long i = 0; i < n; ++i) r += at(i) * at(i + lag);
        if (r > strongest) std::tie(strongest, turn) = std::pair{r, lag};
    }
    auto miss = [&](long from) { // how badly one turn back predicts four turns from `from`
        double error = 0, power = 0;
        for (long i = from; i < from + 4 * turn; ++i) {
            error += (at(i) - at(i - turn)) * (at(i) - at(i - turn));
            power += at(i) * at(i);
        }
        return std::sqrt(error / (power + 1));
    };
    std::vector<double> inside;
    for (long from = 4 * turn; from + 4 * turn <= n; from += 4 * turn) inside.push_back(miss(from));
    EXPECT_LE(miss(0), 2 * percentile(inside, 0.5));
}

// The highs that 44.1 kHz is for: the dryer's air hisses up to 10 kHz, the trimmer's blades chatter
// at 4-8 kHz over its hum, and the spray can reaches higher than the curling iron's sizzle.
TEST(Sounds, HissAndBladesReachTheHighs) {
    const Spectrum dryer(load("HairDryer.ogg")), trimmer(load("Trimmer.ogg"));
    EXPECT_GT(dryer.share(6000, 10000), 0.01) << "the dryer's air has no hiss";
    EXPECT_LT(dryer.share(12000, 20000), 0.2 * dryer.share(6000, 10000)) << "the dryer's hiss is not air";
    EXPECT_GT(trimmer.share(4000, 8000), 0.02) << "the trimmer's blades do not chatter";
}

// The spray can and the curling iron are told apart by ear: the spray is pressed in short bursts
// (its level swings from loud presses to near silence), the iron sizzles steadily under sharp
// crackle; the spray sits higher.
TEST(Sounds, SprayBurstsWhileTheIronSizzles) {
    const Sound spray = load("spray.ogg"), iron = load("hair_curly.ogg");
    EXPECT_GT(Spectrum(spray).centroid(), Spectrum(iron).centroid() + 1000);
    const std::vector<double> s = blockLevels(spray), i = blockLevels(iron);
    EXPECT_LT(percentile(s, 0.2), 0.2 * percentile(s, 0.8)) << "the spray does not come in bursts";
    EXPECT_GT(percentile(i, 0.2), 0.5 * percentile(i, 0.8)) << "the iron's sizzle is not steady";
}

// Scissors go snip, snip, then rest: two sharp onsets a loop, with quiet between the snips.
TEST(Sounds, ScissorsSnipTwiceALoop) {
    const std::vector<double> levels = blockLevels(load("Scissor.ogg"));
    const double loudest = *std::max_element(levels.begin(), levels.end());
    int onsets = 0;
    bool quiet = true;
    for (double l : levels) {
        if (quiet && l > 0.5 * loudest) ++onsets;
        if (l > 0.5 * loudest) quiet = false;
        if (l < 0.05 * loudest) quiet = true;
    }
    EXPECT_EQ(onsets, 2);
    EXPECT_LT(percentile(levels, 0.5), 0.05 * loudest);
}

// Clicks say what was pressed: a pop that rises (screen buttons), a steady wooden tock (picking a
// tool) and two bell notes that fall (going back). Their pitches lie apart, and each moves as its
// kind does, judged by the zero crossings of an early and a later window.
TEST(Sounds, ClicksDifferByKind) {
    struct Click {
        const char* name;
        double early[2], later[2]; // seconds
        double ratioLo, ratioHi;   // later pitch over early pitch
    };
    const Click table[] = {
        {"Button.ogg", {0.002, 0.010}, {0.025, 0.035}, 1.4, 4.0},
        {"BtnpressSound.ogg", {0.015, 0.030}, {0.040, 0.060}, 0.9, 1.1},
        {"other button.ogg", {0.020, 0.080}, {0.150, 0.250}, 0.5, 0.8},
    };
    auto pitch = [](const Sound& w, const double(&span)[2]) {
        const std::size_t from = static_cast<std::size_t>(span[0] * w.rate),
                          to = static_cast<std::size_t>(span[1] * w.rate);
        int crossings = 0;
        for (std::size_t i = from + 1; i < to; ++i) crossings += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
        return crossings / (2 * (span[1] - span[0]));
    };
    std::vector<double> strongest;
    for (const Click& c : table) {
        const Sound& w = load(c.name);
        const double ratio = pitch(w, c.later) / pitch(w, c.early);
        EXPECT_GE(ratio, c.ratioLo) << c.name;
        EXPECT_LE(ratio, c.ratioHi) << c.name;
        strongest.push_back(Spectrum(w).strongest(200, 3000));
    }
    for (std::size_t a = 0; a < strongest.size(); ++a)
        for (std::size_t b = a + 1; b < strongest.size(); ++b)
            EXPECT_GT(std::max(strongest[a], strongest[b]) / std::min(strongest[a], strongest[b]), 1.12)
                << table[a].name << " and " << table[b].name << " share a pitch";
}

// The music lasts at least 90 s before it comes round, and it does not get there by repeating
// itself: the loudness curve of each third of the loop (in beats) follows neither other third
// closely, as a 30 s phrase played three times would.
TEST(Sounds, MusicIsALoopOfAtLeastNinetySecondsThatDoesNotRepeatItself) {
    const Sound& w = load("MainSound.ogg");
    const double seconds = static_cast<double>(w.samples.size()) / (w.rate * w.channels);
    EXPECT_GE(seconds, 90.0);
    EXPECT_LE(seconds, 120.0); // the asset budget
    const std::size_t frame = static_cast<std::size_t>(w.rate) / 20;
    std::vector<double> curve;
    for (std::size_t at = 0; at + frame <= w.samples.size(); at += frame)
        curve.push_back(rms(w.samples, at, at + frame));
    const std::size_t third = curve.size() / 3;
    auto correlation = [&](std::size_t a, std::size_t b) {
        double ma = 0, mb = 0;
        for (std::size_t i = 0; i < third; ++i) ma += curve[a + i], mb += curve[b + i];
        ma /= third, mb /= third;
        double ab = 0, aa = 0, bb = 0;
        for (std::size_t i = 0; i < third; ++i) {
            const double x = curve[a + i] - ma, y = curve[b + i] - mb;
            ab += x * y, aa += x * x, bb += y * y;
        }
        return ab / std::sqrt(aa * bb + 1e-12);
    };
    EXPECT_LT(correlation(0, third), 0.8) << "the second third repeats the first";
    EXPECT_LT(correlation(0, 2 * third), 0.8) << "the last third repeats the first";
    EXPECT_LT(correlation(third, 2 * third), 0.8) << "the last third repeats the second";
}

// The music keeps to C major (nearly all its pitched power on the seven notes of the scale, the
// tune's register well filled) and to its beat (the onsets repeat at one beat far more than at an
// odd fraction of it).
TEST(Sounds, MusicKeepsToItsKeyAndItsBeat) {
    const Sound& w = load("MainSound.ogg");
    const Spectrum spectrum(w);
    double inScale = 0, all = 0;
    const std::set<int> scale = {0, 2, 4, 5, 7, 9, 11};
    for (std::size_t k = spectrum.bin(200); k < spectrum.bin(2000); ++k) {
        const int pitchClass =
            static_cast<int>(std::lround(12 * std::log2(spectrum.hz(k) / 440.0) + 69)) % 12;
        all += spectrum.power[k];
        if (scale.count(pitchClass)) inScale += spectrum.power[k];
    }
    EXPECT_GT(inScale / all, 0.85);
    EXPECT_GT(spectrum.share(490, 1100), 0.3) << "the tune's register";

    // onset strength in frames of a sixteenth of a beat (128 beats a minute)
    const std::size_t frame = static_cast<std::size_t>(std::lround(60.0 / 128 / 16 * w.rate));
    std::vector<double> rise;
    double last = 0;
    for (std::size_t at = 0; at + frame <= w.samples.size(); at += frame) {
        const double level = rms(w.samples, at, at + frame);
        rise.push_back(std::max(0.0, level - last));
        last = level;
    }
    auto lagged = [&](std::size_t lag) {
        double sum = 0;
        for (std::size_t i = 0; i + lag < rise.size(); ++i) sum += rise[i] * rise[i + lag];
        return sum;
    };
    EXPECT_GT(lagged(16), 1.5 * lagged(11));
}

TEST(Particles, ShowerSprayHasTheKeysTheEngineReads) {
    const std::string xml = artgen::fileBytes(asset("Shower_Particals.plist"));
    for (const char* key : {"maxParticles",
                            "duration",
                            "particleLifespan",
                            "angle",
                            "angleVariance",
                            "speed",
                            "speedVariance",
                            "gravityx",
                            "gravityy",
                            "sourcePositionVariancex",
                            "sourcePositionVariancey",
                            "startParticleSize",
                            "finishParticleSize",
                            "startColorRed",
                            "startColorGreen",
                            "startColorBlue",
                            "startColorAlpha",
                            "finishColorRed",
                            "finishColorGreen",
                            "finishColorBlue",
                            "finishColorAlpha",
                            "emitterType",
                            "textureFileName",
                            "blendFuncSource",
                            "blendFuncDestination"})
        EXPECT_NE(xml.find(std::string("<key>") + key + "</key>"), std::string::npos) << key;
    const std::size_t at = xml.find("<key>textureFileName</key>");
    ASSERT_NE(at, std::string::npos);
    const std::size_t open = xml.find("<string>", at), close = xml.find("</string>", at);
    const std::string texture = xml.substr(open + 8, close - open - 8);
    EXPECT_TRUE(asset(texture).isPicture()) << texture;
}

} // namespace
