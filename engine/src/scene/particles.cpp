/*
 * Simulates and draws particle effects set up from a plist, a ready config or the built-in snow.
 * Random variation is rolled once, at a particle's birth, along with its change per second in
 * colour, size and rotation, so a later update only adds rate times dt. update() emits first, then
 * ages, moves and removes particles; draw() turns each survivor into one textured quad. Positions
 * are relative to the emitter, and each particle also remembers where the emitter stood at its
 * birth, which lets draw() leave free particles behind when the emitter moves.
 */
#include "engine/particles.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/texture_cache.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Enough for any effect the game shows; a plist asking for more is capped, not obeyed.
constexpr int kMaxParticles = 10000;
// Degrees to radians: 180 becomes pi.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Uniform over -1 .. 1 from the engine's generator.
float spread() {
    return random01() * 2.0f - 1.0f;
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Keeps the trailing slash so a file name can be appended: "fx/snow.plist" gives "fx/", and a bare
// "snow.plist" gives an empty string.
std::string folderOf(const std::string& name) {
    std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

} // namespace

ParticleSystem::ParticleSystem() {
    scheduleUpdate();
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config,
                                                        RefPtr<Texture> texture) {
    auto ps = makeRef<ParticleSystem>();
    ps->config_ = config;
    // Overwrites the copied count with the capped one: 20000 becomes 10000, a negative count 0.
    ps->setTotalParticles(config.maxParticles);
    ps->texture_ = std::move(texture);
    return ps;
}

// Returns a system even when loading fails: the reason is logged and the result is inactive, with
// no texture.
RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    auto ps = makeRef<ParticleSystem>();
    ps->config_.maxParticles = 0; // emits nothing unless the plist says otherwise
    const std::string path = Files::get().fullPathForFilename(plistFile);
    std::string error;
    if (path.empty()) {
        error = "file not found";
    } else {
        FileData data = Files::readFile(path, kParticleFileLimit);
        if (!data.ok()) {
            error = data.error;
        } else {
            ParticleConfig config;
            std::string textureFile;
            // Starts as the current position, so a plist without a source position leaves the node
            // where it is.
            Vec2 source = ps->getPosition();
            if (parseParticlePlist(std::string(data.bytes.begin(), data.bytes.end()), config, textureFile,
                                   &source, error)) {
                ps->config_ = config;
                ps->setTotalParticles(config.maxParticles);
                ps->setPosition(source);
                if (!textureFile.empty()) {
                    // A texture next to the plist wins over one of the same name elsewhere.
                    const std::string beside = folderOf(plistFile) + textureFile;
                    // For "fx/snow.plist" and "flake.png" this tries "fx/flake.png" first. A plist
                    // without a folder gives the same name twice, so the lookup is skipped.
                    const bool found =
                        beside != textureFile && !Files::get().fullPathForFilename(beside).empty();
                    ps->texture_ = TextureCache::get().addImage(found ? beside : textureFile);
                }
            }
        }
    }
    if (!error.empty()) {
        logAt(LogLevel::Warning, "particles", "cannot load \"%s\": %s", plistFile.c_str(), error.c_str());
        ps->config_ = ParticleConfig{};
        ps->active_ = false;
    }
    return ps;
}

RefPtr<ParticleSystem> ParticleSystem::createSnow(int totalParticles) {
    ParticleConfig c;
    c.maxParticles = totalParticles;
    // A negative duration never runs out.
    c.duration = -1;
    // 10 a second living about 4 seconds means some 40 flakes at once, unless totalParticles is
    // lower.
    c.emissionRate = 10;
    c.life = 4;
    c.lifeVar = 1;
    c.angle = -90;
    c.angleVar = 5;
    c.speed = 5;
    c.speedVar = 1;
    c.gravity = {0, -1};
    c.radialAccel = 0;
    c.radialAccelVar = 1;
    c.tangentialAccel = 0;
    c.tangentialAccelVar = 1;
    c.posVar = {8, 0};
    c.startSize = 10;
    c.startSizeVar = 5;
    // Negative: each flake keeps its starting size.
    c.endSize = -1;
    c.startColor = {1, 1, 1, 1};
    c.endColor = {1, 1, 1, 0};
    return createWithConfig(c);
}

