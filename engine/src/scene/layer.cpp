/*
 * Ties a layer's touch, back key and accelerometer switches to the Director's dispatchers. The
 * setters store a switch and register the layer only while it is running; onEnter registers
 * whatever is switched on, and onExit takes it all out again. touchRegistered_ records whether the
 * layer has added itself for touches, so that it is added once and a changed setting knows whether
 * there is an entry to renew.
 */
#include "engine/layer.h"

#include "engine/director.h"

namespace engine {

Layer::Layer() {
    setContentSize(Director::get().getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

Layer::~Layer() {
    // A layer leaves the dispatchers in onExit; this covers one destroyed without leaving.
    Director& d = Director::get();
    d.getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    d.getTouchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
    d.removeKeypadLayer(this);
    d.removeAccelerometerLayer(this);
}

RefPtr<Layer> Layer::create() {
    return makeRef<Layer>();
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher& td = Director::get().getTouchDispatcher();
    if (touchMode_ == TouchMode::OneByOne)
        td.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    else
        td.addStandardDelegate(this, touchPriority_);
}

// Removes both kinds, because setTouchMode has already changed touchMode_ by the time this runs,
// and the old registration may be of the other kind.
void Layer::unregisterWithTouchDispatcher() {
    TouchDispatcher& td = Director::get().getTouchDispatcher();
    td.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    td.removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

// Brings the registration in line with the switches: registered exactly while running with
// touch enabled, with the current mode, priority and swallow flag.
void Layer::updateTouchRegistration() {
    // The old entry is dropped first, so a new mode, priority or swallow flag takes effect by
    // registering again.
    if (touchRegistered_) {
        unregisterWithTouchDispatcher();
        touchRegistered_ = false;
    }
    if (isRunning() && touchEnabled_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
}

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    // Called without checking touchRegistered_, unlike in the setters below, because turning touch
    // on has to create a registration that does not exist yet.
    updateTouchRegistration();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    if (touchRegistered_) updateTouchRegistration();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchRegistered_) updateTouchRegistration();
}

void Layer::setSwallowsTouches(bool swallow) {
    if (swallowsTouches_ == swallow) return;
    swallowsTouches_ = swallow;
    if (touchRegistered_) updateTouchRegistration();
}

// While the layer is not running only the flag changes, and onEnter acts on it later.
void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    if (on)
        Director::get().addKeypadLayer(this);
    else
        Director::get().removeKeypadLayer(this);
}

void Layer::setAccelerometerEnabled(bool on) {
    if (accelerometerEnabled_ == on) return;
    accelerometerEnabled_ = on;
    if (!isRunning()) return;
    if (on)
        Director::get().addAccelerometerLayer(this);
    else
        Director::get().removeAccelerometerLayer(this);
}

// The layer registers before its children so that, at equal priority, a screen layer is
// served before the layers and menus it holds.
void Layer::onEnter() {
    if (touchEnabled_ && !touchRegistered_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
    if (keypadEnabled_) Director::get().addKeypadLayer(this);
    if (accelerometerEnabled_) Director::get().addAccelerometerLayer(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchRegistered_) {
        unregisterWithTouchDispatcher();
        touchRegistered_ = false;
    }
    // Removal needs no check of the switches: the Director erases matching entries, and for a
    // layer that is not listed nothing changes.
    Director::get().removeKeypadLayer(this);
    Director::get().removeAccelerometerLayer(this);
    Node::onExit();
}

} // namespace engine
