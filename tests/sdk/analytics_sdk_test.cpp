#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/files.h"
#include "sdk/analytics_attribution.h"
#include "sdk/analytics_backend.h"
#include "sdk/analytics_journal.h"
#include "sdk/analytics_play.h"
#include "sdk/analytics_social.h"
#include "support/headless_world.h"

namespace {

class LocalAnalyticsSdkTest : public testing_support::HeadlessWorld {
  protected:
    // Returns the records in the order written, or nothing if there is no journal yet. Parsing
    // throws on a broken line, which is why the test with a torn line reads the raw text instead.
    std::vector<nlohmann::json> Journal() {
        std::vector<nlohmann::json> out;
        auto text = engine::Files::ReadAll(sdk::AnalyticsJournal::Path());
        if (!text) return out;
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(LocalAnalyticsSdkTest, EveryCallIsOneJournalLine) {
    sdk::LocalBackendAnalytics backend;
    backend.LogEvent("level_end", {{"level_name", "001"}, {"click_count", 5}, {"timespent", 1.5}});
    // The line break in the message has to be escaped in the file. Written as it is, it would
    // split the record and give three lines instead of two.
    backend.CrashLog("boom\nstack");
    auto lines = Journal();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "backend");
    EXPECT_EQ(lines[0]["call"], "LogEvent");
    EXPECT_EQ(lines[0]["args"]["name"], "level_end");
    EXPECT_EQ(lines[0]["args"]["params"],
              (nlohmann::json{{"level_name", "001"}, {"click_count", 5}, {"timespent", 1.5}}));
    EXPECT_EQ(lines[1]["args"]["message"], "boom\nstack");
    EXPECT_TRUE(lines[0].contains("time"));
}

TEST_F(LocalAnalyticsSdkTest, ATornLastLineIsEndedBeforeTheNextRecord) {
    // One whole record, then one cut off in the middle with no line end, as an interrupted write
    // would leave it.
    ASSERT_TRUE(
        engine::Files::WriteAtomic(sdk::AnalyticsJournal::Path(), "{\"time\":\"x\"}\n{\"time\":\"2026-"));
    sdk::LocalBackendAnalytics backend;
    backend.LogEvent("first", {});
    backend.LogEvent("second", {});
    auto text = engine::Files::ReadAll(sdk::AnalyticsJournal::Path());
    ASSERT_TRUE(text);
    std::istringstream lines(*text);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    // The whole record, the torn one and the two new ones. The first write ends the torn line so
    // that its own record stays readable, and the second adds no blank line.
    ASSERT_EQ(all.size(), 4u) << *text;
    EXPECT_EQ(all[1], "{\"time\":\"2026-");
    EXPECT_EQ(nlohmann::json::parse(all[2])["args"]["name"], "first");
    EXPECT_EQ(nlohmann::json::parse(all[3])["args"]["name"], "second");
}

TEST_F(LocalAnalyticsSdkTest, SocialInitialisationCompletesLaterOnTheMainThread) {
    sdk::LocalSocialSdk social(0.3);
    int done = 0;
    social.Init([&] { ++done; });
    EXPECT_FALSE(social.IsInitialized());
    // Six steps add up to the delay itself, and the callback is still due. Four more reach 0.5 s,
    // well past it.
    Step(6, 0.05);  // 0.3 s
    EXPECT_EQ(done, 0);
    Step(4, 0.05);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(done, 1);
    // Further frames must not call back a second time.
    Step(10, 0.05);
    EXPECT_EQ(done, 1);
}

TEST_F(LocalAnalyticsSdkTest, PlayAnalyticsDeliversRemoteConfigsAfterInitialisation) {
    sdk::LocalPlayAnalytics play(0.2, nlohmann::json{{"AB_PLAY_FLOW", "2"}, {"IS_ON", 1}});
    int updates = 0;
    // Added before Initialize so that the one update cannot be missed.
    play.OnRemoteConfigsUpdated().Add([&] { ++updates; });
    play.Initialize();
    EXPECT_FALSE(play.IsRemoteConfigsReady());
    EXPECT_EQ(play.GetRemoteConfigsContentAsString(), "{}");
    Step(10, 0.05);
    EXPECT_TRUE(play.IsInitialized());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(play.GetRemoteConfigsValueAsString("AB_PLAY_FLOW"), "2");
    // Values are handed out as text even when the config holds a number, so 1 comes back as "1". A
    // key that is not there gives no value rather than an empty text.
    EXPECT_EQ(play.GetRemoteConfigsValueAsString("IS_ON"), "1");
    EXPECT_FALSE(play.GetRemoteConfigsValueAsString("GAME_FLOW").has_value());
}

TEST_F(LocalAnalyticsSdkTest, TimersMeasureGameTime) {
    sdk::LocalPlayAnalytics play;
    play.StartTimer("undo");
    Step(60, 1.0 / 60);
    play.PauseTimer("undo");
    Step(120, 1.0 / 60);
    play.ResumeTimer("undo");
    Step(30, 1.0 / 60);
    // In milliseconds: 60 frames give 1000, the 120 paused frames count nothing, and 30 more give
    // 500.
    EXPECT_NEAR(play.StopTimer("undo"), 1500, 1);
    EXPECT_EQ(play.StopTimer("undo"), 0);  // stopped timers are gone
    // A timer that was never started reads 0, the same as one already stopped.
    EXPECT_EQ(play.StopTimer("never"), 0);
}

TEST_F(LocalAnalyticsSdkTest, AttributionAnswersLaterAndNeverWritesCredentials) {
    sdk::LocalAttributionSdk::Options options;
    options.latencySeconds = 0.1;
    options.attribution = {"Network", "Campaign", "", ""};
    sdk::LocalAttributionSdk attribution(options);
    std::string channel;
    std::string adId;
    sdk::AttributionConfig config;
    config.appToken = "secret-app-token";
    config.secret = std::array<int64_t, 5>{1, 2, 3, 4, 5};
    // The pointer may be null, which the callback turns into "Unknown" instead of reading through
    // it.
    config.attributionChanged = [&](const sdk::Attribution* a) {
        channel = a ? a->network + " " + a->campaign : "Unknown";
    };
    attribution.Start(config);
    attribution.GetAdId([&](const std::string& id) { adId = id; });
    // Start and GetAdId have both returned, but no frame has passed, so neither answer is in yet.
    EXPECT_EQ(channel, "");
    Step(5, 0.05);
    EXPECT_EQ(channel, "Network Campaign");
    EXPECT_EQ(adId, "00000000-0000-0000-0000-000000000000");
    auto text = engine::Files::ReadAll(sdk::AnalyticsJournal::Path()).value_or("");
    EXPECT_EQ(text.find("secret-app-token"), std::string::npos);
    // This also proves that something was written: on an empty journal the check above would hold
    // without meaning anything. Only the presence of the token is recorded.
    EXPECT_NE(text.find("\"hasAppToken\":true"), std::string::npos);
}

TEST(RecordingAnalyticsSdk, BackendKeepsParameterOrderAndTypes) {
    sdk::RecordingBackendAnalytics backend;
    backend.LogEvent("e", {{"b", "x"}, {"a", 2}, {"c", 0.5}});
    backend.LogEvent("e", {{"z", 1}});
    auto events = backend.Events("e");
    ASSERT_EQ(events.size(), 2u);
    ASSERT_EQ(events[0].size(), 3u);
    // The order is that of the call, b, a, c, and not alphabetical.
    EXPECT_EQ(events[0][0].name, "b");
    EXPECT_EQ(std::get<std::string>(events[0][0].value), "x");
    // std::get throws if the value is held as another type, so these lines check the type too: the
    // whole number is kept as int64_t and 0.5 as double.
    EXPECT_EQ(std::get<int64_t>(events[0][1].value), 2);
    EXPECT_EQ(std::get<double>(events[0][2].value), 0.5);
    // Two events share the name, and this returns the parameters of the later one.
    EXPECT_EQ(backend.LastParams("e"), (nlohmann::ordered_json{{"z", 1}}));
    backend.Clear();
    EXPECT_TRUE(backend.EventNames().empty());
}

}  // namespace
