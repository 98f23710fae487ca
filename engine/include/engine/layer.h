// Layer: a full-window node that receives input. Every screen of the game is a Layer.
//
// Contract
// - A Layer covers the window: content size 768 x 1024, position (0,0) names its lower-left
//   corner (ignoreAnchorPointForPosition), anchor (0.5,0.5) is the pivot of scale and rotation.
// - Input switches take effect while the layer is in the running scene: it registers with
//   the dispatchers in onEnter and unregisters in onExit (and when destroyed). Switching
//   while running registers or unregisters at once.
// - Touches: all-at-once mode (the default) delivers touch sets to onTouchesBegan/Moved/
//   Ended/Cancelled as a standard handler; one-by-one mode registers as a targeted handler
//   and delivers onTouchBegan/Moved/Ended/Cancelled for each touch (see touch.h), claiming
//   with the swallow flag given by setSwallowsTouches (default true). Subclasses that want
//   another registration override registerWithTouchDispatcher().
// - Back key: onBackKey() on every keypad-enabled layer of the running scene, in the order
//   they were enabled. Accelerometer: onAcceleration() the same way. A layer is held while any
//   of its callbacks runs, so it may remove itself from the scene there.
#pragma once

#include "engine/node.h"
#include "engine/touch.h"

#include <vector>

namespace engine {

struct Acceleration {
    double x = 0, y = 0, z = 0; // in g, device axes
    double timestamp = 0;       // seconds, as the platform reported it
};

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    Layer();
    ~Layer() override;
    static RefPtr<Layer> create();
    const char* typeName() const override { return "Layer"; }

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setAccelerometerEnabled(bool on);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    // Touch sets (all-at-once mode).
    void onTouchesBegan(const std::vector<Touch*>&) override {}
    void onTouchesMoved(const std::vector<Touch*>&) override {}
    void onTouchesEnded(const std::vector<Touch*>&) override {}
    void onTouchesCancelled(const std::vector<Touch*>&) override {}
    // Single touches (one-by-one mode); return true to claim.
    bool onTouchBegan(Touch*) override { return false; }
    void onTouchMoved(Touch*) override {}
    void onTouchEnded(Touch*) override {}
    void onTouchCancelled(Touch*) override {}

    virtual void onBackKey() {}
    virtual void onAcceleration(const Acceleration&) {}

    void onEnter() override;
    void onExit() override;

protected:
    // Registers this layer with the touch dispatcher as its mode asks.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

private:
    void updateTouchRegistration();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool accelerometerEnabled_ = false;
    bool touchRegistered_ = false;
};

} // namespace engine
