#pragma once
// The consent-management service: consent information update, status, consent form load and show.
// The local one decides by the device's region (settings "consentRegion": "EEA" requires the form),
// can be scripted to fail, time out or be refused, and shows its form through the network's
// consent presenter (a dialog in the window, a scripted answer headless).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ConsentStatusName(ConsentStatus s);

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct FormError {
    int code = 0;
    std::string message;
};

class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    // Shows the form; `dismissed` is called once when the user closes it (nullopt) or it fails.
    virtual void Show(std::function<void(std::optional<FormError>)> dismissed) = 0;
};

class ConsentSdk {
  public:
    virtual ~ConsentSdk() = default;
    static ConsentSdk& Instance();
    static void SetInstance(std::unique_ptr<ConsentSdk> sdk);

    virtual void Reset() = 0;
    virtual void Update(const ConsentRequestParameters& params,
                        std::function<void(std::optional<FormError>)> done) = 0;
    virtual ConsentStatus status() const = 0;
    // Ads may be personalised: consent is not required here, or the user gave it in the form.
    virtual bool PersonalisedAdsAllowed() const = 0;
    virtual void LoadForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) = 0;
};

class LocalConsentSdk : public ConsentSdk {
  public:
    LocalConsentSdk();
    void Reset() override;
    void Update(const ConsentRequestParameters& params,
                std::function<void(std::optional<FormError>)> done) override;
    ConsentStatus status() const override;
    bool PersonalisedAdsAllowed() const override;
    void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) override;

    // What the user answered in the last form (true: consent given).
    bool consentGiven() const;
    void SetStatus(ConsentStatus s);

    // Shared with pending answers and shown forms, which may outlive the service.
    struct State {
        ConsentStatus status = ConsentStatus::Unknown;
        bool consentGiven = false;
        bool stored = false;  // an answer is stored on the device
    };

  private:
    std::shared_ptr<State> state_;
};

}  // namespace sdk
