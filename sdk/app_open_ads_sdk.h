#pragma once
// The mobile-ads service for app-open ads: load one ad for a unit, then show it; the ad reports
// closed, failed, opened, impression and paid (micro-units and currency). `Instance()` is local.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"

namespace sdk {

struct AdValue {
    long long micros = 0;
    std::string currencyCode = "USD";
};

struct AppOpenAdError {
    std::string message;
};

class AppOpenAd {
  public:
    virtual ~AppOpenAd() = default;
    virtual void Show() = 0;
    engine::Event<> onAdFullScreenContentClosed;
    engine::Event<const AppOpenAdError*> onAdFullScreenContentFailed;  // nullptr: no error record
    engine::Event<> onAdFullScreenContentOpened;
    engine::Event<> onAdImpressionRecorded;
    engine::Event<const AdValue*> onAdPaid;  // nullptr: no value record
};

class AppOpenAdsSdk {
  public:
    virtual ~AppOpenAdsSdk() = default;
    static AppOpenAdsSdk& Instance();
    static void SetInstance(std::unique_ptr<AppOpenAdsSdk> sdk);
    // Loads an ad; `done` gets the ad, or nullptr and the error, later on the main thread.
    virtual void Load(const std::string& unitId,
                      std::function<void(std::shared_ptr<AppOpenAd>, const AppOpenAdError*)> done) = 0;
};

class LocalAppOpenAdsSdk : public AppOpenAdsSdk {
  public:
    void Load(const std::string& unitId,
              std::function<void(std::shared_ptr<AppOpenAd>, const AppOpenAdError*)> done) override;
};

}  // namespace sdk
