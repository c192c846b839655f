/*
 * Checks the saved device record, the country lookup that fills it, and the separate installation
 * record with its access dates. A local HTTP server plays the lookup service, and a shared mode
 * string chooses how it answers. Both records live in memory and in a JSON file, so a test
 * imitates a restart by resetting the memory and keeping the file, and a first start by deleting
 * the file too. The lookup completes on another thread, so tests wait for it before they read
 * results. The installation tests drive the clock by hand, because their counts depend on calendar
 * days.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/main_thread.h"
#include "engine/net/http.h"
#include "foundation/util/development_build.h"
#include "framework/analytics/analytics_settings.h"
#include "framework/analytics/device_info_manager.h"
#include "framework/analytics/device_installation_info.h"
#include "support/headless_world.h"
#include "support/local_http_server.h"

namespace {

using namespace Orbisk::Analytics;
using namespace Orbisk::Analytics::DeviceInfo;
using engine::DateTime;

class DeviceInfoTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Runs on a server thread, so it counts with an atomic and takes the mode through its
        // lock. The mode is copied once per request, and a change during a held request does not
        // affect that request.
        server.server().Get("/country", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            const std::string m = Mode();
            // The answer ends in a line break, yet tests expect plain KR, so the lookup has to
            // trim it. The empty case sends only white space, which must count as no country.
            if (m == "ok")
                res.set_content("KR\n", "text/plain");
            else if (m == "error")
                res.status = 500;
            else if (m == "empty")
                res.set_content(" \r\n", "text/plain");
            else if (m == "slow")
                server.HoldUntilReleased();
        });
        base = server.Start();
        UseLookup(base);
    }
    // The server stops before the base teardown because its handler captures this fixture and uses
    // its members.
    void TearDown() override {
        server.Stop();
        HeadlessWorld::TearDown();
    }
    // Takes the server's base address without the /country path, which the lookup adds itself.
    // Replaces the whole settings object, so other settings return to their defaults.
    void UseLookup(const std::string& url, double timeout = 30) {
        AnalyticsSettings s;
        s.countryLookupUrl = url;
        s.requestTimeoutSeconds = timeout;
        AnalyticsSettings::Set(s);
    }
    // Starts like the start-up chain does and waits for the lookup to end.
    void Start() {
        calls = 0;
        // Only records what happened; the checks come after the wait, so they run on the test's
        // own thread. The thread is noted inside the callback because it cannot be told
        // afterwards.
        DeviceInfoManager::Initialize([this] {
            ++calls;
            onMain = engine::MainThread::IsMainThread();
        });
        engine::Http::WaitAll();
    }
    // A missing file gives a null value, so comparing one of its fields fails as an ordinary
    // expectation. The ordered type keeps the keys as they stand in the file.
    nlohmann::ordered_json File(const std::string& path) {
        auto text = engine::Files::ReadAll(path);
        return text ? nlohmann::ordered_json::parse(*text) : nlohmann::ordered_json();
    }
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and leaves the variable rest of the message free.
    bool Logged(engine::LogLevel level, const std::string& prefix) {
        for (const auto& m : log->Messages(level))
            if (m.rfind(prefix, 0) == 0) return true;
        return false;
    }

    testing_support::LocalHttpServer server;
    std::string base;
    // The server's threads read the mode; a late handler of an earlier case may still run.
    void SetMode(const std::string& m) {
        std::lock_guard<std::mutex> lock(modeMutex);
        mode = m;
    }
    std::string Mode() {
        std::lock_guard<std::mutex> lock(modeMutex);
        return mode;
    }
    std::mutex modeMutex;
    std::string mode = "ok";
    // These are written on the server's or the lookup's thread and read by the test, hence the
    // atomics.
    std::atomic<int> hits{0};
    std::atomic<int> calls{0};
    std::atomic<bool> onMain{false};
};

// Looks the country up twice, as two separate first starts. Memory and file must both go in
// between: a country left in the file would skip the second lookup, and hits would stay at 1.
TEST_F(DeviceInfoTest, FirstStartLooksTheCountryUpAndSavesIt) {
    Start();
    EXPECT_EQ(hits.load(), 1);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_FALSE(onMain.load());  // the completion runs on the lookup's thread
    DeviceInfoManager::ResetForTests();
    engine::Files::Delete(DeviceInfoManager::FilePath());
    UseLookup(base + "/");  // a base address with a trailing slash
    Start();
    EXPECT_EQ(hits.load(), 2);
    EXPECT_EQ(DeviceInfoManager::CountryCode(), "KR");
    EXPECT_EQ(DeviceInfoManager::CountryCode(), "KR");
    EXPECT_TRUE(log->Contains("Country code fetched and saved: KR"));
    auto f = File(DeviceInfoManager::FilePath());
    std::vector<std::string> keys;
    for (auto& [k, v] : f.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"countryCode", "deviceId", "operatingSystem", "buildVersion",
                                              "googleAdId"}));
    EXPECT_EQ(f["countryCode"], "KR");
    EXPECT_EQ(f["buildVersion"], "1.0.0");
    EXPECT_EQ(f["googleAdId"], "");
    EXPECT_FALSE(f["deviceId"].get<std::string>().empty());
    EXPECT_FALSE(f["operatingSystem"].get<std::string>().empty());
}

// Whatever the failure, the start-up chain waiting for the completion must still continue, and
// exactly once. The cases cover no address, a 500 status, a timeout, a refused connection and a
// blank body; each one reports Unknown and logs an error.
TEST_F(DeviceInfoTest, AFailedLookupGivesUnknownAndTheCompletionOnce) {
    struct Case {
        const char* name;
        std::string mode;
        std::string url;
        double timeout;
    } cases[] = {
        {"no address configured", "ok", "", 30},  {"server error", "error", base, 30},
        {"no answer in time", "slow", base, 0.3}, {"nobody listening", "ok", "http://127.0.0.1:1", 30},
        {"empty answer", "empty", base, 30},
    };
    for (const auto& c : cases) {
        // Clears memory, file and log, so that a country or an error line from one case cannot
        // decide the next.
        DeviceInfoManager::ResetForTests();
        engine::Files::Delete(DeviceInfoManager::FilePath());
        log->Clear();
        SetMode(c.mode);
        UseLookup(c.url, c.timeout);
        Start();
        EXPECT_EQ(calls.load(), 1) << c.name;
        EXPECT_EQ(DeviceInfoManager::CountryCode(), "Unknown") << c.name;
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "Error fetching country code: ")) << c.name;
    }
    // Lets the held request finish before TearDown stops the server; its client gave up after 0.3
    // seconds, but the handler is still waiting.
    server.ReleaseSlow();
}

// Memory and file differ on purpose after a failure: callers see Unknown, while the file keeps an
// empty country. The next start finds it empty and asks again, which is why hits reaches 2.
TEST_F(DeviceInfoTest, AnUnknownCountryIsLookedUpAgainAtTheNextStart) {
    SetMode("error");
    Start();
    EXPECT_EQ(DeviceInfoManager::CountryCode(), "Unknown");
    EXPECT_EQ(File(DeviceInfoManager::FilePath())["countryCode"], "");  // the failed lookup saves nothing
    DeviceInfoManager::ResetForTests();
    SetMode("ok");
    Start();
    EXPECT_EQ(hits.load(), 2);
    EXPECT_EQ(DeviceInfoManager::CountryCode(), "KR");
    EXPECT_EQ(File(DeviceInfoManager::FilePath())["countryCode"], "KR");
}

// With a country on file there is nothing to wait for, so the completion runs inside Initialize on
// the calling thread. Callers must be ready for both that and the later call from the lookup's
// thread.
TEST_F(DeviceInfoTest, AStoredCountrySkipsTheLookupAndCompletesOnTheCaller) {
    nlohmann::ordered_json stored = {{"countryCode", "US"},
                                     {"deviceId", "dev-1"},
                                     {"operatingSystem", "os-1"},
                                     {"buildVersion", "1.0.0"},
                                     {"googleAdId", "ad-1"}};
    ASSERT_TRUE(engine::Files::WriteAtomic(DeviceInfoManager::FilePath(), stored.dump(4)));
    // The running version now differs from the stored 1.0.0, so the comparison below would fail if
    // the start rewrote the build version.
    engine::Application::SetInfo("com.example.drawgame", "1.1.0", "drawgame", "example");
    // Calls Initialize directly instead of Start(), because waiting for requests would hide a
    // completion that came late.
    DeviceInfoManager::Initialize([this] {
        ++calls;
        onMain = engine::MainThread::IsMainThread();
    });
    EXPECT_EQ(calls.load(), 1);  // before Initialize returned
    EXPECT_TRUE(onMain.load());
    EXPECT_EQ(hits.load(), 0);
    auto f = File(DeviceInfoManager::FilePath());
    EXPECT_EQ(f, stored);  // the version of the first start stays
    // Checking again after completion must not run the callback a second time.
    DeviceInfoManager::CheckInitializationCompletion();
    EXPECT_EQ(calls.load(), 1);
}

// Setting the id writes the file straight away, and the write carries the whole record, so the
// country saved by the lookup is still there.
TEST_F(DeviceInfoTest, TheAdvertisingIdIsSavedWithTheOtherValues) {
    Start();
    DeviceInfoManager::SetGoogleAdId("00000000-0000-0000-0000-000000000000");
    auto f = File(DeviceInfoManager::FilePath());
    EXPECT_EQ(f["googleAdId"], "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(f["countryCode"], "KR");
}

TEST_F(DeviceInfoTest, AnUnreadableDeviceFileGivesFreshValues) {
    ASSERT_TRUE(engine::Files::WriteAtomic(DeviceInfoManager::FilePath(), "]]not json"));
    Start();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Failed to load device info: "));
    EXPECT_EQ(engine::Files::ReadAll(DeviceInfoManager::FilePath() + ".corrupt"), "]]not json");
    EXPECT_EQ(hits.load(), 1);
    EXPECT_EQ(File(DeviceInfoManager::FilePath())["countryCode"], "KR");
}

TEST_F(DeviceInfoTest, BuildVersionRule) {
    struct Case {
        const char* version;
        bool dev;
        bool valid;
    } cases[] = {
        {"1.0.0", false, true}, {"2.0.0", false, true},    {"1.0.1", false, false}, {"2.1.0", false, false},
        {"2.0", false, false},  {"2.0.0.0", false, false}, {"", false, false},      {"1.2.0", true, true},
    };
    for (const auto& c : cases) {
        // Captures the flag by value, since the installed source can outlive this turn of the
        // loop.
        Orbisk::Util::DevelopmentBuild::SetSource([dev = c.dev] { return dev; });
        DeviceInfoManager::SetBuildVersion(c.version);
        EXPECT_EQ(DeviceInfoManager::IsVaildBuildVersion(), c.valid) << c.version << (c.dev ? " dev" : "");
    }
}

// Adds a clock set one minute before midnight, so that a small step forward crosses into another
// calendar day.
class InstallationInfoTest : public DeviceInfoTest {
  protected:
    void SetUp() override {
        DeviceInfoTest::SetUp();
        SetNow(DateTime::FromCivil(2026, 3, 5, 23, 59, 0));
        DateTime::SetNowSource([this] { return DateTime{now.load()}; });
    }
    void SetNow(DateTime t) { now = t.ticks; }
    std::atomic<int64_t> now{0};
};

// The first access also fixes the installation date. That date keeps the time of day, while
// accessed dates hold the day alone.
TEST_F(InstallationInfoTest, FirstUseWritesTheInstallationDate) {
    DeviceInstallationInfo::RecordAccessDate();
    auto f = File(DeviceInstallationInfo::FilePath());
    std::vector<std::string> keys;
    for (auto& [k, v] : f.items()) keys.push_back(k);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"userAcquisitionChannel", "installationDate", "accessedDates"}));
    // The first 27 characters run to the end of the seven fraction digits; anything after them is
    // not compared.
    EXPECT_EQ(f["installationDate"].get<std::string>().substr(0, 27), "2026-03-05T23:59:00.0000000");
    EXPECT_EQ(f["accessedDates"], nlohmann::json::array({"2026-03-05"}));
    // The installation day is listed among the accessed dates but does not count as an active day,
    // so one date gives 0.
    EXPECT_EQ(DeviceInstallationInfo::GetActiveDaysCount(), 0);
    EXPECT_EQ(DeviceInstallationInfo::GetDaysSinceInstallation(), 0);
}

// Days are counted by calendar date, not by elapsed 24 hours: 23:59 to 00:01 is already one day.
// The second record on 6 March adds nothing. The dates 5, 6 and 9 March give two active days after
// the installation day, and 9 minus 5 gives four days since installation.
TEST_F(InstallationInfoTest, DaysCountCalendarDays) {
    DeviceInstallationInfo::RecordAccessDate();
    SetNow(DateTime::FromCivil(2026, 3, 6, 0, 1, 0));  // two minutes later, the next day
    EXPECT_EQ(DeviceInstallationInfo::GetDaysSinceInstallation(), 1);
    DeviceInstallationInfo::RecordAccessDate();
    DeviceInstallationInfo::RecordAccessDate();
    SetNow(DateTime::FromCivil(2026, 3, 9, 12, 0, 0));
    DeviceInstallationInfo::RecordAccessDate();
    EXPECT_EQ(DeviceInstallationInfo::GetActiveDaysCount(), 2);
    EXPECT_EQ(DeviceInstallationInfo::GetDaysSinceInstallation(), 4);
    DeviceInstallationInfo::ResetForTests();  // the next start reads the file
    EXPECT_EQ(DeviceInstallationInfo::AccessedDates(),
              (std::vector<std::string>{"2026-03-05", "2026-03-06", "2026-03-09"}));
    EXPECT_EQ(DeviceInstallationInfo::InstallationDate().ticks,
              DateTime::FromCivil(2026, 3, 5, 23, 59, 0).ticks);
}

// The first real channel wins. An empty or Unknown value can be replaced, but a known channel is
// kept against both Unknown and another campaign. The text is stored as given, including the
// trailing space of the first case.
TEST_F(InstallationInfoTest, OnlyAnEmptyOrUnknownChannelIsReplaced) {
    struct Case {
        const char* stored;
        const char* given;
        const char* kept;
    } cases[] = {
        {"", "Organic ", "Organic "},
        {"Unknown", "Network Campaign", "Network Campaign"},
        {"Network Campaign", "Unknown", "Network Campaign"},
        {"Network Campaign", "Other Campaign", "Network Campaign"},
    };
    for (const auto& c : cases) {
        DeviceInstallationInfo::ResetForTests();
        engine::Files::Delete(DeviceInstallationInfo::FilePath());
        // An empty stored value means that no channel was ever set, so the first call is skipped.
        if (*c.stored) DeviceInstallationInfo::SetUserAcquisitionChannel(c.stored);
        DeviceInstallationInfo::SetUserAcquisitionChannel(c.given);
        EXPECT_EQ(DeviceInstallationInfo::UserAcquisitionChannel(), c.kept) << c.stored << " <- " << c.given;
        EXPECT_EQ(File(DeviceInstallationInfo::FilePath())["userAcquisitionChannel"], c.kept);
    }
}

// The JSON itself is well formed, but the date is not one, and that is enough to reject the whole
// file. The installation date restarts from the current clock, and the old text survives in the
// .corrupt copy.
TEST_F(InstallationInfoTest, AnUnreadableFileGivesANewInstallationDate) {
    ASSERT_TRUE(engine::Files::WriteAtomic(
        DeviceInstallationInfo::FilePath(),
        R"({"userAcquisitionChannel":"X","installationDate":"soon","accessedDates":[]})"));
    EXPECT_EQ(DeviceInstallationInfo::InstallationDate().ticks,
              DateTime::FromCivil(2026, 3, 5, 23, 59, 0).ticks);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Failed to load device installation info: "));
    auto kept = engine::Files::ReadAll(DeviceInstallationInfo::FilePath() + ".corrupt");
    ASSERT_TRUE(kept);
    EXPECT_NE(kept->find("\"soon\""), std::string::npos);
}

}  // namespace
