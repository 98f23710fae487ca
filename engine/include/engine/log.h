// The debug log: printf-style lines with an optional tag.
//
// Contract
// - Every line goes to the current sink. The default sink writes "TEXT\n" (or "TAG: TEXT\n") to
//   stderr; backends may install their own (the headless runner prints "log: ..." records, the
//   Android build writes to logcat) and tests capture lines with LogCapture.
// - Lines have no levels. A trailing newline in the format is dropped, so each call is one line.
// - Formatting never fails: an over-long line is cut at 4 KiB.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LogSink = std::function<void(std::string_view tag, std::string_view text)>;

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logTagged(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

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
    bool contains(std::string_view needle) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

} // namespace engine
