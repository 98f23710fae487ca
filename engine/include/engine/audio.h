// Sound: one background music track and any number of sound effects.
//
// Contract
// - Audio is the interface every backend implements (the SDL2_mixer one on the desktop, the
//   recording one in tests and headless runs, a silent one by default). The public calls are
//   fixed here and forward to the backend's protected hooks, so the rules below hold for every
//   backend:
//   - Volumes are clamped to 0..1 (the game passes 10.0 meaning full volume); NaN counts as 0.
//     getBackgroundMusicVolume / getEffectsVolume return the clamped value; both start at 1.
//   - playEffect returns a new id, counting from 1, whether or not the backend could play the
//     sound; 0 is never an id, so stopEffect(0) (nothing played yet) is harmless. Stopping an
//     id that ended or never existed is a no-op for the backend.
//   - preloadEffect(name) lets a backend whose player loads files in the background start that
//     early (the game preloads every effect it has at launch); backends that load on first play
//     ignore it. It never plays anything.
//   - isBackgroundMusicPlaying(): music was started and is neither stopped nor paused (a track
//     started without looping counts as playing until stopped; the game only loops its music).
// - Sound names are as the game spells them ("Button.m4a"); backends that play files resolve
//   them with Files::resolveSound, so the file the art pipeline made is found by its stem.
// - audio() is the installed backend, never null; setAudioBackend(nullptr) reinstalls the silent
//   one. Single-threaded: call from the frame-loop thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

float clampVolume(float volume);

class Audio {
public:
    virtual ~Audio() = default;

    void playBackgroundMusic(const std::string& name, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const { return musicStarted_ && !musicPaused_; }

    void preloadEffect(const std::string& name);
    unsigned playEffect(const std::string& name, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

protected:
    virtual void onPlayMusic(const std::string& name, bool loop) = 0;
    virtual void onStopMusic() = 0;
    virtual void onPauseMusic() = 0;
    virtual void onResumeMusic() = 0;
    virtual void onMusicVolume(float volume) = 0; // already clamped
    virtual void onPreloadEffect(const std::string& /*name*/) {}
    virtual void onPlayEffect(unsigned id, const std::string& name, bool loop) = 0;
    virtual void onStopEffect(unsigned id) = 0;
    virtual void onStopAllEffects() = 0;
    virtual void onPauseAllEffects() = 0;
    virtual void onResumeAllEffects() = 0;
    virtual void onEffectsVolume(float volume) = 0; // already clamped

private:
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
};

// Plays nothing; keeps the volumes and ids so the game's bookkeeping behaves the same.
class NullAudio : public Audio {
protected:
    void onPlayMusic(const std::string&, bool) override {}
    void onStopMusic() override {}
    void onPauseMusic() override {}
    void onResumeMusic() override {}
    void onMusicVolume(float) override {}
    void onPlayEffect(unsigned, const std::string&, bool) override {}
    void onStopEffect(unsigned) override {}
    void onStopAllEffects() override {}
    void onPauseAllEffects() override {}
    void onResumeAllEffects() override {}
    void onEffectsVolume(float) override {}
};

struct AudioEvent {
    enum class Kind {
        MusicPlay,
        MusicStop,
        MusicPause,
        MusicResume,
        MusicVolume,
        EffectPlay,
        EffectStop,
        EffectStopAll,
        EffectPauseAll,
        EffectResumeAll,
        EffectVolume,
    };
    Kind kind;
    std::string name;  // MusicPlay, EffectPlay
    bool loop = false; // MusicPlay, EffectPlay
    unsigned id = 0;   // EffectPlay (the id returned), EffectStop
    float volume = 0;  // the clamped volume of MusicVolume, EffectVolume

    // One line: "music play MainSound.mp3 loop", "music stop", "music pause", "music resume",
    // "music volume 1", "effect play Button.m4a once -> 3", "effect stop 3", "effect stop-all",
    // "effect pause-all", "effect resume-all", "effect volume 0.5". Volumes print with up to
    // three decimals and no trailing zeros.
    std::string text() const;
};

// Records every call in order and keeps the state a listener would hear.
class RecordingAudio : public Audio {
public:
    const std::vector<AudioEvent>& events() const { return events_; }
    std::vector<std::string> texts() const;
    void clearEvents() { events_.clear(); }

    // The music last started and not stopped ("" when none), and whether it is paused.
    const std::string& music() const { return music_; }
    bool musicPaused() const { return musicPaused_; }
    // Looping effects still running (one-shot effects count as finished at once).
    const std::vector<unsigned>& loopingEffects() const { return looping_; }

protected:
    void onPlayMusic(const std::string& name, bool loop) override;
    void onStopMusic() override;
    void onPauseMusic() override;
    void onResumeMusic() override;
    void onMusicVolume(float volume) override;
    void onPlayEffect(unsigned id, const std::string& name, bool loop) override;
    void onStopEffect(unsigned id) override;
    void onStopAllEffects() override;
    void onPauseAllEffects() override;
    void onResumeAllEffects() override;
    void onEffectsVolume(float volume) override;

private:
    using Kind = AudioEvent::Kind;
    void record(Kind kind, std::string name = {}, bool loop = false, unsigned id = 0, float volume = 0) {
        events_.push_back(AudioEvent{kind, std::move(name), loop, id, volume});
    }

    std::vector<AudioEvent> events_;
    std::string music_;
    bool musicPaused_ = false;
    std::vector<unsigned> looping_;
};

Audio& audio();
// Installs `backend` (null: the silent one) and returns the previous one.
std::unique_ptr<Audio> setAudioBackend(std::unique_ptr<Audio> backend);

} // namespace engine
