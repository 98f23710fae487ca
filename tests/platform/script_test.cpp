// The script language: what each line turns into, and the reason a bad line is refused.
#include "headless/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string_view>

namespace {

using engine::headless::CommandKind;
using engine::headless::parseLine;
using engine::headless::parseScript;
using ::testing::HasSubstr;

// One row of the table: the line and every field it must fill. Fields that a command does not use
// stay at 0 or empty, and the test checks those too. The seed has no column, so the seed row
// proves only the kind; the values have their own test below.
struct GoodLine {
    const char* line;
    CommandKind kind;
    std::vector<double> values;
    int finger;
    std::int64_t count;
    const char* text;
};

class ScriptGoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLines, ParseToTheirCommand) {
    const GoodLine& c = GetParam();
    auto r = parseLine(c.line);
    // Two checks are needed before the command is read: a blank line also parses without an error,
    // yet holds no command.
    ASSERT_TRUE(r.ok()) << c.line << ": " << r.error;
    ASSERT_TRUE(r.command.has_value()) << c.line;
    EXPECT_EQ(r.command->kind, c.kind);
    // Exact comparison of doubles works because the parsed text and the literal in the table must
    // both round to the same nearest double.
    EXPECT_EQ(r.command->values, c.values);
    EXPECT_EQ(r.command->finger, c.finger);
    EXPECT_EQ(r.command->count, c.count);
    EXPECT_EQ(r.command->text, c.text);
}

// Waits become frames at 60 a second: 0.5 s is 30 frames, and 0.009 s is 0.54 of a frame, rounded
// to 1. A drag without a step count takes 10 steps, a missing finger is 0 and missing tilt axes
// are 0. The file ending is accepted in capitals, and the name keeps its spelling.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptGoodLines,
    ::testing::Values(GoodLine{"down 100 200", CommandKind::Down, {100, 200}, 0, 0, ""},
                      GoodLine{"  move\t-3.5 +2e2 9 ", CommandKind::Move, {-3.5, 200}, 9, 0, ""},
                      GoodLine{"up 0 0 1   # lift the second finger", CommandKind::Up, {0, 0}, 1, 0, ""},
                      GoodLine{"cancel 12.5 7 2", CommandKind::Cancel, {12.5, 7}, 2, 0, ""},
                      GoodLine{"tap 398 177", CommandKind::Tap, {398, 177}, 0, 0, ""},
                      GoodLine{"drag 1 2 3 4", CommandKind::Drag, {1, 2, 3, 4}, 0, 10, ""},
                      GoodLine{"drag 1 2 3 4 25", CommandKind::Drag, {1, 2, 3, 4}, 0, 25, ""},
                      GoodLine{"wait 0.5", CommandKind::Wait, {0.5}, 0, 30, ""},
                      GoodLine{"wait 0.009", CommandKind::Wait, {0.009}, 0, 1, ""}, // rounds to whole frames
                      GoodLine{"frames 0", CommandKind::Frames, {}, 0, 0, ""},
                      GoodLine{"frames 120", CommandKind::Frames, {}, 0, 120, ""},
                      GoodLine{"back", CommandKind::Back, {}, 0, 0, ""},
                      GoodLine{"tilt 0.5", CommandKind::Tilt, {0.5, 0, 0}, 0, 0, ""},
                      GoodLine{"tilt -1 0.25 -0.5", CommandKind::Tilt, {-1, 0.25, -0.5}, 0, 0, ""},
                      GoodLine{"pause", CommandKind::Pause, {}, 0, 0, ""},
                      GoodLine{"resume", CommandKind::Resume, {}, 0, 0, ""},
                      GoodLine{"surface", CommandKind::Surface, {}, 0, 0, ""},
                      GoodLine{"host saveShareCallback", CommandKind::Host, {}, 0, 0, "saveShareCallback"},
                      GoodLine{"host AdColonyVideoShown", CommandKind::Host, {}, 0, 0, "AdColonyVideoShown"},
                      GoodLine{
                          "shot shots/home screen.PNG", CommandKind::Shot, {}, 0, 0, "shots/home screen.PNG"},
                      GoodLine{"dump out/scene.json", CommandKind::Dump, {}, 0, 0, "out/scene.json"},
                      GoodLine{"seed 4294967295", CommandKind::Seed, {}, 0, 0, ""}));

// The desktop seeds from its clock in nanoseconds, far past 2^32 a few seconds after boot, and a
// recording writes that seed: every unsigned 64-bit number reads back exactly.
TEST(Script, SeedsTakeTheWholeUnsignedSixtyFourBitRange) {
    // The edges catch a narrower type on the way: 4294967296 is 2^32 and would become 0 in 32
    // bits, while 18446744073709551615 is 2^64 - 1, which does not fit a signed 64-bit number and
    // which a double would round up to 2^64.
    struct Case {
        const char* line;
        std::uint64_t seed;
    };
    for (const Case& c : {Case{"seed 0", 0}, Case{"seed 4294967295", 4294967295u},
                          Case{"seed 4294967296", 4294967296u}, Case{"seed 1539335208678", 1539335208678u},
                          Case{"seed +7", 7}, Case{"seed 18446744073709551615", 18446744073709551615u}}) {
        auto r = parseLine(c.line);
        ASSERT_TRUE(r.ok()) << c.line << ": " << r.error;
        EXPECT_EQ(r.command->seed, c.seed) << c.line;
    }
}

