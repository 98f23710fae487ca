/*
 * Checks that the settings store survives a round trip through its file and copes with files it
 * cannot read or write. Most tests plant or flush a file, drop the in-memory state with restart(),
 * and then query the same Settings object, whose first query loads from disk. Captured log lines
 * are part of the contract: a rejected file gives exactly one, a missing or good file none. Failed
 * writes must leave the previous file byte for byte as it was.
 */
#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"

#include "services/write_fault_p.h"
#include "services_temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

using testing::TempDir;

class SettingsTest : public ::testing::Test {
protected:
    // The writable path has to be in place before the settings are reset, so that the next load
    // looks in this test's own folder.
    void SetUp() override {
        EngineReset::files();
        Files::get().setWritablePath(dir.path());
        EngineReset::settings();
    }
    void TearDown() override {
        // The fault is global and a failed assertion can leave a test early, so it is cleared here
        // or later tests would fail to write.
        detail::setWriteFault(std::nullopt);
        EngineReset::settings();
        EngineReset::files();
    }

    // What a fresh process would read from the file on disk.
    void restart() { EngineReset::settings(); }

    TempDir dir;
    Settings& settings = Settings::get();
};

TEST_F(SettingsTest, ValuesAndAwkwardKeysRoundTripThroughTheFile) {
    // Covers markup characters, percent signs that look like escapes, whitespace that XML
    // attributes would normalise, a NUL byte and invalid UTF-8. The NUL key needs its explicit
    // length of 10, or the string would stop after "nul".
    const std::string keys[] = {
        "Scale_Ratio",
        "with space",
        "<tag attr=\"x\">&amp;",
        "100%",
        "%41",
        "tab\tnew\nline\r",
        std::string("nul\0inside", 10),
        "caf\xC3\xA9",
        "\xFF\xFE broken utf-8",
        "",
    };
    const float floats[] = {0.91f, -0.0f, 1e-45f, 3.4028235e38f, std::numeric_limits<float>::infinity(),
                            -7.25f};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        // The prefixes keep the float and the bool apart, because a key holds only one value. Six
        // floats serve ten keys by wrapping: key 6 gets floats[0] again.
        settings.setFloat("f:" + keys[i], floats[i % std::size(floats)]);
        settings.setBool("b:" + keys[i], i % 2 == 0);
    }
    settings.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(settings.flush());

    LogCapture log;
    restart();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(i);
        // Compares bits because -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(settings.getFloat("f:" + keys[i], 42.0f)),
                  std::bit_cast<std::uint32_t>(floats[i % std::size(floats)]));
        // The fallback is the opposite of the stored value, so a missing key fails the check.
        EXPECT_EQ(settings.getBool("b:" + keys[i], i % 2 != 0), i % 2 == 0);
    }
    EXPECT_TRUE(std::isnan(settings.getFloat("nan", 0.0f)));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsTest, AKeyHoldsOneValueAndMissingKeysGiveTheFallback) {
    EXPECT_EQ(settings.getFloat("Scale_Ratio", 1.5f), 1.5f);
    EXPECT_TRUE(settings.getBool("Ad_Gravity_Bottom", true));
    settings.setFloat("k", 2.0f);
    settings.setBool("k", true);
    // The bool replaced the float under this key, so asking for a float gives the fallback.
    EXPECT_EQ(settings.getFloat("k", -1.0f), -1.0f);
    EXPECT_TRUE(settings.getBool("k", false));
}

TEST_F(SettingsTest, UnflushedValuesAreNotOnDisk) {
    settings.setBool("isAdColonyAdAvailable", true);
    restart();
    EXPECT_FALSE(settings.getBool("isAdColonyAdAvailable", false));
}

