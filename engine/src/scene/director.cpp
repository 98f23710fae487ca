#include "engine/director.h"
#include "engine/texture_cache.h"

#include "engine/actions.h"
#include "engine/engine_reset.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/touch.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

struct Director::Input {
    std::map<int, std::unique_ptr<Touch>> touches; // fingers that are down, by platform id
    std::vector<Layer*> keypad;
    std::vector<Layer*> accelerometer;
};

// Engine work in progress (a frame or an input event). A scene switch asked for meanwhile is
// applied when the outermost piece of work has finished.
class Director::Busy {
public:
    explicit Busy(Director& d) : d_(d) { ++d_.busy_; }
    ~Busy() {
        if (--d_.busy_ == 0) d_.applyPendingScene();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    Director& d_;
};

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actions_(std::make_unique<ActionManager>()),
      touch_(std::make_unique<TouchDispatcher>()), input_(std::make_unique<Input>()) {}

Director::~Director() = default;

Director& Director::get() {
    // Never destroyed: nodes released during static destruction still reach the scheduler.
    static Director* instance = new Director();
    return *instance;
}

// ---- coordinates

void Director::setViewSize(float width, float height) {
    view_ = {width, height};
}

Vec2 Director::convertToGL(Vec2 p) const {
    float sx = view_.width > 0 ? kDesignWidth / view_.width : 0;
    float sy = view_.height > 0 ? kDesignHeight / view_.height : 0;
    return {p.x * sx, (view_.height - p.y) * sy};
}

Vec2 Director::convertToUI(Vec2 p) const {
    float sx = view_.width / kDesignWidth;
    float sy = view_.height / kDesignHeight;
    return {p.x * sx, view_.height - p.y * sy};
}

// ---- scenes

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!scene) return;
    if (running_ || busy_ > 0) {
        replaceScene(std::move(scene));
        return;
    }
    next_ = std::move(scene);
    applyPendingScene();
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (!scene) return;
    next_ = std::move(scene);
}

void Director::applyPendingScene() {
    if (!next_) return;
    while (next_) {
        // Fingers still down belong to the old screen: its handlers see them cancelled, and
        // the new screen starts with none down.
        if (!input_->touches.empty()) {
            std::vector<std::unique_ptr<Touch>> down;
            std::vector<Touch*> set;
            for (auto& [id, t] : input_->touches) {
                set.push_back(t.get());
                down.push_back(std::move(t));
            }
            input_->touches.clear();
            touch_->dispatch(TouchPhase::Cancelled, set);
        }
        RefPtr<Scene> old = std::move(running_);
        running_ = std::move(next_);
        if (old && old != running_) {
            if (old->isRunning()) old->onExit();
            old->cleanup();
        }
        if (!running_->isRunning()) running_->onEnter();
        old.reset();
    }
    // The screen left behind has let go of its pictures: keep only the budget of them.
    TextureCache::get().trimUnused();
}

// ---- loop

void Director::setAnimationInterval(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) interval_ = seconds;
}

void Director::mainLoop(double dt) {
    if (!animating_) return;
    applyPendingScene();
    Busy busy(*this);
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    now_ += dt;
    ++frames_;
    actions_->update(static_cast<float>(dt));
    scheduler_->update(static_cast<float>(dt));
}

void Director::drawScene(Canvas& canvas) {
    if (running_) running_->visit(canvas, Affine::identity());
}

// ---- input

