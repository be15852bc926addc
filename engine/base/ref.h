#pragma once
// Intrusive reference counting for engine objects, and the owning handle the factories return.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

// Base of the shared engine objects: counted owners, deleted by the last one.
class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }  // one more owner
    void release() {            // one owner fewer; the last one deletes
        if (--refs_ == 0) delete this;
    }
    int referenceCount() const { return refs_; }  // owners right now

  private:
    int refs_ = 0;
};

// Owning handle: retains on copy, releases on destruction. Null when a build failed.
template <class T>
class Ptr {
  public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) {  // shares ownership of p
        if (p_) p_->retain();
    }
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    // From a handle of a derived type; a base handle never turns into a derived or unrelated one.
    template <class U>
    Ptr(const Ptr<U>& o) requires std::is_convertible_v<U*, T*> : Ptr(o.get()) {}
    ~Ptr() {
        if (p_) p_->release();
    }
    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }  // borrowed pointer
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // hand to APIs that borrow

  private:
    T* p_ = nullptr;
};

// Builds a T, runs its init(args...), and returns the owning handle, or null when init fails.
template <class T, class... Args>
Ptr<T> makeNode(Args&&... args) {
    Ptr<T> p(new T());
    if (!p->init(std::forward<Args>(args)...)) return nullptr;
    return p;
}

}  // namespace engine
