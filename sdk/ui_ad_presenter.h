#pragma once
// Shows the local ads on screen: a full-screen overlay with a generated placeholder picture, a
// countdown and a close button once closing is allowed (closing a rewarded ad early gives no
// reward), and the banner as a strip at the top or bottom. With `autoClose` (headless runs) each
// ad closes by itself at the end of its length.
#include "sdk/local_ad_network.h"

namespace sdk {

class UiAdPresenter : public AdPresenter {
  public:
    explicit UiAdPresenter(bool autoClose) : autoClose_(autoClose) {}
    void Present(const FullScreenAd& ad, std::function<void(bool watchedToEnd)> onFinished) override;
    void SetBanner(bool visible, bool top) override;

    // Closes the ad on screen as the player's close button would (tests and tools).
    static bool CloseCurrent();

  private:
    bool autoClose_;
};

}  // namespace sdk
