// Intrusive reference counting: the ownership model of every engine object.
//
// Contract
// - A Ref starts with a count of 0. RefPtr<T> adds one reference while it holds the object and
//   drops it when it lets go; the object deletes itself when the count returns to 0.
// - Parents hold their children through RefPtr, a running action holds its target, the texture
//   cache and every sprite hold their textures. Everything else (a screen's pointer to one of its
//   own children) may be a plain pointer: the scene graph keeps the object alive.
// - Single-threaded by design: every engine object lives on the frame-loop thread, so the count
//   is a plain integer.
// - Make objects with makeRef<T>(args...), which hands back the first RefPtr.
#pragma once

#include <cstdint>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    // Drops one reference; deletes the object when it was the last one.
    void release() {
        if (--refCount_ == 0) delete this;
    }
    std::int32_t refCount() const { return refCount_; }

private:
    std::int32_t refCount_ = 0;
};

template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { *this = RefPtr(); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args> RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

} // namespace engine
