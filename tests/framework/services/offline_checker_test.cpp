// The connectivity probe against a local server: queued callbacks, the popup and Try Again.
#include "framework/services/offline_checker.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/secrets.h"
#include "engine/net/http.h"
#include "engine/ui/rect_transform.h"
#include "framework/ads/ad_manager.h"
#include "framework/services/offline_checker_view.h"
#include "support/headless_world.h"
#include "support/local_http_server.h"

namespace {

using Orbisk::Kestrune::Util::OfflineChecker;
using Orbisk::Kestrune::Util::UI::OfflineCheckerView;

// Counts how often the popup is built. It is global because BuildView is a plain function without
// access to the fixture, so SetUp has to zero it for each test.
int builds = 0;

// A bare popup: the view with its button and loading image.
engine::Object* BuildView() {
    ++builds;
    engine::Object* root = engine::Object::CreateWith<engine::RectTransform>("OfflineCheckerView");
    auto* view = root->AddComponent<OfflineCheckerView>();
    auto* btn = engine::Object::CreateWith<engine::RectTransform>("BTN_TryAgain", root->transform())
                    ->AddComponent<engine::Button>();
    auto* img = engine::Object::CreateWith<engine::RectTransform>("IMG_Loading", root->transform())
                    ->AddComponent<engine::Image>();
    view->BTN_TryAgain = btn;
    view->IMG_Loading = img;
    // The listener hands the pressed button to OnButtonEvent. It looks the button up in the view
    // at the time of the press, so the fields set above must be filled by then.
    btn->onClick.AddPersistentListener<OfflineCheckerView>(
        view, std::function<void(OfflineCheckerView*)>(
                  [](OfflineCheckerView* v) { v->OnButtonEvent(v->BTN_TryAgain.get()); }));
    return root;
}

class OfflineCheckerTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        builds = 0;
        // The handler runs on the server's threads, which is why online and hits are atomic. It
        // also captures the fixture, so the server must stop before the fixture goes away.
        server.server().Get("/page", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            if (online)
                res.set_content("<html></html>", "text/html");
            else
                res.status = 503;
        });
        engine::Secrets::Set("offline_check_url", server.Start() + "/page");
        engine::Resources::RegisterPrefab("OfflineCheckerView", BuildView);
    }
    void TearDown() override {
        // The server stops first so that its handler no longer touches the fixture; then the
        // requests are cancelled and waited for, so that none is still running when the world is
        // torn down.
        server.Stop();
        engine::Http::CancelAll();
        engine::Http::WaitAll();
        HeadlessWorld::TearDown();
    }
    // Lets the running probes answer and the frames pick the answers up.
    void Settle() {
        // Each round waits for the network and then runs one frame to deliver the answers. Several
        // rounds are needed because a request may start only during one of those frames.
        for (int i = 0; i < 5; ++i) {
            engine::Http::WaitAll();
            Step(1);
        }
    }
    // View() is null until a failed probe has loaded the popup, so it is tested before use.
    bool ViewShown() { return OfflineChecker::View() && OfflineChecker::View()->gameObject()->activeSelf(); }
    // This helper and the next need a loaded view; check ViewShown() first.
    bool ButtonShown() { return OfflineChecker::View()->BTN_TryAgain->gameObject()->activeSelf(); }
    bool LoadingShown() { return OfflineChecker::View()->IMG_Loading->gameObject()->activeSelf(); }

    testing_support::LocalHttpServer server;
    std::atomic<bool> online{true};
    std::atomic<int> hits{0};
};

TEST_F(OfflineCheckerTest, OnlineProbeRunsQueuedCallbackOnceWithoutAView) {
    int calls = 0;
    OfflineChecker::CheckAndRunProc([&] { ++calls; });
    EXPECT_EQ(calls, 0);  // never before the answer
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(OfflineChecker::PendingCallbackCount(), 0u);
    EXPECT_EQ(OfflineChecker::View(), nullptr);
    EXPECT_TRUE(log->Contains("[OfflineChekcer.Co_CheckOnline] Callback web request. result: Success"));

    // The probe still runs without a callback, hence the second hit. The count stays at 1 because
    // the first callback left the queue when it ran.
    OfflineChecker::CheckAndRunProc(nullptr);  // a null callback is not queued
    EXPECT_EQ(OfflineChecker::PendingCallbackCount(), 0u);
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hits, 2);
}

