// Actions: animations of a node's properties over time, and their manager.
//
// Contract
// - An action is data plus step(dt). Timed actions (FiniteTimeAction) keep the elapsed time
//   and compute every tween from it, t = elapsed / duration clamped to 0..1; nothing is
//   accumulated frame by frame, so uneven frames give the same result at the same time. When
//   the time is up the property lands exactly on its target value.
// - Start values (a MoveTo's starting point, a ScaleBy's starting scale) are read from the
//   target when the action starts; inside a Sequence that is when its turn comes.
// - Node::runAction starts an action; the action manager steps it every frame the target is in
//   the running scene, from the frame after it was started (a 0.001 s move lands on the next
//   frame). A running action holds its target (RefPtr) until it finishes or is stopped.
// - Sequence lasts exactly the sum of its parts; time left over when a part ends flows into
//   the next part in the same step, and instant parts (CallFunc, Hide...) run exactly once
//   when the time reaches them. Spawn lasts as long as its longest part. Repeat(n) lasts n
//   times its inner action; RepeatForever never ends and carries surplus time into the next
//   round (at most kMaxRoundsPerStep rounds per step; further whole rounds of a huge step are
//   skipped, keeping the phase).
// - An action object runs on one node at a time. Parts given to a Sequence, Spawn, Repeat or
//   easing belong to it; do not run them separately at the same time.
// - Stopping actions (any, including the one running) from inside a CallFunc is safe: the
//   stopped action does nothing further, not even later in the same step.
// - FadeIn animates opacity 0 -> 255 and FadeOut 255 -> 0 whatever the starting opacity; FadeTo
//   goes from the current opacity. RotateTo takes the shorter way round.
// - OrbitCamera, in this 2D engine, is a horizontal flip: the target's flip turn (Node::
//   setFlipTurn, a factor on the x axis on top of the scale) becomes cos(angleZ), angleZ running
//   from `angleZ` to `angleZ + deltaAngleZ` degrees (0 -> 180 mirrors the node, 0 -> 90 turns it
//   edge-on); radius and the x angle do nothing. The scale is left alone, so a ScaleTo beside
//   the flip (in a Spawn) composes with it.
// - Tweens set their property outright each frame; they do not add to what others did. When
//   two run on one node (a bob started after a move-to), the one stepped last that frame, the
//   later started, decides the position; the parts of a Spawn step in the order given.
// - Durations are in seconds; negative durations count as 0.
#pragma once

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/sprite.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr int kMaxRoundsPerStep = 64;

    // Binds the action to `target` and resets its progress. The action manager calls it.
    virtual void startWithTarget(Node* target);
    // Ends the action where it stands. Called once when it finishes or is stopped.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // True between stop() and the next start.
    bool isStopped() const { return stopped_; }

protected:
    Node* target_ = nullptr;
    bool stopped_ = true;

private:
    int tag_ = kInvalidTag;
};

// An action with a known duration, driven by normalised time.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(duration_); }
    double durationSeconds() const { return duration_; }
    double getElapsed() const { return elapsed_; }

    void startWithTarget(Node* target) override;
    // Adds dt to the elapsed time and shows the state at that time.
    void step(float dt) override;
    bool isDone() const override;
    // Shows the state at t (0 = start, 1 = end); values outside 0..1 come from easings.
    virtual void update(float t) = 0;
    // Shows the state `seconds` into the action; the default is update(seconds / duration),
    // with the end (seconds >= duration) exactly t = 1. Compositions override it to hand
    // their parts exact times rather than rounded fractions.
    virtual void updateAt(double seconds);

protected:
    explicit FiniteTimeAction(double duration);
    double duration_;
    double elapsed_ = 0;
    bool firstStep_ = true;
};

// Tweens over a duration.
class ActionInterval : public FiniteTimeAction {
protected:
    using FiniteTimeAction::FiniteTimeAction;
};

// Happens at once (duration 0), on the action's first step.
class ActionInstant : public FiniteTimeAction {
protected:
    ActionInstant() : FiniteTimeAction(0) {}
};

// ---- tweens

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, Vec2 position);
    Vec2 start_, end_;
};

class MoveBy : public MoveTo {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;

private:
    MoveBy(float duration, Vec2 delta);
    Vec2 delta_;
};

