/*
 * Drives the session time tracker tick by tick against a clock the test owns, and checks the JSON
 * record it leaves on disk. Ticks and clock are separate inputs: the ticks released decide how
 * many seconds are counted, while the clock decides dates, time stamps and the length of a pause.
 * A test that needs earlier data writes a record before Initialize, because that is when the saved
 * record comes into play, and then releases ticks and reads the file back. The last test leaves
 * the tracker out and checks the text forms used for time spans and dates.
 */
#include "framework/analytics/session_time_tracker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "framework/analytics/session_file_manager.h"
#include "framework/analytics/time_text.h"
#include "support/headless_world.h"

namespace {

using namespace Orbisk::Analytics::Session;
using engine::DateTime;
using Orbisk::Analytics::TimeText;

class SessionTimerTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        SetNow(DateTime::FromCivil(2026, 3, 5, 14, 7, 9));
        // Reads `now` on every call, so SetNow and Advance take effect at once without installing
        // a new source.
        DateTime::SetNowSource([this] { return DateTime{now.load()}; });
        // From here the tracker counts only when a test calls ReleaseTicks, so the results do not
        // depend on how fast the machine runs.
        TimeTracker::SetManualTicks(true);
    }
    void SetNow(DateTime t) { now = t.ticks; }
    // The load and the store are two separate steps, which is enough because only the test's
    // thread writes `now`.
    void Advance(double seconds) { now = DateTime{now.load()}.AddSeconds(seconds).ticks; }
    // One tick per second of clock, as the real thread does.
    void Ticks(int n) {
        // The tick goes out before the clock moves, so tick n sees the start time plus n - 1
        // seconds. After a start at 14:07:09 the first tick still sees 14:07:09, and the clock
        // stands at 14:07:10 when Ticks(1) returns.
        for (int i = 0; i < n; ++i) {
            SessionTimeTracker::TrackerForTests()->ReleaseTicks(1);
            Advance(1);
        }
    }
    // A file that does not exist gives a null JSON value, and text that is not JSON makes parse
    // throw. The ordered type keeps the keys in file order, which the first test compares.
    nlohmann::ordered_json File() {
        auto text = engine::Files::ReadAll(SessionFileManager::FilePath());
        return text ? nlohmann::ordered_json::parse(*text) : nlohmann::ordered_json();
    }
    // ASSERT_TRUE returns from this helper only: after a failed write the calling test is marked
    // as failed but still runs on.
    void WriteFile(const nlohmann::ordered_json& j) {
        ASSERT_TRUE(engine::Files::WriteAtomic(SessionFileManager::FilePath(), j.dump(4)));
    }
    // The fixed fields are all valid and lie on the day before the fixture's clock. The known
    // sessionId lets a test tell a record that was carried over from one made afresh.
    nlohmann::ordered_json Record(const std::string& currentDate, int count, const std::string& today,
                                  const std::string& total) {
        return {{"sessionStartTime", "2026-03-04T10:00:00.0000000+00:00"},
                {"elapsedTime", "00:10:00"},
                {"sessionCount", count},
                {"sessionId", "0f8fad5b-d9cb-469f-a165-70867728950e"},
                {"todayPlayTime", today},
                {"totalPlayTime", total},
                {"userTotalPlayTime", "00:00:00"},
                {"currentDate", currentDate},
                {"lastSessionEndTime", "2026-03-04T11:00:00.0000000+00:00"}};
    }

    // Atomic because the tracker can ask for the time on its own thread while the test moves the
    // clock.
    std::atomic<int64_t> now{0};
};

