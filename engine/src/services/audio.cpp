/*
 * Checks and stores the common playback state, then passes each request to an on... hook that a
 * backend fills in. State is updated before the hook runs, so a hook sees the new values. The
 * recording backend turns the hooks into a list of events, which can be printed as short text
 * lines. One backend is installed for the whole process, and callers reach it through audio().
 */
#include "engine/audio.h"

#include "engine/format.h"

#include <algorithm>
#include <cmath>

namespace engine {

// NaN is tested first because it compares false with both bounds and std::clamp would let it
// through. Infinities end at 0 or 1, and 1.7 becomes 1.
float clampVolume(float volume) {
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    musicStarted_ = true;
    musicPaused_ = false;
    onPlayMusic(name, loop);
}
void Audio::stopBackgroundMusic() {
    musicStarted_ = false;
    musicPaused_ = false;
    onStopMusic();
}
void Audio::pauseBackgroundMusic() {
    musicPaused_ = true;
    onPauseMusic();
}
void Audio::resumeBackgroundMusic() {
    musicPaused_ = false;
    onResumeMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    onMusicVolume(musicVolume_);
}

void Audio::preloadEffect(const std::string& name) {
    onPreloadEffect(name);
}

// The id is chosen before the hook runs, so the backend knows the effect by the same number the
// caller later gives to stopEffect.
unsigned Audio::playEffect(const std::string& name, bool loop) {
    unsigned id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1; // 0 stays "no effect" even after wrapping
    onPlayEffect(id, name, loop);
    return id;
}

void Audio::stopEffect(unsigned id) {
    onStopEffect(id);
}
void Audio::stopAllEffects() {
    onStopAllEffects();
}
void Audio::pauseAllEffects() {
    onPauseAllEffects();
}
void Audio::resumeAllEffects() {
    onResumeAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    onEffectsVolume(effectsVolume_);
}

namespace {

// Prints three decimals and trims the tail: 0.5 goes "0.500" to "0.5", and 1 goes "1.000" to "1."
// to "1". The decimal point stops the zero loop, so 0 ends as "0" and not as an empty string.
std::string volumeText(float volume) {
    std::string s = formatString("%.3f", static_cast<double>(volume));
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

} // namespace

std::string AudioEvent::text() const {
    using K = Kind;
    const char* mode = loop ? "loop" : "once";
    switch (kind) {
    case K::MusicPlay:
        return "music play " + name + " " + mode;
    case K::MusicStop:
        return "music stop";
    case K::MusicPause:
        return "music pause";
    case K::MusicResume:
        return "music resume";
    case K::MusicVolume:
        return "music volume " + volumeText(volume);
    case K::EffectPlay:
        return "effect play " + name + " " + mode + " -> " + std::to_string(id);
    case K::EffectStop:
        return "effect stop " + std::to_string(id);
    case K::EffectStopAll:
        return "effect stop-all";
    case K::EffectPauseAll:
        return "effect pause-all";
    case K::EffectResumeAll:
        return "effect resume-all";
    case K::EffectVolume:
        return "effect volume " + volumeText(volume);
    }
    return {};
}

std::vector<std::string> RecordingAudio::texts() const {
    std::vector<std::string> out;
    out.reserve(events_.size());
    for (const auto& e : events_) out.push_back(e.text());
    return out;
}

void RecordingAudio::onPlayMusic(const std::string& name, bool loop) {
    music_ = name;
    musicPaused_ = false;
    record(Kind::MusicPlay, name, loop);
}

void RecordingAudio::onStopMusic() {
    music_.clear();
    musicPaused_ = false;
    record(Kind::MusicStop);
}

void RecordingAudio::onPauseMusic() {
    // With music_ empty the flag is not set here, but the request is still recorded.
    if (!music_.empty()) musicPaused_ = true;
    record(Kind::MusicPause);
}

void RecordingAudio::onResumeMusic() {
    musicPaused_ = false;
    record(Kind::MusicResume);
}

void RecordingAudio::onMusicVolume(float volume) {
    record(Kind::MusicVolume, {}, false, 0, volume);
}

void RecordingAudio::onPlayEffect(unsigned id, const std::string& name, bool loop) {
    // One-shot effects are not tracked, so looping_ holds just the loops that were started and not
    // yet stopped.
    if (loop) looping_.push_back(id);
    record(Kind::EffectPlay, name, loop, id);
}

void RecordingAudio::onStopEffect(unsigned id) {
    std::erase(looping_, id);
    record(Kind::EffectStop, {}, false, id);
}

void RecordingAudio::onStopAllEffects() {
    looping_.clear();
    record(Kind::EffectStopAll);
}

void RecordingAudio::onPauseAllEffects() {
    record(Kind::EffectPauseAll);
}
void RecordingAudio::onResumeAllEffects() {
    record(Kind::EffectResumeAll);
}
void RecordingAudio::onEffectsVolume(float volume) {
    record(Kind::EffectVolume, {}, false, 0, volume);
}

namespace {

// Built on first use with a NullAudio inside, and returned by reference so that setAudioBackend
// can swap the pointer itself.
std::unique_ptr<Audio>& installedAudio() {
    static std::unique_ptr<Audio> backend = std::make_unique<NullAudio>();
    return backend;
}

} // namespace

Audio& audio() {
    return *installedAudio();
}

// A null argument becomes a NullAudio, which keeps the pointer that audio() dereferences non-null.
// The caller receives ownership of the previous backend; references taken from audio() earlier
// still mean that one and die with it.
std::unique_ptr<Audio> setAudioBackend(std::unique_ptr<Audio> backend) {
    if (!backend) backend = std::make_unique<NullAudio>();
    std::swap(backend, installedAudio());
    return backend;
}

} // namespace engine
