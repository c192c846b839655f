#pragma once
// `OfflineChecker`: probes a public web page; while the device is offline it shows the
// `OfflineCheckerView` popup, whose Try Again probes again. Callbacks queued with
// `CheckAndRunProc` run once, after the first probe that succeeds. The page's address is the
// setting "offline_check_url" (engine::Secrets), with a public page as its default.
#include <functional>
#include <string>

#include "engine/core/routine.h"
#include "engine/net/http_request.h"

namespace Orbisk::Kestrune::Util {

namespace UI {
class OfflineCheckerView;
}

class OfflineChecker {
  public:
    static constexpr const char* VIEW_PREFAB_PATH = "OfflineCheckerView";
    static constexpr const char* DEFAULT_PROBE_URL = "https://www.example.com/";
    static constexpr double TIMEOUT_SECONDS = 10;

    static void CheckAndRunProc(std::function<void()> doneCallback);
    static bool IsOnChecking();

    static std::string ProbeUrl();
    // The result name of a finished request: "Success", "ConnectionError", "ProtocolError".
    static std::string ResultName(const engine::HttpResponse& response);
    static UI::OfflineCheckerView* View();
    static size_t PendingCallbackCount();
    // Forgets all static state (tests).
    static void ResetForTests();

  private:
    static void _CheckAndRunProc();
    static engine::Routine Co_CheckOnline(std::function<void(bool)> callback);
    static void OnResult(bool online);
    static void ShowView();
    static void LoadView();
};

}  // namespace Orbisk::Kestrune::Util
