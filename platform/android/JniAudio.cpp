/*
 * Turns the engine's sound calls into static calls on the host's Java sound class. A sound name
 * first becomes a file path, and an empty path ends the call before Java is reached. A playing
 * effect has two ids, the engine's and the one playEffect returned: onPlayEffect stores the pair
 * and onStopEffect looks it up and removes it. The sets and id tables have no lock, so the calls
 * must stay on one thread.
 */
#include "JniAudio.h"

#include "JniCalls.h"

#include "engine/files.h"
#include "engine/log.h"

#include <algorithm>

namespace vellora::android {

namespace {
constexpr std::size_t kOnceIdsKept = 64;
}

std::string JniAudio::fileFor(const std::string& name) {
    std::string path = engine::Files::get().resolveSound(name);
    // insert().second is true only for a name not seen before, so a repeat logs nothing, though
    // the lookup itself runs again each time.
    if (path.empty() && missingFiles_.insert(name).second)
        engine::logAt(engine::LogLevel::Warning, nullptr, "sound: no file for \"%s\"", name.c_str());
    return path;
}

int JniAudio::call(const char* method, const char* signature, std::initializer_list<JavaArg> args) {
    if (missingMethods_.count(method)) return 0;
    const JavaCallResult r = callStaticJava(kClass, method, signature, args);
    // found is also false on an unattached thread, and a name is not taken out of missingMethods_
    // again, so the thread must be attached from the first call on.
    if (!r.found) {
        missingMethods_.insert(method);
        engine::logAt(engine::LogLevel::Warning, nullptr, "VelloraSound.%s is missing: no sound there",
                      method);
    }
    return r.value;
}

void JniAudio::onPlayMusic(const std::string& name, bool loop) {
    const std::string file = fileFor(name);
    if (file.empty()) return;
    call("playMusic", "(Ljava/lang/String;Z)V", {JavaArg::string(file), JavaArg::boolean(loop)});
}

void JniAudio::onStopMusic() {
    call("stopMusic", "()V", {});
}
void JniAudio::onPauseMusic() {
    call("pauseMusic", "()V", {});
}
void JniAudio::onResumeMusic() {
    call("resumeMusic", "()V", {});
}
void JniAudio::onMusicVolume(float volume) {
    call("setMusicVolume", "(F)V", {JavaArg::real(volume)});
}

void JniAudio::onPreloadEffect(const std::string& name) {
    const std::string file = fileFor(name);
    if (!file.empty() && preloaded_.insert(file).second)
        call("preloadEffect", "(Ljava/lang/String;)V", {JavaArg::string(file)});
}

void JniAudio::onPlayEffect(unsigned id, const std::string& name, bool loop) {
    const std::string file = fileFor(name);
    if (file.empty()) return;
    // A sound the launch did not preload: the host's player may well drop this first play.
    if (preloaded_.insert(file).second)
        call("preloadEffect", "(Ljava/lang/String;)V", {JavaArg::string(file)});
    const int hostId =
        call("playEffect", "(Ljava/lang/String;Z)I", {JavaArg::string(file), JavaArg::boolean(loop)});
    if (loop) {
        looping_[id] = hostId;
        return;
    }
    once_.emplace_back(id, hostId);
    // The 65th pair pushes out the oldest; a later stop for that id finds nothing and returns
    // without calling Java.
    if (once_.size() > kOnceIdsKept) once_.pop_front();
}

void JniAudio::onStopEffect(unsigned id) {
    int hostId = 0;
    if (auto it = looping_.find(id); it != looping_.end()) {
        hostId = it->second;
        looping_.erase(it);
    } else if (auto o =
                   std::find_if(once_.begin(), once_.end(), [id](const auto& e) { return e.first == id; });
               o != once_.end()) {
        hostId = o->second;
        once_.erase(o);
    } else {
        return; // ended long ago, never played or never had a file
    }
    call("stopEffect", "(I)V", {JavaArg::integer(hostId)});
}

void JniAudio::onStopAllEffects() {
    // Both tables go first, so a later onStopEffect cannot send an id from before this call.
    looping_.clear();
    once_.clear();
    call("stopAllEffects", "()V", {});
}

void JniAudio::onPauseAllEffects() {
    call("pauseAllEffects", "()V", {});
}
void JniAudio::onResumeAllEffects() {
    call("resumeAllEffects", "()V", {});
}
void JniAudio::onEffectsVolume(float volume) {
    call("setEffectsVolume", "(F)V", {JavaArg::real(volume)});
}

} // namespace vellora::android
