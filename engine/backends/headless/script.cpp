/*
 * Turns the text of a test script into a list of typed commands, or into one error message with
 * its line number. parseScript cuts the text at newlines and hands each piece to parseLine, which
 * drops the comment, takes the first word and looks it up in kCommands. The row found there gives
 * the Shape by which readArguments checks the remaining words and fills a Command. Throughout, an
 * error is a std::string reason and an empty string means success. Parsing works on views into the
 * caller's text, while commands and errors hold their own copies, so results may outlive that
 * text.
 */
#include "headless/script.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::headless {
namespace {

// How the words after a command are read.
enum class Shape {
    None,     // back, pause, resume, surface
    Finger,   // X Y [F]
    Point,    // X Y
    Drag,     // X1 Y1 X2 Y2 [STEPS]
    Seconds,  // SECONDS
    Frames,   // N
    Tilt,     // AX [AY [AZ]]
    Host,     // NAME [ARG]
    PngFile,  // FILE.png
    JsonFile, // FILE.json
    Seed,     // N
};

// One row per script word. `shape` picks the case in readArguments, and `usage` is quoted in
// messages about missing or surplus arguments, so it has to match what that case accepts.
struct CommandSpec {
    std::string_view name;
    CommandKind kind;
    Shape shape;
    std::string_view usage;
};

// Both parseLine (by name) and commandName (by kind) search this table from the top and stop at
// the first match, so names and kinds should each stay unique.
constexpr CommandSpec kCommands[] = {
    {"down", CommandKind::Down, Shape::Finger, "down X Y [FINGER]"},
    {"move", CommandKind::Move, Shape::Finger, "move X Y [FINGER]"},
    {"up", CommandKind::Up, Shape::Finger, "up X Y [FINGER]"},
    {"cancel", CommandKind::Cancel, Shape::Finger, "cancel X Y [FINGER]"},
    {"tap", CommandKind::Tap, Shape::Point, "tap X Y"},
    {"drag", CommandKind::Drag, Shape::Drag, "drag X1 Y1 X2 Y2 [STEPS]"},
    {"wait", CommandKind::Wait, Shape::Seconds, "wait SECONDS"},
    {"frames", CommandKind::Frames, Shape::Frames, "frames N"},
    {"back", CommandKind::Back, Shape::None, "back"},
    {"tilt", CommandKind::Tilt, Shape::Tilt, "tilt AX [AY [AZ]]"},
    {"pause", CommandKind::Pause, Shape::None, "pause"},
    {"resume", CommandKind::Resume, Shape::None, "resume"},
    {"surface", CommandKind::Surface, Shape::None, "surface"},
    {"host", CommandKind::Host, Shape::Host, "host NAME [ARG]"},
    {"shot", CommandKind::Shot, Shape::PngFile, "shot FILE.png"},
    {"dump", CommandKind::Dump, Shape::JsonFile, "dump FILE.json"},
    {"seed", CommandKind::Seed, Shape::Seed, "seed N"},
};

// '\r' counts as a space so that scripts with CRLF line ends parse the same; '\n' is absent
// because parseScript has already split there.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the first word of `rest`, leaving `rest` at the text after it.
std::string_view nextWord(std::string_view& rest) {
    // Both ends are trimmed before and after the cut, so callers can test `rest.empty()` directly.
    // For "  tap 10  20 " the word is "tap" and `rest` becomes "10  20", its inner spaces kept.
    // With nothing left, the word returned is empty.
    rest = trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isSpace(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    rest = trim(rest.substr(end));
    return word;
}

std::vector<std::string_view> words(std::string_view rest) {
    std::vector<std::string_view> out;
    while (!trim(rest).empty()) out.push_back(nextWord(rest));
    return out;
}

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

bool parseNumber(std::string_view word, double& out) {
    // std::from_chars accepts a minus sign but no plus, so a leading '+' is taken off first.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    if (word.empty()) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word must be consumed, which refuses "12px". from_chars also reads "inf" and
    // "nan", hence the finiteness test.
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

// "3.5" fails because reading stops at the point, and a value beyond 64 bits fails through `ec`;
// both are reported as not a whole number.
bool parseInteger(std::string_view word, std::int64_t& out) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    if (word.empty()) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// Reads the words of a command against its spec; returns the reason on failure.
class ArgumentReader {
public:
    ArgumentReader(const CommandSpec& spec, std::vector<std::string_view> args)
        : spec_(spec), args_(std::move(args)) {}

    std::size_t size() const { return args_.size(); }
    // The index is not checked here or in the readers below: arity() must have passed first, so
    // that a word exists at `i`.
    std::string_view word(std::size_t i) const { return args_[i]; }

    std::string arity(std::size_t least, std::size_t most) const {
        if (args_.size() < least) return "missing argument (usage: " + std::string(spec_.usage) + ")";
        if (args_.size() > most) return "too many arguments (usage: " + std::string(spec_.usage) + ")";
        return {};
    }

    std::string number(std::size_t i, const char* what, double& out) const {
        if (!parseNumber(args_[i], out)) return std::string(what) + " is not a number: " + quoted(args_[i]);
        return {};
    }

    // Both bounds are inclusive. `out` may already hold the rejected value when an error is
    // returned, so callers must not use it then.
    std::string integer(std::size_t i, const char* what, std::int64_t lo, std::int64_t hi,
                        std::int64_t& out) const {
        if (!parseInteger(args_[i], out))
            return std::string(what) + " is not a whole number: " + quoted(args_[i]);
        if (out < lo || out > hi)
            return std::string(what) + " " + std::to_string(out) + " is out of range " + std::to_string(lo) +
                   ".." + std::to_string(hi);
        return {};
    }

    // Any seed the desktop may have played on: the whole unsigned 64-bit range.
    std::string seed(std::size_t i, std::uint64_t& out) const {
        std::string_view word = args_[i];
        if (!word.empty() && word.front() == '+') word.remove_prefix(1);
        // from_chars for an unsigned type does not take a minus sign, and "-5" would be called no
        // whole number; this branch gives the more useful range message.
        if (!word.empty() && word.front() == '-')
            return "N " + std::string(args_[i]) + " is out of range 0.." +
                   std::to_string(std::numeric_limits<std::uint64_t>::max());
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
        // On overflow from_chars still moves `end` past all the digits. A long run of digits is
        // therefore out of range, while the same run with a letter after it falls through to the
        // next message.
        if (ec == std::errc::result_out_of_range && end == word.data() + word.size())
            return "N " + std::string(args_[i]) + " is out of range 0.." +
                   std::to_string(std::numeric_limits<std::uint64_t>::max());
        if (word.empty() || ec != std::errc() || end != word.data() + word.size())
            return "N is not a whole number: " + quoted(args_[i]);
        return {};
    }

private:
    const CommandSpec& spec_;
    std::vector<std::string_view> args_;
};

// Evaluates `expr` once and returns its reason from the enclosing function if there is one. The
// do/while wrapper makes it a single statement, so it can follow an `if` without braces, as the
// optional finger and STEPS arguments do.
#define VELLORA_TRY(expr)                                                                                    \
    do {                                                                                                     \
        if (std::string reason_ = (expr); !reason_.empty()) return reason_;                                  \
    } while (false)

// `names` needs at least `count` entries and `in` at least `count` words; the first bad number
// ends the reading.
std::string readNumbers(const ArgumentReader& in, std::size_t count, const char* const* names,
                        std::vector<double>& out) {
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) VELLORA_TRY(in.number(i, names[i], out[i]));
    return {};
}

// Touch coordinates go to the game as floats: one beyond a float's range would arrive infinite.
std::string readCoordinates(const ArgumentReader& in, std::size_t count, const char* const* names,
                            std::vector<double>& out) {
    // The values stay doubles at this point, so 1e39 passes as a finite number and is caught only
    // by the float limit below.
    VELLORA_TRY(readNumbers(in, count, names, out));
    for (std::size_t i = 0; i < count; ++i)
        if (std::fabs(out[i]) > std::numeric_limits<float>::max())
            return std::string(names[i]) + " " + std::string(in.word(i)) + " does not fit a touch";
    return {};
}

// Only `s` is lowered, so `suffix` must be given in lower case: "A.PNG" matches ".png". The
// folding covers ASCII letters alone.
bool hasSuffix(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// Takes the rest of the line as one name instead of splitting it, so "shot my page.png" saves to
// "my page.png". A name that is nothing but the extension is refused.
std::string readFile(std::string_view rest, std::string_view extension, const CommandSpec& spec,
                     Command& cmd) {
    if (rest.empty()) return "missing argument (usage: " + std::string(spec.usage) + ")";
    // The name reaches the file system as a C string: a NUL would cut it to another file's name.
    if (rest.find('\0') != std::string_view::npos) return "the file name holds a NUL byte";
    if (!hasSuffix(rest, extension) || rest.size() == extension.size())
        return "the file name must end in " + std::string(extension) + ": " + quoted(rest);
    cmd.text = std::string(rest);
    return {};
}

// May leave `cmd` half filled when it returns a reason; parseLine then discards it.
std::string readArguments(const CommandSpec& spec, std::string_view rest, Command& cmd) {
    static const char* const kXY[] = {"X", "Y"};
    static const char* const kDrag[] = {"X1", "Y1", "X2", "Y2"};
    static const char* const kTilt[] = {"AX", "AY", "AZ"};
    ArgumentReader in(spec, words(rest));
    switch (spec.shape) {
    case Shape::None:
        return in.arity(0, 0);
    case Shape::Finger: {
        VELLORA_TRY(in.arity(2, 3));
        VELLORA_TRY(readCoordinates(in, 2, kXY, cmd.values));
        std::int64_t finger = 0;
        if (in.size() == 3) VELLORA_TRY(in.integer(2, "finger", 0, kMaxFinger, finger));
        cmd.finger = static_cast<int>(finger);
        return {};
    }
    case Shape::Point:
        VELLORA_TRY(in.arity(2, 2));
        return readCoordinates(in, 2, kXY, cmd.values);
    case Shape::Drag:
        VELLORA_TRY(in.arity(4, 5));
        VELLORA_TRY(readCoordinates(in, 4, kDrag, cmd.values));
        // The default is set first and replaced only when a fifth word is present.
        cmd.count = kDefaultDragSteps;
        if (in.size() == 5) VELLORA_TRY(in.integer(4, "STEPS", 1, kMaxFramesPerCommand, cmd.count));
        return {};
    case Shape::Seconds: {
        VELLORA_TRY(in.arity(1, 1));
        double seconds = 0;
        VELLORA_TRY(in.number(0, "SECONDS", seconds));
        const double most = static_cast<double>(kMaxFramesPerCommand) / 60.0;
        // The limit is tested before the rounding below, which keeps the frame count within
        // kMaxFramesPerCommand.
        if (seconds < 0 || seconds > most)
            return "SECONDS " + quoted(rest) + " is out of range 0.." + std::to_string(std::lround(most));
        cmd.values = {seconds};
        // Rounded to the nearest frame at 60 per second: 0.5 gives 30, 0.01 gives 1 and 0.008
        // gives 0.
        cmd.count = std::llround(seconds * 60.0);
        return {};
    }
    case Shape::Frames:
        VELLORA_TRY(in.arity(1, 1));
        return in.integer(0, "N", 0, kMaxFramesPerCommand, cmd.count);
    case Shape::Tilt: {
        VELLORA_TRY(in.arity(1, 3));
        VELLORA_TRY(readNumbers(in, in.size(), kTilt, cmd.values));
        // Axes left out become 0, so "tilt 0.5" yields {0.5, 0, 0} and `values` has three entries
        // after success.
        cmd.values.resize(3, 0.0);
        return {};
    }
    case Shape::Host: {
        // Works on `rest` itself, not on the split words, so what remains after the name is the
        // argument with its inner spaces intact.
        std::string_view name = nextWord(rest);
        if (name.empty()) return "missing argument (usage: " + std::string(spec.usage) + ")";
        bool known = false;
        for (std::string_view n : hostCallbackNames()) known = known || n == name;
        if (!known) {
            std::string list;
            for (std::string_view n : hostCallbackNames())
                list += (list.empty() ? "" : ", ") + std::string(n);
            return "unknown host callback " + quoted(name) + " (known: " + list + ")";
        }
        cmd.text = std::string(name);
        if (!rest.empty()) {
            if (name != "ScaleMyView") return "host " + std::string(name) + " takes no argument";
            cmd.arg = std::string(rest);
        }
        return {};
    }
    case Shape::PngFile:
        return readFile(rest, ".png", spec, cmd);
    case Shape::JsonFile:
        return readFile(rest, ".json", spec, cmd);
    case Shape::Seed:
        VELLORA_TRY(in.arity(1, 1));
        return in.seed(0, cmd.seed);
    }
    // Each Shape above returns from its own case; this is reached only if a new one is added
    // without a case.
    return "unhandled command";
}

#undef VELLORA_TRY

} // namespace

std::string_view commandName(CommandKind kind) {
    for (const CommandSpec& spec : kCommands)
        if (spec.kind == kind) return spec.name;
    return "?";
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. readArguments accepts these names alone, matching case.
const std::vector<std::string_view>& hostCallbackNames() {
    static const std::vector<std::string_view> names = {"saveShareCallback", "ScaleMyView",
                                                        "isAdColonyAdAvailable", "AdColonyVideoShown"};
    return names;
}

LineResult parseLine(std::string_view line) {
    LineResult result;
    // The cut comes before any word is read and knows no quoting, so a '#' cannot be part of a
    // file name or host argument.
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::string_view rest = trim(line);
    // A blank or comment-only line gives neither a command nor an error, which parseScript relies
    // on to skip it.
    if (rest.empty()) return result;
    std::string_view word = nextWord(rest);
    for (const CommandSpec& spec : kCommands) {
        if (spec.name != word) continue;
        Command cmd;
        cmd.kind = spec.kind;
        result.error = readArguments(spec, rest, cmd);
        if (result.ok()) result.command = std::move(cmd);
        return result;
    }
    result.error = "unknown command " + quoted(word);
    return result;
}

ScriptResult parseScript(std::string_view text) {
    ScriptResult result;
    int lineNo = 0;
    // `<=` lets a last line without a newline be read, and text ending in a newline yields one
    // more, empty line that adds nothing. For "tap 1 2\nback", `start` goes 0, 8, 13 and the loop
    // ends, as the size is 12.
    for (std::size_t start = 0; start <= text.size();) {
        ++lineNo;
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        LineResult parsed = parseLine(text.substr(start, end - start));
        if (!parsed.ok()) {
            // All or nothing: commands already parsed are dropped, so a script with a bad line
            // cannot be run up to that line.
            result.commands.clear();
            result.errorLine = lineNo;
            result.error = std::move(parsed.error);
            return result;
        }
        if (parsed.command) {
            // parseLine sees one line without its position, so the number, counted from 1 with
            // blank lines included, is filled in here.
            parsed.command->line = lineNo;
            result.commands.push_back(std::move(*parsed.command));
        }
        start = end + 1;
    }
    return result;
}

} // namespace engine::headless
