#pragma once
// `Orbisk::Util::SimpleLoading`: the entry point of the loading overlay. Every call first makes
// sure the settings ("Orbisk/SimpleLoadingSettings", fallbacks when absent) and the view (from
// the template "SimpleLoadingView", kept across scenes) exist, then forwards to the view.
// Without a view, the full overlay's calls run their callbacks at once. Main thread only.
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "foundation/ui/simple_loading_settings.h"
#include "foundation/ui/simple_loading_view.h"

namespace Orbisk::Util {

class SimpleLoading {
  public:
    static constexpr const char* FOLDER_SETTINGS = "Orbisk";
    static constexpr const char* FILE_SETTINGS = "SimpleLoadingSettings";
    static constexpr const char* SettingsPath = "Orbisk/SimpleLoadingSettings";
    static constexpr const char* ViewPath = "SimpleLoadingView";

    static void ShowFullOfScreen(std::function<void()> doneCallback = nullptr);
    static void HideFullOfScreen(std::function<void()> doneCallback = nullptr);
    static void ShowPartsOfScreen();
    static void HidePartsOfScreen();
    static bool IsVisibleFullOfScreen();
    static bool IsVisiblePartsOfScreen();

    static void Init();
    static void InitSettings();
    static void InitView();

    static SimpleLoadingView* View() { return _view.get(); }
    // Forgets settings and view (tests; the view object itself is left to its scene).
    static void Reset();

  private:
    static inline std::shared_ptr<SimpleLoadingSettings> _settings;
    static inline engine::Ref<SimpleLoadingView> _view;
};

}  // namespace Orbisk::Util
