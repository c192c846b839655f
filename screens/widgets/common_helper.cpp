/*
 * Sorts an ad result code into a log line and shows one common toast for the failures it
 * recognises.
 */
#include "screens/widgets/common_helper.h"

#include "engine/core/log.h"
#include "framework/ads/ad_codes.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/locale_key.h"
#include "screens/widgets/toast.h"

namespace Script {

void CommonHelper::ShowFailedToast_Ads(int code) {
    using Orbisk::Ads::Code;
    const char* warning = nullptr;
    switch (static_cast<Code>(code)) {
        case Code::FAIL:
            warning = "Failed to watch the ad.";
            break;
        case Code::CANCEL:
            warning = "The ad viewing has been canceled.";
            break;
        case Code::LOAD_FAIL:
            warning = "The ad load failed.";
            break;
        case Code::TIME_OUT:
            warning = "The ad viewing failed due to timeout.";
            break;
        default:
            // Leaving here keeps `warning` non-null for the log call below, which success and
            // unknown codes never reach.
            return;
    }
    // The player reads the same text for all four failures; the specific cause appears only in the
    // log.
    Toast::Show(
        Orbisk::Statics::ExtensionMethod::Locale(Orbisk::Statics::LocaleKey::UI_TOAST_UNAVAILABLE_ADS));
    engine::Log::Warning(warning);
}

}  // namespace Script
