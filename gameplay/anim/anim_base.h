#pragma once
// `AnimBase`: an animation step, a scene component that drives one property from its start
// (rewound) value to its finish (played) value over `timeLength` seconds of game time, and back.
#include "engine/core/routine.h"
#include "foundation/ui/behaviour_base.h"

namespace Script::Anim {

class AnimBase : public Orbisk::Util::BehaviourBase {
  public:
    /* AUTHORED */
    float timeLength = 0;  // seconds of one play or rewind; 0 or less finishes in the start frame

    float TimeLength() const { return timeLength; }

    // Immediate: the finish state at once, whatever the object's state. Otherwise starts
    // CoroutinePlay on this step, only when its own object is marked active (its own flag).
    // A routine already running on the step is not stopped; both keep writing.
    void Play(bool _immediate);
    // The same with FinishRewind and CoroutineRewind.
    void Rewind(bool _immediate);
    // Stops every routine hosted by this step.
    void Stop();

    // New routines an owner may run (or co_yield) itself; the active-flag test does not apply.
    // They end quietly when the step or what it drives is destroyed while they run.
    virtual engine::Routine CoroutinePlay() = 0;
    virtual engine::Routine CoroutineRewind() = 0;
    virtual void FinishPlay() = 0;
    virtual void FinishRewind() = 0;
};

}  // namespace Script::Anim
