#pragma once
// `Loader`: the loading screen of the loader scene: the maker's logo (alone or beside a
// partner's), then a bar whose gauge fills over a 5-second budget. When start-up has finished it
// loads the game scene, waits a little for an app-open ad and an interstitial, runs the gauge
// out, announces the end of loading, offers the app-open ad and removes itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"

namespace Orbisk::Core {

class Loader : public engine::Behaviour {
  public:
    static constexpr int NextSceneIdx = 1;

    struct LogoInfo {
        engine::Ref<engine::Animator> _animator;
        engine::Ref<engine::Image> _mainLogo;
        std::vector<engine::Ref<engine::Image>> _subLogos;
    };
    struct LogoOrbiskOnly {
        engine::Ref<engine::UIGroup> _canvasGroup;
        LogoInfo _orbisk;
    };
    struct LogoWithPartner {
        engine::Ref<engine::UIGroup> _canvasGroup;
        LogoInfo _orbisk;
        LogoInfo _partner;
    };

    /* AUTHORED FIELDS */
    engine::Ref<engine::RectTransform> _loadingGauge;
    engine::Ref<engine::Object> _bar;
    engine::Ref<engine::Image> _loadingMessage;
    std::vector<std::shared_ptr<engine::Sprite>> _loadingMessageSprites, _loadingMessageSprites_kr,
        _loadingMessageSprites_jp;
    LogoOrbiskOnly _logoOrbiskOnly;
    LogoWithPartner _logoWithParnter;

    /* STATIC STATE */
    static bool IsDone();
    // Raised once when loading ends, then emptied and dropped (nullptr afterwards).
    static engine::Event<>* OnLoadComplete();
    static void ResetForTests();

    void AfterProc();
    static void ShowAppOpenAdIfAvailable();
    static engine::Routine CO_Loading(Loader* self, engine::Ref<engine::UIGroup> logoCanvasGroup,
                                      std::vector<engine::Ref<engine::Animator>> animators);
    static engine::Routine CO_Start(Loader* self);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The gauge's size at a budget left of `loadingTimer` seconds.
    engine::Vector2 GaugeSize(float loadingTimer) const;

  private:
    engine::Vector2 gaugeStart_, gaugeEnd_;
};

}  // namespace Orbisk::Core