namespace {
bool isUsable(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
} // namespace

void Director::dispatchTouches(int phase, const std::vector<TouchPoint>& points) {
    if (!running_) return;
    Busy busy(*this);
    auto& down = input_->touches;
    auto touchPhase = static_cast<TouchPhase>(phase);
    if (touchPhase == TouchPhase::Began) {
        // A "began" for a finger we think is down means we missed its end: cancel it first.
        std::vector<Touch*> stale;
        for (const TouchPoint& p : points) {
            auto it = down.find(p.id);
            if (it != down.end() && std::find(stale.begin(), stale.end(), it->second.get()) == stale.end())
                stale.push_back(it->second.get());
        }
        if (!stale.empty()) {
            touch_->dispatch(TouchPhase::Cancelled, stale);
            for (Touch* t : stale) down.erase(t->getID());
        }
    }
    std::vector<Touch*> set;
    for (const TouchPoint& p : points) {
        const Vec2 view{p.x, p.y};
        const Vec2 scene = convertToGL(view);
        // A host can hand over NaN or infinite coordinates (a broken driver, a bad cast on its
        // side). Such a point never reaches a handler: a finger cannot go down there, a move there
        // is dropped, and an end there ends the finger where it last was.
        const bool usable = isUsable(view) && isUsable(scene);
        if (touchPhase == TouchPhase::Began) {
            if (!usable || down.count(p.id)) continue; // or the same id twice in one event
            auto t = std::make_unique<Touch>(p.id, view, scene);
            set.push_back(t.get());
            down[p.id] = std::move(t);
        } else {
            auto it = down.find(p.id);
            if (it == down.end()) continue;
            if (std::find(set.begin(), set.end(), it->second.get()) != set.end()) continue;
            if (usable) {
                it->second->moveTo(view, scene);
            } else if (touchPhase == TouchPhase::Moved) {
                continue;
            }
            set.push_back(it->second.get());
        }
    }
    if (set.empty()) return;
    // Ended and cancelled touches stay alive until every handler has seen them.
    std::vector<std::unique_ptr<Touch>> finished;
    if (touchPhase == TouchPhase::Ended || touchPhase == TouchPhase::Cancelled) {
        for (Touch* t : set) {
            auto it = down.find(t->getID());
            finished.push_back(std::move(it->second));
            down.erase(it);
        }
    }
    touch_->dispatch(touchPhase, set);
}

void Director::touchesBegan(const std::vector<TouchPoint>& t) {
    dispatchTouches(int(TouchPhase::Began), t);
}
void Director::touchesMoved(const std::vector<TouchPoint>& t) {
    dispatchTouches(int(TouchPhase::Moved), t);
}
void Director::touchesEnded(const std::vector<TouchPoint>& t) {
    dispatchTouches(int(TouchPhase::Ended), t);
}
void Director::touchesCancelled(const std::vector<TouchPoint>& t) {
    dispatchTouches(int(TouchPhase::Cancelled), t);
}

namespace {
// Calls fn on each layer registered when the event started that is still registered when its
// turn comes (an earlier handler may have removed or destroyed it).
template <class Fn> void eachStillRegistered(const std::vector<Layer*>& live, Fn fn) {
    std::vector<Layer*> snapshot = live;
    for (Layer* l : snapshot) {
        if (std::find(live.begin(), live.end(), l) == live.end()) continue;
        // Alive until its handler returns, even if it removes itself from the scene.
        RefPtr<Layer> hold = l->refCount() > 0 ? RefPtr<Layer>(l) : RefPtr<Layer>();
        fn(l);
    }
}
} // namespace

void Director::dispatchBackKey() {
    if (!running_) return;
    Busy busy(*this);
    eachStillRegistered(input_->keypad, [](Layer* l) { l->onBackKey(); });
}

bool Director::takesBackKey() const {
    return running_ && !input_->keypad.empty();
}

void Director::dispatchAcceleration(double x, double y, double z, double timestamp) {
    if (!running_) return;
    // A reading that is not a number or is infinite is no tilt; one would poison whatever a
    // layer builds up from the readings (a drifting backdrop) for good.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    Busy busy(*this);
    Acceleration a{x, y, z, timestamp};
    eachStillRegistered(input_->accelerometer, [&](Layer* l) { l->onAcceleration(a); });
}

void Director::addKeypadLayer(Layer* layer) {
    if (layer && std::find(input_->keypad.begin(), input_->keypad.end(), layer) == input_->keypad.end())
        input_->keypad.push_back(layer);
}

void Director::removeKeypadLayer(Layer* layer) {
    std::erase(input_->keypad, layer);
}

void Director::addAccelerometerLayer(Layer* layer) {
    auto& list = input_->accelerometer;
    if (layer && std::find(list.begin(), list.end(), layer) == list.end()) list.push_back(layer);
}

void Director::removeAccelerometerLayer(Layer* layer) {
    std::erase(input_->accelerometer, layer);
}

// ---- tests

void EngineReset::director() {
    Director& d = Director::get();
    d.next_.reset();
    RefPtr<Scene> old = std::move(d.running_);
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    old.reset();
    d.actions_->removeAllActions();
    d.scheduler_->unscheduleAll();
    d.touch_->removeAllDelegates();
    d.touch_->setDispatchEvents(true);
    d.input_->touches.clear();
    d.input_->keypad.clear();
    d.input_->accelerometer.clear();
    d.view_ = {kDesignWidth, kDesignHeight};
    d.interval_ = 1.0 / 60;
    d.now_ = 0;
    d.frames_ = 0;
    d.animating_ = true;
    d.busy_ = 0;
}

} // namespace engine
