#include "engine/actions.h"

#include <algorithm>

namespace engine {

struct ActionManager::Entry {
    RefPtr<Action> action;
    RefPtr<Node> target; // a running action keeps its node alive
    bool paused = false;
    bool alive = true;

    // Ends the entry once: it is marked dead first so that a stop() reaching back into the
    // manager cannot end it twice.
    void end() {
        alive = false;
        if (!action->isStopped()) action->stop();
    }
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    removeAction(action.get());
    auto e = std::make_shared<Entry>();
    e->action = std::move(action);
    e->target = target;
    e->paused = paused;
    e->action->startWithTarget(target);
    entries_.push_back(std::move(e));
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->alive && entries_[i]->action.get() == action) {
            std::shared_ptr<Entry> e = entries_[i];
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            e->end();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    std::vector<std::shared_ptr<Entry>> removed;
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (!e->alive || e->target.get() != target) return false;
        removed.push_back(e);
        return true;
    });
    for (auto& e : removed) e->end();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActions() {
    std::vector<std::shared_ptr<Entry>> removed;
    removed.swap(entries_);
    for (auto& e : removed)
        if (e->alive) e->end();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : entries_)
        if (e->alive && e->target.get() == target && e->action->getTag() == tag) return e->action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->alive && e->target.get() == target;
    }));
}

void ActionManager::pauseTarget(const Node* target) {
    for (auto& e : entries_)
        if (e->target.get() == target) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto& e : entries_)
        if (e->target.get() == target) e->paused = false;
}

void ActionManager::update(float dt) {
    // A snapshot: actions started during this step begin next frame; stopped ones are
    // marked dead and skipped. Each entry's shared pointer keeps its action and target alive
    // until the step that is running it has returned.
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (auto& e : snapshot) {
        if (!e->alive || e->paused) continue;
        e->action->step(dt);
        if (e->alive && e->action->isDone()) {
            auto it = std::find(entries_.begin(), entries_.end(), e);
            if (it != entries_.end()) entries_.erase(it);
            e->end();
        }
    }
}

} // namespace engine
