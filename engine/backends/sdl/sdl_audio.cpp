#include "sdl/sdl_audio.h"

#include "sdl/mix_limiter.h"
#include "sdl/sound_decode.h"

#include "engine/files.h"
#include "engine/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::sdl {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;
// The device is opened in floating point, so the mixer's sum of all sounds keeps its peaks and
// the limiter turns it down instead of the sum clipping at full scale.
constexpr int kRate = 44100;
constexpr int kChannels = 2;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

class MixerAudio final : public Audio {
public:
    MixerAudio(int rate, int channels, Uint16 format)
        : limiter_(rate, channels), channels_(std::max(1, channels)),
          format_(format), device_{rate, std::max(1, channels)} {
        channelIds_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
        Mix_SetPostMix(&MixerAudio::postMix, this);
    }

    ~MixerAudio() override {
        finishMusicLoad();
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [name, e] : effects_)
            if (e.chunk) Mix_FreeChunk(e.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

protected:
    // Decoding a long piece (90 s of Ogg Vorbis takes a few hundred milliseconds) would hold up the
    // frame that starts it. The file is read and its header judged here, so a refused file is
    // reported at once; a worker decodes it and starts it when it is ready. A stop, or another
    // piece, before then means it never starts; a pause or a volume change meanwhile is what it
    // starts with.
    void onPlayMusic(const std::string& name, bool loop) override {
        onStopMusic();
        finishMusicLoad();
        std::string path = resolve(name);
        if (path.empty()) return;
        if (format_ != AUDIO_F32SYS) {
            reportOnce(name, "the device does not take float samples");
            return;
        }
        FileData file = Files::readFile(path, kSoundFileLimit);
        const std::string refusal = file.ok() ? soundRefusal(file.bytes, kLongestMusicSeconds) : file.error;
        if (!refusal.empty()) {
            reportOnce(name, refusal.c_str());
            return;
        }
        std::lock_guard<std::mutex> lock(musicMutex_);
        const unsigned generation = ++musicGeneration_;
        musicWorker_ = std::thread([this, name, bytes = std::move(file.bytes), loop, generation] {
            // SDL keeps per-thread data (its error text) for any thread that calls it; a thread it
            // did not make must hand that back itself.
            struct SdlThreadData {
                ~SdlThreadData() { SDL_TLSCleanup(); }
            } sdlThreadData;
            DecodedSound decoded = decodeSound(bytes, device_, kLongestMusicSeconds);
            std::vector<std::uint8_t> wav;
            // The mixer streams the music from a plain 16-bit WAV of the decoded samples, made here.
            if (decoded.ok()) wav = wavFromSamples(decoded.samples, device_);
            decoded.samples = {};
            std::lock_guard<std::mutex> hold(musicMutex_);
            if (!decoded.ok()) musicErrors_.push_back({name, decoded.error});
            if (!decoded.ok() || generation != musicGeneration_) return;
            musicBytes_ = std::move(wav);
            music_ = Mix_LoadMUS_RW(
                SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
            if (!music_) {
                musicErrors_.push_back({name, Mix_GetError()});
                return;
            }
            Mix_VolumeMusic(musicVolume_);
            if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
                musicErrors_.push_back({name, Mix_GetError()});
            else if (musicPaused_)
                Mix_PauseMusic();
        });
    }

    void onStopMusic() override {
        reportMusicErrors();
        std::lock_guard<std::mutex> lock(musicMutex_);
        ++musicGeneration_; // a piece still being decoded never starts
        musicPaused_ = false;
        if (!music_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    void onPauseMusic() override {
        std::lock_guard<std::mutex> lock(musicMutex_);
        musicPaused_ = true;
        Mix_PauseMusic();
    }
    void onResumeMusic() override {
        std::lock_guard<std::mutex> lock(musicMutex_);
        musicPaused_ = false;
        Mix_ResumeMusic();
    }
    void onMusicVolume(float volume) override {
        std::lock_guard<std::mutex> lock(musicMutex_);
        musicVolume_ = mixerVolume(volume);
        Mix_VolumeMusic(musicVolume_);
    }

    // Decoded now, at launch, rather than in the frame that first plays it.
    void onPreloadEffect(const std::string& name) override { effect(name); }

    void onPlayEffect(unsigned id, const std::string& name, bool loop) override {
        Mix_Chunk* chunk = effect(name);
        if (!chunk) return;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && channelIds_.size() < static_cast<std::size_t>(kMostChannels)) {
            int count = Mix_AllocateChannels(static_cast<int>(channelIds_.size()) * 2);
            channelIds_.resize(static_cast<std::size_t>(count), 0);
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) return; // every channel busy: this effect is dropped, as on a device
        Mix_Volume(channel, mixerVolume(getEffectsVolume()));
        channelIds_[static_cast<std::size_t>(channel)] = id;
    }

    void onStopEffect(unsigned id) override {
        for (std::size_t ch = 0; ch < channelIds_.size(); ++ch) {
            if (channelIds_[ch] != id) continue;
            if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
            channelIds_[ch] = 0;
        }
    }

    void onStopAllEffects() override {
        Mix_HaltChannel(-1);
        std::fill(channelIds_.begin(), channelIds_.end(), 0u);
    }

    void onPauseAllEffects() override { Mix_Pause(-1); }
    void onResumeAllEffects() override { Mix_Resume(-1); }
    void onEffectsVolume(float volume) override { Mix_Volume(-1, mixerVolume(volume)); }

private:
    // The audio thread's last step before the device: the whole mix through the limiter. The mixer
    // is opened in float without leave to change the format (SDL converts for the hardware), so
    // the stream is always float.
    static void postMix(void* self, Uint8* stream, int bytes) {
        auto* audio = static_cast<MixerAudio*>(self);
        if (audio->format_ != AUDIO_F32SYS) return;
        audio->limiter_.process(reinterpret_cast<float*>(stream),
                                static_cast<std::size_t>(bytes) / sizeof(float) /
                                    static_cast<std::size_t>(audio->channels_));
    }

    std::string resolve(const std::string& name) {
        std::string path = Files::get().resolveSound(name);
        if (path.empty()) reportOnce(name, "file not found");
        return path;
    }

    Mix_Chunk* effect(const std::string& name) {
        auto it = effects_.find(name);
        if (it != effects_.end()) return it->second.chunk;
        Effect& e = effects_[name]; // a failure is remembered too, so it is reported once
        DecodedSound decoded = decode(name, kLongestEffectSeconds);
        if (!decoded.ok()) return nullptr;
        e.samples = std::move(decoded.samples);
        // The chunk plays these samples where they are; they live as long as the chunk.
        e.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(e.samples.data()),
                                    static_cast<Uint32>(e.samples.size() * sizeof(float)));
        if (!e.chunk) reportOnce(name, Mix_GetError());
        return e.chunk;
    }

    // The file is read here (a regular file within the sound cap) and decoded by us into the
    // device's own format; the mixer never parses a sound file's header. Anything refused is
    // reported once under its name and stays silent.
    DecodedSound decode(const std::string& name, double maxSeconds) {
        DecodedSound decoded;
        std::string path = resolve(name);
        if (path.empty()) {
            decoded.error = "file not found";
            return decoded;
        }
        if (format_ != AUDIO_F32SYS) {
            decoded.error = "the device does not take float samples";
        } else {
            FileData file = Files::readFile(path, kSoundFileLimit);
            decoded = file.ok() ? decodeSound(file.bytes, device_, maxSeconds) : DecodedSound{{}, file.error};
        }
        if (!decoded.ok()) reportOnce(name, decoded.error.c_str());
        return decoded;
    }

    // Waits for the piece being decoded, if any, and reports what went wrong with it.
    void finishMusicLoad() {
        if (musicWorker_.joinable()) musicWorker_.join();
        reportMusicErrors();
    }

    // What the music's worker could not do (rare: the header was judged already), said on the
    // frame-loop thread at the next music call.
    void reportMusicErrors() {
        std::vector<std::pair<std::string, std::string>> errors;
        {
            std::lock_guard<std::mutex> lock(musicMutex_);
            errors.swap(musicErrors_);
        }
        for (const auto& [name, reason] : errors) reportOnce(name, reason.c_str());
    }

    void reportOnce(const std::string& name, const char* reason) {
        if (reported_.insert(name).second)
            logAt(LogLevel::Warning, "audio", "cannot play \"%s\": %s", name.c_str(), reason);
    }

    struct Effect {
        std::vector<float> samples; // what chunk plays, in the device's format
        Mix_Chunk* chunk = nullptr;
    };

    // The music and what its worker shares with the frame-loop thread, under musicMutex_.
    std::mutex musicMutex_;
    std::thread musicWorker_;
    unsigned musicGeneration_ = 0; // the piece asked for last; an older worker's is dropped
    bool musicPaused_ = false;
    int musicVolume_ = MIX_MAX_VOLUME;
    std::vector<std::pair<std::string, std::string>> musicErrors_; // (name, reason)
    Mix_Music* music_ = nullptr;
    std::vector<std::uint8_t> musicBytes_; // what music_ plays from
    std::map<std::string, Effect> effects_;
    std::vector<unsigned> channelIds_; // effect id playing on each channel, 0 = none
    std::set<std::string> reported_;
    PeakLimiter limiter_; // audio thread only
    int channels_;
    Uint16 format_;
    SoundFormat device_;
};

} // namespace

std::unique_ptr<Audio> openMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logAt(LogLevel::Warning, "audio", "no audio device (%s); playing without sound", SDL_GetError());
        return nullptr;
    }
    // No decoder library of the mixer's is started: every sound reaches it decoded (sound_decode.h).
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, kChannels, 1024) != 0) {
        logAt(LogLevel::Warning, "audio", "cannot open the sound mixer (%s); playing without sound",
              Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = kRate, channels = kChannels;
    Uint16 format = AUDIO_F32SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    return std::make_unique<MixerAudio>(rate, channels, format);
}

} // namespace engine::sdl
