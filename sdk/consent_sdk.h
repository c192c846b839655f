#pragma once
// The consent-management service: consent information update, status, consent form load and show.
// The local one decides by the device's region (settings "consentRegion": "EEA" requires the form).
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
    virtual void LoadForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) = 0;
};

class LocalConsentSdk : public ConsentSdk {
  public:
    void Reset() override;
    void Update(const ConsentRequestParameters& params,
                std::function<void(std::optional<FormError>)> done) override;
    ConsentStatus status() const override { return status_; }
    void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) override;

    // What the user answered in the last form (true: consent given).
    bool consentGiven() const { return consentGiven_; }
    void SetStatus(ConsentStatus s) { status_ = s; }

  private:
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool consentGiven_ = false;
    bool stored_ = false;  // an answer is stored on the device
};

}  // namespace sdk
