// Fuzz target: the headless runner's script parser, which reads files written by hand.
// It checks the parser's promises on any text: a script with an error yields no commands and
// names a line that exists; a good script is exactly its lines parsed one by one; and every
// command it yields is within the ranges the runner relies on (fingers 0..9, finite numbers,
// bounded frame counts, known host callbacks, file names with the right extension and no NUL,
// touch coordinates a float can hold).
#include "fuzz_check.h"

#include "headless/script.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace {

using engine::headless::Command;
using engine::headless::CommandKind;

bool endsWithNoCase(const std::string& s, std::string_view suffix) {
    if (s.size() <= suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

bool fitsATouch(const Command& c) {
    for (double v : c.values)
        if (std::fabs(v) > std::numeric_limits<float>::max()) return false;
    return true;
}

void checkCommand(const Command& c) {
    for (double v : c.values) FUZZ_CHECK(std::isfinite(v));
    const auto& hosts = engine::headless::hostCallbackNames();
    switch (c.kind) {
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
    case CommandKind::Cancel:
        FUZZ_CHECK(c.values.size() == 2);
        FUZZ_CHECK(c.finger >= 0 && c.finger <= engine::headless::kMaxFinger);
        FUZZ_CHECK(fitsATouch(c));
        break;
    case CommandKind::Tap:
        FUZZ_CHECK(c.values.size() == 2);
        FUZZ_CHECK(fitsATouch(c));
        break;
    case CommandKind::Drag:
        FUZZ_CHECK(c.values.size() == 4);
        FUZZ_CHECK(fitsATouch(c));
        FUZZ_CHECK(c.count >= 1 && c.count <= engine::headless::kMaxFramesPerCommand);
        break;
    case CommandKind::Wait:
        FUZZ_CHECK(c.values.size() == 1 && c.values[0] >= 0);
        FUZZ_CHECK(c.count >= 0 && c.count <= engine::headless::kMaxFramesPerCommand);
        break;
    case CommandKind::Frames:
        FUZZ_CHECK(c.count >= 0 && c.count <= engine::headless::kMaxFramesPerCommand);
        break;
    case CommandKind::Tilt:
        FUZZ_CHECK(c.values.size() == 3);
        break;
    case CommandKind::Host:
        FUZZ_CHECK(std::find(hosts.begin(), hosts.end(), c.text) != hosts.end());
        FUZZ_CHECK(!c.arg || c.text == "ScaleMyView");
        break;
    case CommandKind::Shot:
        FUZZ_CHECK(endsWithNoCase(c.text, ".png"));
        FUZZ_CHECK(c.text.find('\0') == std::string::npos);
        break;
    case CommandKind::Dump:
        FUZZ_CHECK(endsWithNoCase(c.text, ".json"));
        FUZZ_CHECK(c.text.find('\0') == std::string::npos);
        break;
    case CommandKind::Seed:
        FUZZ_CHECK(c.count == 0); // the seed has a field of its own, any unsigned 64-bit number
        break;
    case CommandKind::Back:
    case CommandKind::Pause:
    case CommandKind::Resume:
    case CommandKind::Surface:
        FUZZ_CHECK(c.values.empty());
        break;
    }
}

bool sameCommand(const Command& a, const Command& b) {
    // Bit-for-bit: the same text must give the same numbers.
    return a.kind == b.kind && a.values == b.values && a.finger == b.finger && a.count == b.count &&
           a.seed == b.seed && a.text == b.text && a.arg == b.arg;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::headless::ScriptResult script = engine::headless::parseScript(text);

    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t nl = text.find('\n', start);
        lines.push_back(
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }

    if (!script.ok()) {
        FUZZ_CHECK(script.commands.empty());
        FUZZ_CHECK(script.errorLine >= 1 && static_cast<std::size_t>(script.errorLine) <= lines.size());
        FUZZ_CHECK(!engine::headless::parseLine(lines[static_cast<std::size_t>(script.errorLine) - 1]).ok());
        return 0;
    }
    FUZZ_CHECK(script.errorLine == 0);

    std::size_t next = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const engine::headless::LineResult alone = engine::headless::parseLine(lines[i]);
        FUZZ_CHECK(alone.ok());
        if (!alone.command) continue;
        FUZZ_CHECK(next < script.commands.size());
        const Command& c = script.commands[next++];
        FUZZ_CHECK(c.line == static_cast<int>(i + 1));
        FUZZ_CHECK(sameCommand(c, *alone.command));
        checkCommand(c);
    }
    FUZZ_CHECK(next == script.commands.size());
    return 0;
}
