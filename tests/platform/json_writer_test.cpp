// The dump's JSON writer: text that any JSON reader accepts, numbers that read back exactly.
#include "headless/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using engine::headless::JsonWriter;

TEST(JsonWriter, NumbersAreShortExactAndNeverInvalid) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1e8, "1e+08"},
        {768, "768"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    // JSON has no NaN or infinity, so those become null, and negative zero loses its sign.
    for (const Case& c : cases) EXPECT_EQ(JsonWriter::formatNumber(c.value), c.text) << c.value;
    // 0.1 + 0.2 is not the double nearest 0.3; it takes 17 significant digits to read back, so a
    // writer that rounds to fewer fails here.
    for (double v : {1.0 / 3.0, 0.91, 1e-300, 123456.789e10, 0.1 + 0.2}) {
        EXPECT_EQ(std::strtod(JsonWriter::formatNumber(v).c_str(), nullptr), v) << v;
    }
    // Floats widened to double keep their short form and read back as the same float.
    for (float f : {0.91f, 0.1f, 1e8f, 398.5f, -0.01f}) {
        std::string text = JsonWriter::formatNumber(f);
        // 0.91f widened to double is about 0.91000003, so formatting it as a plain double would
        // exceed six characters.
        EXPECT_LE(text.size(), 6u) << text;
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
    }
}

TEST(JsonWriter, StringsAreEscaped) {
    EXPECT_EQ(JsonWriter::quote("plain"), "\"plain\"");
    // The quotes and the final backslash each gain one backslash.
    EXPECT_EQ(JsonWriter::quote("say \"hi\"\\"), "\"say \\\"hi\\\"\\\\\"");
    // Newline and tab have short escapes; the control character 1 needs the four-digit form.
    EXPECT_EQ(JsonWriter::quote("a\nb\tc\x01"), "\"a\\nb\\tc\\u0001\"");
    EXPECT_EQ(JsonWriter::quote("Touch Off.png"), "\"Touch Off.png\"");
}

// Builds one object holding each kind of value, then compares the whole text, so commas,
// indentation and line breaks are all pinned.
TEST(JsonWriter, NestsObjectsAndArraysWithShortListsOnOneLine) {
    JsonWriter w;
    w.beginObject();
    w.key("screen").string("HelloWorld");
    w.key("pos").numbers({1, 2.5});
    w.key("image").null();
    // An empty array must close on the same line, unlike the array of objects below.
    w.key("empty").beginArray().endArray();
    w.key("children").beginArray();
    // An array element takes no key, so beginObject follows beginArray directly; its members are
    // indented two levels deeper than the outer object's.
    w.beginObject().key("visible").boolean(false).key("tag").integer(-1).endObject();
    w.endArray();
    w.endObject();
    EXPECT_EQ(w.str(), "{\n"
                       "  \"screen\": \"HelloWorld\",\n"
                       "  \"pos\": [1, 2.5],\n"
                       "  \"image\": null,\n"
                       "  \"empty\": [],\n"
                       "  \"children\": [\n"
                       "    {\n"
                       "      \"visible\": false,\n"
                       "      \"tag\": -1\n"
                       "    }\n"
                       "  ]\n"
                       "}");
}

} // namespace
