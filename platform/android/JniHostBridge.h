// The host bridge over JNI: static methods of the host's Java classes, looked up by class path,
// name and signature on every call.
//
// Contract
// - The Java VM is the one the library was loaded into (JNI_OnLoad stores it). Calls are made on
//   the calling thread, which must be the game's thread and attached to the VM (the host's
//   renderer thread is); on a thread the VM does not know, every call is skipped.
// - A missing class or method, or an exception thrown by the host method, is cleared and the
//   call skipped: the game never sees a Java exception. callStatic returns whether the method
//   was found.
// - Signatures take no parameter or one java.lang.String (the game's only forms); the return
//   type may be anything and the result is dropped. A call whose argument does not match its
//   signature is skipped, since JNI would read arguments that are not there.
// - String arguments are UTF-8; bytes that are not valid UTF-8 reach Java as U+FFFD.
// - Every local reference made here (class, string, returned object) is deleted before
//   returning, so the host's renderer loop never fills its local reference table.
#pragma once

#include "engine/host_bridge.h"

#include <jni.h>

#include <string>

namespace vellora::android {

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();
// The JNIEnv of the calling thread, or null when it is not attached.
JNIEnv* currentEnv();

// Text for Java: UTF-8 decoded to UTF-16; invalid or cut-off sequences become U+FFFD.
std::u16string utf16FromUtf8(const std::string& text);

class JniHostBridge : public engine::HostBridge {
public:
    bool callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& arg) override;
};

} // namespace vellora::android
