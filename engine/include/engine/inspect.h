// StateWriter: how a node exposes its own state to the scene dump.
//
// Contract
// - A node overrides Node::inspectState(StateWriter&) and calls the writer once per member
//   it wants shown, with the member's name ("toolSelected", "strandAngle"). The writer decides
//   the format; names are shown as given, in call order.
// - Values are copied during the call; the writer keeps no pointers.
#pragma once

#include "engine/geometry.h"

#include <span>
#include <string_view>

namespace engine {

class StateWriter {
public:
    virtual ~StateWriter() = default;
    virtual void number(std::string_view name, double value) = 0;
    virtual void boolean(std::string_view name, bool value) = 0;
    virtual void numbers(std::string_view name, std::span<const double> values) = 0;
    virtual void point(std::string_view name, Vec2 value) = 0;
    virtual void text(std::string_view name, std::string_view value) = 0;
};

} // namespace engine
