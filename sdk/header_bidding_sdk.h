#pragma once
// The header-bidding service: pre-requests a bid for a video (320x480) or banner (320x50) slot and
// answers with the response text or an error. `Instance()` is the local implementation.
#include <functional>
#include <memory>
#include <string>

namespace sdk {

struct BidError {
    int code = 0;
    std::string message;
};

class HeaderBiddingSdk {
  public:
    virtual ~HeaderBiddingSdk() = default;
    static HeaderBiddingSdk& Instance();
    static void SetInstance(std::unique_ptr<HeaderBiddingSdk> sdk);

    virtual void Initialize(const std::string& appId) = 0;
    virtual void SetMediationNetwork(int network) = 0;
    virtual void EnableLogging(bool on) = 0;
    virtual void EnableTesting(bool on) = 0;
    // One bid request; exactly one of the callbacks is called later, on the main thread.
    virtual void LoadAd(int width, int height, const std::string& slotId, bool video,
                        std::function<void(const std::string& response)> onSuccess,
                        std::function<void(const BidError& error)> onFailure) = 0;
};

class LocalHeaderBiddingSdk : public HeaderBiddingSdk {
  public:
    void Initialize(const std::string& appId) override;
    void SetMediationNetwork(int network) override;
    void EnableLogging(bool on) override;
    void EnableTesting(bool on) override;
    void LoadAd(int width, int height, const std::string& slotId, bool video,
                std::function<void(const std::string&)> onSuccess,
                std::function<void(const BidError&)> onFailure) override;

  private:
    bool initialized_ = false;
};

}  // namespace sdk
