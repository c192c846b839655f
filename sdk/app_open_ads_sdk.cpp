/*
 * Simulates app-open ads on top of the local ad network, which supplies fill, revenue, delays and
 * the presenter. Load reports either an ad or an error to its callback; the ad's Show then raises
 * its events through that network. A full-screen flag shared through the network keeps two ads
 * from showing at once.
 */
#include "sdk/app_open_ads_sdk.h"

#include "engine/core/reset_registry.h"
#include "sdk/local_ad_network.h"

namespace sdk {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
std::unique_ptr<AppOpenAdsSdk>& Slot() {
    static std::unique_ptr<AppOpenAdsSdk> s;
    return s;
}

class LocalAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<LocalAppOpenAd> {
  public:
    explicit LocalAppOpenAd(std::string unit) : unit_(std::move(unit)) {}
    void Show() override {
        auto& net = LocalAdNetwork::Instance();
        net.Record("AppOpenAds.Show " + unit_);
        // Each callback holds this reference, keeping the ad alive until it has run. It requires
        // the ad to be owned by a shared_ptr, as Load ensures.
        auto self = shared_from_this();
        if (used_ || net.IsShowingFullScreen()) {
            net.After(0, [self] {
                AppOpenAdError e{"The ad has already been shown or another ad is showing."};
                self->onAdFullScreenContentFailed.Invoke(&e);
            });
            return;
        }
        // Marked before presenting, so another Show on this ad fails, even after it closes.
        used_ = true;
        net.SetShowingFullScreen(true);
        // Revenue is scaled by a million and truncated to a whole number: 0.25 becomes 250000.
        AdValue value{static_cast<long long>(net.RollRevenue() * 1e6), "USD"};
        net.After(0, [self, value] {
            self->onAdFullScreenContentOpened.Invoke();
            self->onAdImpressionRecorded.Invoke();
            self->onAdPaid.Invoke(&value);
        });
        FullScreenAd ad{
            "APPOPEN", unit_, "APP_OPEN", net.settings().showSeconds, net.settings().skipAfterSeconds, false};
        net.presenter().Present(ad, [self](bool) {
            // Cleared before the closed event, so a handler may show another ad straight away.
            LocalAdNetwork::Instance().SetShowingFullScreen(false);
            self->onAdFullScreenContentClosed.Invoke();
        });
    }

  private:
    std::string unit_;
    bool used_ = false;
};
}  // namespace

AppOpenAdsSdk& AppOpenAdsSdk::Instance() {
    if (!Slot()) Slot() = std::make_unique<LocalAppOpenAdsSdk>();
    return *Slot();
}
void AppOpenAdsSdk::SetInstance(std::unique_ptr<AppOpenAdsSdk> sdk) {
    Slot() = std::move(sdk);
}

void LocalAppOpenAdsSdk::Load(const std::string& unitId,
                              std::function<void(std::shared_ptr<AppOpenAd>, const AppOpenAdError*)> done) {
    auto& net = LocalAdNetwork::Instance();
    net.Record("AppOpenAds.Load " + unitId);
    // Decided when Load is called, not when the delay ends. An empty unit id fails without
    // rolling.
    bool filled = !unitId.empty() && net.RollFill();
    net.After(net.settings().loadLatency, [unitId, filled, done] {
        if (!done) return;
        if (filled) {
            done(std::make_shared<LocalAppOpenAd>(unitId), nullptr);
        } else {
            // The error is a local, so its pointer is valid only during the callback.
            AppOpenAdError e{unitId.empty() ? "Missing ad unit id." : "No fill."};
            done(nullptr, &e);
        }
    });
}

namespace {
const engine::RegisteredReset kReset{"sdk::AppOpenAdsSdk", [] { Slot().reset(); }};
}  // namespace

}  // namespace sdk
