#pragma once
// `Orbisk::Util::SimpleLoadingView`: the loading overlay's view, on an object made from the
// template "SimpleLoadingView" and kept across scenes: a full-screen dimming overlay that fades
// in and out, and a partial overlay with a turning icon. Main thread only.
#include <functional>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/simple_loading_settings.h"

namespace Orbisk::Util {

class SimpleLoadingView : public engine::Behaviour {
  public:
    SimpleLoadingView() = default;
    // Copies keep the overlay parts, not the running fades or their callbacks.
    SimpleLoadingView(const SimpleLoadingView& o)
        : Behaviour(o), _fullOfScreen(o._fullOfScreen), _partsOfScreen(o._partsOfScreen) {}
    ENGINE_CLONEABLE(SimpleLoadingView)

    // The parts of one overlay, filled by the template.
    struct ScreenInfo {
        engine::Ref<engine::Object> Self;
        engine::Ref<engine::UIGroup> CanvasGroup;
        engine::Ref<engine::Image> Dimd;
        engine::Ref<engine::Image> Thumbnail;
        engine::Ref<engine::RectTransform> ThumbnailRtf;
    };

    ScreenInfo _fullOfScreen;
    ScreenInfo _partsOfScreen;

    void Init(std::shared_ptr<SimpleLoadingSettings> settings);

    // Fades the full overlay in; the callback runs when the fade ends (at once when already shown).
    void ShowFullOfScreen(std::function<void()> doneCallback);
    // Fades it out and deactivates it; at once when not shown. An interrupted fade calls its
    // own callback at the moment it is interrupted.
    void HideFullOfScreen(std::function<void()> doneCallback);
    // The partial overlay; nothing while either overlay is visible / while the full one is.
    void ShowPartsOfScreen();
    void HidePartsOfScreen();

    // Logical state: changes when a show or hide starts, not when its fade ends.
    bool IsVisibleFullOfScreen = false;
    bool IsVisiblePartsOfScreen = false;

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine Co_ChangeFullScreenAlpha(bool isShow, float duration);
    engine::Routine Co_RotateIcon();
    engine::Routine Co_HeartBeat();
    void StopFullFade();
    void StartFullFade(bool isShow, float duration);
    void SetFullAlpha(float a);
    float FullAlpha() const;
    static void SetActive(const engine::Ref<engine::Object>& o, bool active);

    std::shared_ptr<SimpleLoadingSettings> _settings;
    std::function<void()> _doneCallback_fullOfScreen;
    engine::RoutineHandle _coFullOfScreen;
    engine::RoutineHandle _coPartsOfScreen;
    float _rotZ_partsOfScreenIcon = 0;
};

// A scene component for the overlay's test scene; its per-frame step does nothing.
class SimpleLoadingTestMain : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(SimpleLoadingTestMain)
    void Update() override {}
};

}  // namespace Orbisk::Util
