/*
 * Runs the store review prompt in two chained asynchronous steps: the request yields a ReviewInfo,
 * and the launch uses it. Analytics is told first, so the event counts attempts, not prompts seen.
 */
#include "framework/services/inapp_review.h"

#include "engine/core/log.h"
#include "framework/analytics/analytics.h"
#include "sdk/services_store_review.h"

namespace Orbisk::Core {

using engine::Log;
using sdk::ReviewErrorCode;

void InappReview::Show() {
    Analytics::LogFirebase(NameOf(FB_EVENT::prompt_ratings));
    Log::Info("Review - Request");
    sdk::StoreReview::Instance().RequestReviewFlow(
        [](ReviewErrorCode code, std::shared_ptr<sdk::ReviewInfo> info) {
            Log::Info("Review - Complete");
            // An error ends the chain here: without a successful request the launch is not tried,
            // and the caller is not told.
            if (code != ReviewErrorCode::NoError) {
                Log::Info(std::string("Review - ErrorCode : $") + sdk::ReviewErrorCodeName(code));
                return;
            }
            Log::Info("Review - LaunchReviewFlow");
            sdk::StoreReview::Instance().LaunchReviewFlow(info, [](ReviewErrorCode launch) {
                Log::Info("Review - LaunchReviewFlow - complete");
                if (launch == ReviewErrorCode::ErrorLaunchingFlow)
                    Log::Info("Review - LaunchReviewFlow - ErrorLaunchingFlow");
            });
        });
    Log::Info("Review - Wait");
}

}  // namespace Orbisk::Core
