/*
 * Connects the buttons of the test panel to AdManager and writes each ad call, and the answers
 * that come back, to the on-screen log. It() refers to the one open panel: Create fills it, and
 * OnClose and OnDestroy clear it. Show results arrive later through callbacks, which append a
 * second line.
 */
#include "framework/ads/ad_test_ui.h"

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "framework/ads/ad_manager.h"

namespace Orbisk::Ads {

namespace {
engine::Ref<AdTestUI>& It() {
    static engine::Ref<AdTestUI> it;
    return it;
}
}  // namespace

AdTestUI* AdTestUI::current() {
    return It().get();
}

void AdTestUI::Create() {
    if (It()) return;
    auto prefab = engine::Resources::Load<engine::Prefab>(kTemplatePath);
    engine::Object* obj = engine::Object::Instantiate(prefab.get());
    if (!obj) return;
    It() = obj->GetComponentInChildren<AdTestUI>(true);
}

void AdTestUI::Start() {
    engine::Object::DontDestroyOnLoad(gameObject());
}

void AdTestUI::OnDestroy() {
    // Only the registered panel clears the reference, so the end of an older one leaves a newer
    // one registered.
    if (It().get() == this) It().reset();
}

void AdTestUI::AppendLog(const std::string& text) {
    if (_log) _log->SetText(_log->text() + "\n" + text);
}

void AdTestUI::OnShowBanner() {
    AppendLog("AdManager.ShowBanner");
    // Only a note: the call still goes ahead and ShowBanner does the refusing, unlike the two show
    // buttons below, which return.
    if (!AdManager::Enable()) AppendLog("AdManager is disabled");
    AdManager::ShowBanner();
}

void AdTestUI::OnHideBanner() {
    AppendLog("AdManager.HideBanner");
    AdManager::HideBanner();
}

void AdTestUI::OnShowInterstitial() {
    AppendLog("AdManager.ShowInterstitial");
    if (!AdManager::Enable()) return AppendLog("AdManager is disabled");
    if (!AdManager::IsInterstitialReady()) return AppendLog("Interstitial is not ready");
    // The result may arrive after the panel was closed, so the callback tests this reference
    // before it writes.
    engine::Ref<AdTestUI> self(this);
    AdManager::ShowInterstitial(
        [self](bool r) {
            if (self)
                self->AppendLog(std::string("AdManager.ShowInterstitial.onComplete : ") +
                                (r ? "True" : "False"));
        },
        "", true, 5);
}

void AdTestUI::OnShowRewardVideo() {
    AppendLog("AdManager.ShowRewardedVideo");
    if (!AdManager::Enable()) return AppendLog("AdManager is disabled");
    if (!AdManager::IsRewardedAdReady()) return AppendLog("RewardedVideo is not ready");
    engine::Ref<AdTestUI> self(this);
    AdManager::ShowRewardedVideo(
        [self](Code c) {
            if (self) self->AppendLog(std::string("AdManager.ShowRewardedVideo.onComplete : ") + CodeName(c));
        },
        "", true, 5);
}

void AdTestUI::OnClearLog() {
    if (_log) _log->SetText("");
}

void AdTestUI::OnClose() {
    // Cleared before the destruction, so Create can open a new panel straight away.
    It().reset();
    engine::Object::Destroy(gameObject());
}

}  // namespace Orbisk::Ads
