// Particle emitters: spray, sparkles and falling hair.
//
// Contract
// - A ParticleSystem is a Node. It steps on the engine's clock (scheduleUpdate: only while it is
//   in the running scene) and takes every random choice from the engine's seedable generator
//   (random.h), so a headless run with a fixed seed gives the same particles every time.
// - Each particle is a picture of the emitter's texture (or of the part setTextureRect names),
//   centred on the particle, rotated by its spin (degrees, clockwise), scaled so that the
//   picture's longer side is `size` design units (its shape is kept), tinted and faded by its
//   colour. Particles draw in the order
//   they were born, with the emitter's blend function.
// - Particles move in the emitter's own axes (the emitter's rotation and scale apply to their
//   paths and sizes). With positionType 0 ("free", the default) a particle stays where it was
//   born when the emitter moves afterwards; with 1 or 2 it moves along with the emitter.
// - Emission: `emissionRate` particles a second while active, never more than `maxParticles`
//   alive at once. The emitter stays active for `duration` seconds (-1: for ever), then stops
//   emitting; it is finished when it has stopped and its last particle has died. With
//   setAutoRemoveOnFinish(true) it then removes itself from its parent.
// - Every "variance" value v spreads its base value b uniformly over b - v .. b + v.
//
// Keys read from a ".plist" (an XML property list, one <dict> of <key> with <real>, <integer>,
// <string>, <true/> or <false/>); a missing key keeps the default in ParticleConfig:
//   maxParticles, duration, emissionRate (default: maxParticles / particleLifespan),
//   particleLifespan, particleLifespanVariance, angle, angleVariance (degrees, 0 = +x, 90 = up),
//   sourcePositionx, sourcePositiony (the emitter's position), sourcePositionVariancex,
//   sourcePositionVariancey, startParticleSize, startParticleSizeVariance, finishParticleSize
//   (-1: the start size kept), finishParticleSizeVariance, rotationStart,
//   rotationStartVariance, rotationEnd, rotationEndVariance,
//   startColorRed/Green/Blue/Alpha, startColorVarianceRed/Green/Blue/Alpha,
//   finishColorRed/Green/Blue/Alpha, finishColorVarianceRed/Green/Blue/Alpha (all 0..1),
//   emitterType (0 gravity, 1 radius), positionType (0 free, 1 relative, 2 grouped),
//   textureFileName (looked up next to the plist first, then by name),
//   blendFuncSource, blendFuncDestination (GL numbers; textures are premultiplied, so a
//   SRC_ALPHA source is read as ONE, which is what it means for them),
//   gravity mode: gravityx, gravityy, speed, speedVariance, radialAcceleration,
//   radialAccelVariance, tangentialAcceleration, tangentialAccelVariance;
//   radius mode: maxRadius, maxRadiusVariance, minRadius, minRadiusVariance, rotatePerSecond,
//   rotatePerSecondVariance.
// Not supported: textures embedded in the plist (textureImageData); the named file is used.
//
// Failure: a plist that is missing, unreadable or not a property list logs one line
// ("particles: cannot load "NAME": REASON") and gives an emitter that emits nothing; a
// texture that cannot be loaded gives the texture cache's placeholder (logged by the cache).
#pragma once

#include "engine/node.h"
#include "engine/texture.h"

#include <string>
#include <vector>

namespace engine {

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;    // seconds; -1 = for ever
    float emissionRate = 0; // particles a second
    float life = 1, lifeVar = 0;
    float angle = 0, angleVar = 0; // degrees
    Vec2 posVar;
    float startSize = 10, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0; // -1: keep the start size
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    int emitterType = 0;  // 0 gravity, 1 radius
    int positionType = 0; // 0 free, 1 relative, 2 grouped
    BlendFunc blend = kBlendPremultiplied;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    // Radius mode.
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
};

class ParticleSystem : public Node {
public:
    ParticleSystem();
    // The emitter a plist describes (see above for the keys and for failures). The name is a
    // resource name, found through the Files search paths.
    static RefPtr<ParticleSystem> create(const std::string& plistFile);
    // An emitter with these settings and texture (none yet: set one before it shows anything).
    static RefPtr<ParticleSystem> createWithConfig(const ParticleConfig& config,
                                                   RefPtr<Texture> texture = nullptr);
    // Falling flakes: `totalParticles` at most, 10 a second for ever, each living 4 +/- 1 s,
    // leaving the emitter straight down (angle -90 +/- 5) at speed 5 +/- 1 with gravity (0, -1)
    // and a little radial and tangential drift (0 +/- 1), from the emitter +/- 8 units
    // sideways, 10 +/- 5 units big, white, fading out over their life.
    static RefPtr<ParticleSystem> createSnow(int totalParticles);
    const char* typeName() const override { return "ParticleSystem"; }

    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }
    void setTexture(RefPtr<Texture> texture) { texture_ = std::move(texture); }
    Texture* getTexture() const { return texture_.get(); }
    // The part of the texture each particle shows, in texels (top-left origin, y down), cut to
    // the texture; an empty rectangle (the default) shows the whole texture.
    void setTextureRect(const Rect& texels) { textureRect_ = texels; }
    const Rect& getTextureRect() const { return textureRect_; }
    void setTotalParticles(int n);
    int getTotalParticles() const { return config_.maxParticles; }
    void setGravity(Vec2 g) { config_.gravity = g; }
    void setDuration(float seconds) { config_.duration = seconds; }
    void setSpeed(float speed) { config_.speed = speed; }
    void setSpeedVar(float v) { config_.speedVar = v; }
    void setLife(float seconds) { config_.life = seconds; }
    void setLifeVar(float v) { config_.lifeVar = v; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    void setPosVar(Vec2 v) { config_.posVar = v; }
    void setStartSize(float s) { config_.startSize = s; }
    void setEndSize(float s) { config_.endSize = s; }
    void setBlendFunc(BlendFunc b) { config_.blend = b; }
    BlendFunc getBlendFunc() const { return config_.blend; }

    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Stops emitting (live particles play out); resetSystem starts over with no particles.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    // Stopped (or never able to emit) and no particle alive.
    bool isFinished() const { return !active_ && particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }

    void update(float dt) override;
    void draw(Canvas& canvas, const Affine& world) override;

    struct Particle {
        Vec2 pos;    // in the emitter's axes, from where it was born
        Vec2 origin; // the emitter's position (parent space) at birth
        Vec2 dir;    // gravity mode: velocity
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius; // radius mode
        Color4F color, deltaColor;
        float size, deltaSize, rotation, deltaRotation;
        float timeToLive;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void addParticle();

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    Rect textureRect_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
};

// Reads a property-list dictionary of particle settings into `config` (keys above) and the
// texture file name into `textureFile`. False, with `error` set, for text that is not a
// property list with a <dict>.
bool parseParticlePlist(const std::string& xml, ParticleConfig& config, std::string& textureFile,
                        Vec2* sourcePosition, std::string& error);

} // namespace engine
