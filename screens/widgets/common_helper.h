#pragma once
// `Script::CommonHelper`: turns a failed rewarded-ad result into the "unavailable" toast.
namespace Script {

class CommonHelper {
  public:
    // For FAIL, CANCEL, LOAD_FAIL and TIME_OUT: the toast of "UI_TOAST_UNAVAILABLE_ADS" in the
    // current language, then the code's warning line. Any other code does nothing.
    static void ShowFailedToast_Ads(int code);
};

}  // namespace Script
