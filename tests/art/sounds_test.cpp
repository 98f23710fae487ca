// Sounds are 16-bit PCM WAV files; looping ones join without a click; the music is a 15-30 s loop.
// The shower's particle description carries the keys the engine reads and names a generated texture.
#include "assets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

const artgen::Asset& asset(const std::string& name) {
    for (const artgen::Asset& a : artgen::manifest())
        if (a.name == name) return a;
    ADD_FAILURE() << "no asset " << name;
    static const artgen::Asset none;
    return none;
}

struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int> samples;
};

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = 0; k < bytes; ++k) v |= std::uint32_t(static_cast<unsigned char>(b[at + k])) << (8 * k);
    return v;
}

Wav parse(const std::string& b) {
    Wav w;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) return w;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t len = le(b, at + 4, 4);
        if (id == "fmt ") {
            w.format = static_cast<int>(le(b, at + 8, 2));
            w.channels = static_cast<int>(le(b, at + 10, 2));
            w.rate = static_cast<int>(le(b, at + 12, 4));
            w.bits = static_cast<int>(le(b, at + 22, 2));
        } else if (id == "data") {
            for (std::size_t k = 0; k + 1 < len && at + 8 + k + 1 < b.size() + 1; k += 2)
                w.samples.push_back(static_cast<std::int16_t>(le(b, at + 8 + k, 2)));
        }
        at += 8 + len;
    }
    return w;
}

const char* const kLoops[] = {"Shower.wav",     "masksound.wav",   "shampoo.wav",   "HairGrowth.wav",
                              "hair_curly.wav", "Trimmer.wav",     "HairDryer.wav", "Scissor.wav",
                              "spray.wav",      "Shaving_Fom.wav", "MainSound.wav"};

TEST(Sounds, EverySoundIsPcm16WithSignal) {
    for (const artgen::Asset& a : artgen::manifest()) {
        if (a.group != artgen::Group::Sounds) continue;
        const Wav w = parse(artgen::fileBytes(a));
        EXPECT_EQ(w.format, 1) << a.name;
        EXPECT_EQ(w.bits, 16) << a.name;
        EXPECT_GE(w.channels, 1) << a.name;
        EXPECT_GT(w.rate, 8000) << a.name;
        ASSERT_FALSE(w.samples.empty()) << a.name;
        int peak = 0;
        for (int s : w.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 8000) << a.name << " is too quiet";
    }
}

// The jump from the last sample back to the first is no bigger than the steps inside the loop.
TEST(Sounds, LoopsJoinWithoutAClick) {
    for (const char* n : kLoops) {
        const Wav w = parse(artgen::fileBytes(asset(n)));
        ASSERT_GT(w.samples.size(), 1000u) << n;
        std::vector<int> steps;
        for (std::size_t i = 1; i < w.samples.size(); ++i)
            steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        const int typicalLarge = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), typicalLarge) << n;
    }
}

TEST(Sounds, MusicIsAFifteenToThirtySecondLoop) {
    const Wav w = parse(artgen::fileBytes(asset("MainSound.wav")));
    const double seconds = static_cast<double>(w.samples.size()) / (w.rate * w.channels);
    EXPECT_GE(seconds, 15.0);
    EXPECT_LE(seconds, 30.0);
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
