/*
 * Formats printf-style messages and hands each finished line to one of two places: the innermost
 * ThreadLogBuffer of the calling thread if there is one, otherwise the sink shared by all threads.
 * Buffered lines are taken out with take() and sent on through replay(), which logs them again by
 * the same route.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <utility>

namespace engine {

void bufferLine(LogLevel level, std::string_view tag, std::string_view text);

namespace {

void stderrSink(LogLevel, std::string_view tag, std::string_view text) {
    if (tag.empty())
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    else
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(text.size()), text.data());
}

thread_local ThreadLogBuffer* threadBuffer = nullptr;

LogSink& currentSink() {
    static LogSink sink = stderrSink;
    return sink;
}

void emit(LogLevel level, const char* tag, const char* fmt, va_list args) {
    char buffer[4096];
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    if (n < 0) n = 0;
    // vsnprintf returns the length the whole text would have had, so a 5000-character message
    // gives n = 5000 and is cut here to the 4095 characters stored.
    std::size_t len = std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1);
    while (len > 0 && (buffer[len - 1] == '\n' || buffer[len - 1] == '\r')) --len;
    const std::string_view tagView = tag ? std::string_view(tag) : std::string_view();
    if (threadBuffer) {
        bufferLine(level, tagView, std::string_view(buffer, len));
        return;
    }
    currentSink()(level, tagView, std::string_view(buffer, len));
}

} // namespace

void bufferLine(LogLevel level, std::string_view tag, std::string_view text) {
    threadBuffer->lines_.push_back({std::string(tag), std::string(text), level});
}

ThreadLogBuffer::ThreadLogBuffer() : previous_(threadBuffer) {
    threadBuffer = this;
}

ThreadLogBuffer::~ThreadLogBuffer() {
    // Buffers nest by restoring the one before, so they must be destroyed in reverse order of
    // creation, on the thread that created them.
    threadBuffer = previous_;
}

std::vector<ThreadLogBuffer::Line> ThreadLogBuffer::take() {
    return std::exchange(lines_, {});
}

void replay(const std::vector<ThreadLogBuffer::Line>& lines) {
    // The text goes through "%s" so that a percent sign in it is not formatted a second time.
    // While the calling thread has a buffer, the lines land there.
    for (const ThreadLogBuffer::Line& line : lines)
        logAt(line.level, line.tag.empty() ? nullptr : line.tag.c_str(), "%s", line.text.c_str());
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Debug, nullptr, fmt, args);
    va_end(args);
}

void logTagged(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Debug, tag, fmt, args);
    va_end(args);
}

void logAt(LogLevel level, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(level, tag, fmt, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    // An empty sink brings back stderr output.
    currentSink() = sink ? std::move(sink) : LogSink(stderrSink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // puts the previous sink back.
    previous_ = setLogSink([this](LogLevel level, std::string_view tag, std::string_view text) {
        levels_.push_back(level);
        lines_.push_back(tag.empty() ? std::string(text) : std::string(tag) + ": " + std::string(text));
    });
}

LogCapture::~LogCapture() {
    setLogSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view needle) const {
    for (const auto& line : lines_)
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

} // namespace engine