TEST_F(SessionTimerTest, FirstStartWritesTheFileAtTheFirstTick) {
    SessionTimeTracker::Initialize();
    EXPECT_FALSE(engine::Files::Exists(SessionFileManager::FilePath()));  // nothing written at creation
    Ticks(1);
    auto f = File();
    std::vector<std::string> keys;
    for (auto& [k, v] : f.items()) keys.push_back(k);
    // Key order is part of the check: a reordered record fails here even when its values are
    // right.
    EXPECT_EQ(keys, (std::vector<std::string>{"sessionStartTime", "elapsedTime", "sessionCount", "sessionId",
                                              "todayPlayTime", "totalPlayTime", "userTotalPlayTime",
                                              "currentDate", "lastSessionEndTime"}));
    EXPECT_EQ(f["sessionCount"], 1);
    EXPECT_EQ(f["elapsedTime"], "00:00:01");
    EXPECT_EQ(f["todayPlayTime"], "00:00:01");
    EXPECT_EQ(f["totalPlayTime"], "00:00:01");
    EXPECT_EQ(f["userTotalPlayTime"], "00:00:00");
    EXPECT_EQ(f["currentDate"], "2026-03-05");
    // Both stamps are 14:07:09, since the first tick is handled before the clock moves.
    EXPECT_EQ(f["sessionStartTime"], f["lastSessionEndTime"]);
    // 27 characters cover the date, the time and seven fraction digits, and leave out the zone
    // offset.
    EXPECT_EQ(f["sessionStartTime"].get<std::string>().substr(0, 27), "2026-03-05T14:07:09.0000000");
    EXPECT_EQ(f["sessionId"].get<std::string>().size(), 36u);
    EXPECT_EQ(SessionTimeTracker::GetSessionCount(), 1);
    EXPECT_DOUBLE_EQ(SessionTimeTracker::GetTotalPlayTimeSeconds(), 1.0);
}

TEST_F(SessionTimerTest, EveryTickCountsExactlyOneSecond) {
    SessionTimeTracker::Initialize();
    // The clock moves 7.5 seconds over these three ticks, yet 3 are counted: the tracker adds one
    // per tick and does not measure the time between them.
    for (int i = 0; i < 3; ++i) {
        SessionTimeTracker::TrackerForTests()->ReleaseTicks(1);
        Advance(2.5);  // a slow machine: ticks late, still one second each
    }
    EXPECT_EQ(File()["elapsedTime"], "00:00:03");
    EXPECT_DOUBLE_EQ(SessionTimeTracker::GetTodayPlayTimeSeconds(), 3.0);
    EXPECT_DOUBLE_EQ(SessionTimeTracker::GetElapsedTimeSeconds(), 3.0);
}

