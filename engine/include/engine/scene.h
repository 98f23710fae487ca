// Scene: the root of what the director shows; it holds one screen layer.
//
// Contract
// - Content size 768 x 1024, position (0,0) names its lower-left corner, anchor (0.5,0.5) is
//   the pivot of scale and rotation. Changing the anchor moves nothing at once; it only chooses
//   the edge a later scale keeps in place (anchor (0.5,0) keeps the bottom edge).
// - The director owns the running scene; a replaced scene gets onExit and cleanup and is
//   released with its children.
#pragma once

#include "engine/node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
    static RefPtr<Scene> create();
    const char* typeName() const override { return "Scene"; }
};

} // namespace engine