class JumpBy : public ActionInterval {
public:
    // `jumps` arcs of `height` on the way from the start to start + delta.
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps);
    Vec2 start_, delta_;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    JumpTo(float duration, Vec2 position, float height, int jumps);
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy);
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float fx, float fy);
    float factorX_, factorY_;
};

class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees);
    float end_, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees);
    float delta_, start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, float from, float to, bool fromCurrent);
    float from_, to_;
    bool fromCurrent_;
};

class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 0, 255, false) {}
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 255, 0, false) {}
};

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B color);
    Color3B start_, end_;
};

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// The horizontal flip described at the top of this file.
class OrbitCamera : public ActionInterval {
public:
    static RefPtr<OrbitCamera> create(float duration, float radius, float deltaRadius, float angleZ,
                                      float deltaAngleZ, float angleX, float deltaAngleX);
    void update(float t) override;

private:
    OrbitCamera(float duration, float angleZ, float deltaAngleZ);
    float angleZ_, deltaAngleZ_;
};

// Frames of a frame animation: pictures shown `delayPerUnit` seconds each.
class Animation : public Ref {
public:
    static RefPtr<Animation> create(float delayPerUnit = 0);
    // Loads each name through the texture cache (missing files show the placeholder).
    static RefPtr<Animation> createWithFileNames(const std::vector<std::string>& fileNames,
                                                 float delayPerUnit);
    void addSpriteFrameWithFileName(const std::string& fileName);
    void addSpriteFrameWithTexture(RefPtr<Texture> texture);
    void addSpriteFrame(SpriteFrame frame);
    void setDelayPerUnit(float delay) { delay_ = delay; }
    float getDelayPerUnit() const { return delay_; }
    const std::vector<SpriteFrame>& getFrames() const { return frames_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    explicit Animation(float delay) : delay_(delay) {}
    float delay_;
    std::vector<SpriteFrame> frames_;
};

// Shows the animation's frames on a Sprite target, frame i from i * delay on. With
// restoreOriginalFrame the picture shown before the animation comes back when it stops.
// On a target that is not a Sprite it only takes time.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(RefPtr<Animation> animation, bool restoreOriginalFrame = false);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    Animate(RefPtr<Animation> animation, bool restore);
    RefPtr<Animation> animation_;
    bool restore_;
    SpriteFrame original_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

// ---- composition

class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> createWithTwoActions(RefPtr<FiniteTimeAction> a, RefPtr<FiniteTimeAction> b);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAt(double seconds) override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<double> ends_; // end time of each part
    std::size_t current_ = 0;  // the first part not yet finished
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> createWithTwoActions(RefPtr<FiniteTimeAction> a, RefPtr<FiniteTimeAction> b);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAt(double seconds) override;

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAt(double seconds) override;

private:
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned round_ = 0; // rounds finished
};

class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    explicit RepeatForever(RefPtr<FiniteTimeAction> action);
    RefPtr<FiniteTimeAction> inner_;
    double elapsed_ = 0; // within the current round
};

// Back-out easing: overshoots the target a little, then settles on it.
class EaseBackOut : public ActionInterval {
public:
    static RefPtr<EaseBackOut> create(RefPtr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit EaseBackOut(RefPtr<FiniteTimeAction> action);
    RefPtr<FiniteTimeAction> inner_;
};

// ---- instants

// Calls a function when its time comes: with nothing, with the target, or with the target and
// a data pointer the caller keeps alive.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;

protected:
    CallFunc() = default;
    std::function<void()> fn_;
    std::function<void(Node*)> fnN_;
    std::function<void(Node*, void*)> fnND_;
    void* data_ = nullptr;
};

class CallFuncN : public CallFunc {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
};

class CallFuncND : public CallFunc {
public:
    static RefPtr<CallFuncND> create(std::function<void(Node*, void*)> fn, void* data);
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 position);
    void update(float t) override;

private:
    explicit Place(Vec2 p) : position_(p) {}
    Vec2 position_;
};

// ---- the manager

// Runs the actions of every node. Owned by the director; Node's action methods use it.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`; an action already running (anywhere) is stopped first.
    void addAction(RefPtr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Steps every unpaused action by dt; finished actions are stopped and dropped.
    void update(float dt);

private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace engine