void ParticleSystem::setTotalParticles(int n) {
    config_.maxParticles = std::clamp(n, 0, kMaxParticles);
    // Lowering the count drops surplus live particles at once; raising it only makes room for new
    // ones.
    if (particles_.size() > std::size_t(config_.maxParticles))
        particles_.resize(std::size_t(config_.maxParticles));
}

// Ends emission only. Particles already alive go on moving until their time is up.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::addParticle() {
    const ParticleConfig& c = config_;
    Particle p{};
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * spread());
    // No lifetime, no particle: the rates below divide by it. With life 1, variance 2 and a roll
    // of -0.8 the sum is -0.6, which is raised to 0 and dropped here.
    if (!(p.timeToLive > 0)) return;
    p.pos = {c.posVar.x * spread(), c.posVar.y * spread()};
    p.origin = getPosition();
    auto colourOf = [](const Color4F& base, const Color4F& var) {
        return Color4F{clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()),
                       clamp01(base.b + var.b * spread()), clamp01(base.a + var.a * spread())};
    };
    p.color = colourOf(c.startColor, c.startColorVar);
    const Color4F end = colourOf(c.endColor, c.endColorVar);
    const float ttl = p.timeToLive;
    // Change per second that reaches the end colour just as life runs out: alpha 1 to 0 over 4
    // seconds is -0.25.
    p.deltaColor = {(end.r - p.color.r) / ttl, (end.g - p.color.g) / ttl, (end.b - p.color.b) / ttl,
                    (end.a - p.color.a) / ttl};
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    // A negative end size leaves deltaSize at 0.
    if (c.endSize >= 0) {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * spread());
        p.deltaSize = (endSize - p.size) / ttl;
    }
    p.rotation = c.startSpin + c.startSpinVar * spread();
    const float endSpin = c.endSpin + c.endSpinVar * spread();
    p.deltaRotation = (endSpin - p.rotation) / ttl;
    const float a = (c.angle + c.angleVar * spread()) * kDegrees;
    // Type 1 circles the emitter while its radius goes from maxRadius to minRadius over its life;
    // other types fly off at an angle and speed and are then accelerated.
    if (c.emitterType == 1) {
        p.radius = c.maxRadius + c.maxRadiusVar * spread();
        p.deltaRadius = (c.minRadius + c.minRadiusVar * spread() - p.radius) / ttl;
        p.angle = a;
        // Holds radians per second despite the field's name, since update() adds it to an angle in
        // radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * spread()) * kDegrees;
    } else {
        const float speed = c.speed + c.speedVar * spread();
        p.dir = {std::cos(a) * speed, std::sin(a) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    const ParticleConfig& c = config_;
    if (active_) {
        if (c.emissionRate > 0) {
            // Seconds between two particles: 0.1 for a rate of 10.
            const float rate = 1.0f / c.emissionRate;
            // Time is saved up only while there is room; otherwise a full system would let out a
            // burst as soon as places came free.
            if (particles_.size() < std::size_t(c.maxParticles)) emitCounter_ += dt;
            // With 0.1 between particles, a step of 0.25 emits two and carries 0.05 over to the
            // next.
            while (particles_.size() < std::size_t(c.maxParticles) && emitCounter_ > rate) {
                addParticle();
                emitCounter_ -= rate;
            }
        }
        elapsed_ += dt;
        // Checked after emitting, so the step in which the duration runs out still gives its
        // particles.
        if (c.maxParticles == 0 || (c.duration >= 0 && elapsed_ >= c.duration)) stopSystem();
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Fill the gap with the last particle instead of shifting the rest. i stays put
            // because the one moved in has not been updated yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (c.emitterType == 1) {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        } else {
            Vec2 radial;
            const float len = p.pos.length();
            // A particle exactly on the emitter has no outward direction, and dividing by its
            // length of 0 would give NaN.
            if (len > 0) radial = p.pos * (1.0f / len);
            // The outward direction turned a quarter: (1, 0) becomes (0, 1).
            const Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
            const Vec2 accel = radial * p.radialAccel + tangential + c.gravity;
            p.dir = p.dir + accel * dt;
            p.pos = p.pos + p.dir * dt;
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (autoRemove_ && isFinished() && getParent()) {
        // The parent may hold the last reference: keep this alive until the call is over.
        RefPtr<Node> self(this);
        removeFromParent();
    }
}

void ParticleSystem::draw(Canvas& canvas, const Affine& world) {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0 || particles_.empty()) return;
    // the part shown, cut to the texture (all of it unless a part is named)
    Rect part{{0, 0}, {float(texture_->width()), float(texture_->height())}};
    // An empty rectangle means the whole texture. A named part is cut to the edges, and one lying
    // wholly outside draws nothing.
    if (textureRect_.size.width > 0 && textureRect_.size.height > 0) {
        const float x0 = std::clamp(textureRect_.origin.x, 0.0f, part.size.width);
        const float y0 = std::clamp(textureRect_.origin.y, 0.0f, part.size.height);
        const float x1 = std::clamp(textureRect_.origin.x + textureRect_.size.width, x0, part.size.width);
        const float y1 = std::clamp(textureRect_.origin.y + textureRect_.size.height, y0, part.size.height);
        if (!(x1 > x0 && y1 > y0)) return;
        part = {{x0, y0}, {x1 - x0, y1 - y0}};
    }
    const float tw = part.size.width, th = part.size.height;
    // A particle's size is the length of the longer side: size 16 on a 64 by 32 part scales by
    // 0.25 and draws 16 by 8.
    const float longer = std::max(tw, th);
    // Free particles stay where they were born: their offset from the emitter's position now,
    // brought into the emitter's axes.
    const Affine axes = [&] {
        Affine local = nodeToParentTransform();
        // Offsets are directions, not points, so the node's translation must not be applied to
        // them.
        local.tx = local.ty = 0;
        return local.inverted();
    }();
    const bool free = config_.positionType == 0;
    const Vec2 here = getPosition();
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    DrawQuad q;
    q.texture = texture_.get();
    q.texRect = part;
    q.blend = config_.blend;
    for (const Particle& p : particles_) {
        Vec2 at = p.pos;
        // Born with the emitter at x 100 and now at 130, it is shifted by -30, which cancels the
        // emitter's move.
        if (free) at = at + axes.apply(p.origin - here);
        const float k = p.size / longer, r = -p.rotation * kDegrees;
        const float cs = std::cos(r) * k, sn = std::sin(r) * k;
        // translate(at) * rotate * scale(k) * translate(-centre)
        Affine t{cs, sn, -sn, cs, 0, 0};
        // The bracket is twice where the part's centre would land; subtracting half of it puts the
        // centre on the particle's position, so it spins around its middle.
        t.tx = at.x - (t.a * tw + t.c * th) * 0.5f;
        t.ty = at.y - (t.b * tw + t.d * th) * 0.5f;
        q.transform = world * t;
        // Colours can drift slightly past 0 or 1 as the steps add up, so they are clamped before
        // being narrowed to a byte.
        q.tint = {std::uint8_t(std::lround(clamp01(p.color.r) * tint.r)),
                  std::uint8_t(std::lround(clamp01(p.color.g) * tint.g)),
                  std::uint8_t(std::lround(clamp01(p.color.b) * tint.b))};
        q.opacity = std::uint8_t(std::lround(clamp01(p.color.a) * opacity * 255));
        canvas.drawQuad(q);
    }
}

} // namespace engine