TEST(Script, ScaleMyViewTakesTheRestOfTheLineOrNothing) {
    // The spaces around the argument are dropped and the one inside it stays. The argument has its
    // own optional field, apart from the text that holds the callback's name.
    auto withText = parseLine("host ScaleMyView  90 percent ");
    ASSERT_TRUE(withText.command);
    EXPECT_EQ(withText.command->arg, std::optional<std::string>("90 percent"));

    auto without = parseLine("host ScaleMyView");
    ASSERT_TRUE(without.command);
    EXPECT_FALSE(without.command->arg.has_value()); // the game gets a null string
}

TEST(Script, BlankAndCommentLinesAreNothing) {
    // The carriage return counts as blank, so an empty line of a file with Windows line ends is no
    // error.
    for (const char* line : {"", "   ", "\t\r", "# only a comment", "   # indented comment"}) {
        auto r = parseLine(line);
        EXPECT_TRUE(r.ok()) << line;
        EXPECT_FALSE(r.command.has_value()) << line;
    }
}

struct BadLine {
    // A string_view keeps its length, so the rows with a NUL byte reach the parser whole; a plain
    // C string would end at the NUL.
    std::string_view line;
    const char* reason; // a part of the message the writer of the script needs to see
};

class ScriptBadLines : public ::testing::TestWithParam<BadLine> {};

// A refused line must also leave the command empty, so a caller that looks only at the command
// cannot run half of one.
TEST_P(ScriptBadLines, AreRefusedWithAReason) {
    auto r = parseLine(GetParam().line);
    EXPECT_FALSE(r.ok()) << GetParam().line;
    EXPECT_FALSE(r.command.has_value());
    EXPECT_THAT(r.error, HasSubstr(GetParam().reason)) << GetParam().line;
}

// Some limits differ between commands that look alike. Tap takes no finger, so a third number is
// too many; "frames 0" is fine, but a drag needs at least one step. 1e39 is a valid double but
// lies past the largest float, about 3.4e38. Too many digits for "frames" reads as not a whole
// number, while 2^64 for "seed" is out of range. The two NUL rows give their lengths, 12 and 15
// bytes, by hand; changing the text means counting again.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptBadLines,
    ::testing::Values(
        BadLine{"jump 1 2", "unknown command \"jump\""}, BadLine{"Tap 1 2", "unknown command \"Tap\""},
        BadLine{"down 100", "missing argument (usage: down X Y [FINGER])"},
        BadLine{"tap", "missing argument"}, BadLine{"tap 1 2 3", "too many arguments"},
        BadLine{"down abc 2", "X is not a number: \"abc\""},
        BadLine{"move 1 2x", "Y is not a number: \"2x\""}, BadLine{"down nan 2", "X is not a number"},
        BadLine{"down 1 inf", "Y is not a number"}, BadLine{"down 1e39 2", "X 1e39 does not fit a touch"},
        BadLine{"drag 1 2 3 -1e300", "Y2 -1e300 does not fit a touch"},
        BadLine{"down 1 2 10", "finger 10 is out of range 0..9"},
        BadLine{"up 1 2 -1", "finger -1 is out of range 0..9"},
        BadLine{"down 1 2 1.5", "finger is not a whole number"}, BadLine{"drag 1 2 3", "missing argument"},
        BadLine{"drag 1 2 3 4 0", "STEPS 0 is out of range"}, BadLine{"wait", "missing argument"},
        BadLine{"wait -1", "out of range"}, BadLine{"wait 1e300", "out of range"},
        BadLine{"frames 2.5", "N is not a whole number"}, BadLine{"frames -1", "out of range"},
        BadLine{"frames 99999999999999999999", "not a whole number"},
        BadLine{"back now", "too many arguments"}, BadLine{"tilt", "missing argument"},
        BadLine{"tilt 1 2 3 4", "too many arguments"}, BadLine{"host", "missing argument"},
        BadLine{"host showMore", "unknown host callback \"showMore\""},
        BadLine{"host saveShareCallback now", "takes no argument"}, BadLine{"shot", "missing argument"},
        BadLine{"shot picture.jpg", "must end in .png"}, BadLine{"shot .png", "must end in .png"},
        BadLine{"dump scene.png", "must end in .json"},
        BadLine{std::string_view("shot a\0b.png", 12), "the file name holds a NUL byte"},
        BadLine{std::string_view("dump out/\0.json", 15), "the file name holds a NUL byte"},
        BadLine{"seed -3", "out of range"}, BadLine{"seed 18446744073709551616", "out of range"},
        BadLine{"seed 12x", "not a whole number"}, BadLine{"seed 1 2", "too many arguments"}));

TEST(Script, ABadLineIsNamedAndNothingOfTheScriptRuns) {
    auto r = parseScript("# demo\ntap 1 2\n\nframes 3\nframes x\nback\n");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.errorLine, 5);
    EXPECT_THAT(r.error, HasSubstr("not a whole number"));
    EXPECT_TRUE(r.commands.empty());
}

TEST(Script, CommandsRememberTheirLines) {
    auto r = parseScript("tap 1 2\r\n# note\r\n\r\nframes 3\r\nback");
    ASSERT_TRUE(r.ok()) << r.error;
    // A wrong size must stop the test here, because the lines below index the list.
    ASSERT_EQ(r.commands.size(), 3u);
    EXPECT_EQ(r.commands[0].line, 1);
    EXPECT_EQ(r.commands[1].line, 4);
    EXPECT_EQ(r.commands[1].count, 3);
    EXPECT_EQ(r.commands[2].line, 5);
    EXPECT_EQ(r.commands[2].kind, CommandKind::Back);
}

} // namespace
