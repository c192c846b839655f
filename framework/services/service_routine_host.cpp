/*
 * Picks the object that runs service routines, trying the registered host, then the ad manager's,
 * then its own. The choice is made anew on each call, so a host registered later takes over for
 * new routines.
 */
#include "framework/services/service_routine_host.h"

#include "engine/core/object.h"
#include "framework/ads/ad_manager.h"

namespace Orbisk::Core {

namespace {
class OwnHost : public engine::Behaviour {};
engine::Ref<engine::Behaviour>& Registered() {
    static engine::Ref<engine::Behaviour> r;
    return r;
}
engine::Ref<engine::Behaviour>& Own() {
    static engine::Ref<engine::Behaviour> r;
    return r;
}
}  // namespace

engine::Behaviour* ServiceRoutineHost::Get() {
    if (engine::Behaviour* h = Registered().get()) return h;
    if (engine::Behaviour* h = Ads::AdManager::RoutineHost()) return h;
    // Created only when nothing else is available, then kept and reused.
    if (!Own()) {
        engine::Object* o = engine::Object::Create("ServiceRoutineHost");
        engine::Object::DontDestroyOnLoad(o);
        Own() = o->AddComponent<OwnHost>();
    }
    return Own().get();
}

void ServiceRoutineHost::Set(engine::Behaviour* host) {
    // Null clears the registration and brings the fallbacks back.
    Registered() = host;
}

engine::RoutineHandle ServiceRoutineHost::Start(engine::Routine routine) {
    engine::Behaviour* h = Get();
    if (!h) return {};
    return h->StartRoutine(std::move(routine));
}

}  // namespace Orbisk::Core
