/*
 * Builds JSON text by appending to one string, with a stack of open containers deciding commas and
 * indentation. Value writers go through beforeValue(), which either completes a pending key or
 * starts a new array item; key() does the separator work for object members and leaves afterKey_
 * set for the value that follows. formatNumber() and quote() keep no state and only turn a value
 * into text.
 */
#include "headless/json_writer.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::headless {

std::string JsonWriter::formatNumber(double v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0) return "0"; // also folds -0, which reads badly in a dump
    char buf[32];
    const float f = static_cast<float>(v);
    // The float form is used only if narrowing loses nothing: 0.91f widened to double passes and
    // prints as 0.91, while the double 0.1 fails and is printed from the double.
    const bool isFloat = std::isfinite(f) && static_cast<double>(f) == v;
    auto [end, ec] =
        isFloat ? std::to_chars(buf, buf + sizeof buf, f) : std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "null";
    return std::string(buf, end);
}

std::string JsonWriter::quote(std::string_view v) {
    std::string out;
    out.reserve(v.size() + 2);
    out += '"';
    for (char c : v) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative,
            // compare below 0x20 and be escaped.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::newline() {
    out_ += '\n';
    out_.append(stack_.size() * 2, ' ');
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    assert(stack_.empty() || !stack_.back().object); // object members need a key first
    if (stack_.empty()) return;
    // The first item gets no comma. Clearing empty gives the next one its comma and tells close()
    // to put the bracket on its own line.
    if (!stack_.back().empty) out_ += ',';
    stack_.back().empty = false;
    newline();
}

JsonWriter& JsonWriter::key(std::string_view name) {
    assert(!stack_.empty() && stack_.back().object && !afterKey_);
    if (!stack_.back().empty) out_ += ',';
    stack_.back().empty = false;
    newline();
    out_ += quote(name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginObject() {
    // Must run before the push, so that the comma and indentation belong to the parent container.
    beforeValue();
    out_ += '{';
    stack_.push_back({true});
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    out_ += '[';
    stack_.push_back({false});
    return *this;
}

void JsonWriter::close(bool object, char bracket) {
    assert(!stack_.empty() && stack_.back().object == object && !afterKey_);
    (void)object;
    bool empty = stack_.back().empty;
    // Popping first makes newline() indent by the parent's depth. A container that stayed empty
    // closes on the same line, as {} or [].
    stack_.pop_back();
    if (!empty) newline();
    out_ += bracket;
}

JsonWriter& JsonWriter::endObject() {
    close(true, '}');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(false, ']');
    return *this;
}

JsonWriter& JsonWriter::number(double v) {
    beforeValue();
    out_ += formatNumber(v);
    return *this;
}

JsonWriter& JsonWriter::integer(std::int64_t v) {
    beforeValue();
    out_ += std::to_string(v);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool v) {
    beforeValue();
    out_ += v ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view v) {
    beforeValue();
    out_ += quote(v);
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::numbers(std::span<const double> values) {
    // No level is pushed, so the list counts as one value of its parent.
    beforeValue();
    out_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out_ += ", ";
        out_ += formatNumber(values[i]);
    }
    out_ += ']';
    return *this;
}

} // namespace engine::headless
