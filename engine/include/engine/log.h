// The debug log: printf-style lines with an optional tag and a level.
//
// Contract
// - Every line goes to the current sink with its level. The default sink writes "TEXT\n" (or
//   "TAG: TEXT\n") to stderr; backends may install their own (the headless runner prints
//   "log: ..." records, the Android build writes to logcat at the line's own priority) and tests
//   capture lines with LogCapture.
// - log() and logTagged() write debug lines (the game's own diagnostics are all of that kind);
//   logAt() gives the level: a fault the program goes on past is a warning, one that loses what
//   was asked for (a file not written, a window not opened) an error.
// - A trailing newline in the format is dropped, so each call is one line.
// - Formatting never fails: an over-long line is cut at 4 KiB.
// - Sinks run on the thread that logs and are not made to be shared between threads. A worker
//   thread therefore logs into a ThreadLogBuffer, and the frame-loop thread logs the collected
//   lines later (replay), each at its own level.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view text)>;

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logTagged(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// `tag` may be null (no tag).
void logAt(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Installs a sink and returns the previous one; an empty sink restores the stderr default.
LogSink setLogSink(LogSink sink);

// Collects every line logged while it is alive (and still forwards nothing to stderr).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // The level of each line, in the same order.
    const std::vector<LogLevel>& levels() const { return levels_; }
    bool contains(std::string_view needle) const;
    void clear() {
        lines_.clear();
        levels_.clear();
    }

private:
    std::vector<std::string> lines_;
    std::vector<LogLevel> levels_;
    LogSink previous_;
};

// While alive, takes every line logged on the thread that made it, instead of the sink. Lines
// logged on other threads go to the sink as before. Buffers on one thread nest.
class ThreadLogBuffer {
public:
    struct Line {
        std::string tag; // empty: an untagged line
        std::string text;
        LogLevel level = LogLevel::Debug;
    };
    ThreadLogBuffer();
    ~ThreadLogBuffer();
    ThreadLogBuffer(const ThreadLogBuffer&) = delete;
    ThreadLogBuffer& operator=(const ThreadLogBuffer&) = delete;

    // The lines so far, leaving the buffer empty.
    std::vector<Line> take();

private:
    friend void bufferLine(LogLevel level, std::string_view tag, std::string_view text);
    std::vector<Line> lines_;
    ThreadLogBuffer* previous_;
};

// Logs lines a ThreadLogBuffer collected, as they were logged, on the calling thread.
void replay(const std::vector<ThreadLogBuffer::Line>& lines);

} // namespace engine
