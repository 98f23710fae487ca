#include "sound_fixtures.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace soundtest {
namespace {

// A hand-made WAV, so its header can say what a tool would never write.
struct Wav {
    std::uint16_t format = 1, channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::int64_t block = -1;         // -1: channels x bits / 8
    std::uint32_t frames = 2205;     // 0.1 s at the default rate
    std::int64_t dataSizeChange = 0; // added to the declared data size
    std::int64_t riffSizeChange = 0;
    bool fmtFirst = true;
    std::size_t keep = 0; // > 0: the file is cut to this many bytes
};

std::vector<std::uint8_t> wav(const Wav& h) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    const auto block = static_cast<std::uint32_t>(h.block >= 0 ? h.block : h.channels * h.bits / 8);
    const std::uint32_t bytes = h.frames * block;
    auto fmt = [&] {
        tag("fmt ");
        u32(16);
        u16(h.format);
        u16(h.channels);
        u32(h.rate);
        u32(h.rate * block);
        u16(block);
        u16(h.bits);
    };
    auto data = [&] {
        tag("data");
        u32(static_cast<std::uint32_t>(bytes + h.dataSizeChange));
        // A square wave at a fifth of the rate, so a decoded sound is not silence.
        for (std::uint32_t i = 0; i < bytes && (h.keep == 0 || out.size() < h.keep); ++i)
            out.push_back(static_cast<std::uint8_t>((i / block / 5) % 2 ? 0x30 : 0xD0));
    };
    tag("RIFF");
    u32(0);
    tag("WAVE");
    if (h.fmtFirst) {
        fmt();
        data();
    } else {
        data();
        fmt();
    }
    const auto riff =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(out.size()) - 8 + h.riffSizeChange);
    for (int i = 0; i < 4; ++i)
        out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
    if (h.keep > 0 && h.keep < out.size()) out.resize(h.keep);
    return out;
}

// A file libsndfile writes: `seconds` of a 440 Hz tone in `format`.
std::vector<std::uint8_t> written(int format, int channels, int rate, double seconds) {
    char path[] = "/tmp/vellora-sound-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) return {};
    ::close(fd);
    SF_INFO info{};
    info.format = format;
    info.channels = channels;
    info.samplerate = rate;
    SNDFILE* f = sf_open(path, SFM_WRITE, &info);
    if (!f) {
        std::remove(path);
        return {};
    }
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                0.5f * static_cast<float>(std::sin(6.283185307 * 440.0 * static_cast<double>(i) / rate));
    sf_writef_float(f, samples.data(), static_cast<sf_count_t>(frames));
    sf_close(f);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path);
    return bytes;
}

// The 107-byte AIFF from play: a COMM chunk declaring 0 channels, then a little sound data.
std::vector<std::uint8_t> aiffWithoutChannels() {
    std::vector<std::uint8_t> out;
    auto be32 = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
    };
    auto be16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    };
    auto tag = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    tag("FORM");
    be32(99);
    tag("AIFF");
    tag("COMM");
    be32(18);
    be16(0);                                                           // channels
    be32(32);                                                          // frames
    be16(16);                                                          // bits
    out.insert(out.end(), {0x40, 0x0D, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}); // 22050 as an 80-bit float
    tag("SSND");
    be32(8 + 53);
    be32(0);
    be32(0);
    while (out.size() < 107) out.push_back(0x11);
    return out;
}

std::vector<std::uint8_t> junkMidi() {
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0x7F, 0xFF, 0x7F, 0xFF};
    for (std::size_t i = out.size(); i < 4096; ++i) out.push_back(static_cast<std::uint8_t>(i * 131 + 7));
    return out;
}

Wav with(void (*change)(Wav&)) {
    Wav h;
    change(h);
    return h;
}

} // namespace

