#include "sdl/sdl_audio.h"

#include "sdl/mix_limiter.h"
#include "sdl/wav_check.h"

#include "engine/files.h"
#include "engine/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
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
        : limiter_(rate, channels), channels_(std::max(1, channels)), format_(format) {
        channelIds_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
        Mix_SetPostMix(&MixerAudio::postMix, this);
    }

    ~MixerAudio() override {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [name, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

protected:
    void onPlayMusic(const std::string& name, bool loop) override {
        onStopMusic();
        std::string path = resolve(name);
        if (path.empty() || !load(name, path, musicBytes_)) return;
        // The mixer streams the music from these bytes while it plays.
        music_ =
            Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
        if (!music_) {
            reportOnce(name, Mix_GetError());
            return;
        }
        Mix_VolumeMusic(mixerVolume(getBackgroundMusicVolume()));
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) reportOnce(name, Mix_GetError());
    }

    void onStopMusic() override {
        if (!music_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    void onPauseMusic() override { Mix_PauseMusic(); }
    void onResumeMusic() override { Mix_ResumeMusic(); }
    void onMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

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
        auto it = chunks_.find(name);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> bytes;
        if (std::string path = resolve(name); !path.empty() && load(name, path, bytes)) {
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
            if (!chunk) reportOnce(name, Mix_GetError());
        }
        chunks_[name] = chunk; // a failure is remembered too, so it is reported once
        return chunk;
    }

    // The file is read here (a regular file within the sound cap) and the mixer decodes these
    // very bytes, once they are checked: a damaged file (a WAV declaring 0 channels, say) never
    // reaches the mixer, which would divide by what it declares.
    bool load(const std::string& name, const std::string& path, std::vector<std::uint8_t>& bytes) {
        FileData file = Files::readFile(path, kSoundFileLimit);
        std::string why = file.ok() ? wavProblem(file.bytes) : file.error;
        if (!why.empty()) {
            reportOnce(name, why.c_str());
            return false;
        }
        bytes = std::move(file.bytes);
        return true;
    }

    void reportOnce(const std::string& name, const char* reason) {
        if (reported_.insert(name).second)
            logAt(LogLevel::Warning, "audio", "cannot play \"%s\": %s", name.c_str(), reason);
    }

    Mix_Music* music_ = nullptr;
    std::vector<std::uint8_t> musicBytes_; // what music_ plays from
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<unsigned> channelIds_; // effect id playing on each channel, 0 = none
    std::set<std::string> reported_;
    PeakLimiter limiter_; // audio thread only
    int channels_;
    Uint16 format_;
};

} // namespace

std::unique_ptr<Audio> openMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logAt(LogLevel::Warning, "audio", "no audio device (%s); playing without sound", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3); // wav needs no decoder library; a missing one only limits formats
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
