#pragma once
// `ServiceRoutineHost`: where the launch services run their frame routines: the application
// object once it registers itself, else the ad manager's host, else a hidden object of our own
// that is kept across scene changes.
#include "engine/core/behaviour.h"

namespace Orbisk::Core {

class ServiceRoutineHost {
  public:
    static engine::Behaviour* Get();
    static void Set(engine::Behaviour* host);
    // Starts `routine` on the host; an empty handle when no host can run it.
    static engine::RoutineHandle Start(engine::Routine routine);
};

}  // namespace Orbisk::Core
