#include "engine/engine_reset.h"
#include "engine/log.h"

#include "engine/files.h"
#include "engine/logcat.h"
#include "engine/texture_cache.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, CaptureSeesTaggedAndPlainLinesWithoutTrailingNewline) {
    engine::LogCapture capture;
    engine::log("Scale : %f", 0.91);
    engine::logTagged("audio", "missing %s\n", "Button.m4a");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "Scale : 0.910000");
    EXPECT_EQ(capture.lines()[1], "audio: missing Button.m4a");
    engine::logAt(engine::LogLevel::Error, nullptr, "lost");
    EXPECT_EQ(capture.levels(),
              (std::vector<engine::LogLevel>{engine::LogLevel::Debug, engine::LogLevel::Debug,
                                             engine::LogLevel::Error}));
}

TEST(Log, OverlongLineIsCutNotOverflowed) {
    engine::LogCapture capture;
    std::string big(10000, 'x');
    engine::log("%s", big.c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    // Of the 10000 characters passed in, 4095 are expected to remain.
    EXPECT_EQ(capture.lines()[0].size(), 4095u);
}

namespace {

struct LogcatLine {
    int priority;
    std::string tag, text;
};
std::vector<LogcatLine> logcatLines;

int recordLogcat(int priority, const char* tag, const char* text) {
    logcatLines.push_back({priority, tag, text});
    return 1;
}

// Sends the lines written inside `body` to the recording logcat writer.
template <typename Body> std::vector<LogcatLine> throughLogcat(Body body) {
    logcatLines.clear();
    engine::LogSink previous = engine::setLogSink(engine::logcatSink(recordLogcat));
    body();
    engine::setLogSink(std::move(previous));
    return logcatLines;
}

} // namespace

// Each level reaches logcat at its own priority; untagged lines go under "vellora".
TEST(Log, LogcatGetsEachLineAtItsLevelsPriority) {
    struct Case {
        engine::LogLevel level;
        const char* tag;
        int priority;
        const char* expectedTag;
    } cases[] = {
        {engine::LogLevel::Debug, nullptr, 3, "vellora"},
        {engine::LogLevel::Info, "desktop", 4, "desktop"},
        {engine::LogLevel::Warning, "texture", 5, "texture"},
        {engine::LogLevel::Error, "files", 6, "files"},
    };
    for (const Case& c : cases) {
        auto lines = throughLogcat([&] { engine::logAt(c.level, c.tag, "line %d", 7); });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].priority, c.priority) << c.expectedTag;
        EXPECT_EQ(lines[0].tag, c.expectedTag);
        EXPECT_EQ(lines[0].text, "line 7");
    }
    // The game's own diagnostics are debug lines, tagged or not.
    auto lines = throughLogcat([] {
        engine::log("Sharing Done");
        engine::logTagged("GoogleAnalyticsJni", "called");
    });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].priority, 3);
    EXPECT_EQ(lines[1].priority, 3);
    EXPECT_EQ(lines[1].tag, "GoogleAnalyticsJni");
}

// The engine's own failures arrive as what they are: a picture that cannot be loaded is a
// warning (the game goes on with a placeholder), a file that cannot be written an error.
TEST(Log, EngineFailuresReachLogcatAsWarningsAndErrors) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    dir.write("not_a_folder", std::string("x"));
    engine::EngineReset::files();
    engine::Files::get().setSearchPaths({dir.path()});
    engine::EngineReset::textureCache();

    auto missing = throughLogcat([] { engine::TextureCache::get().addImage("no_such_picture.png"); });
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(missing.back().priority, 5) << missing.back().text;

    auto unwritable = throughLogcat([&] {
        EXPECT_FALSE(
            engine::Files::writeFileAtomic(dir.file("not_a_folder/settings.xml"), std::string_view("x")));
    });
    ASSERT_FALSE(unwritable.empty());
    EXPECT_EQ(unwritable.back().priority, 6) << unwritable.back().text;

    engine::EngineReset::textureCache();
    engine::EngineReset::files();
}

// A line a worker thread buffered keeps its level when the frame loop logs it later.
TEST(Log, BufferedLinesKeepTheirLevelWhenReplayed) {
    std::vector<engine::ThreadLogBuffer::Line> lines;
    {
        engine::ThreadLogBuffer buffer;
        engine::logAt(engine::LogLevel::Error, "gallery", "could not keep %s", "picture_3.png");
        engine::log("kept");
        lines = buffer.take();
    }
    auto logged = throughLogcat([&] { engine::replay(lines); });
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].priority, 6);
    EXPECT_EQ(logged[0].tag, "gallery");
    EXPECT_EQ(logged[0].text, "could not keep picture_3.png");
    EXPECT_EQ(logged[1].priority, 3);
    EXPECT_EQ(logged[1].tag, "vellora");
}
