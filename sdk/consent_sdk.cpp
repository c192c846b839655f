/*
 * Plays a consent service from the ad network's settings: Update works out whether consent is
 * needed, LoadForm hands out a form, and the form's answer decides whether ads may be
 * personalised. The service, its forms and its pending timers share one State object, so an answer
 * given in a form shows up in the service's status. Callers run Update first, since the status is
 * Unknown until it succeeds, and then load and show a form if the status is Required.
 */
#include "sdk/consent_sdk.h"

#include "engine/core/reset_registry.h"
#include "sdk/local_ad_network.h"

namespace sdk {

namespace {
std::unique_ptr<ConsentSdk>& Slot() {
    static std::unique_ptr<ConsentSdk> s;
    return s;
}
void Rec(const std::string& s) {
    LocalAdNetwork::Instance().Record("Consent." + s);
}

class LocalForm : public ConsentForm {
  public:
    explicit LocalForm(std::shared_ptr<LocalConsentSdk::State> state) : state_(std::move(state)) {}
    void Show(std::function<void(std::optional<FormError>)> dismissed) override {
        Rec("ShowForm");
        auto& net = LocalAdNetwork::Instance();
        // The scripted failure is read when the form is shown, not when it was loaded. It is
        // reported from the queue, never inside this call, and leaves the consent state untouched.
        std::string error = net.settings().consentShowError;
        if (!error.empty()) {
            net.After(0, [dismissed, error] {
                if (dismissed) dismissed(FormError{3, error});
            });
            return;
        }
        // The answer callback holds the state itself, not the form, so the form may be released
        // while the dialog is open.
        auto state = state_;
        net.consentPresenter().Present([state, dismissed](bool consent) {
            Rec(consent ? "Answer consent" : "Answer refuse");
            // Refusing also ends in Obtained, as that status means only that an answer exists;
            // consentGiven tells the two apart. The state is written before `dismissed` runs, so
            // the callback sees the result.
            state->stored = true;
            state->consentGiven = consent;
            state->status = ConsentStatus::Obtained;
            if (dismissed) dismissed(std::nullopt);
        });
    }

  private:
    std::shared_ptr<LocalConsentSdk::State> state_;
};
}  // namespace

const char* ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

ConsentSdk& ConsentSdk::Instance() {
    if (!Slot()) Slot() = std::make_unique<LocalConsentSdk>();
    return *Slot();
}
void ConsentSdk::SetInstance(std::unique_ptr<ConsentSdk> sdk) {
    Slot() = std::move(sdk);
}

LocalConsentSdk::LocalConsentSdk() : state_(std::make_shared<State>()) {}

ConsentStatus LocalConsentSdk::status() const {
    return state_->status;
}
// Changes the status alone. Setting Obtained on a fresh state still leaves personalised ads
// disallowed, because consentGiven stays false.
void LocalConsentSdk::SetStatus(ConsentStatus s) {
    state_->status = s;
}
bool LocalConsentSdk::consentGiven() const {
    return state_->consentGiven;
}
// Unknown and Required both give false, so ads are not personalised before an answer or a
// successful Update.
bool LocalConsentSdk::PersonalisedAdsAllowed() const {
    return state_->status == ConsentStatus::NotRequired ||
           (state_->status == ConsentStatus::Obtained && state_->consentGiven);
}

// Clears the shared object in place instead of making a new one, so forms already handed out see
// the cleared state too. An Update still pending will write its status into it afterwards.
void LocalConsentSdk::Reset() {
    Rec("Reset");
    *state_ = State{};
}

void LocalConsentSdk::Update(const ConsentRequestParameters& params,
                             std::function<void(std::optional<FormError>)> done) {
    Rec(std::string("Update geography=") + (params.debugGeography == DebugGeography::EEA      ? "EEA"
                                            : params.debugGeography == DebugGeography::NotEEA ? "NotEEA"
                                                                                              : "Disabled"));
    auto& net = LocalAdNetwork::Instance();
    // A timeout is checked before the scripted error and leaves the status as it was.
    if (net.settings().consentTimesOut) {
        net.After(net.settings().consentTimeOutSeconds, [done] {
            if (done) done(FormError{2, "The request timed out."});
        });
        return;
    }
    std::string error = net.settings().consentUpdateError;
    // A debug geography overrides the region: NotEEA gives false even with the region set to EEA,
    // while Disabled falls back to the region.
    bool eea = params.debugGeography == DebugGeography::EEA ||
               (params.debugGeography == DebugGeography::Disabled && net.settings().consentRegion == "EEA");
    auto state = state_;
    net.After(net.settings().consentLatency, [state, error, eea, done] {
        if (!error.empty()) {
            if (done) done(FormError{1, error});
            return;
        }
        // Outside the EEA a stored answer is not consulted. Inside it, an earlier answer gives
        // Obtained, so the user is not asked again; without one the status is Required.
        if (!eea)
            state->status = ConsentStatus::NotRequired;
        else
            state->status = state->stored ? ConsentStatus::Obtained : ConsentStatus::Required;
        if (done) done(std::nullopt);
    });
}

// Does not look at the status, so a form can be loaded even when none is required. Each success
// makes a new form on the same state.
void LocalConsentSdk::LoadForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) {
    Rec("LoadForm");
    auto& net = LocalAdNetwork::Instance();
    std::string error = net.settings().consentFormError;
    auto state = state_;
    net.After(net.settings().consentLatency, [state, error, done] {
        if (!done) return;
        if (!error.empty()) {
            done(nullptr, FormError{2, error});
            return;
        }
        done(std::make_shared<LocalForm>(state), std::nullopt);
    });
}

namespace {
const engine::RegisteredReset kReset{"sdk::ConsentSdk", [] { Slot().reset(); }};
}  // namespace

}  // namespace sdk
