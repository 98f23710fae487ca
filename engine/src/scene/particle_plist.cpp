// Particle settings from an XML property list (the particle designer format).
#include "engine/particles.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

namespace engine {
namespace {

// One setting read both ways: numbers and booleans fill number, strings fill text and, where they
// start with a number, number too.
struct Value {
    double number = 0;
    std::string text;
};

// "gravityx" -> 12.5 etc.; reals, integers and booleans all read as numbers.
std::map<std::string, Value> readDict(const pugi::xml_node& dict) {
    // Keys and values are siblings that alternate, so each value is the node right after its key.
    // Keys inside a nested dict are its own children and are not visited.
    std::map<std::string, Value> out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node v = key.next_sibling();
        // A key at the very end has no value and ends the walk.
        if (!v) break;
        Value value;
        const std::string kind = v.name();
        if (kind == "real" || kind == "integer") {
            value.number = std::strtod(v.child_value(), nullptr);
        } else if (kind == "true") {
            value.number = 1;
        } else if (kind == "false") {
            value.number = 0;
        } else if (kind == "string") {
            value.text = v.child_value();
            // Numbers written as strings still count: "12.5" reads as 12.5, while "fire.png" reads
            // as 0.
            value.number = std::strtod(value.text.c_str(), nullptr);
        } else {
            continue; // arrays, data and nested dicts carry nothing we use
        }
        if (!std::isfinite(value.number)) continue; // "nan", "inf": as if absent
        // If a key appears twice, the last usable value wins.
        out[key.child_value()] = value;
    }
    return out;
}

} // namespace

// Fills c from the plist and returns true. On failure it returns false with error set and leaves
// c, textureFile and sourcePosition as they were. sourcePosition may be null; otherwise a
// coordinate missing from the plist keeps the caller's value.
bool parseParticlePlist(const std::string& xml, ParticleConfig& c, std::string& textureFile,
                        Vec2* sourcePosition, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not a property list (") + parsed.description() + ")";
        return false;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    // A bare dict without the plist element around it is accepted too.
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        error = "not a property list (no <dict>)";
        return false;
    }
    const std::map<std::string, Value> v = readDict(dict);
    // These helpers write only when the key is present, so whatever out held before serves as the
    // default.
    auto num = [&](const char* key, float& out) {
        auto it = v.find(key);
        if (it != v.end()) out = static_cast<float>(it->second.number);
    };
    // Fractions are cut off towards zero: 2.9 becomes 2.
    auto integer = [&](const char* key, int& out) {
        auto it = v.find(key);
        // Saturate: converting a number beyond int's range (1e30) as it is would be undefined.
        if (it != v.end())
            out = static_cast<int>(std::clamp(it->second.number, double(std::numeric_limits<int>::min()),
                                              double(std::numeric_limits<int>::max())));
    };
    // The four channels are separate keys, "startColor" giving "startColorRed" and so on; a
    // missing one keeps its default.
    auto colour = [&](const char* prefix, Color4F& out) {
        const std::string p = prefix;
        num((p + "Red").c_str(), out.r);
        num((p + "Green").c_str(), out.g);
        num((p + "Blue").c_str(), out.b);
        num((p + "Alpha").c_str(), out.a);
    };

    // Start from the defaults, so nothing the caller had in c leaks into settings the plist leaves
    // out.
    c = ParticleConfig{};
    integer("maxParticles", c.maxParticles);
    num("duration", c.duration);
    num("particleLifespan", c.life);
    num("particleLifespanVariance", c.lifeVar);
    // Default rate that keeps the system about full: 200 particles living 4 seconds need 50 a
    // second. It has to come after the count and lifespan are read and before the next line, where
    // an explicit rate replaces it. A zero lifespan gives rate 0 instead of a division by zero.
    c.emissionRate = c.life > 0 ? float(c.maxParticles) / c.life : 0;
    num("emissionRate", c.emissionRate);
    num("angle", c.angle);
    num("angleVariance", c.angleVar);
    num("sourcePositionVariancex", c.posVar.x);
    num("sourcePositionVariancey", c.posVar.y);
    num("startParticleSize", c.startSize);
    num("startParticleSizeVariance", c.startSizeVar);
    num("finishParticleSize", c.endSize);
    num("finishParticleSizeVariance", c.endSizeVar);
    num("rotationStart", c.startSpin);
    num("rotationStartVariance", c.startSpinVar);
    num("rotationEnd", c.endSpin);
    num("rotationEndVariance", c.endSpinVar);
    colour("startColor", c.startColor);
    colour("startColorVariance", c.startColorVar);
    colour("finishColor", c.endColor);
    colour("finishColorVariance", c.endColorVar);
    integer("emitterType", c.emitterType);
    integer("positionType", c.positionType);
    num("gravityx", c.gravity.x);
    num("gravityy", c.gravity.y);
    num("speed", c.speed);
    num("speedVariance", c.speedVar);
    num("radialAcceleration", c.radialAccel);
    num("radialAccelVariance", c.radialAccelVar);
    num("tangentialAcceleration", c.tangentialAccel);
    num("tangentialAccelVariance", c.tangentialAccelVar);
    num("maxRadius", c.maxRadius);
    num("maxRadiusVariance", c.maxRadiusVar);
    num("minRadius", c.minRadius);
    num("minRadiusVariance", c.minRadiusVar);
    num("rotatePerSecond", c.rotatePerSecond);
    num("rotatePerSecondVariance", c.rotatePerSecondVar);
    // integer() writes ints, so the factors pass through temporaries that start at the default
    // blend.
    int src = int(c.blend.src), dst = int(c.blend.dst);
    integer("blendFuncSource", src);
    integer("blendFuncDestination", dst);
    // Every texture is premultiplied: SRC_ALPHA on straight colour is ONE on premultiplied.
    c.blend = {src == int(blend::SRC_ALPHA) ? blend::ONE : std::uint32_t(src), std::uint32_t(dst)};
    if (sourcePosition) {
        num("sourcePositionx", sourcePosition->x);
        num("sourcePositiony", sourcePosition->y);
    }
    auto tex = v.find("textureFileName");
    // Without the key the name is cleared, and the caller loads no texture.
    textureFile = tex != v.end() ? tex->second.text : std::string();
    return true;
}

} // namespace engine
