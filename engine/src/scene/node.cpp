/*
 * Implements the scene tree: ownership and order of children, transforms, drawing, and entering
 * and leaving the running scene. A parent owns its children through RefPtr in a list sorted by z,
 * while a child points back with a plain pointer that is cleared when the two part. Timers and
 * actions live in the Director's scheduler and action manager, filed under the node's address.
 * They start paused on a node that is not running; onEnter() resumes them, onExit() pauses them
 * and cleanup() removes them.
 */
#include "engine/node.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/scheduler.h"
#include "engine/touch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Gives every insertion a later number so equal z-orders keep the order of adding.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Multiplies two values as fractions of 255, adding 127 to round to the nearest: 128 and 128 give
// 16511 / 255 = 64. A factor of 255 leaves the other value unchanged.
std::uint8_t multiplyBytes(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}
} // namespace

Node::Node() = default;

Node::~Node() {
    // A child that someone else still references outlives this node and must not keep a dangling
    // parent_.
    for (auto& child : children_) child->parent_ = nullptr;
    // Timers hold this node's address, and the one from scheduleUpdate() captures it, so they must
    // go before the memory does.
    Director::get().getScheduler().unscheduleAllForTarget(this);
}

RefPtr<Node> Node::create() {
    return makeRef<Node>();
}

// Works its way up on each call and stops at the first parent that does not cascade. Opacity 128
// under a cascading parent that displays 128 gives 64.
std::uint8_t Node::getDisplayedOpacity() const {
    if (parent_ && parent_->cascade_) return multiplyBytes(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascade_) {
        Color3B p = parent_->getDisplayedColor();
        return {multiplyBytes(color_.r, p.r), multiplyBytes(color_.g, p.g), multiplyBytes(color_.b, p.b)};
    }
    return color_;
}

// ---- children

void Node::addChild(RefPtr<Node> child) {
    if (child) addChild(child, child->z_, child->tag_);
}

void Node::addChild(RefPtr<Node> child, int z) {
    if (child) addChild(child, z, child->tag_);
}

void Node::addChild(RefPtr<Node> child, int z, int tag) {
    if (!child || child.get() == this) return;
    if (child->parent_) {
        // Already a child here: it only gets the new tag and place, without an onExit() and
        // onEnter() round.
        if (child->parent_ == this) {
            child->tag_ = tag;
            reorderChild(child.get(), z);
            return;
        }
        // Moving a node to a new parent keeps its actions (it is not being thrown away).
        child->removeFromParent(false);
    }
    child->tag_ = tag;
    insertChild(child, z);
    // Set before onEnter() so that the child can reach its parent there. If this node is not
    // running, the child enters later, with the parent.
    child->parent_ = this;
    if (running_) child->onEnter();
}

// Keeps children_ sorted by z, which visit() and the touch search of a menu rely on. A new child
// goes behind its equals: z 0 added to -1, 0, 0, 5 lands just before the 5.
void Node::insertChild(RefPtr<Node> child, int z) {
    child->z_ = z;
    child->arrival_ = nextArrival();
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zz, const RefPtr<Node>& c) { return zz < c->z_; });
    children_.insert(at, std::move(child));
}