TEST_F(SettingsTest, CorruptFileIsReportedOnceTreatedAsEmptyAndRepairedByFlush) {
    const std::string good =
        "<?xml version=\"1.0\"?>\n<settings>\n  <float key=\"Scale_Ratio\" value=\"0.5\"/>\n</settings>\n";
    // Each entry breaks one thing: syntax, the root element, a value, the key, its escape or the
    // element type. The torn case cuts the 86 bytes of good at 43, inside the float tag.
    const std::string cases[] = {
        "",
        "not xml at all",
        good.substr(0, good.size() / 2), // torn in the middle
        "<other/>",
        "<settings><float key=\"Scale_Ratio\" value=\"half\"/></settings>",
        "<settings><bool key=\"x\" value=\"yes\"/></settings>",
        "<settings><float value=\"1\"/></settings>",
        "<settings><float key=\"bad%Z1\" value=\"1\"/></settings>",
        "<settings><string key=\"x\" value=\"1\"/></settings>",
        std::string("\xFF\xFE\x00<\x00s", 6),
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        dir.write(Settings::kFileName, content);
        restart();
        // Created after restart() and still expected to catch the message, since loading waits for
        // the first query.
        LogCapture log;
        EXPECT_EQ(settings.getFloat("Scale_Ratio", 1.0f), 1.0f);
        EXPECT_FALSE(settings.contains("x"));
        // Two queries have run by now, so one line also proves that the failed load is not
        // repeated.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("settings: ignoring \"" + settings.filePath() + "\": ", 0), 0u)
            << log.lines()[0];

        settings.setFloat("Scale_Ratio", 0.91f);
        ASSERT_TRUE(settings.flush());
        restart();
        EXPECT_EQ(settings.getFloat("Scale_Ratio", 1.0f), 0.91f);
        // The same capture spans the second load, so the repaired file must load without a
        // message.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(SettingsTest, AFileThatIsNotARegularOneOrTooLargeIsIgnoredAtOnceAndReplacedByTheNextFlush) {
    const std::string entry = "<float key=\"Scale_Ratio\" value=\"0.5\"/>\n";
    // Every entry here is valid, which leaves the size as the only reason to refuse the file.
    std::string tooMany = "<settings>\n";
    while (tooMany.size() <= kSettingsFileLimit) tooMany += entry;
    tooMany += "</settings>\n";
    // Opening a FIFO without a writer can block and the devices never reach an end, so a reader
    // that does not check first would hang here.
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> plant;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a link to /dev/urandom",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/urandom", p); }},
        {"a sparse 64 GB file",
         [](const std::string& p) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0600);
             ASSERT_GE(fd, 0);
             // Extends the file to 68719476736 bytes without storing them; off_t comes before the
             // shift because 64 << 30 overflows int.
             ASSERT_EQ(::ftruncate(fd, off_t{64} << 30), 0);
             ::close(fd);
         }},
        {"good entries past the cap",
         [&](const std::string& p) {
             dir.write(Settings::kFileName, tooMany);
             (void)p;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file flushed by the previous case, since mkfifo and create_symlink fail on an
        // existing name.
        std::filesystem::remove(settings.filePath());
        c.plant(settings.filePath());
        restart();
        LogCapture log;
        EXPECT_EQ(settings.getFloat("Scale_Ratio", 1.0f), 1.0f);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("settings: ignoring \"" + settings.filePath() + "\": ", 0), 0u)
            << log.lines()[0];

        settings.setFloat("Scale_Ratio", 0.75f);
        ASSERT_TRUE(settings.flush());
        // symlink_status looks at the name itself, not the link's target, so this shows the
        // planted entry was replaced and not written through.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(settings.filePath())));
        restart();
        EXPECT_EQ(settings.getFloat("Scale_Ratio", 1.0f), 0.75f);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// The store never writes a file its own reader would refuse. 2,000 keys written tightly fit the
// reader's cap; the writer's layout (indented, one entry a line) would not: that write is refused
// with a line in the log, the good file stays, and the next launch still has every key. A store
// that fits is written as before.
TEST_F(SettingsTest, AStoreTooLargeForTheReaderIsNotWrittenAndTheOldFileStays) {
    // Without indentation or line breaks the 2,000 entries come to 62,932 bytes in all.
    std::string tight = "<?xml version=\"1.0\"?><settings>";
    for (int i = 0; i < 2000; ++i) tight += "<float key=\"k" + std::to_string(i) + "\" value=\"0.5\"/>";
    tight += "</settings>";
    ASSERT_LT(tight.size(), kSettingsFileLimit);
    dir.write(Settings::kFileName, tight);
    restart();
    ASSERT_EQ(settings.getFloat("k1999"), 0.5f);

    settings.setFloat("Scale_Ratio", 0.75f);
    LogCapture log;
    EXPECT_FALSE(settings.flush());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("settings: not writing \"" + settings.filePath() + "\": ", 0), 0u)
        << log.lines()[0];
    const std::vector<std::uint8_t> kept = testing::readBytes(settings.filePath());
    EXPECT_EQ(std::string(kept.begin(), kept.end()), tight);
    EXPECT_EQ(dir.names(), std::vector<std::string>{Settings::kFileName}); // no temp file left
    EXPECT_EQ(settings.getFloat("Scale_Ratio"), 0.75f) << "the values stay in memory";

    restart();
    EXPECT_EQ(settings.getFloat("k0"), 0.5f) << "the next launch keeps every key";
    EXPECT_EQ(settings.getFloat("k1999"), 0.5f);

    // Half as many keys fit, and the file the store then writes is one its reader takes.
    std::filesystem::remove(settings.filePath());
    // Empties the memory too; otherwise the 2,000 loaded keys would be written again along with
    // the new ones.
    restart();
    for (int i = 0; i < 2000; i += 2) settings.setFloat("k" + std::to_string(i), 1.0f); // every other one
    ASSERT_TRUE(settings.flush());
    EXPECT_LE(std::filesystem::file_size(settings.filePath()), kSettingsFileLimit);
    restart();
    EXPECT_EQ(settings.getFloat("k1998"), 1.0f);
}

TEST_F(SettingsTest, MissingFileIsQuietlyEmpty) {
    LogCapture log;
    EXPECT_FALSE(settings.contains("Scale_Ratio"));
    // No file at all is a normal first start, unlike the zero-byte file that the corrupt cases
    // expect to be logged.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsTest, WriteFailingHalfWayKeepsTheOldFile) {
    settings.setFloat("Scale_Ratio", 0.5f);
    ASSERT_TRUE(settings.flush());
    const std::vector<std::uint8_t> before = testing::readBytes(settings.filePath());

    settings.setFloat("Scale_Ratio", 0.25f);
    // The padding makes the new content larger than the old file, so a fault at half the old size
    // falls inside the write.
    for (int i = 0; i < 50; ++i) settings.setBool("padding" + std::to_string(i), true);
    detail::setWriteFault(before.size() / 2);
    LogCapture log;
    EXPECT_FALSE(settings.flush());
    EXPECT_TRUE(log.contains("cannot write")) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(testing::readBytes(settings.filePath()), before);
    EXPECT_EQ(dir.names(), std::vector<std::string>{Settings::kFileName}); // no temp file left

    detail::setWriteFault(std::nullopt);
    // Nothing was set since the failure, so a failed flush must keep the values pending for this
    // retry.
    EXPECT_TRUE(settings.flush());
    restart();
    EXPECT_EQ(settings.getFloat("Scale_Ratio", 1.0f), 0.25f);
}

} // namespace
} // namespace engine
