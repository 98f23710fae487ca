// The salon with character 2 in the chair.
#pragma once

#include "playarea/Playarea.h"

#include "engine/scene.h"

namespace vellora {

class Playarea2 : public playarea::Playarea {
public:
    Playarea2();
    const char* typeName() const override { return "Playarea2"; }

    static engine::RefPtr<Playarea2> create();
    static engine::RefPtr<engine::Scene> scene();
};

} // namespace vellora
