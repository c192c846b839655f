/*
 * Connects PoolBase to scene objects by wrapping the generator and supplying the terminator. Each
 * item a generator makes is recorded in refs_, next to an engine reference that tells whether it
 * still exists. Returning, alive checks and termination all go through that map, so an item
 * destroyed elsewhere is noticed before its pointer is used.
 */
#pragma once
// `ObjectPool<T>`: a pool of scene components (T*) copied from a template component. Returned
// items have their object deactivated; terminated ones have their object destroyed when it
// still exists. Main thread only.
#include <functional>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "foundation/util/pool_base.h"

namespace Orbisk::Util {

template <class T>
class ObjectPool : public PoolBase<T*> {
    using Base = PoolBase<T*>;

  public:
    bool InactiveObject = true;

    // The caller's generator.
    ObjectPool(T* origin, typename Base::Generator generator, int capacity)
        : Base(origin, Track(std::move(generator)), MakeTerminator()) {
        Fill(capacity);
    }
    // Copies `origin` under `initParent`, named like `origin`, then runs `initializer` when given.
    ObjectPool(T* origin, engine::Object* initParent, int capacity)
        : ObjectPool(origin, initParent, nullptr, capacity) {}
    ObjectPool(T* origin, engine::Object* initParent, std::function<void(T*)> initializer, int capacity)
        : Base(origin, Track(CopyUnder(initParent, std::move(initializer))), MakeTerminator()) {
        Fill(capacity);
    }

  protected:
    void OnReturn(T* const& item) override {
        Base::OnReturn(item);
        // With InactiveObject false, a returned item's object keeps its active state.
        if (InactiveObject && Alive(item)) item->gameObject()->SetActive(false);
    }

    bool IsAlive(T* const& item) const override { return Alive(item); }

  private:
    // Called from the constructor bodies because the generator writes to refs_, which is built
    // only after the base class.
    void Fill(int capacity) {
        this->Resize(capacity, false);
        this->Prepare(capacity, true);
    }
    // An item this pool did not generate is not in the map and counts as not alive.
    bool Alive(T* item) const {
        auto it = refs_.find(item);
        return it != refs_.end() && it->second;
    }
    typename Base::Generator Track(typename Base::Generator g) {
        return [this, g = std::move(g)](T* origin) -> T* {
            T* made = g ? g(origin) : nullptr;
            if (made) refs_[made] = made;
            return made;
        };
    }
    typename Base::Generator CopyUnder(engine::Object* initParent, std::function<void(T*)> initializer) {
        engine::Ref<engine::Object> parent = initParent;
        return [parent, initializer = std::move(initializer)](T* origin) -> T* {
            // A missing template gives null, which Track passes on without recording it.
            if (!origin || !origin->gameObject()) return nullptr;
            engine::Object* copy =
                engine::Object::Instantiate(origin->gameObject(), parent ? parent->transform() : nullptr);
            if (!copy) return nullptr;
            // Restores the template's name on the copy, before the initializer runs, so the
            // initializer may rename it.
            copy->name = origin->gameObject()->name;
            T* item = copy->template GetComponent<T>();
            if (item && initializer) initializer(item);
            return item;
        };
    }
    typename Base::Terminator MakeTerminator() {
        return [this](T* item) {
            auto it = refs_.find(item);
            if (it == refs_.end()) return;
            // Destroys the whole object, not just the component. An item already gone only loses
            // its map entry, and an unknown item is ignored by the return above.
            if (T* live = it->second.get()) engine::Object::Destroy(live->gameObject());
            refs_.erase(it);
        };
    }

    std::unordered_map<T*, engine::Ref<T>> refs_;
};

}  // namespace Orbisk::Util
