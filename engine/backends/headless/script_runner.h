// The scripted headless run behind `vellora --headless --script FILE`.
//
// Contract
// - The whole script is parsed before the game starts; a bad line stops the run before
//   anything happens. Then a Session boots the game and the commands run in order (see
//   script.h for the language and headless.h for what each step does).
// - Touch lines that follow each other with the same command and different fingers are one
//   touch set ("down 100 100 0" then "down 300 300 1" is a two-finger touch-down).
// - Every record (log:, host:, host-missing:, audio:, screen:) goes to `out` as one line the
//   moment it happens.
// - Shot / dump files are placed in `outDir` (the current folder when empty); missing folders on
//   the way are created. A script is something one player sends another, so its files stay inside
//   that folder: an absolute path or one with a ".." part is a bad line (before the game starts)
//   unless `anyOutputPath` is set, when paths are taken as written (relative ones still from
//   `outDir`). Both are written atomically: a failed write leaves nothing half-written and any
//   earlier file in place.
// - On an error the message "SCRIPT:LINE: REASON" goes to `err` and the result is
//   kExitScriptError: a bad line, a script that cannot be read, a finger touched down twice or
//   moved / lifted while not down, a file that cannot be written. Otherwise kExitOk.
#pragma once

#include "engine/game_entry.h"
#include "headless/headless.h"

#include <iosfwd>
#include <string>

namespace engine::headless {

inline constexpr int kExitOk = 0;
inline constexpr int kExitScriptError = 1;

struct RunnerOptions {
    SessionOptions session;     // asset folder, data folder, seed, missing host methods
    std::string outDir;         // where relative shot / dump files go
    bool anyOutputPath = false; // shot / dump may name absolute paths and ".." (--any-output-path)
};

int runScriptFile(const std::string& scriptPath, GameEntry game, RunnerOptions options, std::ostream& out,
                  std::ostream& err);

// The same for a script already in memory; `scriptName` only names it in messages.
int runScriptText(const std::string& scriptName, std::string_view text, GameEntry game, RunnerOptions options,
                  std::ostream& out, std::ostream& err);

} // namespace engine::headless
