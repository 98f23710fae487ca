// The engine's sound on a device: every call goes to a static method of the host's sound class
// com.quillmoor.vellora.engine.VelloraSound, which plays the files with the platform's players.
//
// Contract
// - Sounds are passed as the full path of the file Files::resolveSound finds for the game's name
//   (the art pipeline's file in the asset folder: "…/Button.ogg" for "Button.m4a"). A name with
//   no file is logged once and not passed on; the game still gets its effect id.
// - preloadEffect(path) comes once per file: for every effect when the game launches (the game
//   preloads them all, since the platform's effect player loads in the background and drops a
//   play that comes before its load), and for any other file just before its first playEffect.
// - playEffect returns the host's own id for the playing sound; stopEffect is given that id for
//   the engine's id. The ids of looping effects are kept until they are stopped; those of
//   effects played once, for the last 64 of them (a one-shot sound is over long before).
// - Volumes arrive as the engine clamped them (0..1); the game's rules (sound switch, muting in
//   the background) stay in the game, as with every backend.
// - A host without the class or one of its methods is silent there: the first call of each
//   missing method logs one line ("VelloraSound.NAME is missing: ..."), later ones are skipped
//   quietly. Frame-loop thread only, like every Audio backend.
#pragma once

#include "JniCalls.h"

#include "engine/audio.h"

#include <deque>
#include <map>
#include <set>
#include <string>

namespace vellora::android {

class JniAudio : public engine::Audio {
public:
    static constexpr const char* kClass = "com/quillmoor/vellora/engine/VelloraSound";

protected:
    void onPlayMusic(const std::string& name, bool loop) override;
    void onStopMusic() override;
    void onPauseMusic() override;
    void onResumeMusic() override;
    void onMusicVolume(float volume) override;
    void onPreloadEffect(const std::string& name) override;
    void onPlayEffect(unsigned id, const std::string& name, bool loop) override;
    void onStopEffect(unsigned id) override;
    void onStopAllEffects() override;
    void onPauseAllEffects() override;
    void onResumeAllEffects() override;
    void onEffectsVolume(float volume) override;

private:
    // The file for a sound name, or "" (logged once per name).
    std::string fileFor(const std::string& name);
    // Calls the host; returns its int result (0 for void methods, missing methods and exceptions).
    int call(const char* method, const char* signature, std::initializer_list<JavaArg> args);

    std::set<std::string> preloaded_, missingFiles_, missingMethods_;
    std::map<unsigned, int> looping_; // engine id -> host id
    std::deque<std::pair<unsigned, int>> once_;
};

} // namespace vellora::android
