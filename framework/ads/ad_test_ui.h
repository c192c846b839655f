#pragma once
// `AdTestUI`: the development ad test screen, opened during loading with three or more fingers:
// buttons drive the banner, an interstitial and a rewarded video; results go to a text log.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace Orbisk::Ads {

class AdTestUI : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(AdTestUI)
    static constexpr const char* kTemplatePath = "AdTestUI";

    engine::Ref<engine::Text> _log;

    // Opens the panel from the template "AdTestUI" when none is open.
    static void Create();
    static AdTestUI* current();

    void OnShowBanner();
    void OnHideBanner();
    void OnShowInterstitial();
    void OnShowRewardVideo();
    void OnClearLog();
    void OnClose();
    void AppendLog(const std::string& text);

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_log); }
};

}  // namespace Orbisk::Ads
