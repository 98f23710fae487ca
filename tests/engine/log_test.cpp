/*
 * Logs through the plain and the tagged call while a LogCapture is alive, then reads the stored
 * lines back from it.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>

TEST(Log, CaptureSeesTaggedAndPlainLinesWithoutTrailingNewline) {
    engine::LogCapture capture;
    engine::log("Scale : %f", 0.91);
    engine::logTagged("audio", "missing %s\n", "Button.m4a");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "Scale : 0.910000");
    EXPECT_EQ(capture.lines()[1], "audio: missing Button.m4a");
}

TEST(Log, OverlongLineIsCutNotOverflowed) {
    engine::LogCapture capture;
    std::string big(10000, 'x');
    engine::log("%s", big.c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    // Of the 10000 characters passed in, 4095 are expected to remain.
    EXPECT_EQ(capture.lines()[0].size(), 4095u);
}
