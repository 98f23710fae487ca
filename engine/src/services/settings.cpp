/*
 * Keeps float and bool settings in a map and stores them as XML in the writable folder. Each
 * access first makes sure the file has been loaded, and setters change only the map until flush
 * writes it out. Loading is all or nothing: one bad entry drops the whole file. Writer and reader
 * must agree on key escaping, number text and the size limit.
 */
#include "engine/settings.h"

#include "engine/engine_reset.h"
#include "engine/files.h"
#include "engine/log.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// Keys are kept readable in the file: printable ASCII passes through (XML escapes <, & and
// quotes itself), every other byte and '%' becomes %XX, so control bytes, NULs and broken UTF-8
// survive the round trip and the file stays well-formed XML.
std::string escapeKey(const std::string& key) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // unsigned char matters: with a signed char, bytes from 0x80 up would give negative indexes
    // into kHex. The key "a%b" followed by a newline becomes "a%25b%0A".
    for (unsigned char c : key) {
        if (c >= 0x20 && c < 0x7F && c != '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses escapeKey, also taking lowercase digits. A '%' without two hex digits after it makes
// the whole key invalid.
std::optional<std::string> unescapeKey(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        int hi = hexDigit(p[1]);
        // p[2] is read only when p[1] was a digit, so a '%' at the end of the text does not lead
        // past the terminator.
        int lo = hi < 0 ? -1 : hexDigit(p[2]);
        if (lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        p += 2;
    }
    return out;
}

std::string floatText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value)); // 9 digits round-trip a float
    return buffer;
}

// The whole text must be a number: "1.5x" and "" are refused. strtof also reads "inf" and "nan",
// which floatText can produce.
std::optional<float> parseFloat(const char* text) {
    if (!*text) return std::nullopt;
    char* end = nullptr;
    float value = std::strtof(text, &end);
    if (*end != '\0') return std::nullopt;
    return value;
}

std::optional<bool> parseBool(const char* text) {
    std::string_view s(text);
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

} // namespace

Settings& Settings::get() {
    static Settings settings;
    return settings;
}

// Asked for afresh on each call, so it follows a change of the writable folder.
std::string Settings::filePath() {
    return Files::get().writablePath() + kFileName;
}

void Settings::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or bad file is tried once and not again on each access.
    loaded_ = true;
    values_.clear();

    const std::string path = filePath();
    FileData file = Files::readFile(path, kSettingsFileLimit);
    if (!file.ok()) {
        // A missing file is normal before the first flush, so it is not logged.
        if (file.error != "file not found")
            logAt(LogLevel::Warning, "settings", "ignoring \"%s\": %s", path.c_str(), file.error.c_str());
        return;
    }

    // Also drops the entries read before the bad one, so callers see either the full file or just
    // their fallbacks.
    auto corrupt = [&](const std::string& reason) {
        logAt(LogLevel::Warning, "settings", "ignoring \"%s\": %s", path.c_str(), reason.c_str());
        values_.clear();
    };

    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(file.bytes.data(), file.bytes.size());
    if (!parsed)
        return corrupt(std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset));
    pugi::xml_node root = doc.document_element();
    // A document without a root element gives an empty name here and is refused as well.
    if (std::string_view(root.name()) != "settings") return corrupt("no <settings> element");

    for (pugi::xml_node entry : root.children()) {
        // Comments and stray text between entries are skipped.
        if (entry.type() != pugi::node_element) continue;
        std::string_view kind = entry.name();
        pugi::xml_attribute keyAttr = entry.attribute("key");
        pugi::xml_attribute valueAttr = entry.attribute("value");
        std::optional<std::string> key = keyAttr ? unescapeKey(keyAttr.value()) : std::nullopt;
        if (!key || !valueAttr) return corrupt("bad entry <" + std::string(kind) + ">");
        if (kind == "float") {
            std::optional<float> v = parseFloat(valueAttr.value());
            if (!v) return corrupt("bad float value for \"" + *key + "\"");
            // A key that appears twice keeps its later value, even if the kind differs.
            values_[*key] = *v;
        } else if (kind == "bool") {
            std::optional<bool> v = parseBool(valueAttr.value());
            if (!v) return corrupt("bad bool value for \"" + *key + "\"");
            values_[*key] = *v;
        } else {
            return corrupt("unknown entry <" + std::string(kind) + ">");
        }
    }
}

void Settings::setFloat(const std::string& key, float value) {
    // Loading must come first: a load after the assignment would clear the map and lose the new
    // value.
    ensureLoaded();
    values_[key] = value;
}

float Settings::getFloat(const std::string& key, float fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A key stored as a bool yields the fallback, not a converted number; getBool treats floats
    // the same way.
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

void Settings::setBool(const std::string& key, bool value) {
    ensureLoaded();
    values_[key] = value;
}

bool Settings::getBool(const std::string& key, bool fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const bool* v = std::get_if<bool>(&it->second);
    return v ? *v : fallback;
}

bool Settings::contains(const std::string& key) {
    ensureLoaded();
    return values_.count(key) != 0;
}

bool Settings::flush() {
    // Without this, flushing before any access would write an empty map over the stored settings.
    ensureLoaded();
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("settings");
    for (const auto& [key, value] : values_) {
        bool isFloat = std::holds_alternative<float>(value);
        pugi::xml_node entry = root.append_child(isFloat ? "float" : "bool");
        entry.append_attribute("key") = escapeKey(key).c_str();
        // The string from floatText lives until this statement ends, and pugixml copies the text
        // during the assignment.
        entry.append_attribute("value") =
            isFloat ? floatText(std::get<float>(value)).c_str() : (std::get<bool>(value) ? "true" : "false");
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string text = out.str();
    // A file the reader would refuse loses every key at the next launch: keep the last good one.
    if (text.size() > kSettingsFileLimit) {
        logTagged(
            "settings",
            "not writing \"%s\": %zu bytes is over the %zu a launch reads; the file keeps its last values",
            filePath().c_str(), text.size(), kSettingsFileLimit);
        return false;
    }
    // The atomic write leaves the previous settings file whole if any step before the rename
    // fails.
    return Files::writeFileAtomic(filePath(), std::string_view(text));
}

void Settings::reload() {
    // The next load clears the map, so changes not yet flushed are lost.
    loaded_ = false;
    ensureLoaded();
}

// Nothing is flushed. The next access loads again, from whatever writable folder is then in force.
void EngineReset::settings() {
    Settings& settings = Settings::get();
    settings.values_.clear();
    settings.loaded_ = false;
}

} // namespace engine
