#pragma once
// Settings of the local launch services (store review prompt, local notifications), read once
// from the settings asset "sdk/ServicesSettings"; absent fields keep these defaults.
#include <string>

namespace sdk {

struct ServicesSettings {
    double reviewLatencySeconds = 0.3;           // each review callback comes this much later
    int reviewRequestError = 0;                  // error code of the flow request (0: none)
    int reviewLaunchError = 0;                   // error code of the launch (0: none)
    bool notificationPermissionGranted = false;  // granted before the first start
    bool notificationPermissionAnswer = true;    // what the player answers when asked

    static constexpr const char* kPath = "sdk/ServicesSettings";
    static ServicesSettings Load();
};

}  // namespace sdk
