// The bridge to the host application: calls of static methods on the host's classes.
//
// Contract
// - callStatic(classPath, method, signature, arg) calls the static method `method` with the
//   JNI `signature` ("(Ljava/lang/String;)V") on the class `classPath`
//   ("com/quillmoor/vellora/vellora"), passing `arg` as a Java string when present. It returns
//   whether the method was found; a missing class or method is skipped silently (no log line,
//   no error): the game never depends on the host. Results of the host method are not returned.
// - hostBridge() is the installed bridge, never null; the default is a LoggingHostBridge.
//   setHostBridge(nullptr) reinstalls the default. Single-threaded: frame-loop thread only.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    virtual bool callStatic(const std::string& classPath, const std::string& method,
                            const std::string& signature, const std::optional<std::string>& arg) = 0;
};

// The desktop bridge: every call is found and logged as one line with tag "host":
// `com/quillmoor/vellora/vellora.showMore ()Lcom/quillmoor/vellora/vellora;` or, with an
// argument, `AndroidJNI.SaveImageAndroidJNI (Ljava/lang/String;)V "Image_Save.png"`.
class LoggingHostBridge : public HostBridge {
public:
    bool callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& arg) override;
};

struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::optional<std::string> arg;
    bool found = true;

    // The same line LoggingHostBridge logs, with " (missing)" appended when not found.
    std::string text() const;
};

// Records every call, found or not. Methods named in setMissing (by method name, or as
// "classPath.method" for one class only) are reported as not found.
class RecordingHostBridge : public HostBridge {
public:
    bool callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& arg) override;

    void setMissing(std::set<std::string> methods) { missing_ = std::move(methods); }
    const std::vector<HostCall>& calls() const { return calls_; }
    std::vector<std::string> texts() const;
    // The found calls of `method`, in order.
    std::vector<HostCall> callsOf(const std::string& method) const;
    void clear() { calls_.clear(); }

private:
    std::set<std::string> missing_;
    std::vector<HostCall> calls_;
};

HostBridge& hostBridge();
// Installs `bridge` (null: the logging default) and returns the previous one.
std::unique_ptr<HostBridge> setHostBridge(std::unique_ptr<HostBridge> bridge);

} // namespace engine
