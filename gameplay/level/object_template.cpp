/*
 * Holds a path and a lazily loaded prefab behind one shared state, so copies of a reference share
 * both the load and the peeked instance. Instantiate, Peek and the comparison go through Prefab(),
 * which does the loading. A default-built reference has no state at all, which Path() and Prefab()
 * test for before they read.
 */
#include "gameplay/level/object_template.h"

#include "engine/core/resources.h"
#include "engine/core/transform.h"

namespace Script {

struct ObjectTemplate::State {
    std::string path;
    std::shared_ptr<engine::Prefab> prefab;
    bool loaded = false;
    engine::Ref<engine::Object> peek;
};

namespace {

// One inactive holder of the peeked copies; it goes with the world.
engine::Transform* PeekHolder() {
    static engine::Ref<engine::Object> holder;
    if (!holder) {
        engine::Object* o = engine::Object::Create("[ObjectTemplates]");
        // Made inactive before any copy is parented under it, so that the peeked copies are not
        // awoken.
        o->SetActive(false);
        engine::Object::DontDestroyOnLoad(o);
        holder = o;
    }
    return holder->transform();
}

}  // namespace

ObjectTemplate::ObjectTemplate(std::string path) : state_(std::make_shared<State>()) {
    state_->path = std::move(path);
}

ObjectTemplate::ObjectTemplate(std::shared_ptr<engine::Prefab> prefab) : state_(std::make_shared<State>()) {
    if (prefab) state_->path = prefab->name();
    state_->prefab = std::move(prefab);
    // Marked loaded even for a null prefab, so Prefab() returns what was given and does no path
    // lookup.
    state_->loaded = true;
}

const std::string& ObjectTemplate::Path() const {
    static const std::string empty;
    return state_ ? state_->path : empty;
}

std::shared_ptr<engine::Prefab> ObjectTemplate::Prefab() const {
    if (!state_) return nullptr;
    if (!state_->loaded && !state_->path.empty()) {
        state_->prefab = engine::Resources::Load<engine::Prefab>(state_->path);
        state_->loaded = state_->prefab != nullptr;  // a template registered later is found then
    }
    return state_->prefab;
}

bool ObjectTemplate::operator==(const ObjectTemplate& o) const {
    auto a = Prefab(), b = o.Prefab();
    // Paths decide only when neither side loads; a loaded template and a missing one compare
    // unequal.
    if (a || b) return a == b;
    return Path() == o.Path();
}

engine::Object* ObjectTemplate::Instantiate(engine::Transform* parent) const {
    auto prefab = Prefab();
    return prefab ? engine::Object::Instantiate(prefab.get(), parent) : nullptr;
}

engine::Object* ObjectTemplate::Peek() const {
    auto prefab = Prefab();
    if (!prefab) return nullptr;
    if (!state_->peek) state_->peek = engine::Object::Instantiate(prefab.get(), PeekHolder());
    return state_->peek.get();
}

}  // namespace Script
