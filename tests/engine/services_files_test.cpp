/*
 * Checks how resource names, sounds and the writable folder are turned into paths, and how files
 * are written and read under limits. The lookup tests share one Files object, which the fixture
 * resets before and after each of them, while name checks, atomic writes and capped reads are
 * called as static functions. Temporary folders hold the test files. Environment variables and the
 * current folder belong to the whole process, so the tests that change them put them back.
 */
#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/log.h"

#include "services_temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

using testing::TempDir;

// The reset on both sides keeps search paths and a writable folder set by one test from reaching
// the next.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { EngineReset::files(); }
    void TearDown() override { EngineReset::files(); }

    // Bound when the fixture is built and used across later calls to EngineReset::files(), so a
    // reset must leave the same object in place.
    Files& files = Files::get();
};

// What counts is a whole path part equal to "..": "a..b.png" and "..png" are ordinary names, while
// "a/.." is refused. The last name needs its explicit length of 7, as a plain literal would end at
// the NUL and test just "x".
TEST(ResourceNames, StayInsideTheResourceFolders) {
    struct Case {
        std::string name;
        bool valid;
    } cases[] = {
        {"Touch Off.png", true},
        {"other button.mp3", true},
        {"particles/snow.plist", true},
        {"..png", true},
        {"a..b.png", true},
        {"./x.png", true},
        {"..", false},
        {"../x.png", false},
        {"a/../b.png", false},
        {"a/..", false},
        {"/etc/passwd", false},
        {"", false},
        {std::string("x\0/../y", 7), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Files::isValidResourceName(c.name), c.valid) << c.name;
}

TEST_F(FilesTest, SearchPathsAreTriedInOrder) {
    TempDir first, second, data;
    first.write("Both.png", std::string("1"));
    second.write("Both.png", std::string("2"));
    second.write("Touch Off.png", std::string("2"));
    std::filesystem::create_directory(second.path() + "Folder.png");
    // The first folder is passed without its closing slash and the second with it; both must give
    // well-formed paths.
    files.setSearchPaths({first.path().substr(0, first.path().size() - 1), second.path()});
    files.setWritablePath(data.path());

    EXPECT_EQ(files.fullPathForFilename("Both.png"), first.file("Both.png"));
    EXPECT_EQ(files.fullPathForFilename("Touch Off.png"), second.file("Touch Off.png"));
    EXPECT_EQ(files.fullPathForFilename("Folder.png"), ""); // folders are not files
    EXPECT_EQ(files.fullPathForFilename("Nope.png"), "");
    // Names climbing out of a search path, or full paths outside the writable folder, are
    // refused even though the file exists.
    const std::string secondLeaf = std::filesystem::path(second.path()).parent_path().filename().string();
    EXPECT_EQ(files.fullPathForFilename("../" + secondLeaf + "/Both.png"), "");
    EXPECT_EQ(files.fullPathForFilename(second.file("Both.png")), "");
    // Begins with the writable folder's own path and then climbs out, so comparing the start of
    // the string would not be enough to refuse it.
    EXPECT_EQ(files.fullPathForFilename(data.path() + "../" + secondLeaf + "/Both.png"), "");

    data.write("Image_Save.png", std::string("x"));
    EXPECT_EQ(files.fullPathForFilename(data.file("Image_Save.png")), data.file("Image_Save.png"));
}

// An exact name wins over another extension: "Both.m4a" is found although "Both.wav" lies beside
// it. Otherwise the stem decides, so "Button.m4a" gives the .wav in the first folder, ahead of the
// .ogg in the second. A name without an extension works too, and one that climbs out finds
// nothing.
TEST_F(FilesTest, SoundsResolveByStem) {
    TempDir first, second;
    for (const char* name :
         {"Button.wav", "MainSound.mp3", "other button.ogg", "Exact.m4a", "Both.m4a", "Both.wav"})
        first.write(name, std::string("x"));
    second.write("Late.ogg", std::string("x"));
    second.write("Button.ogg", std::string("x"));
    files.setSearchPaths({first.path(), second.path()});

    struct Case {
        const char* asked;
        std::string found;
    } cases[] = {
        {"Button.m4a", first.file("Button.wav")},
        {"MainSound.mp3", first.file("MainSound.mp3")},
        {"other button.mp3", first.file("other button.ogg")},
        {"Exact.m4a", first.file("Exact.m4a")},
        {"Both.m4a", first.file("Both.m4a")},
        {"Late.wav", second.file("Late.ogg")},
        {"Button", first.file("Button.wav")},
        {"Nope.m4a", ""},
        {"../Button.wav", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(files.resolveSound(c.asked), c.found) << c.asked;
}

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
public:
    // The old value is copied before the change because the pointer from getenv may not survive
    // setenv. A variable that was not set is remembered as such, which differs from one set to an
    // empty string.
    void set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        apply(name, value);
    }
    ~ScopedEnv() {
        // Undone in reverse, so a name set twice ends with its first saved value: after "1" and
        // then "2" it goes back to "1" and then to what it was before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
    }

private:
    static void apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // The names are stored as pointers and must outlive the object; the tests pass literals.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The explicit path beats the data variable, then comes XDG_DATA_HOME, then HOME. In the fourth
// case an empty variable counts as not set and a relative XDG path is passed over, so HOME
// decides. The first two folders are used as given; the other two get a subfolder.
TEST_F(FilesTest, WritableFolderPrecedenceAndCreation) {
    TempDir root;
    const std::string r = root.path();
    struct Case {
        std::optional<std::string> flag, dataDir, xdg, home;
        std::string expected;
    } cases[] = {
        {r + "flag/a", r + "env", r + "xdg", r + "home", r + "flag/a/"},
        {std::nullopt, r + "env/b/", r + "xdg", r + "home", r + "env/b/"},
        {std::nullopt, std::nullopt, r + "xdg", r + "home", r + "xdg/vellora/"},
        {std::nullopt, "", "relative/xdg", r + "home", r + "home/.local/share/vellora/"},
        {std::nullopt, std::nullopt, std::nullopt, r + "home2", r + "home2/.local/share/vellora/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv env;
        env.set("VELLORA_DATA_DIR", c.dataDir);
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        // Comes after the variables are set, so that the folder is worked out afresh and not
        // carried over from the previous case.
        EngineReset::files();
        if (c.flag) files.setWritablePath(*c.flag);
        EXPECT_EQ(files.writablePath(), c.expected);
        // None of these folders exist beforehand, and some lack their parents as well, so asking
        // for the path has to create the whole chain.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

// A relative folder from the flag or the environment is taken from where the game started, once:
// the path handed out is absolute, so a caller that adds it to a file name gets one whole path.
TEST_F(FilesTest, RelativeWritableFolderIsMadeAbsoluteOnce) {
    TempDir root, elsewhere;
    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    struct Case {
        std::optional<std::string> flag, dataDir;
        std::string expected;
    } cases[] = {
        {"reldata", std::nullopt, root.path() + "reldata/"},
        {"./nested/data/", std::nullopt, root.path() + "nested/data/"},
        {std::nullopt, "envdata", root.path() + "envdata/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The previous case ended in the other folder, and the relative name must be taken from
        // root again.
        std::filesystem::current_path(root.path());
        ScopedEnv env;
        env.set("VELLORA_DATA_DIR", c.dataDir);
        EngineReset::files();
        if (c.flag) files.setWritablePath(*c.flag);
        const std::string path = files.writablePath();
        // Normalised before comparing, as the path may still hold the "./" of the second case.
        EXPECT_EQ(std::filesystem::path(path).lexically_normal(), std::filesystem::path(c.expected));
        // Moves away after the first call. A path kept in relative form would now point into the
        // other folder, and the write below would land there.
        std::filesystem::current_path(elsewhere.path());
        EXPECT_EQ(files.writablePath(), path) << "fixed at the start";
        EXPECT_TRUE(files.writeFileAtomic(path + "Image_Save.png", std::string_view("x")));
        EXPECT_TRUE(std::filesystem::exists(c.expected + "Image_Save.png"));
    }
    // Goes back before the temporary folders are destroyed, so that the process is not left
    // standing in a deleted one.
    std::filesystem::current_path(start);
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileOrLeavesItAlone) {
    TempDir dir;
    const std::string target = dir.file("Image_Save.png");
    ASSERT_TRUE(Files::writeFileAtomic(target, std::string_view("first")));
    ASSERT_TRUE(Files::writeFileAtomic(target, std::string_view("second, longer")));
    EXPECT_EQ(
        Files::readFile(target, kSettingsFileLimit).bytes,
        (std::vector<std::uint8_t>{'s', 'e', 'c', 'o', 'n', 'd', ',', ' ', 'l', 'o', 'n', 'g', 'e', 'r'}));
    // A single name proves that two writes left no temporary file beside the target.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Image_Save.png"});

    // The folder is given a file, so rename cannot put a plain file in its place, and the content
    // shows later that nothing was lost.
    std::filesystem::create_directory(dir.file("folder"));
    dir.write("folder/inside", std::string("keep"));
    struct Case {
        std::string path;
        const char* reason;
    } failures[] = {
        {dir.file("folder"), "rename"}, // a folder is in the way
        {dir.file("no/such/folder/x.png"), "create temp file"},
        {dir.path(), "bad file name"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_FALSE(Files::writeFileAtomic(c.path, std::string_view("new")));
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind with position 0 tests for a prefix. The text after the reason is left open.
        EXPECT_EQ(log.lines()[0].rfind("files: cannot write \"" + c.path + "\": " + c.reason, 0), 0u)
            << log.lines()[0];
    }
    EXPECT_EQ(Files::readFile(dir.file("folder/inside"), kSettingsFileLimit).bytes.size(), 4u);
    // A NUL would cut the name short, onto the photo itself.
    EXPECT_FALSE(Files::writeFileAtomic(target + std::string(1, '\0') + ".json", std::string_view("other")));
    // Still the 14 bytes of "second, longer": a path cut at the NUL would have put the 5 bytes of
    // "other" here.
    EXPECT_EQ(Files::readFile(target, kSettingsFileLimit).bytes.size(), 14u);
    EXPECT_EQ(dir.names().size(), 2u); // no temp files left beside the target
}

TEST(ReadFile, ReadsRegularFilesUpToTheCapAndRefusesAnythingElseWithoutReadingIt) {
    TempDir dir;
    dir.write("empty", std::string());
    dir.write("at the cap", std::string(100, 'x'));
    dir.write("over the cap", std::string(101, 'x'));
    // Opening a pipe for reading normally waits for a writer. None ever comes, so a reader that
    // did not guard against this would hang the test.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // Reached through links to show that the kind of the target counts, not that of the link:
    // endless devices are refused, while the link to a regular file is read.
    std::filesystem::create_symlink("/dev/zero", dir.file("zeros"));
    std::filesystem::create_symlink("/dev/urandom", dir.file("noise"));
    std::filesystem::create_symlink(dir.file("at the cap"), dir.file("link to a file"));
    {
        // 64 GB that take no room: only the size says how large it is.
        const int fd = ::open(dir.file("sparse").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // The cast comes before the shift because 64 << 30 does not fit in a 32-bit int.
        ASSERT_EQ(::ftruncate(fd, off_t{64} << 30), 0);
        ::close(fd);
    }
    struct Case {
        std::string path;
        std::string error;
        std::size_t size;
    } cases[] = {
        {dir.file("missing"), "file not found", 0},
        {dir.path(), "is a directory", 0},
        {dir.file("empty"), "", 0},
        {dir.file("at the cap"), "", 100},
        {dir.file("link to a file"), "", 100},
        {dir.file("over the cap"), "larger than 100 bytes", 0},
        {dir.file("sparse"), "larger than 100 bytes", 0},
        {dir.file("fifo"), "not a regular file", 0}, // and no wait for a writer
        {dir.file("zeros"), "not a regular file", 0},
        {dir.file("noise"), "not a regular file", 0},
        {std::string(dir.file("at the cap")) + std::string(1, '\0') + "x", "bad file name", 0},
    };
    // An empty error means success. The cap is inclusive: 100 bytes are read in full, and 101 give
    // an error and no bytes rather than the first 100. The path with a NUL would name an existing
    // file if it were cut there, so it has to be refused for its name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileData data = Files::readFile(c.path, 100);
        EXPECT_EQ(data.error, c.error);
        EXPECT_EQ(data.bytes.size(), c.size);
    }
}

} // namespace
} // namespace engine
