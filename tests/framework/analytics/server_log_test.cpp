/*
 * Checks the ad revenue record and its delivery to a collecting server. ObAnalyticHelper builds
 * the record from the session, device, user and test-group state, and Logger posts it on a thread
 * of its own, with up to three attempts. A local server stores each body and replies from a
 * scripted list, while a hook notes the delays between attempts instead of sleeping. Because
 * sending happens in the background, tests call Logger::WaitAll, or Shutdown, before they rely on
 * the results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "analytics_fixture.h"
#include "engine/core/application.h"
#include "foundation/util/development_build.h"
#include "framework/analytics/analytics_settings.h"
#include "framework/analytics/logger.h"
#include "framework/analytics/ob_analytic_helper.h"
#include "support/local_http_server.h"

namespace {

using namespace Orbisk::Analytics;
using Orbisk::Analytics::Server::Logger;
using Orbisk::Core::AnalyticsV2::Handlers::ObAnalyticHelper;

class ServerLogTest : public analytics_test::AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Stores the request before choosing an answer, so even a failed or held attempt counts as
        // a post. With no script it accepts with code 200.
        server.server().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            bodies.push_back(req.body);
            contentType = req.get_header_value("Content-Type");
            std::string answer = answers.empty() ? "{\"code\":200,\"msg\":\"ok\"}" : answers.front();
            // The last answer is never removed, so a single entry serves every attempt, and a list
            // of two fails once and then keeps succeeding.
            if (answers.size() > 1) answers.erase(answers.begin());
            if (answer == "hold") {
                // The lock is given up while the request hangs, so the test can read the bodies
                // and further attempts can enter. It is taken again before returning because the
                // guard unlocks it on the way out.
                mutex.unlock();
                server.HoldUntilReleased();
                mutex.lock();
                return;
            }
            if (answer == "status500")
                res.status = 500;
            else
                res.set_content(answer, "application/json");
        });
        UseEndpoint(server.Start() + "/collect");
        // Notes each delay in milliseconds and returns at once, so retry tests run without real
        // pauses.
        Logger::SetSleepForTests([this](int ms) { sleeps.push_back(ms); });
    }
    // Held handlers are released first, then the logger is reset and the server stopped, all while
    // the fixture's members still exist: the handler and the delay hook both use them.
    void TearDown() override {
        server.ReleaseSlow();
        Logger::ResetForTests();
        server.Stop();
        AnalyticsTest::TearDown();
    }
    void UseEndpoint(const std::string& url, double timeout = 30) {
        AnalyticsSettings s;
        s.serverLogUrl = url;
        s.requestTimeoutSeconds = timeout;
        AnalyticsSettings::Set(s);
    }
    // Gives the record known session and device values. Manual ticks are switched on before the
    // tracker starts, so play time grows only when a test releases ticks.
    void StartSessionAndDevice(const std::string& version) {
        Session::TimeTracker::SetManualTicks(true);
        Session::SessionTimeTracker::Initialize();
        DeviceInfo::DeviceInfoManager::SetCountryCode("KR");
        DeviceInfo::DeviceInfoManager::SetOperatingSystem("Linux test");
        DeviceInfo::DeviceInfoManager::SetBuildVersion(version);
        DeviceInfo::DeviceInfoManager::SetGoogleAdId("ad-id");
        DeviceInfo::DeviceInstallationInfo::RecordAccessDate();
    }

    testing_support::LocalHttpServer server;
    std::mutex mutex;
    std::vector<std::string> bodies;
    std::vector<std::string> answers;
    std::string contentType;
    std::vector<int> sleeps;
};

// Setting a test group turns the status on and stores key and value joined by an underscore. A
// second key replaces the first instead of adding to it, so only AB_INPUT_TYPE_1 remains.
TEST_F(ServerLogTest, AbStatusKeepsTheLastKeyOfAnUpdate) {
    EXPECT_EQ(ObAnalyticHelper::AbStatus(), "off");
    EXPECT_EQ(ObAnalyticHelper::AbConfig(), "");
    ObAnalyticHelper::SetAbStatus("AB_PLAY_FLOW", "2");
    ObAnalyticHelper::SetAbStatus("AB_INPUT_TYPE", "1");
    EXPECT_EQ(ObAnalyticHelper::AbStatus(), "on");
    EXPECT_EQ(ObAnalyticHelper::AbConfig(), "AB_INPUT_TYPE_1");
}

// Field order is part of the format, so the keys are read from an ordered parse and compared as a
// list. Two released ticks show up as playtime_device 2, while playtime_user stays 0.
TEST_F(ServerLogTest, TheRecordHoldsItsFieldsInOrder) {
    now = engine::DateTime::FromCivil(2026, 3, 5, 14, 7, 9).ticks;
    StartSessionAndDevice("1.0.0");
    Session::SessionTimeTracker::TrackerForTests()->ReleaseTicks(2);
    // The highest stage and the current one are set to different values, so that a swap of lv_max
    // and lv_current would show.
    Orbisk::Core::User::SetStage(12);
    Orbisk::Core::User::SetCurStage(9);
    ObAnalyticHelper::SetAbStatus("AB_PLAY_FLOW", "2");
    auto data = ObAnalyticHelper::BuildIaaData(ObAnalyticHelper::AdFormat::reward, "shop_coin", "unit-1",
                                               "LocalNetwork", "p1", "w1", 0.0012345678);
    auto j = nlohmann::ordered_json::parse(data.ToJson());
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(
        keys,
        (std::vector<std::string>{
            "date",       "install_date",  "country",   "cohort",        "cohort_play",     "user_id",
            "os",         "session_count", "version",   "playtime_user", "playtime_device", "lv_current",
            "lv_max",     "ab_status",     "ab_config", "dynamic_tier",  "ad_format",       "placement",
            "ad_unit_id", "idfa",          "idfv",      "network",       "ad_placement",    "waterfall",
            "revenue"}));
    EXPECT_EQ(j["date"], "2026-03-05 02:07:09");  // 12-hour clock, no day-half marker
    EXPECT_EQ(j["install_date"], "2026-03-05");
    EXPECT_EQ(j["country"], "KR");
    EXPECT_EQ(j["cohort"], 0);
    EXPECT_EQ(j["cohort_play"], 0);
    EXPECT_EQ(j["user_id"], "");
    EXPECT_EQ(j["session_count"], 1);
    EXPECT_EQ(j["playtime_user"], 0);
    EXPECT_EQ(j["playtime_device"], 2);
    EXPECT_EQ(j["lv_current"], 9);
    EXPECT_EQ(j["lv_max"], 12);
    EXPECT_EQ(j["ab_config"], "AB_PLAY_FLOW_2");
    EXPECT_EQ(j["ad_format"], "reward");
    EXPECT_EQ(j["idfa"], "ad-id");
    EXPECT_EQ(j["idfv"], "");
    // Revenue is cut after six decimals, not rounded: 0.0012345678 gives 0.001234, where rounding
    // would give 0.001235. Matching the raw text up to the closing brace also rules out extra
    // digits from the float.
    EXPECT_NE(data.ToJson().find("\"revenue\":0.001234}"), std::string::npos) << data.ToJson();
    EXPECT_EQ(ObAnalyticHelper::CutRevenue(0.0012345678), 0.001234f);
}

// Only a JSON object whose code is the number 200 ends the attempts; the text "200", an array and
// a page of HTML all count as failures. A delay follows every failed attempt, the last one
// included, so three posts come with three delays.
TEST_F(ServerLogTest, DeliveryAttemptsByAnswer) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        size_t posts;
        size_t sleeps;
    } cases[] = {
        {"accepted at once", {"{\"code\":200,\"msg\":\"ok\"}"}, 1, 0},
        {"code 500 every time", {"{\"code\":500,\"msg\":\"no\"}"}, 3, 3},
        {"fails once, then 200", {"status500", "{\"code\":200}"}, 2, 1},
        {"garbage answers", {"<html>", "{\"code\":\"200\"}", "[200]"}, 3, 3},
    };
    for (const auto& c : cases) {
        {
            // The server thread writes the bodies and reads the answers under this lock, so the
            // script is swapped under it too.
            std::lock_guard<std::mutex> lock(mutex);
            bodies.clear();
            answers = c.answers;
        }
        sleeps.clear();
        Logger logger;
        logger.Log(std::string("{\"t_id\":\"iaa\",\"data\":{}}"));
        Logger::WaitAll();
        EXPECT_EQ(bodies.size(), c.posts) << c.name;
        EXPECT_EQ(sleeps, std::vector<int>(c.sleeps, 1000)) << c.name;
    }
    EXPECT_EQ(bodies.at(0), "{\"t_id\":\"iaa\",\"data\":{}}");
    EXPECT_EQ(contentType, "application/json; charset=utf-8");
}

// An empty address still goes through all three attempts and their delays. With a held answer,
// each attempt ends by its own 0.3 second timeout, which leads to the same count.
TEST_F(ServerLogTest, AnUnreachableOrHungEndpointEndsAfterThreeAttempts) {
    UseEndpoint("");
    Logger none;
    none.Log(std::string("{}"));
    Logger::WaitAll();
    EXPECT_EQ(sleeps.size(), 3u);

    sleeps.clear();
    answers = {"hold"};
    UseEndpoint(server.BaseUrl() + "/collect", 0.3);
    Logger hung;
    hung.Log(std::string("{}"));
    Logger::WaitAll();  // each attempt times out
    EXPECT_EQ(sleeps.size(), 3u);
}

// The version rule decides whether a record leaves the device at all: 1.2.0 is dropped in a
// release build but sent in a development build, and 2.0.0 is sent in a release build.
TEST_F(ServerLogTest, ARecordIsSentOnlyWhenTheVersionRuleHolds) {
    struct Case {
        const char* version;
        bool dev;
        size_t posts;
    } cases[] = {
        {"1.2.0", false, 0},
        {"2.0.0", false, 1},
        {"1.2.0", true, 1},
    };
    for (const auto& c : cases) {
        // Drops the session of the previous case, so the set-up below starts a new one.
        Session::SessionTimeTracker::ResetForTests();
        StartSessionAndDevice(c.version);
        Orbisk::Util::DevelopmentBuild::SetSource([dev = c.dev] { return dev; });
        {
            std::lock_guard<std::mutex> lock(mutex);
            bodies.clear();
        }
        ObAnalyticHelper::Log(ObAnalyticHelper::AdFormat::interstitial, "levelend", "unit", "net", "", "",
                              0.25);
        Logger::WaitAll();
        ASSERT_EQ(bodies.size(), c.posts) << c.version << (c.dev ? " dev" : "");
        if (c.posts) {
            auto j = nlohmann::ordered_json::parse(bodies[0]);
            // The envelope puts t_id first and nests the record under data.
            EXPECT_EQ(j.begin().key(), "t_id");
            EXPECT_EQ(j["t_id"], "iaa");
            EXPECT_EQ(j["data"]["ad_format"], "interstitial");
            EXPECT_EQ(j["data"]["version"], c.version);
        }
    }
}

// A finished send thread still counts until it is joined, which is why ThreadCount is 1 while
// RunningCount is 0. Joining happens when the next record starts, so the finished threads do not
// pile up.
TEST_F(ServerLogTest, FinishedSendThreadsAreReapedByTheNextRecord) {
    Logger first;
    first.Log(std::string("{\"n\":1}"));
    while (Logger::RunningCount() > 0) std::this_thread::yield();
    EXPECT_EQ(Logger::ThreadCount(), 1u);  // ended, not yet joined
    Logger second;
    second.Log(std::string("{\"n\":2}"));
    EXPECT_EQ(Logger::ThreadCount(), 1u);  // the first was joined when the second started
    Logger::WaitAll();
    EXPECT_EQ(Logger::ThreadCount(), 0u);
    EXPECT_EQ(bodies.size(), 2u);
}

// Shutdown has to cut off a transfer in progress, not just refuse new ones. One body and no delay
// show that the cancelled attempt led to neither a retry nor a wait.
TEST_F(ServerLogTest, ExitDoesNotWaitOutAHungRecord) {
    answers = {"hold"};
    UseEndpoint(server.BaseUrl() + "/collect", 60);  // three attempts would take three minutes
    Logger hung;
    hung.Log(std::string("{}"));
    // Waits until the request has reached the server, so that there is a transfer to cancel. The
    // lock is taken anew on each pass, which lets the handler in to store the body.
    while (true) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!bodies.empty()) break;
    }
    Logger::Shutdown(30);  // the transfer is cancelled and no further attempt starts
    EXPECT_EQ(Logger::RunningCount(), 0u);
    EXPECT_EQ(Logger::ThreadCount(), 0u);
    EXPECT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(sleeps.empty());
}

}  // namespace
