/*
 * Keeps at most one app-open ad ready and shows it on request. The manager is created on first use
 * with the AdMob back end and passes calls on to it. LoadAd stores the ad that arrives;
 * ShowAdIfAvailable hooks that ad's events and shows it, and its closed or failed event drops it
 * and loads the next. LoadAd must therefore run once before there is anything to show, and event
 * handlers test a shared flag because the SDK may call them after the adapter is gone.
 */
#include "framework/ads/app_open_ad_manager.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "framework/ads/ads_analytics.h"
#include "framework/statics/build_setting.h"

namespace Orbisk::Ads {

namespace {
std::unique_ptr<AppOpenAdManager>& Slot() {
    static std::unique_ptr<AppOpenAdManager> s;
    return s;
}
}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<AppOpenAdManager>();
        Slot()->_adapter = std::make_unique<AppOpenAdapter::AdmobAdapter>();
    }
    return *Slot();
}

void AppOpenAdManager::ResetForTests() {
    Slot().reset();
}

}  // namespace Orbisk::Ads

namespace Orbisk::Ads::AppOpenAdapter {

Orbisk::Util::LogClassPrinter& AdmobAdapter::_logPrinter() {
    static Orbisk::Util::LogClassPrinter p("AppOpenAdapter.AdmobAdapter", "#8b4513");
    return p;
}

AdmobAdapter::AdmobAdapter() = default;
// Tells handlers still held by the SDK or an ad to return early instead of using a destroyed
// adapter.
AdmobAdapter::~AdmobAdapter() {
    *alive_ = false;
}

std::string AdmobAdapter::AD_UNIT_ID() {
    return Orbisk::BuildTools::BuildSetting::APPOPEN_AD_ID();
}

void AdmobAdapter::LoadAd() {
    auto& f = *_logPrinter().GetFuncPrinter("LoadAd");
    f.Begin("");
    f.Call("AppOpenAd.Load", "");
    std::weak_ptr<bool> alive = alive_;
    sdk::AppOpenAdsSdk::Instance().Load(
        AD_UNIT_ID(), [this, alive](std::shared_ptr<sdk::AppOpenAd> ad, const sdk::AppOpenAdError* error) {
            auto a = alive.lock();
            if (!a || !*a) return;
            auto& fp = *_logPrinter().GetFuncPrinter("LoadAd");
            fp.Callback(std::string("AppOpenAd.Load. result: ") + (error ? "False" : "True"), "");
            // A null ad counts as a failure even without an error. Nothing is retried here: the
            // next attempt comes from the caller or from a shown ad that ends.
            if (error || !ad) {
                fp.Stop("Failed to load ad. reason: " + (error ? error->message : std::string()));
                return;
            }
            _appOpenAd = std::move(ad);
            fp.End("");
        });
}

void AdmobAdapter::ShowAdIfAvailable() {
    auto& f = *_logPrinter().GetFuncPrinter("ShowAdIfAvailable");
    f.Begin("");
    if (!_appOpenAd) {
        f.Stop("is not ad available");
        return;
    }
    if (_isShowingAd) {
        f.Stop("Is showing ad");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    auto guard = [alive] {
        auto a = alive.lock();
        return a && *a;
    };
    // The local copy keeps the ad alive through Show, because the closed and failed handlers set
    // _appOpenAd to null and could otherwise release it during the call. The handlers are added
    // before Show, so no event of this showing is missed.
    auto ad = _appOpenAd;
    ad->onAdFullScreenContentClosed.Add([this, guard] {
        if (!guard()) return;
        auto& p = *_logPrinter().GetFuncPrinter("OnAdFullScreenContentClosed");
        p.Begin("");
        // A shown ad is not used again. The member is emptied before LoadAd, so IsAdAvailable
        // stays false until the next ad arrives.
        _appOpenAd = nullptr;
        _isShowingAd = false;
        LoadAd();
        p.End("");
    });
    ad->onAdFullScreenContentFailed.Add([this, guard](const sdk::AppOpenAdError* e) {
        if (!guard()) return;
        auto& p = *_logPrinter().GetFuncPrinter("OnAdFullScreenContentFailed");
        p.Begin("reason: " + (e ? e->message : std::string("unknown")));
        _appOpenAd = nullptr;
        LoadAd();
        p.End("");
    });
    ad->onAdFullScreenContentOpened.Add([this, guard] {
        if (!guard()) return;
        auto& p = *_logPrinter().GetFuncPrinter("OnAdFullScreenContentOpened");
        p.Begin("");
        // Set when the ad opens, not when Show is called, so IsShowingAd is still false in
        // between.
        _isShowingAd = true;
        p.End("");
    });
    ad->onAdImpressionRecorded.Add([guard] {
        if (!guard()) return;
        auto& p = *_logPrinter().GetFuncPrinter("OnAdImpressionRecorded");
        p.Begin("");
        p.End("");
    });
    ad->onAdPaid.Add([guard](const sdk::AdValue* v) {
        if (!guard()) return;
        auto& p = *_logPrinter().GetFuncPrinter("OnAdPaid");
        p.Begin(std::string("currency: ") + (v && !v->currencyCode.empty() ? v->currencyCode : "unknown") +
                ",  value: " + std::to_string(v ? v->micros : 0));
        if (!v) {
            p.Error("value is null");
            return;
        }
        // Micros are millionths of a currency unit: 12500 becomes 0.0125.
        float revenue = static_cast<float>(v->micros) / 1000000.0f;
        AdsAnalytics::AttributionAdRevenue("admob_sdk", revenue, v->currencyCode, "ADMOB", "APP_OPEN");
    });
    ad->Show();
    f.End("");
}

void EditorAdapter::LoadAd() {
    engine::Log::Info("[Orbisk.Ads.AppOpenAdapter.EditorAdapter.LoadAd]");
}
void EditorAdapter::ShowAdIfAvailable() {
    engine::Log::Info("[Orbisk.Ads.AppOpenAdapter.EditorAdapter.ShowAdIfAvailable]");
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Ads::AppOpenAdManager", &AppOpenAdManager::ResetForTests};
}  // namespace

}  // namespace Orbisk::Ads::AppOpenAdapter
