// The headless runner's script language: one command per line, design units with y up.
//
//   down X Y [F]   move X Y [F]   up X Y [F]    finger F is 0..9, default 0
//   tap X Y                                      down, one frame, up
//   drag X1 Y1 X2 Y2 [STEPS]                     down, STEPS moves one frame apart, up (default 10)
//   wait SECONDS   frames N                      run the frame loop (wait rounds to whole frames)
//   back           tilt AX [AY [AZ]]             device back key, accelerometer event
//   pause          resume          surface       background, foreground, surface lost and re-created
//   host NAME [ARG]                              a host callback (saveShareCallback, ScaleMyView TEXT,
//                                                isAdColonyAdAvailable, AdColonyVideoShown)
//   shot FILE.png  dump FILE.json                screenshot, scene dump
//   seed N                                       re-seed the random numbers (N: 0 .. 2^64 - 1)
//
// `#` starts a comment; blank lines are ignored. Words are separated by spaces or tabs. The file
// of shot/dump and the ARG of host are the rest of the line, so they may contain spaces; a
// ScaleMyView without ARG hands the game a null string, as a host may.
//
// Contract
// - parseLine never throws; it returns a command, nothing (blank or comment) or a reason.
// - parseScript stops at the first bad line and names it (lines count from 1); a script with an
//   error yields no commands, so a runner never executes half a script.
// - Numbers are decimal (optional sign, fraction, exponent); NaN and infinities are refused, and
//   so are touch coordinates beyond a float's range (they would reach the game as infinities).
// - The file of shot/dump may not hold a NUL byte (the file system would see a shorter name).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::headless {

enum class CommandKind {
    Down,
    Move,
    Up,
    Cancel,
    Tap,
    Drag,
    Wait,
    Frames,
    Back,
    Tilt,
    Pause,
    Resume,
    Surface,
    Host,
    Shot,
    Dump,
    Seed,
};

// The word that names a command in a script ("down", "frames", ...).
std::string_view commandName(CommandKind kind);

inline constexpr int kMaxFinger = 9;
inline constexpr int kDefaultDragSteps = 10;
// Upper bound on a single frames/wait step: about 46 hours of game time, so a typo cannot hang a run.
inline constexpr std::int64_t kMaxFramesPerCommand = 10'000'000;

struct Command {
    CommandKind kind = CommandKind::Frames;
    int line = 0;                   // 1-based line in the script (0 when parsed alone)
    std::vector<double> values;     // down/move/up/tap: x y; drag: x1 y1 x2 y2; tilt: ax ay az; wait: s
    int finger = 0;                 // down/move/up
    std::int64_t count = 0;         // frames: N; drag: steps; wait: the frames it runs
    std::uint64_t seed = 0;         // seed: N (any unsigned 64-bit number, as the desktop seeds)
    std::string text;               // host: callback name; shot/dump: file
    std::optional<std::string> arg; // host: the argument, if given
};

struct LineResult {
    std::optional<Command> command; // empty for a blank or comment line, or on error
    std::string error;              // empty when the line is good

    bool ok() const { return error.empty(); }
};

LineResult parseLine(std::string_view line);

struct ScriptResult {
    std::vector<Command> commands;
    int errorLine = 0; // 0 when the script is good
    std::string error;

    bool ok() const { return error.empty(); }
};

ScriptResult parseScript(std::string_view text);

// The host callbacks a script may name, in a fixed order.
const std::vector<std::string_view>& hostCallbackNames();

} // namespace engine::headless
