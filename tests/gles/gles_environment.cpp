// Mesa's software rasteriser keeps a thread per core for as long as its display is open. It is
// let go once every test has run, so the process ends with its main thread alone: the leak
// check at exit, which stops every thread to read its stack, then has no driver thread to race.
#include "gles/egl_offscreen.h"

#include <gtest/gtest.h>

namespace {

struct ReleaseTheDisplayAtTheEnd : ::testing::Environment {
    void TearDown() override { engine::gles::OffscreenContext::releaseDisplay(); }
};

[[maybe_unused]] ::testing::Environment* const releaseAtTheEnd =
    ::testing::AddGlobalTestEnvironment(new ReleaseTheDisplayAtTheEnd);

} // namespace
