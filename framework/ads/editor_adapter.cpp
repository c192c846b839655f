/*
 * Every show request waits one second in a coroutine on the ad manager's routine host and then
 * reports success; without a host the request is dropped, callback included.
 */
#include "framework/ads/editor_adapter.h"

#include "engine/core/date_time.h"
#include "framework/ads/ad_manager.h"
#include "framework/profile/user.h"

namespace Orbisk::Ads::Adapter {

namespace {
engine::Routine AfterOneSecond(std::function<void()> fn) {
    co_yield std::make_unique<engine::WaitForSeconds>(1.0);
    fn();
}
void Start(std::function<void()> fn) {
    if (engine::Behaviour* host = AdManager::RoutineHost()) host->StartRoutine(AfterOneSecond(std::move(fn)));
}
}  // namespace

void EditorAdapter::ShowInterstitial(std::function<void(bool)> callback, const std::string&, bool, float) {
    Start([callback] {
        if (callback) callback(true);
    });
}

void EditorAdapter::ShowRewardedVideo(std::function<void(Code)> callback, const std::string&, bool, float) {
    Start([callback] {
        // The ad time is recorded before the callback runs, the reverse of which would let the
        // callback work with the previous time.
        Orbisk::Core::User::SetLastAdTime(engine::DateTime::Now());
        if (callback) callback(Code::REWARED);
    });
}

}  // namespace Orbisk::Ads::Adapter
