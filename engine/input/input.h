#pragma once
// `Input`: the state of touches, the pointer and the keys during the current frame.
// Raw events (from the window, a script or the autoplay driver) are queued at any time on the
// main thread and applied at the start of the next frame (FramePhase::Input), so that the
// whole frame sees one consistent state. Positions are screen pixels, origin bottom left.
//
// A finger that goes down and up between two frames is still seen: Began in one frame, Ended
// in the next (the same holds for pointer buttons and keys).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/input_event.h"
#include "engine/input/input_source.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class Input {
  public:
    /* TOUCHES */
    static int touchCount();
    // The index-th touch of this frame (in finger-down order); a default touch when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    /* POINTER (mouse, or the first finger when touches emulate it) */
    static Vector2 mousePosition();
    static bool mousePresent();  // a real pointer (not an emulating finger) has reported a position
    // Button 0 left, 1 right, 2 middle. Held / went down this frame / went up this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // When true (the default), the first finger also drives pointer button 0 and its position.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);
    // When true, pointer button 0 also reports finger 0 (desktop play of a touch game). Off by default.
    static bool simulateTouchesWithMouse();
    static void SetSimulateTouchesWithMouse(bool on);

    /* KEYS */
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed during this frame (UTF-8).
    static const std::string& inputString();

    /* FEEDING */
    // Queues a raw event for the next frame (main thread).
    static void Queue(const InputEvent& event);
    // Queues a window event given in top-left pixel coordinates (y is flipped here).
    static void QueueFromTopLeft(InputEvent event, int screenHeight);
    // Adds a source polled every frame; dropped when it reports Finished or is removed.
    static void AddSource(std::shared_ptr<InputSource> source);
    static void RemoveSource(const std::shared_ptr<InputSource>& source);

    // Applies queued events to this frame's state (called by the frame hook; tests may call it).
    static void ApplyFrame();
    // Installs the FramePhase::Input hook (re-installing replaces it) and clears all state.
    static void Install();
    static void Reset();

    // Raised at the end of ApplyFrame, after the state of the frame is known.
    static Event<>& applied();
};

}  // namespace engine
