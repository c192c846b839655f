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
    explicit LocalForm(LocalConsentSdk* owner) : owner_(owner) {}
    void Show(std::function<void(std::optional<FormError>)> dismissed) override {
        Rec("ShowForm");
        auto& net = LocalAdNetwork::Instance();
        LocalConsentSdk* owner = owner_;
        net.After(net.settings().formSeconds, [owner, dismissed] {
            owner->SetStatus(ConsentStatus::Obtained);
            if (dismissed) dismissed(std::nullopt);
        });
    }

  private:
    LocalConsentSdk* owner_;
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

void LocalConsentSdk::Reset() {
    Rec("Reset");
    stored_ = false;
    consentGiven_ = false;
    status_ = ConsentStatus::Unknown;
}

void LocalConsentSdk::Update(const ConsentRequestParameters& params,
                             std::function<void(std::optional<FormError>)> done) {
    Rec(std::string("Update geography=") + (params.debugGeography == DebugGeography::EEA      ? "EEA"
                                            : params.debugGeography == DebugGeography::NotEEA ? "NotEEA"
                                                                                              : "Disabled"));
    auto& net = LocalAdNetwork::Instance();
    std::string error = net.settings().consentUpdateError;
    bool eea = params.debugGeography == DebugGeography::EEA ||
               (params.debugGeography == DebugGeography::Disabled && net.settings().consentRegion == "EEA");
    net.After(net.settings().consentLatency, [this, error, eea, done] {
        if (!error.empty()) {
            if (done) done(FormError{1, error});
            return;
        }
        if (!eea)
            status_ = ConsentStatus::NotRequired;
        else
            status_ = stored_ ? ConsentStatus::Obtained : ConsentStatus::Required;
        if (done) done(std::nullopt);
    });
}

void LocalConsentSdk::LoadForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) {
    Rec("LoadForm");
    auto& net = LocalAdNetwork::Instance();
    std::string error = net.settings().consentFormError;
    net.After(net.settings().consentLatency, [this, error, done] {
        if (!done) return;
        if (!error.empty()) {
            done(nullptr, FormError{2, error});
            return;
        }
        stored_ = true;
        consentGiven_ = true;
        done(std::make_shared<LocalForm>(this), std::nullopt);
    });
}

namespace {
const engine::RegisteredReset kReset{"sdk::ConsentSdk", [] { Slot().reset(); }};
}  // namespace

}  // namespace sdk
