// The salon with character 4 in the chair.
#pragma once

#include "playarea/Playarea.h"

#include "engine/scene.h"

namespace vellora {

class Playarea4 : public playarea::Playarea {
public:
    Playarea4();
    const char* typeName() const override { return "Playarea4"; }

    static engine::RefPtr<Playarea4> create();
    static engine::RefPtr<engine::Scene> scene();
};

} // namespace vellora
