/*
 * Runs a script against a headless game session. The text is parsed in full and its output file
 * names are checked before a Session exists; then Runner walks the commands in order, turning
 * neighbouring touch lines into one touch set and passing the others to the Session one at a time.
 * Session calls mostly report failure as a bare bool, so Runner checks finger state first in order
 * to have a reason to print. A failure travels back as a line number plus a reason and ends the
 * run with kExitScriptError.
 */
#include "headless/script_runner.h"

#include "headless/script.h"

#include "engine/files.h"

#include <array>
#include <filesystem>
#include <ostream>

namespace engine::headless {
namespace {

// Meant for kinds that isTouchLine accepts; Up reaches Ended through the default branch, and so
// would any non-touch kind.
TouchPhase phaseOf(CommandKind kind) {
    switch (kind) {
    case CommandKind::Down:
        return TouchPhase::Began;
    case CommandKind::Move:
        return TouchPhase::Moved;
    case CommandKind::Cancel:
        return TouchPhase::Cancelled;
    default:
        return TouchPhase::Ended;
    }
}

bool isTouchLine(CommandKind kind) {
    return kind == CommandKind::Down || kind == CommandKind::Move || kind == CommandKind::Up ||
           kind == CommandKind::Cancel;
}

// A relative name is joined to outDir, so "a/b.png" with outDir "out" gives "out/a/b.png"; an
// absolute name or an empty outDir leaves the name as written.
std::string outputPath(const std::string& outDir, const std::string& file) {
    std::filesystem::path p(file);
    if (p.is_relative() && !outDir.empty()) p = std::filesystem::path(outDir) / p;
    return p.string();
}

// Why a script's shot / dump file would land outside the output folder, or "" when it stays in.
std::string outsideOutput(const std::string& file) {
    // The root name and root directory are tested as well because on Windows "C:a.png" and
    // "\a.png" are not absolute, yet joining them to outDir would still replace all or part of it.
    const std::filesystem::path p(file);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return "the file \"" + file + "\" is not in the output folder (an absolute path)";
    // The comparison is by whole path component: "a..b.png" passes, while "x/../y.png" is refused
    // even though it would resolve inside the folder.
    for (const std::filesystem::path& part : p)
        if (part == "..") return "the file \"" + file + "\" is not in the output folder (it holds \"..\")";
    return {};
}

// Files logs `files: cannot write "PATH": REASON`; the message needs only what follows the tag.
std::string withoutTag(std::string reason) {
    static constexpr std::string_view kTag = "files: ";
    if (reason.compare(0, kTag.size(), kTag) == 0) reason.erase(0, kTag.size());
    return reason;
}

// Keeps references only, so the Session and the options must outlive it.
class Runner {
public:
    Runner(Session& session, const RunnerOptions& options) : session_(session), options_(options) {}

    // Runs the commands; on failure names the line and the reason.
    bool run(const std::vector<Command>& commands, int& errorLine, std::string& error) {
        // The loop header has no increment: an ordinary command advances i by one, a touch set
        // jumps to the first line it did not take.
        for (std::size_t i = 0; i < commands.size();) {
            const Command& cmd = commands[i];
            errorLine = cmd.line;
            if (!isTouchLine(cmd.kind)) {
                if (!runOne(cmd, error)) return false;
                ++i;
                continue;
            }
            std::vector<Finger> set;
            std::array<bool, kFingerCount> inSet{};
            std::size_t j = i;
            // A set ends at a different command or at a repeated finger. Moves of fingers 0, 1, 0
            // become the set {0, 1} and then the set {0}, each with its own frame. The finger is
            // used as an index here before checkFinger sees it, so it must already be within
            // kFingerCount.
            for (; j < commands.size() && commands[j].kind == cmd.kind &&
                   !inSet[static_cast<std::size_t>(commands[j].finger)];
                 ++j) {
                const Command& c = commands[j];
                // Moves the reported line on to the member being checked, so a bad second finger
                // is named by its own line. Nothing has been delivered yet, so a failure here
                // drops the whole set.
                errorLine = c.line;
                if (!checkFinger(c, error)) return false;
                inSet[static_cast<std::size_t>(c.finger)] = true;
                set.push_back({c.finger, static_cast<float>(c.values[0]), static_cast<float>(c.values[1])});
            }
            // The result can be ignored because the loop has already ruled out an empty set, a
            // repeated finger and a wrong down state.
            session_.touches(phaseOf(cmd.kind), set);
            i = j;
        }
        return true;
    }

private:
    bool checkFinger(const Command& c, std::string& error) {
        // Sees the state before the current set, since Session changes it only when the set is
        // delivered. Down needs a lifted finger; move, up and cancel need one that is down.
        bool down = session_.isDown(c.finger);
        if (c.kind == CommandKind::Down && down) {
            error = "finger " + std::to_string(c.finger) + " is already down";
            return false;
        }
        if (c.kind != CommandKind::Down && !down) {
            error = "finger " + std::to_string(c.finger) + " is not down";
            return false;
        }
        return true;
    }

