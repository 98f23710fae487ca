// The shell's scenario moves on top of the shared game session: from the splash to home and on
// to the character selection.
#pragma once

#include "game_session.h"

#include <gtest/gtest.h>

namespace shelltest {

using testsupport::audioCalls;
using testsupport::bootGame;
using testsupport::centreOf;
using testsupport::hostCalls;
using testsupport::Session;
using testsupport::SessionOptions;
using testsupport::tapNode;

// Splash -> home: a tap on the play picture.
inline void toHome(Session& s) {
    s.tap(398, 177);
    ASSERT_EQ(s.screenName(), "HelloWorld");
}

// Home -> character selection: a touch in the play zone.
inline void toLevel(Session& s) {
    toHome(s);
    s.down(380, 150);
    s.up(380, 150);
    ASSERT_EQ(s.screenName(), "LevelScreen");
}

} // namespace shelltest
