#pragma once
// `Tracked` is the base of everything that can be destroyed while others still refer to it
// (objects, components, assets). `Ref<T>` is a non-owning handle that reads as empty once its
// target has been destroyed: the engine's "destroyed counts as absent" rule.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Tracked {
  public:
    Tracked() : cell_(std::make_shared<Tracked*>(this)) {}
    // A copy is a new identity: refs to the original never see the copy.
    Tracked(const Tracked&) : cell_(std::make_shared<Tracked*>(this)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { *cell_ = nullptr; }

    const std::shared_ptr<Tracked*>& TrackCell() const { return cell_; }

  private:
    std::shared_ptr<Tracked*> cell_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) {        // NOLINT: implicit, like a pointer
        if (target) {
            cell_ = static_cast<const Tracked*>(target)->TrackCell();
            ptr_ = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

    // The target, or nullptr once it has been destroyed (or when never set).
    T* get() const { return cell_ && *cell_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT

    void reset() {
        cell_.reset();
        ptr_ = nullptr;
    }
    // True when the ref was set and its target has since been destroyed.
    bool IsDestroyed() const { return cell_ && !*cell_; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    std::shared_ptr<Tracked*> cell_;
    T* ptr_ = nullptr;
};

// True when a pointer or ref is absent or names something destroyed.
template <class T>
bool IsAbsent(const Ref<T>& r) {
    return !r;
}

}  // namespace engine
