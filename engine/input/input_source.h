#pragma once
// `InputSource`: something that produces input events frame by frame (a test script, the
// autoplay driver). Sources are polled at the start of every frame, before the events are applied.
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends the events of this frame to `out`; `frame` counts the frames this source has been polled.
    virtual void Poll(int frame, std::vector<InputEvent>& out) = 0;
    // True once the source has nothing more to give (it is then dropped).
    virtual bool Finished() const { return false; }
};

}  // namespace engine
