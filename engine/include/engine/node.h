// Node: the element of the scene graph. Every picture, layer, menu and scene is a Node.
//
// Contract
// - Ownership: a parent holds its children through RefPtr; removing a child drops that
//   reference. A running action holds its target, so a node removed while animating lives
//   until its actions end or are stopped. Everything else may keep plain pointers.
// - Units: positions and sizes in design units (the window is 768 x 1024, y up); rotation in
//   degrees, clockwise on screen; scale is a plain factor per axis (negative mirrors); opacity
//   0..255; colour is a tint, 255,255,255 = none.
// - Anchor: normalised (0,0 = lower-left, 1,1 = upper-right of the content rectangle); Node's
//   default is (0,0). The local transform is
//       translate(position) * rotate(-rotation, y up) * scale(sx, sy) * translate(-anchor * size)
//   so the anchor point of the content sits at `position` and rotation and scale pivot about
//   it. With ignoreAnchorPointForPosition (Layer, Scene and Menu use it) the content's lower-left
//   corner sits at `position` instead; the anchor then only sets the pivot of rotation and scale.
// - Children are kept sorted by z-order; equal z keeps the order in which they were added.
//   reorderChild moves the child behind the others of its new z, as if added again.
// - Drawing: visit() skips an invisible node and its children; otherwise it visits children
//   with z < 0, then draw() (the node itself), then the other children.
// - Life in the running scene: onEnter() runs when the node becomes part of the running scene
//   (or its scene starts running), onExit() when it leaves. The actions and scheduled callbacks
//   of a node tick only while it is in the running scene; ones started before that wait,
//   paused, and run from the first frame after onEnter.
// - removeChild / removeFromParent "clean up" by default: the removed node and its
//   descendants stop their actions and scheduled callbacks. Pass cleanup = false to move a
//   node somewhere else with its actions kept (they pause while it is out of the scene).
// - Numbers are never validated: huge (1e8) or non-finite positions and scales simply give
//   huge or non-finite transforms and boxes. Nothing here converts them to integers, traps or
//   throws; hit tests against such boxes fail.
#pragma once

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scheduler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Action;
class StateWriter;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    ~Node() override;

    static RefPtr<Node> create();

    // The class name shown by the scene dump ("Node", "Sprite", "Layer", "Menu", ...).
    virtual const char* typeName() const { return "Node"; }
    // Lets a node (typically a screen layer) expose its own state to the scene dump.
    virtual void inspectState(StateWriter&) const {}

    // ---- geometry
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size s) { size_ = s; }
    Size getContentSize() const { return size_; }

    // setScale(s) sets both axes; getScale() is the x scale (the two agree when set uniformly).
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // The turn of a card flip about the vertical axis (what OrbitCamera animates): a factor on
    // the x axis applied after the scale, 1 facing front, -1 seen from behind. It is kept apart
    // from the scale so that a scale tween running beside a flip composes with it.
    void setFlipTurn(float turn) { flipTurn_ = turn; }
    float getFlipTurn() const { return flipTurn_; }

    // Degrees, clockwise on screen.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // ---- appearance
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    // When on, this node's displayed opacity and colour multiply into its children's (menus and
    // menu items use it so that fading a menu fades its buttons). Off by default.
    void setCascadeOpacityAndColor(bool on) { cascade_ = on; }
    bool isCascadeOpacityAndColor() const { return cascade_; }
    // Opacity and colour after cascading from the ancestors: what draw() shows.
    std::uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // ---- identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    int getZOrder() const { return z_; }

    // ---- children
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int z);
    void addChild(RefPtr<Node> child, int z, int tag);
    // Does nothing when `child` is not a child of this node.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int z);
    // The first child (in drawing order) with that tag or name, or null. Direct children only.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // ---- transforms and space conversion
    Affine nodeToParentTransform() const;
    Affine parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    // The axis-aligned box, in the parent's space, of the content rectangle (0,0)..size.
    Rect boundingBox() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The touch's scene location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // ---- drawing
    virtual void visit(Canvas& canvas, const Affine& parentWorld);
    virtual void draw(Canvas& canvas, const Affine& world);

    // ---- life in the running scene
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this node's and its descendants' actions and scheduled callbacks.
    virtual void cleanup();

    // ---- actions (see actions.h)
    // Starts `action` on this node and returns it (null when `action` is null). An action runs
    // on one node at a time: running it again restarts it here.
    Action* runAction(RefPtr<Action> action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // ---- scheduling (see scheduler.h). Keys are per node; scheduling an existing key again
    // replaces its callback and timing.
    // Calls fn every `interval` seconds (0 = every frame).
    void schedule(const std::string& key, SchedulerFunc fn, float interval = 0);
    void schedule(const std::string& key, SchedulerFunc fn, float interval, unsigned repeat, float delay);
    // Calls fn once, `delay` seconds from now.
    void scheduleOnce(const std::string& key, SchedulerFunc fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every scheduled callback of this node, including update().
    void unscheduleAllSelectors();
    // Calls update(dt) every frame (key "update").
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

private:
    void insertChild(RefPtr<Node> child, int z);
    void detachChild(std::size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float flipTurn_ = 1;
    float rotation_ = 0;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascade_ = false;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    int tag_ = kInvalidTag;
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
};

} // namespace engine
