#pragma once
// `Orbisk::UIv2::UIBase`: the base of the framework popups; it answers button and toggle events
// through `IClickEventable` (one override serves both the interface and the class).
// `AssignHelper` remembers the one mounted popup.
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace Orbisk::UIv2 {

class IClickEventable {
  public:
    virtual ~IClickEventable() = default;
    virtual void OnButtonEvent(engine::Button* button) = 0;
    virtual void OnToggleEvent(engine::Toggle* toggle) = 0;
};

// A marker without operations.
class IAssignable {
  public:
    virtual ~IAssignable() = default;
};

class UIBase : public engine::Behaviour, public IAssignable, public IClickEventable {
  public:
    void OnButtonEvent(engine::Button* button) override { (void)button; }
    void OnToggleEvent(engine::Toggle* toggle) override { (void)toggle; }
};

class AssignHelper {
  public:
    // Stores `script` as the mounted popup; false with an error line for a missing one.
    static bool MountUI(IClickEventable* script);
    // Clears the mounted popup when it is `script`.
    static void UnmountUI(IClickEventable* script);
    static IClickEventable* MountedScript() { return _mountedScript; }

  private:
    static inline IClickEventable* _mountedScript = nullptr;
};

}  // namespace Orbisk::UIv2
