/*
 * Hands touches to registered delegates, lower priority numbers first. Targeted delegates come
 * before standard ones and see one touch at a time; whoever claims a touch as it begins gets its
 * later phases and may swallow it. Standard delegates then receive the remaining touches as one
 * list. The dispatch loop works on copies of the lists that share their entries, so clearing an
 * entry's alive flag takes effect even in the middle of an event.
 */
#include "engine/touch.h"

#include "engine/ref.h"

#include <algorithm>
#include <set>

namespace engine {

struct TouchDispatcher::Targeted {
    TargetedTouchDelegate* delegate = nullptr;
    int priority = 0;
    bool swallows = false;
    bool alive = true;
    // Touches accepted in onTouchBegan() and not yet ended or cancelled. They are compared by
    // address, so a touch must keep the same Touch object through all its phases.
    std::set<const Touch*> claimed;
};

struct TouchDispatcher::Standard {
    StandardTouchDelegate* delegate = nullptr;
    int priority = 0;
    bool alive = true;
};

namespace {
// Inserts behind every entry of the same or a lower priority, so equal priorities keep the
// order of registration.
template <class T> void insertByPriority(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> entry) {
    // Priority 0 added to -1, 0, 5 goes between the 0 and the 5.
    auto at = std::upper_bound(list.begin(), list.end(), entry->priority,
                               [](int p, const std::shared_ptr<T>& e) { return p < e->priority; });
    list.insert(at, std::move(entry));
}

// Leaves alive untouched, so setPriority() can put the same entry back with its claimed touches
// intact. Callers that remove a delegate for good must clear the flag themselves.
template <class T, class D>
std::shared_ptr<T> take(std::vector<std::shared_ptr<T>>& list, const D* delegate) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->delegate == delegate; });
    if (it == list.end()) return nullptr;
    std::shared_ptr<T> entry = *it;
    list.erase(it);
    return entry;
}
// Keeps a reference-counted delegate (a layer, a menu) alive while it handles an event, so a
// handler that removes its own node from the scene can finish running.
template <class D> RefPtr<Ref> holdDuringCall(D* delegate) {
    Ref* ref = dynamic_cast<Ref*>(delegate);
    // An object with a count of 0 is not managed by references, and dropping a temporary one could
    // destroy it. Such delegates, and those not derived from Ref, are called without a hold.
    return ref && ref->refCount() > 0 ? RefPtr<Ref>(ref) : RefPtr<Ref>();
}
} // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    // A second registration is ignored along with its priority and swallow flag; use setPriority()
    // to move a delegate.
    if (!delegate || isRegistered(delegate)) return;
    auto e = std::make_shared<Targeted>();
    e->delegate = delegate;
    e->priority = priority;
    e->swallows = swallowsTouches;
    insertByPriority(targeted_, std::move(e));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate || isRegistered(delegate)) return;
    auto e = std::make_shared<Standard>();
    e->delegate = delegate;
    e->priority = priority;
    insertByPriority(standard_, std::move(e));
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    if (auto e = take(targeted_, delegate)) {
        e->alive = false;
        // The delegate gets no further phases of touches in progress, not even after registering
        // again, since that makes a new entry without claims.
        e->claimed.clear();
    }
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) {
    if (auto e = take(standard_, delegate)) e->alive = false;
}

void TouchDispatcher::removeAllDelegates() {
    // Clearing the lists alone would not stop a dispatch in progress, which iterates over its own
    // copies.
    for (auto& e : targeted_) e->alive = false;
    for (auto& e : standard_) e->alive = false;
    targeted_.clear();
    standard_.clear();
}

void TouchDispatcher::setPriority(TargetedTouchDelegate* delegate, int priority) {
    if (auto e = take(targeted_, delegate)) {
        // A dispatch in progress keeps the old order; the new one counts from the next event.
        e->priority = priority;
        insertByPriority(targeted_, std::move(e));
    }
}

void TouchDispatcher::setPriority(StandardTouchDelegate* delegate, int priority) {
    if (auto e = take(standard_, delegate)) {
        e->priority = priority;
        insertByPriority(standard_, std::move(e));
    }
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
    return std::any_of(targeted_.begin(), targeted_.end(),
                       [&](const auto& e) { return e->delegate == delegate; });
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const {
    return std::any_of(standard_.begin(), standard_.end(),
                       [&](const auto& e) { return e->delegate == delegate; });
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!enabled_ || touches.empty()) return;
    // Snapshots: handlers added during this event wait for the next one; removed ones are
    // marked dead and skipped at once.
    std::vector<std::shared_ptr<Targeted>> targeted = targeted_;
    std::vector<std::shared_ptr<Standard>> standard = standard_;
    // A separate copy, because swallowed touches are erased from it while the loop walks over
    // touches.
    std::vector<Touch*> remaining = touches;

    if (!targeted.empty()) {
        for (Touch* touch : touches) {
            for (auto& e : targeted) {
                if (!e->alive) continue;
                RefPtr<Ref> hold = holdDuringCall(e->delegate);
                bool claimed = false;
                if (phase == TouchPhase::Began) {
                    claimed = e->delegate->onTouchBegan(touch);
                    // A delegate that removed itself in its handler gets no claim recorded, but
                    // its answer still counts for swallowing below.
                    if (claimed && e->alive) e->claimed.insert(touch);
                } else if (e->claimed.count(touch)) {
                    claimed = true;
                    // Ended and Cancelled are the last phases of a touch, so the claim is dropped;
                    // Moved keeps it.
                    if (phase != TouchPhase::Moved) e->claimed.erase(touch);
                    if (phase == TouchPhase::Moved)
                        e->delegate->onTouchMoved(touch);
                    else if (phase == TouchPhase::Ended)
                        e->delegate->onTouchEnded(touch);
                    else
                        e->delegate->onTouchCancelled(touch);
                }
                // With touches A and B and A swallowed, later targeted delegates never see A and
                // the standard ones get only B. A claim without swallowing lets the loop go on, so
                // several delegates can claim the same touch.
                if (claimed && e->swallows) {
                    std::erase(remaining, touch);
                    break;
                }
            }
        }
    }

    if (remaining.empty()) return;
    for (auto& e : standard) {
        // Tested right before each call, since the handler of an earlier delegate may have removed
        // this one.
        if (!e->alive) continue;
        RefPtr<Ref> hold = holdDuringCall(e->delegate);
        switch (phase) {
        case TouchPhase::Began:
            e->delegate->onTouchesBegan(remaining);
            break;
        case TouchPhase::Moved:
            e->delegate->onTouchesMoved(remaining);
            break;
        case TouchPhase::Ended:
            e->delegate->onTouchesEnded(remaining);
            break;
        case TouchPhase::Cancelled:
            e->delegate->onTouchesCancelled(remaining);
            break;
        }
    }
}

} // namespace engine
