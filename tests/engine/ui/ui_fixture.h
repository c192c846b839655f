#pragma once
// The UI suites' fixture: the shared UI world (400x300 screen, overlay canvas, event system).
#include "support/ui_world.h"

namespace engine {

using UITest = testing_support::UIWorld;

}  // namespace engine
