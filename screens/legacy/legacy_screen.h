#pragma once
// `Legacy::LegacyScreen`: what the older screens share: element lookup by index enum, the back
// key, showing and hiding elements, and the rewarded-ad announcement of their ad buttons.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Legacy {

class LegacyScreen {
  public:
    // The element at an index enum's value; nullptr when out of range or gone.
    template <class T, class E>
    static T* At(const std::vector<engine::Ref<T>>& list, E index) {
        const auto i = static_cast<size_t>(index);
        return i < list.size() ? list[i].get() : nullptr;
    }

    // The platform's back key (Escape) went down this frame.
    static bool BackKeyDown();

    // Activates or deactivates the element's object; a missing element is ignored.
    static void SetShown(engine::Component* element, bool shown);
    static void SetShown(engine::Object* object, bool shown);
    // The element's object is active in the hierarchy (false when missing).
    static bool IsShown(const engine::Component* element);

    // The step of the older ad buttons: shows the full-screen loading overlay, sends the rewarded
    // ad's `start` event for `placement` and hides the overlay again once it has faded in. No ad
    // is shown.
    static void AnnounceRewardedAd(const std::string& placement);
};

}  // namespace Legacy
