#pragma once
// `Legacy::LegacyScreensMenu`: the development menu of the older screens. A small button opens a
// list with one entry per older screen; an entry opens its screen (replacing only older screens)
// and folds the list away, so the menu stays on top to go on from there.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Legacy {

class LegacyScreensMenu : public engine::Behaviour {
  public:
    struct Entry {
        std::string label;
        std::function<void()> open;
    };
    // The entries in menu order: each older screen, three more keys, and closing them all.
    static const std::vector<Entry>& Entries();
    // Opens one older screen by its older name the way its entry does (the skin shop on its skin
    // tab); false for a name that is not an older screen.
    static bool OpenScreen(const std::string& olderName);

    /* AUTHORED */
    engine::Ref<engine::Object> _list;  // the panel of entries

    // Shows or folds the list.
    void Toggle();
    // Runs entry `index` (out of range: nothing) and folds the list.
    void Open(int index);
};

}  // namespace Legacy
