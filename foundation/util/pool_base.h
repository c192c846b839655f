#pragma once
// `PoolBase<T>`: a pool of reusable items (T is a pointer-like handle: a raw or shared pointer)
// with a capacity, lifecycle events and counts. Items are made from `Origin` by the generator
// and disposed of only by the terminator; the last returned item is handed out first.
// `IPoolBase` and `IPoolObject` let pools and items know each other. Main thread only.
#include <algorithm>
#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"

namespace Orbisk::Util {

class IPoolBase {
  public:
    virtual ~IPoolBase() = default;
    // `item` holds a T of the pool; anything else counts as none.
    virtual bool Contains(const std::any& item) const = 0;
    virtual void Return(const std::any& item) = 0;
    virtual void Terminate(const std::any& item) = 0;
};

// Items that want to know their pool.
class IPoolObject {
  public:
    virtual ~IPoolObject() = default;
    virtual IPoolBase* OwnPool() const = 0;
    virtual void SetOwnPool(IPoolBase* pool) = 0;
    virtual void OnGenerate() = 0;
    virtual void OnGet() = 0;
    virtual void OnReturn() = 0;
    virtual void OnTerminate() = 0;
};

template <class T>
class PoolBase : public IPoolBase {
  public:
    static constexpr int Limit = 2147483591;  // 0x7FFFFFC7

    using Generator = std::function<T(T)>;
    using Terminator = std::function<void(T)>;

    // Throws std::invalid_argument without generator or terminator; starts full of inactive items.
    PoolBase(T origin, Generator generator, Terminator terminator, int capacity)
        : PoolBase(std::move(origin), std::move(generator), std::move(terminator)) {
        Resize(capacity, false);
        Prepare(capacity, true);
    }
    ~PoolBase() override = default;
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;

    /* COUNTS */
    int Capacity() const { return capacity_; }
    int Count() const { return ActiveCount() + InactiveCount(); }
    int ActiveCount() const { return static_cast<int>(actives.size()); }
    int InactiveCount() const { return static_cast<int>(inactives.size()); }
    int AvailableCount() const { return capacity_ - ActiveCount(); }
    int EmptyCount() const { return capacity_ - Count(); }
    const T& Origin() const { return origin_; }

    /* USE */
    // The last inactive item, or a new one (growing the capacity by one when allowed); none when full.
    T Get(bool increaseCapacity = true) {
        if (!inactives.empty()) {
            T item = inactives.back();
            inactives.pop_back();
            actives.insert(item);
            RaiseGet(item);
            return item;
        }
        if (increaseCapacity && EmptyCount() <= 0) Resize(capacity_ + 1, false);
        if (EmptyCount() <= 0) return T{};
        T item{};
        if (!TryGenerate(item)) return T{};
        actives.insert(item);
        RaiseGet(item);
        return item;
    }

    // Ignored for a missing item or one that is not active.
    void Return(T item) {
        if (IsTrueNull(item) || actives.find(item) == actives.end()) return;
        actives.erase(item);
        RaiseReturn(item);
        inactives.push_back(item);
    }

    void ReturnAll() {
        std::vector<T> items(actives.begin(), actives.end());
        for (const T& item : items) RaiseReturn(item);
        inactives.insert(inactives.end(), items.begin(), items.end());
        actives.clear();
    }

    void Terminate(T item) {
        if (IsTrueNull(item)) return;
        if (actives.erase(item) > 0) {
            RaiseReturn(item);
        } else if (auto it = std::find(inactives.begin(), inactives.end(), item); it != inactives.end()) {
            inactives.erase(it);
        } else {
            return;
        }
        TerminateStep(item);
    }

    virtual void Clear(bool trimExcess = false) {
        std::vector<T> items(actives.begin(), actives.end());
        for (const T& item : items) {
            RaiseReturn(item);
            TerminateStep(item);
        }
        actives.clear();
        std::vector<T> rest;
        rest.swap(inactives);
        for (const T& item : rest) TerminateStep(item);
        if (trimExcess) TrimExcess();
    }

    // Makes `count` inactive items ahead of use (all or nothing as to room; failed makes are skipped).
    void Prepare(int count, bool increaseCapacity = true) {
        if (count <= 0) return;
        if (increaseCapacity && EmptyCount() < count) Resize(capacity_ + count, false);
        if (EmptyCount() < count) return;
        inactives.reserve(static_cast<size_t>(GetOptimalCapacity(count + InactiveCount())));
        for (int i = 0; i < count; ++i) {
            T item{};
            if (!TryGenerate(item)) continue;
            RaiseReturn(item);
            inactives.push_back(item);
        }
    }

