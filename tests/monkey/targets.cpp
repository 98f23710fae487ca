/*
 * Turns a scene graph into window rectangles that can be touched, then uses random draws to choose
 * one and a point in it. collectTargets fills a Walker from the root down, pickTarget chooses from
 * the result, and pointIn places the touch. The pointer from pickTarget points into the Targets
 * passed in, so that object must outlive it and stay unchanged. The number and order of draws are
 * part of a seed's replay.
 */
#include "targets.h"

#include "engine/director.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vellora::monkey {
namespace {

using engine::Rect;

// The part of `box` inside the window, or an empty rectangle.
Rect clipToWindow(const Rect& box) {
    const engine::Size win = engine::Director::get().getWinSize();
    const float x0 = std::max(box.minX(), 0.0f), y0 = std::max(box.minY(), 0.0f);
    const float x1 = std::min(box.maxX(), win.width), y1 = std::min(box.maxY(), win.height);
    // Boxes that only touch the window's edge count as outside. The negated test also rejects a
    // NaN edge, for which both comparisons are false.
    if (!(x1 > x0 && y1 > y0)) return {};
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

std::string labelOf(const engine::Node* node, const std::string& image) {
    if (!node->getName().empty()) return node->getName();
    if (!image.empty()) return image;
    return node->typeName();
}

struct Walker {
    std::vector<Target> buttons;
    std::map<std::string, std::vector<Target>> pictures;

    void visit(const engine::Node* node, const engine::Affine& parentWorld, bool menuLive) {
        if (!node->isVisible()) return;
        const engine::Affine world = parentWorld * node->nodeToParentTransform();
        // The nearest menu above an item decides, and siblings keep their own value because the
        // flag is passed by copy.
        if (const auto* menu = dynamic_cast<const engine::Menu*>(node)) menuLive = menu->isEnabled();

        const engine::Size size = node->getContentSize();
        if (size.width > 0 && size.height > 0) {
            const Rect box = clipToWindow(world.applyToRect({{0, 0}, size}));
            // A node outside the window is not recorded, but its children are still visited, since
            // they may lie inside it.
            if (box.size.width > 0) {
                if (const auto* item = dynamic_cast<const engine::MenuItem*>(node)) {
                    if (menuLive && item->isEnabled()) buttons.push_back({box, labelOf(node, {})});
                    return; // a button's own pictures are the button
                }
                if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
                    const std::string image = sprite->imageName();
                    pictures[image].push_back({box, labelOf(node, image)});
                }
            }
        }
        for (const auto& child : node->getChildren()) visit(child.get(), world, menuLive);
    }
};

} // namespace

Targets collectTargets(const engine::Node* scene) {
    Targets out;
    if (!scene) return out;
    Walker walker;
    // The scene's parent space is the window's.
    walker.visit(scene, engine::Affine::identity(), true);
    out.buttons = std::move(walker.buttons);
    // The map iterates in image name order, so group indexes do not depend on the order of the
    // walk.
    for (auto& [image, group] : walker.pictures) out.pictureGroups.push_back(std::move(group));
    return out;
}

const Target* pickTarget(const Targets& targets, engine::RandomGenerator& rng) {
    if (targets.empty()) return nullptr;
    // The draw happens only when both kinds exist; otherwise the choice is already settled.
    const bool button = !targets.buttons.empty() && (targets.pictureGroups.empty() || rng.next01() < 0.55f);
    if (button)
        return &targets.buttons[static_cast<std::size_t>(
            rng.nextInt(0, static_cast<int>(targets.buttons.size()) - 1))];
    // Group first, then member: with groups of 200 and 1, the lone picture comes up half the time,
    // not once in 201. Groups are created by their first push_back, so none is empty.
    const auto& group = targets.pictureGroups[static_cast<std::size_t>(
        rng.nextInt(0, static_cast<int>(targets.pictureGroups.size()) - 1))];
    return &group[static_cast<std::size_t>(rng.nextInt(0, static_cast<int>(group.size()) - 1))];
}

engine::Vec2 pointIn(const Target& target, engine::RandomGenerator& rng) {
    // Nine times in ten the inner 80 % of the box: pictures rarely fill their corners.
    const float margin = rng.next01() < 0.9f ? 0.1f : 0.0f;
    // With margin 0.1, u runs from 0.1 to 0.9: a box 50 wide starting at x = 100 is touched
    // between 105 and 145.
    const float u = margin + rng.next01() * (1 - 2 * margin);
    const float v = margin + rng.next01() * (1 - 2 * margin);
    return {target.box.minX() + u * target.box.size.width, target.box.minY() + v * target.box.size.height};
}

} // namespace vellora::monkey
