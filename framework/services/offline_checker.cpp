/*
 * Runs queued callbacks once a web probe succeeds, and otherwise puts up a retry popup.
 * CheckAndRunProc stores the callback and starts a routine that sends the request, waits for its
 * answer and passes the outcome to OnResult. Success empties the queue and hides the view; failure
 * shows the view and leaves the queue as it is. Try Again enters at _CheckAndRunProc, so it probes
 * without adding a callback.
 */
#include "framework/services/offline_checker.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/secrets.h"
#include "engine/net/http.h"
#include "foundation/util/object_util.h"
#include "framework/services/offline_checker_view.h"
#include "framework/services/service_routine_host.h"

namespace Orbisk::Kestrune::Util {

using engine::Log;

namespace {
struct State {
    std::vector<std::function<void()>> doneCallbackListener;
    engine::Ref<UI::OfflineCheckerView> view;
    bool isOnChecking = false;
};
State& S() {
    static State s;
    return s;
}

struct ResponseWait : engine::WaitStep {
    // Shared, so the completion handler can still store its answer if the routine has ended and
    // this step is gone.
    std::shared_ptr<std::optional<engine::HttpResponse>> slot =
        std::make_shared<std::optional<engine::HttpResponse>>();
    bool KeepWaiting() override { return !slot->has_value(); }
};
}  // namespace

bool OfflineChecker::IsOnChecking() {
    return S().isOnChecking;
}
UI::OfflineCheckerView* OfflineChecker::View() {
    return S().view.get();
}
size_t OfflineChecker::PendingCallbackCount() {
    return S().doneCallbackListener.size();
}
void OfflineChecker::ResetForTests() {
    S() = State{};
}

std::string OfflineChecker::ProbeUrl() {
    std::string url = engine::Secrets::Get("offline_check_url");
    return url.empty() ? DEFAULT_PROBE_URL : url;
}

std::string OfflineChecker::ResultName(const engine::HttpResponse& response) {
    // Checked first: an error text or status 0 means ConnectionError whatever else is set, so an
    // error with status 503 is not a ProtocolError.
    if (!response.error.empty() || response.status == 0) return "ConnectionError";
    if (!response.ok()) return "ProtocolError";
    return "Success";
}

void OfflineChecker::CheckAndRunProc(std::function<void()> doneCallback) {
    Log::Info("[OfflineChekcer.CheckAndRunProc] Begin.");
    if (S().isOnChecking) {
        Log::Info("[OfflineChekcer.CheckAndRunProc] STOP. is on check process");
        if (doneCallback) S().doneCallbackListener.push_back(std::move(doneCallback));
        return;
    }
    // An empty callback is not queued, yet the probe still runs, which allows a plain online
    // check.
    if (doneCallback) S().doneCallbackListener.push_back(std::move(doneCallback));
    _CheckAndRunProc();
    Log::Info("[OfflineChekcer.CheckAndRunProc] End.");
}

void OfflineChecker::_CheckAndRunProc() {
    Log::Info("[OfflineChekcer._CheckAndRunProc] Begin.");
    Orbisk::Core::ServiceRoutineHost::Start(Co_CheckOnline(OnResult));
    Log::Info("[OfflineChekcer._CheckAndRunProc] End.");
}

// The callback is taken by value because the coroutine frame must own it beyond the first
// suspension; a reference could dangle.
engine::Routine OfflineChecker::Co_CheckOnline(std::function<void(bool)> callback) {
    Log::Info("[OfflineChekcer.Co_CheckOnline] Begin.");
    engine::HttpRequest request;
    request.method = "GET";
    request.url = ProbeUrl();
    request.timeoutSeconds = TIMEOUT_SECONDS;
    request.connectTimeoutSeconds = TIMEOUT_SECONDS;
    ResponseWait wait;
    auto slot = wait.slot;
    engine::Http::SendAsync(std::move(request), [slot](const engine::HttpResponse& r) { *slot = r; });
    co_yield wait;
    // The wait ends only once the slot is filled, so the double dereference has a value.
    std::string result = ResultName(**wait.slot);
    Log::Info("[OfflineChekcer.Co_CheckOnline] Callback web request. result: " + result);
    if (callback) callback(result == "Success");
    Log::Info("[OfflineChekcer.Co_CheckOnline] End.");
}

void OfflineChecker::OnResult(bool online) {
    Log::Info("[OfflineChekcer._CheckAndRunProc.Callback] Begin.");
    if (online) {
        // Taken out first: a listener may queue a new callback for a later success.
        std::vector<std::function<void()>> listeners;
        listeners.swap(S().doneCallbackListener);
        for (auto& fn : listeners)
            if (fn) fn();
        // The view may not exist: it is first loaded when a probe fails.
        if (UI::OfflineCheckerView* v = S().view.get()) v->Hide();
        Log::Info("[OfflineChekcer._CheckAndRunProc.Callback] End.");
        return;
    }
    Log::Info("[OfflineChekcer._CheckAndRunProc.Callback] STOP. offline, show view.");
    ShowView();
}

void OfflineChecker::ShowView() {
    Log::Info("[OfflineChekcer.ShowView] Begin.");
    LoadView();
    UI::OfflineCheckerView* v = S().view.get();
    // Without a view the callbacks stay queued until a later CheckAndRunProc succeeds.
    if (!v) return;
    v->Show();
    Log::Info("[OfflineChekcer.ShowView] End.");
}

void OfflineChecker::LoadView() {
    Log::Info("[OfflineChekcer.LoadView] Begin.");
    if (S().view) {
        Log::Info("[OfflineChekcer.LoadView] STOP. Already loaded.");
        return;
    }
    auto* v = Orbisk::Util::ObjectUtil::LoadAndInstantiate<UI::OfflineCheckerView>(VIEW_PREFAB_PATH, nullptr);
    if (!v) {
        Log::Error("[OfflineChecker.LoadView] View 를 로드하지 못했습니다.");
        return;
    }
    // Stored so that later failures reuse this instance; DontDestroyOnLoad keeps it through scene
    // changes.
    S().view = v;
    engine::Object::DontDestroyOnLoad(v->gameObject());
    // Init also deactivates the view, so ShowView must call Show after loading.
    v->Init(_CheckAndRunProc);
    Log::Info("[OfflineChekcer.LoadView] End.");
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Kestrune::Util::OfflineChecker",
                                     &OfflineChecker::ResetForTests};
}  // namespace

}  // namespace Orbisk::Kestrune::Util
