// The salon with character 1 in the chair.
#pragma once

#include "playarea/Playarea.h"

#include "engine/scene.h"

namespace vellora {

class Playarea1 : public playarea::Playarea {
public:
    Playarea1();
    const char* typeName() const override { return "Playarea1"; }

    static engine::RefPtr<Playarea1> create();
    static engine::RefPtr<engine::Scene> scene();
};

} // namespace vellora
