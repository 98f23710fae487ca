// Fuzz target: reading the settings file. Whatever bytes are on disk, the store must load
// without crashing, and what it loaded must survive its own round trip: writing the store and
// reading it back gives a store that writes the very same file. A file the store refused must
// leave it empty, so that the next flush replaces the bad file with a good, empty one.
#include "fuzz_check.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string g_dir;
std::vector<std::string> g_lines;
std::vector<std::uint8_t> g_emptyStoreFile; // what an empty store writes

void removeDir() {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}

std::vector<std::uint8_t> fileBytes() {
    engine::FileData f =
        engine::Files::readFile(engine::Settings::get().filePath(), engine::kSettingsFileLimit);
    FUZZ_CHECK(f.ok());
    return f.bytes;
}

bool refused() {
    for (const std::string& line : g_lines)
        if (line.find("ignoring") != std::string::npos) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Memory-backed when the system has it: every input costs two atomic writes with fsync.
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/vellora-settings-fuzz-XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    g_dir = pattern;
    std::atexit(removeDir);
    engine::Files::get().setWritablePath(g_dir);
    engine::setLogSink(
        [](engine::LogLevel, std::string_view, std::string_view text) { g_lines.emplace_back(text); });
    engine::Settings::get().reload(); // no file yet: an empty store
    FUZZ_CHECK(engine::Settings::get().flush());
    g_emptyStoreFile = fileBytes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Settings& settings = engine::Settings::get();
    {
        std::ofstream out(settings.filePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        FUZZ_CHECK(out.good());
    }

    g_lines.clear();
    settings.reload();
    const bool wasRefused = refused();
    settings.getFloat("Scale_Ratio", 1.0f);
    settings.getBool("Ad_Gravity_Bottom");
    FUZZ_CHECK(settings.flush());
    const std::vector<std::uint8_t> first = fileBytes();

    g_lines.clear();
    settings.reload();
    FUZZ_CHECK(!refused());
    FUZZ_CHECK(settings.flush());
    FUZZ_CHECK(fileBytes() == first);

    if (wasRefused) FUZZ_CHECK(first == g_emptyStoreFile);
    return 0;
}
