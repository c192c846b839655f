#pragma once
// `CoroutineWaiter`: a gate that one routine waits on and another party opens with `Signal`; it
// closes again by itself once it has let one wait through. Copies share one gate, so a callback
// may keep a copy after the waiting routine is gone. Main thread only.
#include <memory>

#include "engine/core/routine.h"

namespace Orbisk::Util {

class CoroutineWaiter {
  public:
    CoroutineWaiter() : _isWait(std::make_shared<bool>(true)) {}

    // A step that waits while the gate is closed, and closes it again as it ends.
    std::unique_ptr<engine::WaitStep> Wait() const;
    // Opens the gate; repeated calls while open count as one.
    void Signal() const { *_isWait = false; }
    bool IsWaiting() const { return *_isWait; }

  private:
    std::shared_ptr<bool> _isWait;
};

}  // namespace Orbisk::Util