    // Session::tap and Session::drag would only return false here; asking first gives the script's
    // author a reason.
    bool needFingerZeroFree(const Command& c, std::string& error) {
        if (!session_.isDown(0)) return true;
        error = std::string(commandName(c.kind)) + " uses finger 0, which is still down";
        return false;
    }

    bool write(const Command& c, std::string& error) {
        std::string path = outputPath(options_.outDir, c.text);
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // The parent is empty for a bare file name with no outDir, and then there is no folder to
        // make. The outcome of makeDirectories is not examined here; a folder that is still absent
        // makes the write below fail with its own reason.
        if (!parent.empty()) makeDirectories(parent.string());
        std::string reason;
        bool ok = c.kind == CommandKind::Shot ? session_.saveScreenshot(path, &reason)
                                              : session_.saveDump(path, &reason);
        if (!ok) error = withoutTag(reason);
        return ok;
    }

    bool runOne(const Command& c, std::string& error) {
        const auto f = [&](std::size_t i) { return static_cast<float>(c.values[i]); };
        switch (c.kind) {
        case CommandKind::Tap:
            if (!needFingerZeroFree(c, error)) return false;
            session_.tap(f(0), f(1));
            return true;
        case CommandKind::Drag:
            if (!needFingerZeroFree(c, error)) return false;
            session_.drag(f(0), f(1), f(2), f(3), static_cast<int>(c.count));
            return true;
        case CommandKind::Wait:
        case CommandKind::Frames:
            // For wait, count already holds the whole number of frames, so both kinds share this
            // path and Session::wait is not involved.
            session_.frames(c.count);
            return true;
        case CommandKind::Back:
            session_.back();
            return true;
        case CommandKind::Tilt:
            session_.tilt(c.values[0], c.values[1], c.values[2]);
            return true;
        case CommandKind::Pause:
            session_.pause();
            return true;
        case CommandKind::Resume:
            session_.resume();
            return true;
        case CommandKind::Surface:
            session_.surface();
            return true;
        case CommandKind::Host:
            // An absent argument is passed as null, which the callback can tell apart from an
            // empty string. The pointer borrows from the command and is valid for the duration of
            // the call.
            if (session_.host(c.text, c.arg ? c.arg->c_str() : nullptr)) return true;
            error = "the game has no host callback " + c.text;
            return false;
        case CommandKind::Shot:
        case CommandKind::Dump:
            return write(c, error);
        case CommandKind::Seed:
            session_.seed(c.seed);
            return true;
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
        case CommandKind::Cancel:
            break; // handled as touch sets
        }
        return true;
    }

    Session& session_;
    const RunnerOptions& options_;
};

} // namespace

int runScriptText(const std::string& scriptName, std::string_view text, GameEntry game, RunnerOptions options,
                  std::ostream& out, std::ostream& err) {
    ScriptResult script = parseScript(text);
    if (!script.ok()) {
        err << scriptName << ":" << script.errorLine << ": " << script.error << "\n";
        return kExitScriptError;
    }
    // Every shot and dump is checked before the Session is built, so a refused path late in the
    // script still means that no game code has run.
    if (!options.anyOutputPath) {
        for (const Command& c : script.commands) {
            if (c.kind != CommandKind::Shot && c.kind != CommandKind::Dump) continue;
            if (std::string why = outsideOutput(c.text); !why.empty()) {
                err << scriptName << ":" << c.line << ": " << why << " (--any-output-path allows it)\n";
                return kExitScriptError;
            }
        }
    }
    options.session.onRecord = [&out](const std::string& record) { out << record << '\n'; };
    // Also makes the audio and host recorders drop each event once echoed, so memory does not grow
    // with the length of the script.
    options.session.keepRecords = false;
    // A script that starts with "seed N" starts the game itself on that seed, as a recording from
    // the desktop window does, so the launch draws the same random numbers as it did there.
    if (!script.commands.empty() && script.commands.front().kind == CommandKind::Seed)
        options.session.seed = script.commands.front().seed;
    int errorLine = 0;
    std::string error;
    bool ok = false;
    {
        // The inner scope destroys the Session before the flush below. Records made while the game
        // shuts down therefore still reach `out`, and they come ahead of the error message.
        Session session(std::move(game), options.session);
        ok = Runner(session, options).run(script.commands, errorLine, error);
    }
    out.flush();
    if (ok) return kExitOk;
    err << scriptName << ":" << errorLine << ": " << error << "\n";
    return kExitScriptError;
}

int runScriptFile(const std::string& scriptPath, GameEntry game, RunnerOptions options, std::ostream& out,
                  std::ostream& err) {
    FileData data = Files::readFile(scriptPath, kScriptFileLimit);
    if (!data.ok()) {
        err << scriptPath << ": cannot read the script: " << data.error << "\n";
        return kExitScriptError;
    }
    // A view into data.bytes, not a copy; data has to stay alive until runScriptText returns.
    std::string_view text(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size());
    return runScriptText(scriptPath, text, std::move(game), std::move(options), out, err);
}

} // namespace engine::headless
