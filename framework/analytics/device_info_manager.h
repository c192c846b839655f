#pragma once
// Facts about the device kept in "device_info.json": country (looked up once per start on a
// worker while unknown), device id, operating system, the version of the first start and the
// advertising id. One device lock guards the values, the completion callback and the file.
#include <functional>
#include <string>

namespace Orbisk::Analytics::DeviceInfo {

class DeviceInfoManager {
  public:
    static constexpr const char* InfoFileName = "device_info.json";
    static std::string FilePath();

    struct DeviceInfoData {
        std::string countryCode;
        std::string deviceId;
        std::string operatingSystem;
        std::string buildVersion;
        std::string googleAdId;
    };

    // Stores the callback, loads the file, fills the missing values (starting the country
    // lookup when the country is empty or "Unknown") and saves. The callback runs once, when a
    // country is known: on the lookup's worker thread when a lookup ran, else before this returns.
    static void Initialize(std::function<void()> onInitialized);
    static void LoadInfo();
    static void SaveInfo();
    // Runs and clears the callback when a country is known; otherwise nothing.
    static void CheckInitializationCompletion();
    // True in development builds; otherwise the first-start version must be "N.0.0".
    static bool IsVaildBuildVersion();

    /* VALUES (any thread) */
    static std::string CountryCode();
    static void SetCountryCode(const std::string& v);
    static std::string DeviceId();
    static void SetDeviceId(const std::string& v);
    static std::string OperatingSystem();
    static void SetOperatingSystem(const std::string& v);
    static std::string BuildVersion();
    static void SetBuildVersion(const std::string& v);
    static std::string GoogleAdId();
    // The attribution SDK's advertising-id answer: stores it, then saves.
    static void SetGoogleAdId(const std::string& adId);

    // Tests: waits for a running lookup and forgets every value and the callback.
    static void ResetForTests();
};

}  // namespace Orbisk::Analytics::DeviceInfo
