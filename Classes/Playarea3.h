// The salon with character 3 in the chair.
#pragma once

#include "playarea/Playarea.h"

#include "engine/scene.h"

namespace vellora {

class Playarea3 : public playarea::Playarea {
public:
    Playarea3();
    const char* typeName() const override { return "Playarea3"; }

    static engine::RefPtr<Playarea3> create();
    static engine::RefPtr<engine::Scene> scene();
};

} // namespace vellora
