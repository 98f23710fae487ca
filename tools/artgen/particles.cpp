// The shower's spray: a particle description in the classic XML plist keys and its droplet texture.
#include "assets.h"
#include "characters.h"
#include "paint.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

namespace {

// Used both for the plist's textureFileName and for the name of the picture added below, so the
// description always refers to a picture that is really produced.
const char* kShowerTexture = "Shower_Drop.png";

// The vector keeps the pairs in the order written here, and each one becomes a key element
// followed by its value element.
std::string showerPlist() {
    // Water leaves the handset downwards (270 degrees) in a narrow cone and falls a little faster
    // as it goes, fading from light blue to clear.
    const std::vector<std::pair<const char*, double>> numbers = {
        {"maxParticles", 140},
        {"duration", -1},
        {"particleLifespan", 0.75},
        {"particleLifespanVariance", 0.15},
        {"angle", 270},
        {"angleVariance", 9},
        {"speed", 330},
        {"speedVariance", 60},
        {"gravityx", 0},
        {"gravityy", -500},
        {"sourcePositionVariancex", 26},
        {"sourcePositionVariancey", 4},
        {"startParticleSize", 26},
        {"startParticleSizeVariance", 8},
        {"finishParticleSize", 12},
        {"finishParticleSizeVariance", 4},
        {"startColorRed", 0.75},
        {"startColorGreen", 0.9},
        {"startColorBlue", 1.0},
        {"startColorAlpha", 0.95},
        {"startColorVarianceRed", 0},
        {"startColorVarianceGreen", 0},
        {"startColorVarianceBlue", 0},
        {"startColorVarianceAlpha", 0.05},
        {"finishColorRed", 0.55},
        {"finishColorGreen", 0.8},
        {"finishColorBlue", 1.0},
        {"finishColorAlpha", 0.0},
        {"finishColorVarianceRed", 0},
        {"finishColorVarianceGreen", 0},
        {"finishColorVarianceBlue", 0},
        {"finishColorVarianceAlpha", 0},
        {"emitterType", 0},
        {"radialAcceleration", 0},
        {"radialAccelVariance", 0},
        {"tangentialAcceleration", 0},
        {"tangentialAccelVariance", 0},
        {"rotationStart", 0},
        {"rotationStartVariance", 0},
        {"rotationEnd", 0},
        {"rotationEndVariance", 0},
        {"blendFuncSource", 1},
        {"blendFuncDestination", 771},
    };
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : numbers) {
        // snprintf cuts off whatever does not fit, which would lose a closing tag. The longest key
        // here has 26 characters, so an entry stays well below 160; a much longer key would need a
        // larger buffer.
        char line[160];
        const bool whole = value == static_cast<double>(static_cast<long>(value));
        // Being whole is not enough to be written as an integer: duration is -1 but still becomes
        // <real>-1</real>, while maxParticles becomes <integer>140</integer>. The rfind from
        // position 0 is a prefix test that covers both blendFunc keys. A new integer key has to be
        // added to this condition.
        if (whole && (std::string(key) == "maxParticles" || std::string(key) == "emitterType" ||
                      std::string(key).rfind("blendFunc", 0) == 0))
            std::snprintf(line, sizeof line, "    <key>%s</key>\n    <integer>%ld</integer>\n", key,
                          static_cast<long>(value));
        else
            std::snprintf(line, sizeof line, "    <key>%s</key>\n    <real>%g</real>\n", key, value);
        xml += line;
    }
    // The one string value, so it cannot go through the table of numbers and is appended before
    // the dict is closed.
    xml += std::string("    <key>textureFileName</key>\n    <string>") + kShowerTexture + "</string>\n";
    xml += "</dict>\n</plist>\n";
    return xml;
}

} // namespace

void addParticles(AssetList& out) {
    Asset plist;
    plist.name = "Shower_Particals.plist";
    plist.group = Group::Particles;
    // Stores the function, not its result: the XML is built when bytes is called.
    plist.bytes = showerPlist;
    out.push_back(std::move(plist));
    // The particle texture: a light droplet; the emitter's colours tint it.
    addPicture(out, kShowerTexture, Group::Particles, 32, 32,
               [](cairo_t* cr) { paintDrop(cr, 16, 17, 8, Colour::rgb(235, 248, 255, 0.95)); });
}

} // namespace artgen
