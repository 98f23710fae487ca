/*
 * Checks the bridge that passes static method calls to the host, using a recording version and the
 * default one that logs. Both write a call as class, method, signature and an optional quoted
 * argument, and the tests compare those texts whole. The second test replaces the process-wide
 * bridge and restores it at the end.
 */
#include "engine/host_bridge.h"
#include "engine/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const std::string kActivity = "com/quillmoor/vellora/vellora";
const std::string kActivitySig = "()Lcom/quillmoor/vellora/vellora;";

TEST(HostBridge, RecordingBridgeReportsMissingMethods) {
    RecordingHostBridge bridge;
    // An entry may be a bare method name or Class.method. The second form blocks only that class,
    // so Analytics.sendScreen still succeeds while AndroidJNI.sendScreen fails.
    bridge.setMissing({"showMore", "AndroidJNI.sendScreen"});
    EXPECT_FALSE(bridge.callStatic(kActivity, "showMore", kActivitySig, std::nullopt));
    EXPECT_TRUE(bridge.callStatic(kActivity, "hideMore", kActivitySig, std::nullopt));
    EXPECT_TRUE(bridge.callStatic("Analytics", "sendScreen", "(Ljava/lang/String;)V", "Vellora_Design"));
    EXPECT_FALSE(bridge.callStatic("AndroidJNI", "sendScreen", "(Ljava/lang/String;)V", "x"));
    EXPECT_TRUE(
        bridge.callStatic("AndroidJNI", "SaveImageAndroidJNI", "(Ljava/lang/String;)V", "say \"hi\"\\"));

    // Failed calls are recorded too, marked "(missing)". Quotes and backslashes in the argument
    // are escaped, and a call without an argument has nothing after the signature.
    EXPECT_EQ(bridge.texts(),
              (std::vector<std::string>{
                  kActivity + ".showMore " + kActivitySig + " (missing)",
                  kActivity + ".hideMore " + kActivitySig,
                  "Analytics.sendScreen (Ljava/lang/String;)V \"Vellora_Design\"",
                  "AndroidJNI.sendScreen (Ljava/lang/String;)V \"x\" (missing)",
                  "AndroidJNI.SaveImageAndroidJNI (Ljava/lang/String;)V \"say \\\"hi\\\"\\\\\"",
              }));
    // sendScreen was called twice, but callsOf leaves out the missing one.
    ASSERT_EQ(bridge.callsOf("sendScreen").size(), 1u);
    EXPECT_EQ(bridge.callsOf("sendScreen")[0].arg, "Vellora_Design");
    EXPECT_TRUE(bridge.callsOf("showMore").empty());
}

TEST(HostBridge, DefaultBridgeLogsOneLinePerCall) {
    // Null selects the default bridge, and the returned one is held so it can be put back.
    std::unique_ptr<HostBridge> previous = setHostBridge(nullptr);
    LogCapture log;
    EXPECT_TRUE(hostBridge().callStatic("AndroidJNI", "SaveImageAndroidJNI", "(Ljava/lang/String;)V",
                                        "Image_Save.png"));
    EXPECT_TRUE(hostBridge().callStatic(kActivity, "getInstance", kActivitySig, std::nullopt));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "host: AndroidJNI.SaveImageAndroidJNI (Ljava/lang/String;)V \"Image_Save.png\"",
                  "host: " + kActivity + ".getInstance " + kActivitySig,
              }));
    setHostBridge(std::move(previous));
}

} // namespace
} // namespace engine
