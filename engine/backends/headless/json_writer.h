// A small streaming JSON writer for scene dumps: two-space indentation, one member per line, short
// number lists ([x, y]) kept on one line so a dump of a thousand nodes stays readable and diffable.
//
// Contract
// - The caller nests begin/end calls correctly and gives every object member a key() first;
//   misuse is a programming error (checked by assert in debug builds), not a runtime condition.
// - Numbers are written in the shortest form that reads back to the same value. A double that
//   holds a float exactly (the scene's numbers are floats) is written as that float's shortest
//   form, so 0.91f shows as 0.91 and not as 0.9100000262260437. NaN and the infinities, which
//   JSON cannot hold, are written as null.
// - Strings are escaped (quote, backslash, control characters); other bytes pass through, so
//   UTF-8 text stays UTF-8.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::headless {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    JsonWriter& number(double v);
    JsonWriter& integer(std::int64_t v);
    JsonWriter& boolean(bool v);
    JsonWriter& string(std::string_view v);
    JsonWriter& null();
    // A list of numbers on one line: [1, 2.5, 3].
    JsonWriter& numbers(std::span<const double> values);
    JsonWriter& numbers(std::initializer_list<double> values) {
        return numbers(std::span<const double>(values.begin(), values.size()));
    }

    // The text so far; complete once every container is closed. Ends without a newline.
    const std::string& str() const { return out_; }

    static std::string formatNumber(double v);
    static std::string quote(std::string_view v);

private:
    struct Level {
        bool object;
        bool empty = true;
    };
    void beforeValue();
    void close(bool object, char bracket);
    void newline();

    std::string out_;
    std::vector<Level> stack_;
    bool afterKey_ = false;
};

} // namespace engine::headless
