// What the monkey can touch on the running screen, read from the scene graph.
//
// Every frame the screen is a tree of nodes; the ones a child would press are the menu buttons
// and the pictures (sprites). collectTargets walks the running scene and keeps each visible
// button or picture whose box, in scene space, overlaps the window (parked elements, far
// off-screen, are left out). Pictures are grouped by image name, so that the two hundred hair
// strands of a play area count as one kind of thing to touch and do not drown out its one photo
// button.
#pragma once

#include "engine/geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class RandomGenerator;
} // namespace engine

namespace vellora::monkey {

struct Target {
    engine::Rect box;  // scene space (design units, y up), clipped to the window
    std::string label; // the node's name, else its image name, else its class
};

struct Targets {
    std::vector<Target> buttons;                    // enabled menu items in enabled menus
    std::vector<std::vector<Target>> pictureGroups; // sprites, one group per image name

    bool empty() const { return buttons.empty() && pictureGroups.empty(); }
};

Targets collectTargets(const engine::Node* scene);

// A button (more often) or a picture, or null when the screen has neither.
const Target* pickTarget(const Targets& targets, engine::RandomGenerator& rng);

// A point inside the target's box, mostly away from its edges.
engine::Vec2 pointIn(const Target& target, engine::RandomGenerator& rng);

} // namespace vellora::monkey