void Node::detachChild(std::size_t index, bool cleanupChild) {
    RefPtr<Node> child = children_[index]; // keeps it alive through onExit and cleanup
    // Both calls come before the child leaves the list and loses parent_, so its handlers still
    // see the tree as it was.
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // onExit may have rearranged the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child) return;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanupChild);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    // An unknown tag gives null, which removeChild() ignores.
    removeChild(getChildByTag(tag), cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf) {
    // If the parent held the last reference, this node is destroyed by the time the call returns,
    // so a caller that goes on using it needs its own RefPtr.
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::reorderChild(Node* child, int z) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The list may hold the only reference, so the erase below would destroy the child without
    // this one. Reinserting gives a new arrival number: even with an unchanged z the child moves
    // on top of its siblings of that z.
    RefPtr<Node> keep = *it;
    children_.erase(it);
    insertChild(std::move(keep), z);
}

Node* Node::getChildByTag(int tag) const {
    // With duplicate tags the first in drawing order wins.
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// ---- transforms

Affine Node::nodeToParentTransform() const {
    Vec2 anchorPts = getAnchorPointInPoints();
    // Degrees clockwise on screen; with y up that is a negative mathematical angle.
    // Most nodes are not turned: no cosine and sine for them (the values are the ones the
    // general case gives, down to the sign of the zero, as the screen painter compares bits).
    float c = 1, s = std::signbit(rotation_) ? 0.0f : -0.0f;
    if (rotation_ != 0) {
        // A rotation of 90 gives c = 0 and s = -1, which takes the point (1, 0) to (0, -1), a
        // clockwise turn with y up.
        double radians = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        c = static_cast<float>(std::cos(radians));
        s = static_cast<float>(std::sin(radians));
    }
    // Exact quarter turns so that rotated boxes of whole sizes stay whole.
    if (rotation_ != 0 && std::isfinite(rotation_) && std::fmod(rotation_, 90.0f) == 0) {
        // The cosine of a quarter turn comes out as a tiny number instead of 0, because pi is not
        // exact in binary.
        c = std::round(c);
        s = std::round(s);
    }
    const float sx = scaleX_ * flipTurn_;
    Affine rs{c * sx, s * sx, -s * scaleY_, c * scaleY_, 0, 0};
    Vec2 pos = position_;
    // Makes position_ name the lower-left corner of an unscaled, unturned node, while the anchor
    // stays the pivot. With the anchor at the middle of a 100 by 50 node, the 50 and 25 added here
    // cancel the offset below.
    if (ignoreAnchor_) pos = pos + anchorPts;
    // translate(pos) * rs * translate(-anchorPts)
    Vec2 off = rs.apply({-anchorPts.x, -anchorPts.y});
    rs.tx = pos.x + off.x;
    rs.ty = pos.y + off.y;
    return rs;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({{0, 0}, size_});
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

// ---- drawing

void Node::visit(Canvas& canvas, const Affine& parentWorld) {
    // A hidden node hides its whole subtree.
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    // A child may not change the tree while it is drawn, but hold the list anyway so a
    // misbehaving draw() cannot pull a node out from under the loop.
    std::vector<RefPtr<Node>> kids = children_;
    std::size_t i = 0;
    // Children with negative z are drawn beneath this node's own picture, the others over it. The
    // list is sorted, so a single index splits it: with z -1, 0, 2 the node draws itself after the
    // first.
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(canvas, world);
    draw(canvas, world);
    for (; i < kids.size(); ++i) kids[i]->visit(canvas, world);
}

void Node::draw(Canvas&, const Affine&) {}

// ---- running scene

void Node::onEnter() {
    running_ = true;
    Director::get().getScheduler().resumeTarget(this);
    Director::get().getActionManager().resumeTarget(this);
    // A child's onEnter() may change children_, so the loop runs over a copy. A child removed
    // meanwhile has another parent or none, and one removed and added again is already running;
    // the test skips both.
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    // The reverse of onEnter(): the children leave first, while this node is still marked as
    // running.
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    Director::get().getScheduler().pauseTarget(this);
    Director::get().getActionManager().pauseTarget(this);
    running_ = false;
}

// Drops the actions and timers of the whole subtree for good, whereas onExit() only pauses them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids) c->cleanup();
}

// ---- actions

Action* Node::runAction(RefPtr<Action> action) {
    // Read before the move empties action. The returned pointer carries no ownership, and it is
    // null for a null action.
    Action* raw = action.get();
    if (raw) Director::get().getActionManager().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAction(Action* action) {
    Director::get().getActionManager().removeAction(action);
}

void Node::stopAllActions() {
    Director::get().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    Director::get().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::get().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const {
    return Director::get().getActionManager().numberOfRunningActionsInTarget(this);
}

// ---- scheduling

void Node::schedule(const std::string& key, SchedulerFunc fn, float interval) {
    schedule(key, std::move(fn), interval, kRepeatForever, 0);
}

void Node::schedule(const std::string& key, SchedulerFunc fn, float interval, unsigned repeat, float delay) {
    // Scheduling a key that is still active reconfigures its timer instead of adding a second one.
    Director::get().getScheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, SchedulerFunc fn, float delay) {
    // The repeat count covers the calls after the first, so 0 means exactly one call.
    schedule(key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    Director::get().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::get().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    Director::get().getScheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // Interval 0 means a call on each scheduler update. The key is an ordinary one, so scheduling
    // another function as "update" on this node replaces this timer.
    schedule(
        "update", [this](float dt) { update(dt); }, 0);
}

void Node::unscheduleUpdate() {
    unschedule("update");
}

void Node::update(float) {}

} // namespace engine
