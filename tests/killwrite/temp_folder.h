// A fresh folder for one test, removed afterwards. On the disk the temp folder is on, not in
// memory: there fsync takes real time, so the stretch between a temp file appearing and its
// rename is long enough for the kill tests to land inside it reliably.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vellora::killwrite {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellora-killwrite-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    // With a trailing '/'.
    std::string path() const { return path_ + "/"; }

private:
    std::string path_;
};

} // namespace vellora::killwrite