std::vector<SoundCase> soundCases() {
    std::vector<SoundCase> cases;
    using Make = std::function<std::vector<std::uint8_t>()>;
    auto plays = [&](std::string name, Make bytes, double seconds) {
        cases.push_back({std::move(name), std::move(bytes), 0, true, true, seconds, ""});
    };
    auto refused = [&](std::string name, Make bytes, std::string reason, std::uintmax_t sparse = 0) {
        cases.push_back({std::move(name), std::move(bytes), sparse, false, false, 0, std::move(reason)});
    };
    auto hand = [](Wav h) { return [h] { return wav(h); }; };
    auto tool = [](int format, int channels, int rate, double seconds) {
        return [=] { return written(format, channels, rate, seconds); };
    };
    auto fixed = [](std::vector<std::uint8_t> bytes) { return [bytes] { return bytes; }; };
    const int wavPcm16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

    // What plays: every encoding of WAV, 1 to 8 channels, 1 kHz to 384 kHz, Ogg Vorbis, and
    // damaged files that still hold sound (they play what they hold).
    plays("Pcm16Mono22k", hand({}), 0.1);
    plays("Pcm8Mono8k", hand(with([](Wav& h) { h.bits = 8, h.rate = 8000, h.frames = 800; })), 0.1);
    plays("Pcm24Stereo44k", tool(SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 44100, 0.1), 0.1);
    plays("Pcm32Mono48k", tool(SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 48000, 0.1), 0.1);
    plays("Float32Stereo", tool(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, 0.1), 0.1);
    plays("Float64Mono", tool(SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 32000, 0.1), 0.1);
    plays("MuLaw8k", tool(SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, 0.1), 0.1);
    plays("ALaw8k", tool(SF_FORMAT_WAV | SF_FORMAT_ALAW, 1, 8000, 0.1), 0.1);
    // ADPCM is written in whole blocks (1017 and 2036 frames here): lengths of whole blocks.
    plays("ImaAdpcm", tool(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 22050, 3051 / 22050.0), 3051 / 22050.0);
    plays("MsAdpcmStereo", tool(SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 22050, 4072 / 22050.0),
          4072 / 22050.0);
    for (int channels = 3; channels <= 8; ++channels)
        plays("Channels" + std::to_string(channels), tool(wavPcm16, channels, 22050, 0.1), 0.1);
    plays("Extensible6Channels", tool(SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 6, 48000, 0.1), 0.1);
    plays("Rate1000", hand(with([](Wav& h) { h.rate = 1000, h.frames = 100; })), 0.1);
    plays("Rate384k", hand(with([](Wav& h) { h.rate = 384000, h.frames = 38400; })), 0.1);
    plays("OggVorbisStereo", tool(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 0.2), 0.2);
    plays("OggVorbisMono22k", tool(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 0.2), 0.2);
    // Cut halfway through the samples, or declaring more samples than the file holds: the half
    // that is there plays.
    plays("TruncatedHalfway", hand(with([](Wav& h) { h.keep = 44 + 2205; })), 0.05);
    plays("DataSizeLongerThanTheFile", hand(with([](Wav& h) { h.dataSizeChange = 100000; })), 0.1);
    plays("RiffSizeWrong", hand(with([](Wav& h) { h.riffSizeChange = -1000; })), 0.1);

    // What is refused: other formats under a sound's name, impossible headers, and sounds too
    // long to decode whole (their headers say so; nothing is decoded).
    refused("Aiff16", tool(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 22050, 0.1), "not a WAV or Ogg Vorbis file");
    refused("AiffWithoutChannels107Bytes", aiffWithoutChannels, "not a WAV or Ogg Vorbis file");
    refused("JunkMidi4k", junkMidi, "not a WAV or Ogg Vorbis file");
    refused("Empty", fixed({}), "not a WAV or Ogg Vorbis file");
    refused("MpegInWav", hand(with([](Wav& h) { h.format = 0x55; })), "not a WAV or Ogg Vorbis file");
    refused("NoChannels", hand(with([](Wav& h) { h.channels = 0, h.block = 2; })), "");
    refused("NineChannels", tool(wavPcm16, 9, 22050, 0.01), "it has 9 channels");
    refused("Rate0", hand(with([](Wav& h) { h.rate = 0; })), "");
    refused("Rate1Tiny", hand(with([](Wav& h) { h.rate = 1, h.frames = 5; })), "it plays at 1 Hz");
    refused("Rate1In6k", hand(with([](Wav& h) { h.rate = 1, h.frames = 3000; })), "it plays at 1 Hz");
    refused("Rate500", hand(with([](Wav& h) { h.rate = 500, h.frames = 50; })), "it plays at 500 Hz");
    refused("Rate500k", hand(with([](Wav& h) { h.rate = 500000, h.frames = 500; })), "");
    refused("BlockOfZeroBytes", hand(with([](Wav& h) { h.block = 0; })), "");
    refused("CutInsideFmt", hand(with([](Wav& h) { h.keep = 30; })), "");
    refused("HeaderOnly", fixed({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}), "");
    // 93 minutes of 8 kHz 8-bit mono: 44.7 million samples, under the file cap.
    refused("Pcm8For93Minutes",
            hand(with([](Wav& h) { h.bits = 8, h.rate = 8000, h.frames = 44'700'000, h.keep = 44; })),
            "it lasts 5588 s", 44 + 44'700'000);
    // 11 minutes: too long even for the music.
    refused("Pcm8For11Minutes",
            hand(with([](Wav& h) { h.bits = 8, h.rate = 8000, h.frames = 5'280'000, h.keep = 44; })),
            "it lasts 660 s", 44 + 5'280'000);
    // A valid 62 MB sound: six minutes of CD audio, too long for an effect, music it may be.
    SoundCase cd{
        "CdAudio62MB",
        hand(with([](Wav& h) { h.channels = 2, h.rate = 44100, h.frames = 15'500'000, h.keep = 44; })),
        44 + 62'000'000,
        false,
        true,
        15'500'000 / 44100.0,
        "it lasts 351 s"};
    cases.push_back(cd);
    return cases;
}

void writeSound(const SoundCase& c, const std::string& path) {
    {
        const std::vector<std::uint8_t> bytes = c.bytes();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    if (c.sparseSize > 0) std::filesystem::resize_file(path, c.sparseSize);
}

} // namespace soundtest
