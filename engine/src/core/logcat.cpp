/*
 * Adapts the engine's log sink to a logcat-style writer that takes a numeric priority and C
 * strings; Android builds check the priority constants against the system's.
 */
#include "engine/logcat.h"

#include <string>

#if defined(__ANDROID__)
#include <android/log.h>
static_assert(engine::kLogcatDebug == ANDROID_LOG_DEBUG && engine::kLogcatInfo == ANDROID_LOG_INFO &&
              engine::kLogcatWarn == ANDROID_LOG_WARN && engine::kLogcatError == ANDROID_LOG_ERROR);
#endif

namespace engine {

int logcatPriority(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return kLogcatDebug;
    case LogLevel::Info:
        return kLogcatInfo;
    case LogLevel::Warning:
        return kLogcatWarn;
    case LogLevel::Error:
        return kLogcatError;
    }
    return kLogcatDebug;
}

LogSink logcatSink(LogcatWriter write) {
    return [write](LogLevel level, std::string_view tag, std::string_view text) {
        const std::string t(tag.empty() ? std::string_view("vellora") : tag);
        // A string_view need not end in a zero byte, so the text is copied before c_str() passes
        // it on.
        const std::string line(text);
        write(logcatPriority(level), t.c_str(), line.c_str());
    };
}

} // namespace engine