TEST_F(SessionTimerTest, StartOnALaterDayRestartsTodayAndTheCount) {
    // Saved the day before: the count of 3 and the hour of play for that day are dropped, while
    // the total goes on from 05:00:00.
    WriteFile(Record("2026-03-04", 3, "01:00:00", "05:00:00"));
    SessionTimeTracker::Initialize();
    Ticks(1);
    auto f = File();
    EXPECT_EQ(f["sessionCount"], 1);
    EXPECT_EQ(f["todayPlayTime"], "00:00:01");
    EXPECT_EQ(f["totalPlayTime"], "05:00:01");
    EXPECT_EQ(f["currentDate"], "2026-03-05");
    // The id stays with the saved record, even when the day and the count start over.
    EXPECT_EQ(f["sessionId"], "0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST_F(SessionTimerTest, StartOnTheSameDayAddsASession) {
    // Saved on the clock's own day: the count goes from 3 to 4 and today's time runs on from
    // 01:00:00. Only elapsedTime starts from zero instead of the saved 00:10:00, because it
    // belongs to one session.
    WriteFile(Record("2026-03-05", 3, "01:00:00", "05:00:00"));
    SessionTimeTracker::Initialize();
    Ticks(2);
    auto f = File();
    EXPECT_EQ(f["sessionCount"], 4);
    EXPECT_EQ(f["todayPlayTime"], "01:00:02");
    EXPECT_EQ(f["elapsedTime"], "00:00:02");
}

TEST_F(SessionTimerTest, ABackgroundPauseLongerThanFiveMinutesStartsANewSession) {
    // The cases lie a minute on either side of the limit. After 3 ticks and one more on return,
    // the long pause gives session 2 with 1 second elapsed, and the short one stays in session 1
    // with 3 + 1 = 4.
    struct Case {
        const char* name;
        double awaySeconds;
        int sessionCount;
        const char* elapsed;
    } cases[] = {
        {"6 minutes away", 6 * 60, 2, "00:00:01"},
        {"4 minutes away", 4 * 60, 1, "00:00:04"},
    };
    for (const auto& c : cases) {
        // Each case needs its own tracker and file. With the first case's record left in place,
        // the second would start from its count of 2 on the same day and reach 3 instead of 1.
        SessionTimeTracker::ResetForTests();
        std::filesystem::remove(SessionFileManager::FilePath());
        SetNow(DateTime::FromCivil(2026, 3, 5, 14, 7, 9));
        SessionTimeTracker::Initialize();
        Ticks(3);
        SessionTimeTracker::Pause();
        Advance(c.awaySeconds);
        SessionTimeTracker::TrackerForTests()->ReleaseTicks(2);  // paused turns count nothing
        EXPECT_EQ(File()["elapsedTime"], "00:00:03") << c.name;
        SessionTimeTracker::Resume();
        Ticks(1);
        auto f = File();
        EXPECT_EQ(f["sessionCount"], c.sessionCount) << c.name;
        EXPECT_EQ(f["elapsedTime"], c.elapsed) << c.name;
        EXPECT_EQ(f["totalPlayTime"], "00:00:04") << c.name;  // the time away is never counted
    }
}

TEST_F(SessionTimerTest, PlayingAcrossMidnightRestartsTodayButKeepsTheCount) {
    // The three ticks see 23:59:58, 23:59:59 and 00:00:00. The third already belongs to 6 March,
    // so today restarts and then counts that tick: 1, not 0, while the total reaches 3. Unlike a
    // start on a later day, the running session keeps its count.
    SetNow(DateTime::FromCivil(2026, 3, 5, 23, 59, 58));
    SessionTimeTracker::Initialize();
    Ticks(2);
    EXPECT_EQ(File()["todayPlayTime"], "00:00:02");
    Ticks(1);  // 00:00:00 of the next day
    auto f = File();
    EXPECT_EQ(f["currentDate"], "2026-03-06");
    EXPECT_EQ(f["todayPlayTime"], "00:00:01");
    EXPECT_EQ(f["totalPlayTime"], "00:00:03");
    EXPECT_EQ(f["sessionCount"], 1);
}

TEST_F(SessionTimerTest, AnUnreadableFileGivesAFreshRecord) {
    // Two of the cases are well-formed JSON with a single bad value. One field that cannot be
    // parsed rejects the whole record, so the valid total of 05:00:00 is not kept either.
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"not JSON", "{ this is not json"},
        {"bad time span", Record("2026-03-05", 7, "banana", "05:00:00").dump()},
        {"bad date",
         [&] {
             auto r = Record("2026-03-05", 7, "00:00:00", "05:00:00");
             r["lastSessionEndTime"] = "yesterday";
             return r.dump();
         }()},
    };
    for (const auto& c : cases) {
        SessionTimeTracker::ResetForTests();
        // Without this, the message logged for an earlier case would satisfy the check for the
        // next one.
        log->Clear();
        ASSERT_TRUE(engine::Files::WriteAtomic(SessionFileManager::FilePath(), c.content));
        SessionTimeTracker::Initialize();
        Ticks(1);
        bool logged = false;
        for (const auto& m : log->Messages(engine::LogLevel::Info))
            logged |= m.rfind("Failed to load session data: ", 0) == 0;
        EXPECT_TRUE(logged) << c.name;
        EXPECT_EQ(engine::Files::ReadAll(SessionFileManager::FilePath() + ".corrupt"), c.content) << c.name;
        // The copy has to go, or the next case could find an old one.
        std::filesystem::remove(SessionFileManager::FilePath() + ".corrupt");
        auto f = File();
        EXPECT_EQ(f["sessionCount"], 1) << c.name;
        EXPECT_EQ(f["totalPlayTime"], "00:00:01") << c.name;
        EXPECT_NE(f["sessionId"], "0f8fad5b-d9cb-469f-a165-70867728950e") << c.name;
    }
}

TEST_F(SessionTimerTest, AFailedWriteIsLoggedAndTheNextTickWritesAgain) {
    SessionTimeTracker::Initialize();
    std::filesystem::create_directory(SessionFileManager::FilePath());  // blocks the rename
    Ticks(1);
    bool logged = false;
    for (const auto& m : log->Messages(engine::LogLevel::Info))
        logged |= m.rfind("Failed to save session data: ", 0) == 0;
    EXPECT_TRUE(logged);
    // The directory is empty, so a plain remove can delete it and the path is free for the next
    // write.
    std::filesystem::remove(SessionFileManager::FilePath());
    Ticks(1);
    // The tick whose write failed still counted in memory, so the next good write holds both
    // seconds.
    EXPECT_EQ(File()["totalPlayTime"], "00:00:02");
}

