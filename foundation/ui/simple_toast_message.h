#pragma once
// `SimpleToastMessage`: a one-line toast on a canvas of its own, kept across scene changes. Its
// look comes from "Orbisk/SimpleToastMessageSettings", its objects from the template
// "SimpleToastMessageView", both loaded on first use. One toast at a time, no queue.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "foundation/ui/simple_toast_message_settings.h"
#include "foundation/ui/simple_toast_message_view.h"

namespace Orbisk::Util::STM {

class SimpleToastMessage {
  public:
    static constexpr const char* ViewPath = "SimpleToastMessageView";

    static void Init();
    // An empty message shows nothing and never calls back.
    static void Show(const std::string& message, std::function<void()> doneCallback = {});
    static void SetFont(std::shared_ptr<engine::Font> fontAsset,
                        std::shared_ptr<engine::Material> fontMaterial);

    static SimpleToastMessageView* View() { return _view.get(); }
    static const std::shared_ptr<SimpleToastMessageSettings>& Settings() { return _settings; }
    // Forgets the settings and the view (tests).
    static void Reset();

  private:
    static inline std::shared_ptr<SimpleToastMessageSettings> _settings;
    static inline engine::Ref<SimpleToastMessageView> _view;
};

}  // namespace Orbisk::Util::STM
