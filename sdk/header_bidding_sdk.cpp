/*
 * Simulates bid requests with the ad network's random rolls and timer queue. Initialize must get a
 * non-empty app id before LoadAd can win a bid; the mediation, logging and testing calls only
 * leave a record.
 */
#include "sdk/header_bidding_sdk.h"

#include "engine/core/reset_registry.h"
#include "sdk/local_ad_network.h"

namespace sdk {

namespace {
std::unique_ptr<HeaderBiddingSdk>& Slot() {
    static std::unique_ptr<HeaderBiddingSdk> s;
    return s;
}
void Rec(const std::string& s) {
    LocalAdNetwork::Instance().Record("HeaderBidding." + s);
}
}  // namespace

HeaderBiddingSdk& HeaderBiddingSdk::Instance() {
    if (!Slot()) Slot() = std::make_unique<LocalHeaderBiddingSdk>();
    return *Slot();
}
void HeaderBiddingSdk::SetInstance(std::unique_ptr<HeaderBiddingSdk> sdk) {
    Slot() = std::move(sdk);
}

// A later call with an empty id makes the service uninitialized again.
void LocalHeaderBiddingSdk::Initialize(const std::string& appId) {
    initialized_ = !appId.empty();
    Rec("Initialize " + appId);
}
void LocalHeaderBiddingSdk::SetMediationNetwork(int network) {
    Rec("SetMediationNetwork " + std::to_string(network));
}
void LocalHeaderBiddingSdk::EnableLogging(bool on) {
    Rec(std::string("EnableLogging ") + (on ? "true" : "false"));
}
void LocalHeaderBiddingSdk::EnableTesting(bool on) {
    Rec(std::string("EnableTesting ") + (on ? "true" : "false"));
}

void LocalHeaderBiddingSdk::LoadAd(int width, int height, const std::string& slotId, bool video,
                                   std::function<void(const std::string&)> onSuccess,
                                   std::function<void(const BidError&)> onFailure) {
    Rec("LoadAd " + std::to_string(width) + "x" + std::to_string(height) + " " + slotId +
        (video ? " video" : " banner"));
    auto& net = LocalAdNetwork::Instance();
    // The outcome is fixed at the call, so initializing while a request is pending does not rescue
    // it. Without initialization the fill roll is skipped, but the revenue roll is still drawn.
    bool ok = initialized_ && net.RollFill();
    double price = net.RollRevenue();
    // A local copy keeps `this` out of the callback below, which therefore does not depend on the
    // service still existing.
    bool initialized = initialized_;
    // Waits half the ad load latency: a setting of 1 second answers after 0.5. The price has six
    // decimals, so slot s at 0.0125 gives bid:s:0.012500.
    net.After(net.settings().loadLatency / 2, [=] {
        if (ok) {
            if (onSuccess) onSuccess("bid:" + slotId + ":" + std::to_string(price));
        } else if (onFailure) {
            onFailure(BidError{initialized ? 204 : -1, initialized ? "no bid" : "not initialized"});
        }
    });
}

namespace {
const engine::RegisteredReset kReset{"sdk::HeaderBiddingSdk", [] { Slot().reset(); }};
}  // namespace

}  // namespace sdk
