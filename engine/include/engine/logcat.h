// The log's lines as Android's logcat takes them: each at the priority of its level, under its
// own tag or "vellora".
//
// Contract
// - logcatSink(write) returns a sink (log.h) that calls write(priority, tag, text) once per line,
//   both strings NUL-terminated and alive only during the call. The writer is passed in (the
//   NDK's __android_log_write on a device), so the mapping is the same, and tested, everywhere.
#pragma once

#include "engine/log.h"

namespace engine {

// Logcat's priorities (android/log.h's android_LogPriority values).
enum LogcatPriority : int {
    kLogcatDebug = 3,
    kLogcatInfo = 4,
    kLogcatWarn = 5,
    kLogcatError = 6,
};

int logcatPriority(LogLevel level);

// Writes one line: priority, tag, text (both NUL-terminated); logcat's return value is ignored.
using LogcatWriter = int (*)(int priority, const char* tag, const char* text);

// A log sink that hands every line to `write`.
LogSink logcatSink(LogcatWriter write);

} // namespace engine
