#pragma once
// Addresses and time-out of the services the analytics code calls over HTTP. Read once from the
// optional settings asset "Orbisk/AnalyticsSettings" ({"countryLookupUrl", "serverLogUrl",
// "requestTimeoutSeconds"}), then from the environment (DRAWGAME_COUNTRY_LOOKUP_URL,
// DRAWGAME_SERVER_LOG_URL). Empty addresses are the default: those requests fail at once.
#include <string>

namespace Orbisk::Analytics {

struct AnalyticsSettings {
    std::string countryLookupUrl;  // base address of the IP-to-country service; GET <base>/country
    std::string serverLogUrl;      // the collection endpoint of the server log
    double requestTimeoutSeconds = 30;

    static AnalyticsSettings Get();  // a copy: any thread
    // Replaces the settings (tests, command line); Reset reads them again on the next Get.
    static void Set(const AnalyticsSettings& settings);
    static void Reset();
};

}  // namespace Orbisk::Analytics
