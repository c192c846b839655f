#pragma once
// App-open ads: `AppOpenAdManager`, a lazily made facade over one back end (`IAppOpenAdapter`);
// `AdmobAdapter` loads one ad from the mobile-ads service, shows it on request, reloads after it
// closes or fails, and reports its revenue to the attribution service.
#include <memory>
#include <string>

#include "foundation/util/log_class_printer.h"
#include "sdk/app_open_ads_sdk.h"

namespace Orbisk::Ads::AppOpenAdapter {

class IAppOpenAdapter {
  public:
    virtual ~IAppOpenAdapter() = default;
    virtual bool IsAdAvailable() const = 0;  // slot 0
    virtual bool IsShowingAd() const = 0;    // slot 1
    virtual void LoadAd() = 0;               // slot 2
    virtual void ShowAdIfAvailable() = 0;    // slot 3
};

class AdmobAdapter : public IAppOpenAdapter {
  public:
    AdmobAdapter();
    ~AdmobAdapter() override;
    static std::string AD_UNIT_ID();

    bool IsAdAvailable() const override { return _appOpenAd != nullptr; }
    bool IsShowingAd() const override { return _isShowingAd; }
    void LoadAd() override;
    void ShowAdIfAvailable() override;

  private:
    static Orbisk::Util::LogClassPrinter& _logPrinter();
    std::shared_ptr<sdk::AppOpenAd> _appOpenAd;
    bool _isShowingAd = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The app-open editor back end: no ad at all.
class EditorAdapter : public IAppOpenAdapter {
  public:
    bool IsAdAvailable() const override { return false; }
    bool IsShowingAd() const override { return false; }
    void LoadAd() override;
    void ShowAdIfAvailable() override;
};

}  // namespace Orbisk::Ads::AppOpenAdapter

namespace Orbisk::Ads {

class AppOpenAdManager {
  public:
    static AppOpenAdManager& Instance();
    bool IsAdAvailable() const { return _adapter && _adapter->IsAdAvailable(); }
    bool IsShowingAd() const { return _adapter && _adapter->IsShowingAd(); }
    void LoadAd() {
        if (_adapter) _adapter->LoadAd();
    }
    void ShowAdIfAvailable() {
        if (_adapter) _adapter->ShowAdIfAvailable();
    }
    void SetAdapter(std::unique_ptr<AppOpenAdapter::IAppOpenAdapter> a) { _adapter = std::move(a); }
    // Drops the manager, as at process start (tests).
    static void ResetForTests();

  private:
    std::unique_ptr<AppOpenAdapter::IAppOpenAdapter> _adapter;
};

}  // namespace Orbisk::Ads
