/*
 * Keeps one replaceable review service in a function-local slot, builds the local one on first use
 * and drops it on a reset. The local service settles the outcome of a call at once, then hands it
 * to the callback through a delayed run.
 */
#include "sdk/services_store_review.h"

#include "engine/core/reset_registry.h"
#include "sdk/analytics_delay.h"
#include "sdk/services_settings.h"

namespace sdk {

namespace {
std::unique_ptr<StoreReview>& Slot() {
    static std::unique_ptr<StoreReview> s;
    return s;
}
}  // namespace

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
    }
    // Reached by a value outside the enum, such as 7 cast from the settings.
    return "Unknown";
}

StoreReview& StoreReview::Instance() {
    // After a reset or a null SetInstance, the next call builds a new local service, which reads
    // the settings again.
    if (!Slot()) Slot() = std::make_unique<LocalStoreReview>();
    return *Slot();
}
void StoreReview::SetInstance(std::unique_ptr<StoreReview> review) {
    Slot() = std::move(review);
}

LocalStoreReview::LocalStoreReview() {
    ServicesSettings s = ServicesSettings::Load();
    latency_ = s.reviewLatencySeconds;
    requestError_ = static_cast<ReviewErrorCode>(s.reviewRequestError);
    launchError_ = static_cast<ReviewErrorCode>(s.reviewLaunchError);
}

void LocalStoreReview::RequestReviewFlow(RequestDone done) {
    calls_.push_back("RequestReviewFlow");
    // Read now, so SetErrors during the latency changes later calls only.
    ReviewErrorCode code = requestError_;
    std::shared_ptr<ReviewInfo> info;
    // Only successes use up an id; a failed request hands over a null info.
    if (code == ReviewErrorCode::NoError) info = std::make_shared<ReviewInfo>(ReviewInfo{nextId_++});
    AnalyticsDelay::Run(latency_, [done, code, info] {
        if (done) done(code, info);
    });
}

void LocalStoreReview::LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, LaunchDone done) {
    calls_.push_back("LaunchReviewFlow");
    ReviewErrorCode code = info ? launchError_ : ReviewErrorCode::ErrorLaunchingFlow;
    if (code == ReviewErrorCode::NoError) ++promptsShown_;
    // Captures copies and not `this`, so the callback does not depend on the service still
    // existing.
    AnalyticsDelay::Run(latency_, [done, code] {
        if (done) done(code);
    });
}

namespace {
const engine::RegisteredReset kReset{"sdk::StoreReview", [] { Slot().reset(); }};
}  // namespace

}  // namespace sdk
