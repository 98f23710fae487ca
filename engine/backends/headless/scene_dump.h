// The running scene as JSON, for bug reports, tests and the `dump` script command.
//
//   {
//     "screen": "HelloWorld",          the screen's class (see screenName)
//     "time": 1.5,                     seconds on the game's clock
//     "nodes": [SCENE],                the scene node, its children nested in drawing order
//     "state": {...}                   the screen's own members, as its inspectState writes them
//   }
//
// Each node: "name", "type" (Node::typeName), "tag", "z", "pos" [x, y] in its parent's space,
// "anchor" [x, y], "size" [w, h], "scale" [x, y], "rotation" (degrees, clockwise), "opacity"
// (0..255), "color" [r, g, b], "visible", "image" (the name of the texture a sprite shows, or
// null), "bbox" [x, y, w, h] in its parent's space, "actions" (how many run on it), "children".
// State values are numbers, booleans, arrays of numbers, points as [x, y] and strings.
//
// Contract: reads the scene only; a null scene gives screen null and no nodes. Non-finite
// numbers (a node parked with an infinite scale) are written as null.
#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace engine::headless {

// The screen layer of a scene: its first child, or the scene itself when it has none.
const Node* screenOf(const Scene* scene);
// The class name shown for a scene's screen ("" for no scene).
std::string screenName(const Scene* scene);

std::string dumpScene(const Scene* scene, double time);

} // namespace engine::headless