TEST_F(OfflineCheckerTest, TryAgainUntilOnlineKeepsOneViewAndRunsCallbacksOnce) {
    online = false;
    int calls = 0;
    OfflineChecker::CheckAndRunProc([&] { ++calls; });
    Settle();
    // An ASSERT, because the lines below use the view and would crash without one.
    ASSERT_TRUE(ViewShown());
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(log->Contains("[OfflineChekcer._CheckAndRunProc.Callback] STOP. offline, show view."));
    EXPECT_TRUE(log->Contains("[OfflineChekcer.Co_CheckOnline] Callback web request. result: ProtocolError"));

    for (int attempt = 0; attempt < 2; ++attempt) {
        // The press swaps the button for the loading image at once, before any answer; the failed
        // answer swaps them back.
        OfflineChecker::View()->BTN_TryAgain->Press();
        EXPECT_TRUE(LoadingShown());
        EXPECT_FALSE(ButtonShown());
        EXPECT_TRUE(ViewShown());  // stays up while the probe runs
        Settle();
        EXPECT_TRUE(ViewShown());
        EXPECT_TRUE(ButtonShown()) << attempt;
        EXPECT_FALSE(LoadingShown());
    }
    EXPECT_TRUE(log->Contains("[OfflineChekcer.LoadView] STOP. Already loaded."));
    // Adding 10 instead of 1 makes the sum tell which callbacks ran: 11 means both, once each,
    // while 12 or 21 would mean that one ran twice.
    OfflineChecker::CheckAndRunProc([&] { calls += 10; });  // queued behind the first
    Settle();
    EXPECT_EQ(calls, 0);

    online = true;
    OfflineChecker::View()->BTN_TryAgain->Press();
    Settle();
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(ViewShown());
    // Later failures reuse the popup that is already loaded instead of building another.
    EXPECT_EQ(builds, 1);
    // Five probes: the first call, two failed presses, the second call and the last press.
    EXPECT_EQ(hits, 5);
}

TEST_F(OfflineCheckerTest, UnreachableAddressCountsAsOffline) {
    // The configured address stays the same, but nothing listens there any more, so the request
    // ends without an HTTP status.
    server.Stop();
    OfflineChecker::CheckAndRunProc(nullptr);
    Settle();
    EXPECT_TRUE(
        log->Contains("[OfflineChekcer.Co_CheckOnline] Callback web request. result: ConnectionError"));
    EXPECT_TRUE(ViewShown());
}

TEST_F(OfflineCheckerTest, MissingTemplateLogsAndKeepsCallbacks) {
    // Drops the template registered in SetUp, so the popup cannot be built when the probe fails.
    engine::Resources::Reset();
    online = false;
    int calls = 0;
    OfflineChecker::CheckAndRunProc([&] { ++calls; });
    Settle();
    EXPECT_EQ(OfflineChecker::View(), nullptr);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[OfflineChecker.LoadView] View 를 로드하지 못했습니다."});
    // The callback stays queued even though there is no popup to start another try.
    EXPECT_EQ(OfflineChecker::PendingCallbackCount(), 1u);
    EXPECT_EQ(hits, 1);  // no probe follows by itself
}

TEST_F(OfflineCheckerTest, ResultNames) {
    struct Case {
        long status;
        std::string error;
        const char* name;
    };
    // Replies 200 and 204 are successes, while 404 and 500 are protocol errors. Status 0 means
    // that no reply came, and it is a connection error even when the error text is empty.
    for (const Case& c : {Case{200, "", "Success"}, Case{204, "", "Success"}, Case{404, "", "ProtocolError"},
                          Case{500, "", "ProtocolError"}, Case{0, "Couldn't connect", "ConnectionError"},
                          Case{0, "", "ConnectionError"}}) {
        engine::HttpResponse r;
        r.status = c.status;
        r.error = c.error;
        EXPECT_EQ(OfflineChecker::ResultName(r), c.name) << c.status << " " << c.error;
    }
}

}  // namespace
