/*
 * Loads a new particle node on each call; the caller places and adds it.
 */
#include "playarea/ShowerSpray.h"

#include "engine/particles.h"

namespace vellora::playarea {

engine::RefPtr<engine::Node> makeShowerSpray() {
    return engine::ParticleSystem::create("Shower_Particals.plist");
}

} // namespace vellora::playarea
