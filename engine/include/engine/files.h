// Files: where resources are found and where the game may write.
//
// Contract
// - Resources are found by name in the search paths, tried in order. A resource name is a
//   relative path ("Touch Off.png", "other button.mp3", "particles/snow.plist"); names that are
//   empty, contain a ".." component or a NUL byte are rejected, so a name can never reach
//   outside the resource folders. The one kind of absolute path accepted is a file inside the
//   writable folder (the game reads back pictures it saved there); any other absolute path is
//   rejected. fullPathForFilename returns "" for a rejected name or a file that is not found.
// - The writable folder is, in order of precedence: setWritablePath(dir) (the platform's
//   `--data-dir DIR` flag), the environment variable VELLORA_DATA_DIR, $XDG_DATA_HOME/vellora,
//   ~/.local/share/vellora. A relative folder is made whole against the working folder when it
//   is set (the flag) or first used (the others), so writablePath() is always an absolute path
//   ending with '/'. It is created (with its parents) on first use. When it cannot be created the reason is
//   logged once and the path is still returned, so later writes fail (and report) instead of going somewhere
//   unexpected.
// - writeFileAtomic writes a temp file in the same folder, fsyncs it, renames it over `path` and
//   fsyncs the folder: readers (and a crash) see the old complete file or the new one, never a
//   torn one. On any failure the temp file is removed, the old file is untouched, the reason is
//   logged ("files: cannot write "PATH": REASON") and the result is false. A path holding a
//   NUL byte is refused, since the file system would see a shorter name.
// - readFile reads regular files only, and only up to a cap chosen for the kind of file (below).
//   A FIFO, a device or a link to one ("/dev/zero", "/dev/urandom"), a socket, a folder, a file
//   larger than the cap (a sparse 64 GB file included) or a name with a NUL byte is an error
//   with its reason, found without reading (a FIFO is opened without waiting for a writer): the
//   caller treats it as a missing or corrupt file, and the next save replaces it.
// - resolveSound("Button.m4a") finds the file a sound name stands for: in each search path the
//   exact name, then the same stem with .wav, .ogg and .mp3. "" when none exists.
// - Single-threaded: call from the frame-loop thread only, except the static readFile, fileExists
//   and writeFileAtomic, which a worker may call (its log lines then go to a ThreadLogBuffer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Size caps for readFile, by kind of file. Each is far above what the game writes or ships and
// low enough that a damaged or planted file costs a moment at launch, not the memory.
// settings.xml holds three keys (about 300 bytes): 64 KiB is some 2000 entries.
inline constexpr std::size_t kSettingsFileLimit = std::size_t{64} << 10;
// Pictures: the saved photo and the packaged art are at most 768 x 1024 (under 4 MiB even stored
// without compression); 32 MiB takes a stored 2800 x 2800 RGBA picture.
inline constexpr std::size_t kPictureFileLimit = std::size_t{32} << 20;
// Particle descriptions are a few kilobytes of XML.
inline constexpr std::size_t kParticleFileLimit = std::size_t{1} << 20;
// Headless scripts are written by hand or by a tool: a million lines fit in 16 MiB.
inline constexpr std::size_t kScriptFileLimit = std::size_t{16} << 20;
// Sounds, read to check what they declare: six minutes of 44.1 kHz stereo 16-bit PCM.
inline constexpr std::size_t kSoundFileLimit = std::size_t{64} << 20;

struct FileData {
    std::vector<std::uint8_t> bytes;
    // Empty on success; else "file not found", "is a directory", "not a regular file", "larger
    // than N bytes", "bad file name" or an OS reason.
    std::string error;

    bool ok() const { return error.empty(); }
};

class Files {
public:
    static Files& get();

    // Folders are stored with a trailing '/'; an empty folder means the current directory.
    void addSearchPath(const std::string& dir);
    void setSearchPaths(const std::vector<std::string>& dirs);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // True for a relative name without "..", empty or NUL parts.
    static bool isValidResourceName(std::string_view name);

    std::string fullPathForFilename(const std::string& name);
    std::string resolveSound(const std::string& name);

    // Reads a whole regular file of at most maxBytes by its full path (see the caps above).
    static FileData readFile(const std::string& path, std::size_t maxBytes);
    static bool fileExists(const std::string& path);

    std::string writablePath();
    void setWritablePath(const std::string& dir);

    static bool writeFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool writeFileAtomic(const std::string& path, std::string_view text);

private:
    friend struct EngineReset; // engine_reset.h: a fresh start for hosts and tests
    std::string findInSearchPaths(const std::string& name) const;

    std::vector<std::string> searchPaths_;
    std::optional<std::string> writableOverride_;
    std::optional<std::string> writableResolved_;
};

// mkdir -p; true when the folder exists afterwards.
bool makeDirectories(const std::string& dir);

} // namespace engine