    // Throws std::out_of_range for a negative capacity; never shrinks below the active count.
    virtual void Resize(int capacity, bool trimExcess = false) {
        if (capacity < 0) throw std::out_of_range("capacity");
        if (capacity == capacity_) return;
        if (capacity > Limit) {
            engine::Log::Info("Resize : capacity greater than Limit(" + std::to_string(capacity) + "/" +
                              std::to_string(Limit) + ")");
            return;
        }
        if (capacity < ActiveCount()) return;
        const bool grew = capacity > capacity_;
        capacity_ = capacity;
        if (grew) return;
        int n = Count() - capacity;
        if (n > 0) {
            const size_t first = inactives.size() - static_cast<size_t>(n);
            std::vector<T> dropped(inactives.begin() + static_cast<std::ptrdiff_t>(first), inactives.end());
            inactives.resize(first);
            for (const T& item : dropped) TerminateStep(item);
        }
        if (trimExcess) TrimExcess();
    }

    bool Contains(T item) const {
        return !IsTrueNull(item) && (actives.count(item) > 0 ||
                                     std::find(inactives.begin(), inactives.end(), item) != inactives.end());
    }

    // Decides which item Get hands out next (the last after sorting).
    void SortInactives(const std::function<bool(const T&, const T&)>& less) {
        std::stable_sort(inactives.begin(), inactives.end(), less);
    }
    const std::unordered_set<T>& GetActives() const { return actives; }
    const std::vector<T>& GetInactives() const { return inactives; }
    std::vector<T> CloneActives() const { return std::vector<T>(actives.begin(), actives.end()); }
    std::vector<T> CloneInactives() const { return inactives; }

    // 4 below 4, then the next power of two, at most Limit.
    static int GetOptimalCapacity(int count) {
        if (count < 4) return 4;
        if (count > Limit - 1) return Limit;
        long long p = 4;
        while (p < count) p *= 2;
        return p > Limit ? Limit : static_cast<int>(p);
    }

    /* IPoolBase */
    bool Contains(const std::any& item) const override {
        const T* t = std::any_cast<T>(&item);
        return t && Contains(*t);
    }
    void Return(const std::any& item) override {
        if (const T* t = std::any_cast<T>(&item)) Return(*t);
    }
    void Terminate(const std::any& item) override {
        if (const T* t = std::any_cast<T>(&item)) Terminate(*t);
    }

  protected:
    // For derived pools whose events must see the derived object: they call Resize and Prepare
    // at the end of their own constructor.
    PoolBase(T origin, Generator generator, Terminator terminator)
        : origin_(std::move(origin)), generator_(std::move(generator)), terminator_(std::move(terminator)) {
        if (!generator_) throw std::invalid_argument("PoolBase : generator is null");
        if (!terminator_) throw std::invalid_argument("PoolBase : terminator is null");
    }

    virtual void OnGenerate(const T& item) { (void)item; }
    virtual void OnGet(const T& item) { (void)item; }
    virtual void OnReturn(const T& item) { (void)item; }
    virtual void OnTerminate(const T& item) { (void)item; }

    void TrimExcess() {
        actives.rehash(0);
        std::vector<T> copy;
        copy.reserve(static_cast<size_t>(GetOptimalCapacity(InactiveCount())));
        copy.assign(inactives.begin(), inactives.end());
        inactives.swap(copy);
    }
    static bool IsTrueNull(const T& item) { return item == nullptr; }
    // False for an item whose target was destroyed behind the pool's back (raw-pointer pools).
    virtual bool IsAlive(const T& item) const { return !IsTrueNull(item); }

    std::unordered_set<T> actives;
    std::vector<T> inactives;

  private:
    IPoolObject* AsPoolObject(const T& item) const {
        if (!IsAlive(item)) return nullptr;
        using P = std::remove_cvref_t<decltype(*item)>;
        if constexpr (std::is_polymorphic_v<P>)
            return dynamic_cast<IPoolObject*>(&*item);
        else
            return nullptr;
    }

    bool TryGenerate(T& out) {
        T item{};
        try {
            item = generator_(origin_);
            if (IsTrueNull(item)) return false;
            if (IPoolObject* po = AsPoolObject(item)) po->SetOwnPool(this);
            OnGenerate(item);
            if (IPoolObject* po = AsPoolObject(item)) po->OnGenerate();
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
            if (!IsTrueNull(item)) TerminateStep(item);
            return false;
        } catch (...) {
            engine::Log::Exception("unknown exception");
            if (!IsTrueNull(item)) TerminateStep(item);
            return false;
        }
        out = item;
        return true;
    }

    void RaiseGet(const T& item) {
        OnGet(item);
        if (IPoolObject* po = AsPoolObject(item)) po->OnGet();
    }
    void RaiseReturn(const T& item) {
        OnReturn(item);
        if (IPoolObject* po = AsPoolObject(item)) po->OnReturn();
    }
    void TerminateStep(const T& item) {
        try {
            OnTerminate(item);
            if (IPoolObject* po = AsPoolObject(item)) {
                po->OnTerminate();
                po->SetOwnPool(nullptr);
            }
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        } catch (...) {
            engine::Log::Exception("unknown exception");
        }
        try {
            terminator_(item);
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        } catch (...) {
            engine::Log::Exception("unknown exception");
        }
    }

    T origin_;
    Generator generator_;
    Terminator terminator_;
    int capacity_ = 0;
};

}  // namespace Orbisk::Util
