/*
 * Keeps the store address in one static string shared by setter and getter, logs each SetAppInfo
 * call with LocalAdNetwork, and empties the string on reset.
 */
#include "sdk/second_ad_sdk.h"

#include "engine/core/reset_registry.h"
#include "sdk/local_ad_network.h"

namespace sdk {

namespace {
std::string& Url() {
    static std::string u;
    return u;
}
}  // namespace

void SecondAdSdk::SetAppInfo(const std::string& storeUrl) {
    Url() = storeUrl;
    LocalAdNetwork::Instance().Record("SecondAd.SetAppInfo " + storeUrl);
}

const std::string& SecondAdSdk::storeUrl() {
    return Url();
}

namespace {
const engine::RegisteredReset kReset{"sdk::SecondAdSdk", [] { Url().clear(); }};
}  // namespace

}  // namespace sdk
