/*
 * Finds resource files in an ordered list of folders, reads them whole under a size cap, and
 * replaces saved files in one step. Names are checked before they are joined to a folder. The
 * writable folder is worked out on first use, created and cached; changing it or resetting the
 * engine drops the cache. A write goes to a temporary file, is synced and then renamed over the
 * target, so a failed write leaves the old content in place. A byte budget can make writes fail on
 * demand.
 */
#include "engine/files.h"

#include "engine/engine_reset.h"
#include "engine/log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "services/write_fault_p.h"

namespace engine {
namespace {

// An empty folder stays empty, since adding a slash would turn it into the root folder.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Settings::ensureLoaded compares against the exact text "file not found" to tell a missing file
// from a broken one, so the two must change together.
std::string errnoText(int err) {
    return err == ENOENT ? "file not found" : std::strerror(err);
}

// Splits on '/' and checks each part; "" parts (a doubled slash) are harmless and allowed.
bool hasDotDotComponent(std::string_view path) {
    // For "a/.." the first part is "a", start moves to 2, and the rest gives "..", so the path is
    // refused. Whole parts are compared, so "a..b" passes.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// The first usable source wins. A relative XDG_DATA_HOME is skipped, the account record stands in
// for a missing HOME, and the last resort is a relative name that absoluteFolder completes.
std::string defaultWritableFolder() {
    if (const char* dir = std::getenv("VELLORA_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/vellora";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home && *home) return std::string(home) + "/.local/share/vellora";
    return "vellora-data";
}

// A relative folder is taken from the working folder of the moment, so the path handed out is
// whole: callers add file names to it, and a relative one would be prefixed once more by anything
// that resolves names against the writable folder.
std::string absoluteFolder(const std::string& dir) {
    if (dir.empty() || dir[0] == '/') return dir;
    std::error_code ec;
    // The error_code form reports failure without throwing; the relative folder is then returned
    // unchanged.
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) return dir;
    return (cwd / dir).lexically_normal().string();
}

// Gives "." for "a.txt", "/" for "/a.txt" and "/d" for "/d/a.txt", so the result can be opened as
// a folder in each case.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write() may take fewer bytes than asked, so the loop goes on from done until all are out. err is
// set only when false is returned.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size, int& err) {
    std::size_t done = 0;
    while (done < size) {
        std::size_t chunk = size - done;
        // With a budget of 5 and 8 bytes to write, at most 5 go out and the next round fails with
        // ENOSPC, leaving a part-written file as a full disk would.
        if (detail::writeFaultActive()) {
            std::size_t allowed = detail::writeFaultBytesLeft();
            if (allowed == 0) {
                err = ENOSPC;
                return false;
            }
            chunk = std::min(chunk, allowed);
        }
        ssize_t n = ::write(fd, data + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        // Charges what was really written, not the chunk asked for, so short writes keep the
        // budget exact.
        detail::writeFaultConsume(static_cast<std::size_t>(n));
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

namespace detail {
namespace {
// No value means no simulated failure; a value of 0 means the next non-empty write fails.
std::optional<std::size_t>& faultBudget() {
    static std::optional<std::size_t> budget;
    return budget;
}
} // namespace
void setWriteFault(std::optional<std::size_t> bytesBeforeFailure) {
    faultBudget() = bytesBeforeFailure;
}
bool writeFaultActive() {
    return faultBudget().has_value();
}
std::size_t writeFaultBytesLeft() {
    return faultBudget().value_or(0);
}
void writeFaultConsume(std::size_t n) {
    // The min stops the unsigned budget from wrapping below zero.
    if (faultBudget()) *faultBudget() -= std::min(*faultBudget(), n);
}
} // namespace detail

Files& Files::get() {
    static Files files;
    return files;
}

void Files::addSearchPath(const std::string& dir) {
    searchPaths_.push_back(withSlash(dir));
}

void Files::setSearchPaths(const std::vector<std::string>& dirs) {
    searchPaths_.clear();
    for (const auto& dir : dirs) addSearchPath(dir);
}

// A NUL is refused because the C file calls would stop there and open a different, shorter name
// than the one checked.
bool Files::isValidResourceName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find('\0') == std::string_view::npos &&
           !hasDotDotComponent(name);
}

bool Files::fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first folder holding the file wins, so the order of addSearchPath calls is the priority.
// Each folder already carries its slash.
std::string Files::findInSearchPaths(const std::string& name) const {
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (fileExists(candidate)) return candidate;
    }
    return {};
}

std::string Files::fullPathForFilename(const std::string& name) {
    if (!name.empty() && name.front() == '/') {
        // Only the game's own saved files may be named by a full path.
        if (name.find('\0') != std::string::npos || hasDotDotComponent(name)) return {};
        const std::string folder = writablePath();
        // withSlash ended the folder in '/', so for "/data/game/" the name "/data/game2/x" does
        // not match. Equal length would be the folder itself.
        if (name.compare(0, folder.size(), folder) != 0 || name.size() == folder.size()) return {};
        return fileExists(name) ? name : std::string();
    }
    if (!isValidResourceName(name)) return {};
    return findInSearchPaths(name);
}

std::string Files::resolveSound(const std::string& name) {
    if (!isValidResourceName(name)) return {};
    std::size_t slash = name.rfind('/');
    std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/hit" is its own stem, while
    // "v1.2/hit.caf" gives "v1.2/hit".
    std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                           ? name
                           : name.substr(0, dot);
    static const char* const kMadeFormats[] = {".wav", ".ogg", ".mp3"};
    // Folder order outranks format: the exact name and then each extension are tried in one folder
    // before the next is looked at.
    for (const auto& dir : searchPaths_) {
        if (fileExists(dir + name)) return dir + name;
        for (const char* ext : kMadeFormats)
            if (fileExists(dir + stem + ext)) return dir + stem + ext;
    }
    return {};
}

FileData Files::readFile(const std::string& path, std::size_t maxBytes) {
    FileData result;
    if (path.find('\0') != std::string::npos) {
        result.error = "bad file name";
        return result;
    }
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
    // It changes nothing for the regular files that get past the check below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.error = errnoText(errno);
        return result;
    }
    struct stat st {};
    // Asks about the open descriptor rather than the path, so the checks hold for the very file
    // that is read.
    if (::fstat(fd, &st) != 0) {
        result.error = errnoText(errno);
    } else if (S_ISDIR(st.st_mode)) {
        result.error = "is a directory";
    } else if (!S_ISREG(st.st_mode)) {
        result.error = "not a regular file";
    } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        result.bytes.reserve(static_cast<std::size_t>(st.st_size));
        std::uint8_t buffer[65536];
        // The stored size stays within maxBytes, so the subtraction below cannot wrap. With a cap
        // of 100000, a first read of 65536 leaves 34464, and a second read of 40000 is refused.
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                result.error = errnoText(errno);
                result.bytes.clear();
                break;
            }
            if (n == 0) break;
            // A file that grows while it is read is held to the cap too.
            if (static_cast<std::size_t>(n) > maxBytes - result.bytes.size()) {
                result.error = "larger than " + std::to_string(maxBytes) + " bytes";
                result.bytes.clear();
                break;
            }
            result.bytes.insert(result.bytes.end(), buffer, buffer + n);
        }
    }
    ::close(fd);
    if (!result.ok()) result.bytes = {};
    return result;
}

