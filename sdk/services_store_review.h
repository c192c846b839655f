#pragma once
// The in-app store review prompt: request a review flow, then launch it with the request's
// result; both answer later through a callback with an error code. The local one answers on
// the main thread after a latency, with the error codes of "sdk/ServicesSettings", and records
// every call.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

enum class ReviewErrorCode {
    NoError = 0,
    ErrorRequestingFlow = 1,
    ErrorLaunchingFlow = 2,
    PlayStoreNotFound = 3
};
const char* ReviewErrorCodeName(ReviewErrorCode code);

// What a successful request gives; launching needs it.
struct ReviewInfo {
    int id = 0;
};

class StoreReview {
  public:
    using RequestDone = std::function<void(ReviewErrorCode, std::shared_ptr<ReviewInfo>)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;

    virtual ~StoreReview() = default;
    static StoreReview& Instance();
    static void SetInstance(std::unique_ptr<StoreReview> review);

    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, LaunchDone done) = 0;
};

class LocalStoreReview : public StoreReview {
  public:
    LocalStoreReview();
    void RequestReviewFlow(RequestDone done) override;
    // A missing info fails with ErrorLaunchingFlow.
    void LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, LaunchDone done) override;

    // Calls in order ("RequestReviewFlow", "LaunchReviewFlow"), and prompts shown.
    const std::vector<std::string>& calls() const { return calls_; }
    int promptsShown() const { return promptsShown_; }
    void SetErrors(ReviewErrorCode request, ReviewErrorCode launch) {
        requestError_ = request;
        launchError_ = launch;
    }
    void SetLatency(double seconds) { latency_ = seconds; }

  private:
    std::vector<std::string> calls_;
    int promptsShown_ = 0;
    int nextId_ = 1;
    double latency_;
    ReviewErrorCode requestError_, launchError_;
};

}  // namespace sdk
