// Touches and their dispatch to handlers.
//
// Contract
// - A Touch lives from its "began" until its "ended"/"cancelled" has been dispatched; handlers
//   may keep the pointer that long and no longer. Locations are in scene space (design units,
//   y up); the view locations (window pixels, y down) are kept too.
// - Targeted handlers get touches one by one, sorted by priority (lower numbers first; equal
//   priorities in the order they were added). In "began" each may claim the touch by
//   returning true; only the claiming handlers then get its moved/ended/cancelled. A handler
//   that claims with the swallow flag set takes the touch away from every handler after it,
//   targeted or standard.
// - Standard handlers (the layers' multi-touch callbacks) then get, in priority order, the
//   touches of the event that nobody swallowed; they are not called when none are left.
// - Handlers may be added and removed while a touch is being dispatched. An added handler
//   takes part from the next event on. A removed handler gets no further calls at all, not even
//   later in the same event, so it may be destroyed right after removing itself. A delegate
//   that is also a Ref (layers, menus) is held while it handles an event, so it may remove its
//   own node from the scene inside the handler and still finish running.
// - Single-threaded: the frame-loop thread only.
#pragma once

#include "engine/geometry.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Ordinary menus handle touches at this priority, ahead of handlers at the default 0.
inline constexpr int kMenuHandlerPriority = -128;

class Touch {
public:
    Touch(int id, Vec2 viewLocation, Vec2 location)
        : id_(id), view_(viewLocation), prevView_(viewLocation), startView_(viewLocation),
          location_(location), prev_(location), start_(location) {}

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return prev_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - prev_; }
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return prevView_; }
    Vec2 getStartLocationInView() const { return startView_; }

    // A new position of the same finger; the old one becomes the previous location.
    void moveTo(Vec2 viewLocation, Vec2 location) {
        prevView_ = view_;
        prev_ = location_;
        view_ = viewLocation;
        location_ = location;
    }

private:
    int id_;
    Vec2 view_, prevView_, startView_;
    Vec2 location_, prev_, start_;
};

// A handler of single touches (menus, scroll strips, layers in one-by-one mode).
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    // Return true to claim the touch and receive its moved/ended/cancelled.
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

// A handler of touch sets (layers in all-at-once mode).
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Adding a delegate that is already registered changes nothing.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Unknown delegates are ignored. A removed targeted delegate forgets its claimed touches.
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    // Moves a registered delegate behind the others of its new priority.
    void setPriority(TargetedTouchDelegate* delegate, int priority);
    void setPriority(StandardTouchDelegate* delegate, int priority);
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;

    // One event: the touches of one phase, in the order the platform reported them.
    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);

    // Turns all dispatch off (events are dropped) or back on.
    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

private:
    struct Targeted;
    struct Standard;
    std::vector<std::shared_ptr<Targeted>> targeted_;
    std::vector<std::shared_ptr<Standard>> standard_;
    bool enabled_ = true;
};

} // namespace engine
