/*
 * Turns a WAV or Ogg Vorbis file held in memory into interleaved float samples at the device's
 * rate and channel count, and packs such samples into a 16-bit WAV. soundRefusal and decodeSound
 * both open the file through openSound, so a header is judged by the same rules in either.
 * Decoding then goes block by block: read, mix to the device's channels, resample if the rates
 * differ, append. Refusals and resampling errors come back as text.
 */
#include "sdl/sound_decode.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine::sdl {
namespace {

// libsndfile reads the file through these, straight from the bytes already in memory.
struct MemoryFile {
    const std::uint8_t* data = nullptr;
    sf_count_t size = 0, pos = 0;
};

sf_count_t fileLength(void* user) {
    return static_cast<MemoryFile*>(user)->size;
}

// A target outside 0..size fails and leaves pos where it was. readInto relies on this: its clamp
// needs size - pos never to be negative.
sf_count_t seekTo(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
    const sf_count_t to = base + offset;
    if (to < 0 || to > f->size) return -1;
    f->pos = to;
    return f->pos;
}

sf_count_t readInto(void* dest, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // A read near the end is cut short: with size 100 and pos 90, a request for 4096 bytes copies
    // 10.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, f->size - f->pos);
    if (n == 0) return 0; // an empty file has no bytes to point at
    std::memcpy(dest, f->data + f->pos, static_cast<std::size_t>(n));
    f->pos += n;
    return n;
}

// The file is opened only for reading; this fills the write slot of the callback table.
sf_count_t writeNothing(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t position(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

struct SndfileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
struct ResamplerCloser {
    void operator()(SRC_STATE* s) const { src_delete(s); }
};

bool playableKind(int format) {
    // The format word holds the container and the sample encoding in separate bits. A WAV passes
    // with any encoding libsndfile opens; an Ogg file must hold Vorbis, so FLAC or Opus in Ogg is
    // refused.
    const int major = format & SF_FORMAT_TYPEMASK;
    if (major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX) return true;
    return major == SF_FORMAT_OGG && (format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS;
}

// One block of `frames` frames from `in` channels to `out`: mono goes to every channel, more
// channels are averaged into the output channel they fall on (even ones left, odd ones right).
void mixChannels(const float* src, int in, float* dst, int out, std::size_t frames) {
    for (std::size_t f = 0; f < frames; ++f, src += in, dst += out) {
        if (in == out) {
            std::copy(src, src + in, dst);
        } else if (in == 1) {
            std::fill(dst, dst + out, src[0]);
        } else {
            for (int c = 0; c < out; ++c) {
                float sum = 0;
                int n = 0;
                // Six channels into two: output 0 averages inputs 0, 2 and 4, output 1 averages 1,
                // 3 and 5. Two into four leaves outputs 2 and 3 without an input, so n stays 0 and
                // they are silent.
                for (int i = c; i < in; i += out, ++n) sum += src[i];
                dst[c] = n ? sum / static_cast<float>(n) : 0.0f;
            }
        }
    }
}

void append(std::vector<float>& to, const float* from, std::size_t count) {
    if (count == 0) return;
    const std::size_t at = to.size();
    to.resize(at + count);
    std::memcpy(to.data() + at, from, count * sizeof(float));
}

DecodedSound refused(std::string why) {
    DecodedSound result;
    result.error = std::move(why);
    return result;
}

} // namespace

namespace {

// The file opened, and whether its header says it plays; nothing decoded yet.
struct OpenedSound {
    // libsndfile keeps a pointer to this member, so the struct must not move while sound is open.
    // Being declared before sound, it is also destroyed after the handle closes.
    MemoryFile file;
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> sound;
    std::string refusal; // empty: it plays
};

// Fills the caller's object in place because the handle points into it; the bytes must outlive it
// too. The rate is checked before the length is divided by it, and a sound of exactly maxSeconds
// passes.
void openSound(OpenedSound& o, std::span<const std::uint8_t> bytes, double maxSeconds) {
    o.file = MemoryFile{bytes.data(), static_cast<sf_count_t>(bytes.size()), 0};
    SF_VIRTUAL_IO io{fileLength, seekTo, readInto, writeNothing, position};
    o.sound.reset(sf_open_virtual(&io, SFM_READ, &o.info, &o.file));
    const SF_INFO& info = o.info;
    if (!o.sound || !playableKind(info.format)) {
        o.refusal = "not a WAV or Ogg Vorbis file";
    } else if (info.channels < 1 || info.channels > kMostSoundChannels) {
        o.refusal = "it has " + std::to_string(info.channels) + " channels (1 to 8 play)";
    } else if (info.samplerate < kLowestSoundRate || info.samplerate > kHighestSoundRate) {
        o.refusal = "it plays at " + std::to_string(info.samplerate) + " Hz (1000 to 384000 play)";
    } else if (info.frames <= 0) {
        o.refusal = "it holds no sound";
    } else if (const double seconds = static_cast<double>(info.frames) / info.samplerate;
               seconds > maxSeconds) {
        char text[96];
        std::snprintf(text, sizeof text, "it lasts %.0f s, longer than the %.0f s a sound may", seconds,
                      maxSeconds);
        o.refusal = text;
    }
}

} // namespace

std::string soundRefusal(std::span<const std::uint8_t> bytes, double maxSeconds) {
    OpenedSound o;
    openSound(o, bytes, maxSeconds);
    return o.refusal;
}

DecodedSound decodeSound(std::span<const std::uint8_t> bytes, SoundFormat device, double maxSeconds) {
    OpenedSound opened;
    openSound(opened, bytes, maxSeconds);
    if (!opened.refusal.empty()) return refused(opened.refusal);
    const SF_INFO& info = opened.info;
    SNDFILE* const sound = opened.sound.get();

    const int in = info.channels, out = std::max(1, device.channels);
    // Output frames per input frame: 22050 Hz to 44100 Hz gives 2.
    const double ratio = static_cast<double>(device.rate) / info.samplerate;
    // Works on out channels, since blocks are mixed before they reach it. It stays null when the
    // rates match, and the loop then appends the mixed block as it is.
    std::unique_ptr<SRC_STATE, ResamplerCloser> resampler;
    if (info.samplerate != device.rate) {
        int error = 0;
        // Up (the game's own 22,050 Hz sounds to the device's 44,100) linear interpolation adds
        // nothing audible and is ten times quicker: the 30 s music takes 40 ms instead of 390 ms
        // at the splash tap. Down, it would fold high notes into the audible range: a sinc filter.
        resampler.reset(src_new(ratio > 1 ? SRC_LINEAR : SRC_SINC_FASTEST, out, &error));
        if (!resampler) return refused(std::string("cannot resample: ") + src_strerror(error));
    }

    DecodedSound result;
    // One second at 22050 Hz with ratio 2 reserves 44100 + 64 frames. This only saves
    // reallocations; append grows the vector if more arrive.
    const auto expected = static_cast<std::size_t>(std::ceil(static_cast<double>(info.frames) * ratio)) + 64;
    result.samples.reserve(expected * static_cast<std::size_t>(out));
    constexpr sf_count_t kBlock = 4096;
    std::vector<float> block(static_cast<std::size_t>(kBlock * in));
    std::vector<float> mixed(static_cast<std::size_t>(kBlock * out));
    std::vector<float> converted;
    if (resampler) converted.resize(static_cast<std::size_t>(std::ceil(kBlock * ratio) + 64) * out);
    // Never more than the header declared, whatever the decoder finds after it.
    sf_count_t left = info.frames;
    for (bool last = false; !last;) {
        // The last pass carries no frames: 5000 frames come as 4096, 904, then 0. A read that
        // returns nothing early ends the loop the same way.
        const sf_count_t got = left > 0 ? sf_readf_float(sound, block.data(), std::min(kBlock, left)) : 0;
        left -= std::max<sf_count_t>(got, 0);
        last = got <= 0;
        const auto frames = static_cast<std::size_t>(std::max<sf_count_t>(got, 0));
        mixChannels(block.data(), in, mixed.data(), out, frames);
        if (!resampler) {
            append(result.samples, mixed.data(), frames * static_cast<std::size_t>(out));
            continue;
        }
        // The resampler keeps a tail of each block for the next; the last call drains it.
        SRC_DATA step{};
        step.data_in = mixed.data();
        step.input_frames = static_cast<long>(frames);
        step.src_ratio = ratio;
        step.end_of_input = last ? 1 : 0;
        // One call may leave input unused, so it repeats from where the last stopped. On the last
        // pass there is no input, and it repeats until a call yields no frames.
        do {
            step.data_out = converted.data();
            step.output_frames = static_cast<long>(converted.size() / out);
            if (int error = src_process(resampler.get(), &step); error != 0)
                return refused(std::string("cannot resample: ") + src_strerror(error));
            append(result.samples, converted.data(), static_cast<std::size_t>(step.output_frames_gen * out));
            step.data_in += step.input_frames_used * out;
            step.input_frames -= step.input_frames_used;
        } while (step.input_frames > 0 || (last && step.output_frames_gen > 0));
    }
    // The header may promise frames that the data does not deliver.
    if (result.samples.empty()) return refused("it holds no sound");
    return result;
}

std::vector<std::uint8_t> wavFromSamples(const std::vector<float>& samples, SoundFormat format) {
    const auto channels = static_cast<std::uint32_t>(std::max(1, format.channels));
    const auto rate = static_cast<std::uint32_t>(format.rate);
    // Two bytes a sample: one second of 44100 Hz stereo is 88200 samples, so 176400 bytes after
    // the 44-byte header.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(44 + std::size_t{dataBytes});
    std::uint8_t* p = out.data();
    // Bytes go out lowest first, as WAV requires, whatever the machine's own order.
    auto u32 = [&p](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto u16 = [&p](std::uint32_t v) {
        *p++ = static_cast<std::uint8_t>(v);
        *p++ = static_cast<std::uint8_t>(v >> 8);
    };
    auto tag = [&p](const char* t) {
        std::memcpy(p, t, 4);
        p += 4;
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // integer PCM
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    tag("data");
    u32(dataBytes);
    // Samples beyond full scale are clamped first, since they would not fit 16 bits. 1.0 becomes
    // 32767 and -1.0 becomes -32767.
    for (float s : samples)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return out;
}

} // namespace engine::sdl
