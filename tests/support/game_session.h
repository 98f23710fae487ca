// The whole game booted headless on the generated art, and the look-ups every scenario shares:
// where a node shows, a tap on it, and compact views of the host and audio records.
#pragma once

#include "navigation/GameEntry.h"

#include "headless/headless.h"

#include "engine/node.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

using engine::headless::Session;
using engine::headless::SessionOptions;

// Session options with the build's asset folder; everything else as the caller leaves it.
inline SessionOptions gameOptions(SessionOptions options = {}) {
    options.assetDir = VELLORA_ASSET_DIR;
    return options;
}

inline std::unique_ptr<Session> bootGame(SessionOptions options = {}) {
    return std::make_unique<Session>(vellora::navigation::gameEntry(), gameOptions(std::move(options)));
}

// The centre of a node's box in design units (y up), wherever it sits in the scene.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    const engine::Vec2 mid{box.midX(), box.midY()};
    return node->getParent() ? node->getParent()->convertToWorldSpace(mid) : mid;
}

inline void tapNode(Session& s, const engine::Node* node) {
    const engine::Vec2 p = centreOf(node);
    s.tap(p.x, p.y);
}

// The host calls since the last clearRecords, as "Class.method" plus " ARG" when there is one:
// "vellora.showMore", "VelloraAnalytics.sendScreen Vellora_HelloWorld". Missing methods show as
// "missing Class.method".
inline std::vector<std::string> hostCalls(const Session& s) {
    std::vector<std::string> out;
    for (const std::string& r : s.records()) {
        bool missing = r.rfind("host-missing: ", 0) == 0;
        if (!missing && r.rfind("host: ", 0) != 0) continue;
        std::string rest = r.substr(missing ? 14 : 6);
        // CLASS METHOD SIGNATURE [ARG]
        std::string cls = rest.substr(0, rest.find(' '));
        rest = rest.substr(cls.size() + 1);
        std::string method = rest.substr(0, rest.find(' '));
        rest = rest.substr(method.size() + 1);
        std::size_t argAt = rest.find(' ');
        std::string call = cls.substr(cls.rfind('/') + 1) + "." + method;
        if (argAt != std::string::npos) call += " " + rest.substr(argAt + 1);
        out.push_back(missing ? "missing " + call : call);
    }
    return out;
}

// The audio records since the last clearRecords, without the "audio: " prefix.
inline std::vector<std::string> audioCalls(const Session& s) {
    std::vector<std::string> out;
    for (const std::string& r : s.recordsStartingWith("audio: ")) out.push_back(r.substr(7));
    return out;
}

} // namespace testsupport
