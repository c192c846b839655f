#pragma once
// Shows the local consent form on screen: a dialog over the game that asks whether ads may be
// personalised, with a "Consent" and a "Do not consent" button; the player's press is the answer.
#include "sdk/local_ad_network.h"

namespace sdk {

class UiConsentPresenter : public ConsentPresenter {
  public:
    void Present(std::function<void(bool consentGiven)> answered) override;

    // Answers the dialog on screen as the player's button would (tests and tools); false when
    // no dialog is up.
    static bool Answer(bool consentGiven);
    static bool IsShowing();
};

}  // namespace sdk