TEST_F(SessionTimerTest, BeforeInitializeGettersThrowAndTheRestDoesNothing) {
    // A try block instead of EXPECT_THROW, because the message text is checked as well.
    try {
        SessionTimeTracker::GetSessionCount();
        FAIL() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "SessionTimeTracker instance has not been initialized.");
    }
    EXPECT_THROW(SessionTimeTracker::GetTotalPlayTimeSeconds(), std::logic_error);
    EXPECT_THROW(SessionTimeTracker::GetUserTotalPlayTimeSeconds(), std::logic_error);
    EXPECT_THROW(SessionTimeTracker::GetTodayPlayTimeSeconds(), std::logic_error);
    EXPECT_THROW(SessionTimeTracker::GetSessionStartTimeDateTime(), std::logic_error);
    SessionTimeTracker::Pause();
    SessionTimeTracker::Resume();
    SessionTimeTracker::Quit();
    EXPECT_FALSE(engine::Files::Exists(SessionFileManager::FilePath()));
}

TEST_F(SessionTimerTest, QuitStopsTheThreadOnceAndEverySaveStampsTheEnd) {
    SessionTimeTracker::Initialize();
    Ticks(2);
    SessionTimeTracker::Quit();
    EXPECT_FALSE(SessionTimeTracker::TrackerForTests()->IsRunning());
    auto first = File();
    EXPECT_EQ(first["elapsedTime"], "00:00:02");
    // Start at 14:07:09 plus two ticks puts the clock at 14:07:11. The last tick saw 14:07:10, so
    // this stamp comes from Quit's own save.
    EXPECT_EQ(first["lastSessionEndTime"].get<std::string>().substr(0, 19), "2026-03-05T14:07:11");
    // A second Quit saves again with a new end stamp, 11 + 30 = 41 seconds, but adds no play time.
    Advance(30);
    SessionTimeTracker::Quit();
    auto second = File();
    EXPECT_EQ(second["lastSessionEndTime"].get<std::string>().substr(0, 19), "2026-03-05T14:07:41");
    EXPECT_EQ(second["totalPlayTime"], "00:00:02");
    SessionTimeTracker::Initialize();  // never re-created in the same process
    EXPECT_FALSE(SessionTimeTracker::TrackerForTests()->IsRunning());
}

TEST_F(SessionTimerTest, ProcessExitStopsTheThread) {
    // This style starts the test binary again for the child process. A plain fork would copy only
    // the calling thread, which is no basis for a test about threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must end with exactly this code, so an abort or a hang while the process shuts
    // down fails the test.
    EXPECT_EXIT(
        {
            SessionTimeTracker::Initialize();
            SessionTimeTracker::TrackerForTests()->ReleaseTicks(1);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    // The same exit with the thread already stopped: the clean-up at exit must cope with having
    // nothing left to stop.
    EXPECT_EXIT(
        {
            SessionTimeTracker::Initialize();
            SessionTimeTracker::Quit();
            SessionTimeTracker::Quit();
            std::exit(4);
        },
        ::testing::ExitedWithCode(4), "");
}

TEST(SessionTimeText, FormsRoundTrip) {
    // A tick is 100 ns, so 15 ticks print as .0000015; the fraction is left out when it is zero.
    // Whole days go in front of a dot, so 26 hours become 1.02:00:00, and a minus sign leads the
    // whole text.
    struct Case {
        engine::TimeSpan span;
        const char* text;
    } cases[] = {
        {{}, "00:00:00"},
        {engine::TimeSpan::FromSeconds(192), "00:03:12"},
        {engine::TimeSpan::FromDays(1) + engine::TimeSpan::FromHours(2), "1.02:00:00"},
        {engine::TimeSpan{15}, "00:00:00.0000015"},
        {-engine::TimeSpan::FromMinutes(5), "-00:05:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeText::Constant(c.span), c.text);
        EXPECT_EQ(TimeText::ParseSpan(c.text).value().ticks, c.span.ticks) << c.text;
    }
    // Refused are empty text, a word, 61 minutes, four parts joined by colons, and a dot with no
    // digits after it.
    for (const char* bad : {"", "banana", "10:61:00", "1:2:3:4", "00:00:00."})
        EXPECT_FALSE(TimeText::ParseSpan(bad)) << bad;
    auto t = DateTime::FromCivil(2024, 3, 5, 14, 7, 9).AddTicks(1234567);
    EXPECT_EQ(TimeText::ParseRoundTrip(TimeText::RoundTrip(t))->ticks, t.ticks);
    // The clock time comes back as written: the +09:00 is accepted but does not shift the result.
    EXPECT_EQ(TimeText::ParseRoundTrip("2024-03-05T14:07:09.1234567+09:00")->ticks, t.ticks);
    EXPECT_FALSE(TimeText::ParseRoundTrip("2024-03-05 14:07:09"));
}

}  // namespace
