/*
 * Passes named static calls to the host platform through a replaceable bridge. LoggingHostBridge
 * writes each call to the log, while RecordingHostBridge stores it and can play the part of a host
 * that lacks certain methods. Both rely on HostCall for the text form.
 */
#include "engine/host_bridge.h"

#include "engine/log.h"

namespace engine {

std::string HostCall::text() const {
    std::string line = classPath + "." + method + " " + signature;
    // An absent argument prints nothing, whereas an empty one prints as a pair of quotes, so the
    // two can be told apart.
    if (arg) {
        // Quotes and backslashes are escaped so the line reads back unambiguously.
        line += " \"";
        for (char c : *arg) {
            if (c == '"' || c == '\\') line += '\\';
            line += c;
        }
        line += '"';
    }
    if (!found) line += " (missing)";
    return line;
}

bool LoggingHostBridge::callStatic(const std::string& classPath, const std::string& method,
                                   const std::string& signature, const std::optional<std::string>& arg) {
    logTagged("host", "%s", HostCall{classPath, method, signature, arg}.text().c_str());
    return true;
}

bool RecordingHostBridge::callStatic(const std::string& classPath, const std::string& method,
                                     const std::string& signature, const std::optional<std::string>& arg) {
    // An entry in missing_ may be a bare method, which matches on every class, or
    // "classPath.method" for one class. The call is stored either way, with the outcome in found.
    bool found = !missing_.count(method) && !missing_.count(classPath + "." + method);
    calls_.push_back(HostCall{classPath, method, signature, arg, found});
    return found;
}

std::vector<std::string> RecordingHostBridge::texts() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const auto& call : calls_) out.push_back(call.text());
    return out;
}

// Calls that were answered as missing are left out here, though texts() still lists them.
std::vector<HostCall> RecordingHostBridge::callsOf(const std::string& method) const {
    std::vector<HostCall> out;
    for (const auto& call : calls_)
        if (call.found && call.method == method) out.push_back(call);
    return out;
}

namespace {

std::unique_ptr<HostBridge>& installedBridge() {
    static std::unique_ptr<HostBridge> bridge = std::make_unique<LoggingHostBridge>();
    return bridge;
}

} // namespace

HostBridge& hostBridge() {
    return *installedBridge();
}

// A null bridge is replaced by the logging one, so hostBridge() has an object to return. The
// caller receives the previous bridge and with it the duty to keep it alive while references to it
// remain.
std::unique_ptr<HostBridge> setHostBridge(std::unique_ptr<HostBridge> bridge) {
    if (!bridge) bridge = std::make_unique<LoggingHostBridge>();
    std::swap(bridge, installedBridge());
    return bridge;
}

} // namespace engine
