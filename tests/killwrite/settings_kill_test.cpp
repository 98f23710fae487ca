// The settings store killed in the middle of flush(), many times over: whatever the moment,
// the file left behind is one whole generation of values, the one before the write or the one
// it was writing.
#include "kill_harness.h"
#include "temp_dir.h"

#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vellora::killwrite {
namespace {

using testsupport::TempDir;

constexpr int kRounds = 200;
// Enough keys that serialising and writing take a noticeable part of each flush.
constexpr int kKeys = 300;

std::string keyName(int k) {
    return "key" + std::to_string(k);
}

// Every value of generation v is derived from v, so a file that mixes generations, or holds
// only part of one, is caught by the first key that disagrees.
void storeGeneration(engine::Settings& s, long v) {
    for (int k = 0; k < kKeys; ++k) s.setFloat(keyName(k), static_cast<float>(v * 1000 + k));
    s.setBool("evenGeneration", v % 2 == 0);
    s.setFloat("Scale_Ratio", 1.0f);
}

// The generation the file holds, or -1 (and a test failure) when it is not one whole generation.
long generationOnDisk(engine::Settings& s) {
    engine::LogCapture log;
    s.reload();
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    const float first = s.getFloat(keyName(0), -1.0f);
    const long v = static_cast<long>(first) / 1000;
    for (int k = 0; k < kKeys; ++k) {
        const float expected = static_cast<float>(v * 1000 + k);
        if (s.getFloat(keyName(k), -1.0f) != expected) {
            ADD_FAILURE() << keyName(k) << " = " << s.getFloat(keyName(k), -1.0f) << ", generation " << v
                          << " wants " << expected;
            return -1;
        }
    }
    EXPECT_EQ(s.getBool("evenGeneration", v % 2 != 0), v % 2 == 0);
    EXPECT_EQ(s.getFloat("Scale_Ratio", 0.0f), 1.0f);
    return v;
}

class SettingsKill : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        engine::EngineReset::files();
        engine::Files::get().setWritablePath(folder.path());
        engine::EngineReset::settings();
    }
    void TearDown() override {
        engine::EngineReset::settings();
        engine::EngineReset::files();
    }

    TempDir folder;
    engine::Settings& settings = engine::Settings::get();
};

TEST_F(SettingsKill, EveryKillLeavesTheOldOrTheNewGeneration) {
    WriteKiller killer(20240611, 0, 2);
    int midWrite = 0;
    int newGeneration = 0; // kills that came after the rename but before the report
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The parent starts each round from a known generation 0 on disk.
        storeGeneration(settings, 0);
        ASSERT_TRUE(settings.flush());

        const KillOutcome kill = killer.killDuringWrites(settings.filePath(), [&](long v) {
            storeGeneration(settings, v);
            settings.flush();
        });
        ASSERT_TRUE(kill.killed) << kill.problem;
        midWrite += removeLeftoverTempFiles(settings.filePath());

        const long onDisk = generationOnDisk(settings);
        ASSERT_TRUE(onDisk == kill.completed || onDisk == kill.completed + 1)
            << "the file holds generation " << onDisk << " after " << kill.completed << " finished writes";
        newGeneration += onDisk == kill.completed + 1;
    }
    // The test only means something if kills really landed inside writes.
    EXPECT_GT(midWrite, kRounds / 10) << "too few kills interrupted a write";
    std::printf("settings: %d kills, %d inside a write (temp file left behind), %d just after a rename\n",
                kRounds, midWrite, newGeneration);
}

} // namespace
} // namespace vellora::killwrite
