#pragma once
// `UMPHelper`: the consent step that runs before anything else starts. Asks the consent service
// whether consent is needed, shows its form when so, and always ends by writing the marker file
// "ky_umph" and calling back, whatever the answer.
#include <functional>
#include <optional>
#include <string>

#include "foundation/util/log_class_printer.h"
#include "sdk/consent_sdk.h"

namespace Orbisk::Ads {

class UMPHelper {
  public:
    static constexpr const char* SAVE_FILE_NAME = "ky_umph";

    enum class EFunnelType {
        ump_0100_call_init,
        ump_0110_call_update,
        ump_0111_callback_update,
        ump_0112_update_haserror,
        ump_0113_done_update,
        ump_0200_callback_init,
        ump_0210_failed_init,
        ump_0220_canrequestads,
        ump_0221_notrequired,
        ump_0221_obtained,
        ump_0221_required,
        ump_0221_unknown,
        ump_0300_call_showpopup,
        ump_0310_callback_shopopup,
        ump_0320_haserror,
        ump_0330_isok,
        ump_0331_notrequired,
        ump_0331_obtained,
        ump_0331_required,
        ump_0331_unknown
    };

    // The whole step; `doneCallback` is called exactly once when it ends.
    static void RunUMPProc(std::function<void()> doneCallback);
    static void Init(std::function<void(bool)> doneCallback);
    static void LoadAndShowConsentFormIfRequired(
        std::function<void(std::optional<sdk::FormError>)> onDismissed);
    static bool CanRequestAds();
    static bool IsNotRequiredStatus();
    static bool IsFirst();
    static void MarkedAsNotFirst();
    static bool IsInited();
    static void SetIsInited(bool v);
    // Sends nothing (the steps are kept for tuning).
    static void SendFunnelEvent(EFunnelType funnelType);
    // Steps reached so far in this process, in order (tests).
    static const std::vector<EFunnelType>& FunnelTrace();
    static void ResetForTests();
};

// True when ads may be personalised by what the consent step recorded (consent not required, or
// given in the form); false before the step has run, while consent is required or when refused.
bool ConsentAllowsPersonalisedAds();

}  // namespace Orbisk::Ads
