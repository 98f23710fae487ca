// A play area with one tool picked and the finger helpers the grooming scenarios share: a drag
// step at a point, and a head of hair thinned out to the strands a case is about.
#pragma once

#include "playarea_session.h"

#include "playarea/ToolTable.h"

#include "engine/particles.h"

#include <cmath>
#include <initializer_list>

namespace vellora::playarea::testing {

class GroomSession : public PlayareaSession {
public:
    explicit GroomSession(int character) : PlayareaSession(character) {}

    PlayareaState& st() { return pa->st; }
    engine::Sprite* strand(std::size_t i) { return pa->st.hair.longStrands[i]; }
    engine::Sprite* stub(std::size_t i) { return pa->st.hair.shortStrands[i]; }

    void pick(ToolId id) { pa->tray.pickTool(id); }

    // Every long strand but these is parked out of the finger's reach (its stub stays).
    void keepOnly(std::initializer_list<std::size_t> kept) {
        for (std::size_t i = 0; i < pa->st.hair.longStrands.size(); ++i)
            if (std::find(kept.begin(), kept.end(), i) == kept.end())
                pa->st.hair.longStrands[i]->setPosition(kParked);
    }

    // A point `distance` from strand i's root along the way it points.
    engine::Vec2 along(std::size_t i, float distance) {
        const engine::Sprite* s = strand(i);
        const double r = s->getRotation() * 3.14159265358979 / 180.0;
        const engine::Vec2 root = s->getPosition();
        return {root.x + static_cast<float>(std::sin(r)) * distance,
                root.y + static_cast<float>(std::cos(r)) * distance};
    }

    void down(engine::Vec2 p) { s.down(p.x, p.y); }
    void move(engine::Vec2 p) { s.move(p.x, p.y); }
    void up(engine::Vec2 p) { s.up(p.x, p.y); }
    // One touch: down at the first point, a drag step at each point, up at the last.
    void stroke(std::initializer_list<engine::Vec2> points) {
        down(*points.begin());
        for (engine::Vec2 p : points) move(p);
        up(*(points.end() - 1));
    }

    std::vector<engine::ParticleSystem*> locks() const {
        std::vector<engine::ParticleSystem*> out;
        for (engine::Node* n : s.findAll("hairParticle"))
            out.push_back(dynamic_cast<engine::ParticleSystem*>(n));
        return out;
    }
};

// A crown strand of each character that stands straight up.
inline std::size_t crownStrand(const Playarea& pa) {
    const auto& strands = pa.st.hair.longStrands;
    std::size_t best = 0;
    for (std::size_t i = 0; i < strands.size(); ++i)
        if (strands[i]->getRotation() == 0 && strands[i]->getPositionY() > strands[best]->getPositionY())
            best = i;
    return best;
}

} // namespace vellora::playarea::testing
