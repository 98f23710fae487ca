// The persistent key-value store: a few float and bool settings that survive the process.
//
// Contract
// - Values live in memory; flush() writes them all to "settings.xml" in the writable folder (see
//   files.h) with Files::writeFileAtomic, so a crash mid-write leaves the old or the new file,
//   never a torn one. flush() returns false (and the reason is logged) when the file could not
//   be written; the values stay in memory and the next flush tries again. The file is never
//   bigger than the reader takes (kSettingsFileLimit, files.h): a store that would be is not
//   written at all (`settings: not writing "PATH": ...` is logged, flush() returns false), so the
//   last good file and every key in it survive to the next launch.
// - The file is read on the first use of the store. A missing file is an empty store; an
//   unreadable or corrupt one logs one line (`settings: ignoring "PATH": REASON`) and behaves
//   as empty, and the next flush replaces it with a good file.
// - Keys may hold any bytes; they are escaped in the file and round-trip exactly. A key holds
//   one value: setting a float replaces a bool under the same key and the other way round.
//   getFloat / getBool return `fallback` when the key is absent or holds the other type.
//   Floats round-trip bit for bit, including infinities; NaN reads back as NaN.
// - reload() drops the values in memory and reads the file again.
// - Single-threaded: call from the frame-loop thread only.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

class Settings {
public:
    static constexpr const char* kFileName = "settings.xml";

    static Settings& get();

    void setFloat(const std::string& key, float value);
    float getFloat(const std::string& key, float fallback = 0.0f);
    void setBool(const std::string& key, bool value);
    bool getBool(const std::string& key, bool fallback = false);
    bool contains(const std::string& key);

    bool flush();
    void reload();

    // The settings file in the writable folder.
    std::string filePath();

private:
    friend struct EngineReset; // engine_reset.h: a fresh start for hosts and tests
    using Value = std::variant<float, bool>;

    void ensureLoaded();

    std::map<std::string, Value> values_;
    bool loaded_ = false;
};

} // namespace engine
