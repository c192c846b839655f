#pragma once
// `FrameHook<T>`: the live components of one type and a World hook that updates them once per
// frame. The hook installs itself in the current world the first time a component joins, and is
// forgotten when that world shuts down, so players work without a module install call.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

template <class T>
class FrameHook {
  public:
    FrameHook(FramePhase phase, int order, std::function<void(T*)> update)
        : phase_(phase), order_(order), update_(std::move(update)) {}

    void Add(T* item) {
        if (!installed_) {
            installed_ = true;
            World::AddHook(
                phase_, [this] { Run(); }, order_);
            World::AddShutdownHook([this] {
                installed_ = false;
                items_.clear();
            });
        }
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }

    // Runs the update on every member, on a snapshot (members may join or leave meanwhile).
    void Run() {
        std::vector<Ref<T>> snapshot(items_.begin(), items_.end());
        for (auto& r : snapshot) {
            T* t = r.get();
            if (t && std::find(items_.begin(), items_.end(), t) != items_.end()) update_(t);
        }
    }

  private:
    FramePhase phase_;
    int order_;
    std::function<void(T*)> update_;
    std::vector<T*> items_;
    bool installed_ = false;
};

}  // namespace engine
