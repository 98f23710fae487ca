// The notification centre: named broadcasts to whoever registered for them.
//
// Contract
// - addObserver(owner, name, fn) registers fn for `name`; `owner` only identifies the
//   registration for removal (it is never dereferenced). The same owner may observe several
//   names, and a name several times.
// - postNotification(name) calls the observers of `name` in registration order. Observers
//   added from inside a callback are not called by the post already running; observers removed
//   from inside a callback are not called afterwards, even by the running post.
// - removeObserver(owner) drops every registration of the owner; removeObserver(owner, name)
//   only those for `name`. An owner must remove itself before it dies.
// - Single-threaded: call from the frame-loop thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    using Callback = std::function<void()>;

    static NotificationCenter& get();

    void addObserver(const void* owner, const std::string& name, Callback fn);
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, const std::string& name);
    void postNotification(const std::string& name);

    std::size_t observerCount() const { return observers_.size(); }

private:
    friend struct EngineReset; // engine_reset.h: a fresh start for hosts and tests
    struct Observer {
        const void* owner;
        std::string name;
        Callback fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

} // namespace engine
