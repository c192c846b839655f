#pragma once
// Records shared by the local ad services: ad and error information, rewards, banner positions.
#include <string>

namespace sdk {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER", "MREC", "APPOPEN"
    std::string networkName = "LocalNetwork";
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;  // in the currency below, per impression
    std::string revenuePrecision = "estimated";
    std::string currency = "USD";
};

struct ErrorInfo {
    int code = 0;  // 204 no fill, -1 unspecified, -1009 no network, -23 fullscreen already showing
    std::string message;
};

// Error codes the local networks report, named like the usual mediation codes.
const char* ErrorCodeName(int code);

struct Reward {
    std::string label = "coins";
    int amount = 1;
};

enum class AdViewPosition { TopCenter, BottomCenter, Centered };
const char* AdViewPositionName(AdViewPosition p);

}  // namespace sdk