// Creates missing parents first by calling itself: "a/b/" is trimmed to "a/b", makes "a", then
// "b". The recursion ends at an existing folder, a name without a slash, or the root.
bool makeDirectories(const std::string& dir) {
    if (dir.empty()) return true;
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    std::string trimmed = dir;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    std::size_t slash = trimmed.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeDirectories(trimmed.substr(0, slash))) return false;
    if (::mkdir(trimmed.c_str(), 0755) == 0) return true;
    // Another thread or process may have made the folder since the stat above; that counts as
    // success if it is a folder.
    return errno == EEXIST && ::stat(trimmed.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Files::writablePath() {
    if (!writableResolved_) {
        std::string dir =
            withSlash(absoluteFolder(writableOverride_ ? *writableOverride_ : defaultWritableFolder()));
        // A failure is only logged. The path is still cached and returned, and later writes report
        // their own errors.
        if (!makeDirectories(dir))
            logAt(LogLevel::Error, "files", "cannot create the writable folder \"%s\": %s", dir.c_str(),
                  std::strerror(errno));
        writableResolved_ = dir;
    }
    return *writableResolved_;
}

void Files::setWritablePath(const std::string& dir) {
    // Made absolute now, so a later change of working folder does not move the saved files.
    writableOverride_ = absoluteFolder(dir);
    writableResolved_.reset();
}

bool Files::writeFileAtomic(const std::string& path, std::string_view text) {
    return writeFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool Files::writeFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    auto fail = [&](const char* step, int err) {
        logAt(LogLevel::Error, "files", "cannot write \"%s\": %s: %s", path.c_str(), step,
              std::strerror(err));
        return false;
    };
    if (path.empty() || path.back() == '/' || path.find('\0') != std::string::npos)
        return fail("bad file name", EINVAL);

    // The temp file sits next to the target so the rename stays on one file system.
    // Workers write files too (the gallery's pictures), so the counter is shared safely.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    // O_EXCL refuses a name that exists, and the next number is then tried. The process id keeps
    // processes apart, the counter keeps threads apart. Errors other than EEXIST end the attempt
    // at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return fail("create temp file", errno);
    }
    if (fd < 0) return fail("create temp file", EEXIST);

    // step names the first failure, and err copies errno right then, because close and unlink may
    // overwrite it. The data is synced before the rename so that the new name does not reach the
    // disk ahead of its content.
    int err = 0;
    const char* step = nullptr;
    if (!writeAll(fd, bytes.data(), bytes.size(), err)) {
        step = "write";
    } else if (::fsync(fd) != 0) {
        step = "fsync";
        err = errno;
    }
    if (::close(fd) != 0 && !step) {
        step = "close";
        err = errno;
    }
    // rename swaps the target in one step, so a reader opens either the old file or the complete
    // new one.
    if (!step && ::rename(temp.c_str(), path.c_str()) != 0) {
        step = "rename";
        err = errno;
    }
    if (step) {
        ::unlink(temp.c_str());
        return fail(step, err);
    }

    // The rename is only durable once the folder entry itself is on disk.
    int dirFd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here is ignored: the new file is already in place under its name.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void EngineReset::files() {
    Files& files = Files::get();
    files.searchPaths_.clear();
    files.writableOverride_.reset();
    files.writableResolved_.reset();
}

} // namespace engine
