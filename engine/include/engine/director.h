// Director: the running scene, the clock, the frame loop and the entry points for input.
//
// Contract
// - One process-wide instance, Director::get(), used from the frame-loop thread only.
// - Design space is fixed at 768 x 1024 with exact fit: getWinSize() is always 768 x 1024 and
//   the view (the real window, in pixels, set by the backend with setViewSize) is covered by
//   it, stretched per axis. convertToGL maps a view point (pixels, y down) to scene space
//   (design units, y up); convertToUI is the inverse. A view of size 0 maps everything to 0.
// - The clock: mainLoop(dt) advances now() by dt seconds and runs one frame: the actions,
//   then the scheduled callbacks, then a pending scene switch. Backends feed it real time,
//   tests and the headless runner step it exactly. Nothing else reads the wall clock.
//   A negative or non-finite dt counts as 0. While the loop is stopped (stopAnimation)
//   mainLoop does nothing and the clock stands still.
// - Scenes: runWithScene starts the first scene at once. replaceScene never switches in the
//   middle of engine work: the switch happens when the current frame or input event has
//   been handled completely (so the rest of a touch handler still runs on the old screen, and
//   the next event goes to the new one); called outside any engine work, it happens at the
//   start of the next mainLoop. Fingers still down are cancelled for the old scene's handlers
//   (the new scene never sees their moves and ends); the old scene gets onExit and cleanup, the
//   new one onEnter, then the old one is released (with its children, unless something else
//   holds them). A later replaceScene before the switch wins over an earlier one.
// - Input entry points take the touches of one platform event as (id, view x, view y). They are
//   ignored while no scene runs; touches with ids that are not down are dropped from moved/
//   ended/cancelled, and a "began" for an id already down first cancels the old touch.
//   A point that is not finite (in the view or once converted to scene space) is refused: a
//   "began" there is dropped, a move there is dropped, and an end or cancel there ends the
//   finger at its last location. Finite points however far away are delivered as they are.
//   Accelerometer readings with a coordinate that is not finite are dropped, whichever
//   platform (desktop, script, Android) reports them.
// - drawScene visits the running scene into the canvas (nothing without a scene).
#pragma once

#include "engine/canvas.h"
#include "engine/geometry.h"
#include "engine/ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class Layer;
class Scene;
class Scheduler;
class TouchDispatcher;

// One finger in a platform event: window pixels, y down.
struct TouchPoint {
    int id = 0;
    float x = 0, y = 0;
};

class Director {
public:
    static Director& get();

    // ---- window and coordinates
    Size getWinSize() const { return {kDesignWidth, kDesignHeight}; }
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    void setViewSize(float width, float height);
    Size getViewSize() const { return view_; }
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 scenePoint) const;

    // ---- scenes
    void runWithScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene);
    Scene* getRunningScene() const { return running_.get(); }

    // ---- the loop and the clock
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void mainLoop(double dt);
    double now() const { return now_; }
    std::uint64_t getTotalFrames() const { return frames_; }
    void drawScene(Canvas& canvas);

    // ---- input from the backends
    void touchesBegan(const std::vector<TouchPoint>& touches);
    void touchesMoved(const std::vector<TouchPoint>& touches);
    void touchesEnded(const std::vector<TouchPoint>& touches);
    void touchesCancelled(const std::vector<TouchPoint>& touches);
    void dispatchBackKey();
    // True when a layer of the running scene takes the back key now (dispatchBackKey reaches it).
    bool takesBackKey() const;
    void dispatchAcceleration(double x, double y, double z, double timestamp);

    // ---- the engine's parts
    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    TouchDispatcher& getTouchDispatcher() { return *touch_; }

    // Layers register here for the back key and the accelerometer (Layer does it itself).
    void addKeypadLayer(Layer* layer);
    void removeKeypadLayer(Layer* layer);
    void addAccelerometerLayer(Layer* layer);
    void removeAccelerometerLayer(Layer* layer);

private:
    friend struct EngineReset; // engine_reset.h: a fresh start for hosts and tests
    Director();
    ~Director();
    struct Input;

    class Busy; // marks engine work in progress; applies a pending switch when the outermost ends
    void applyPendingScene();
    void dispatchTouches(int phase, const std::vector<TouchPoint>& touches);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touch_;
    std::unique_ptr<Input> input_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    Size view_{kDesignWidth, kDesignHeight};
    double interval_ = 1.0 / 60;
    double now_ = 0;
    std::uint64_t frames_ = 0;
    bool animating_ = true;
    int busy_ = 0;
};

} // namespace engine
