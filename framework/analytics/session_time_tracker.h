#pragma once
// The owner of the play-session timer: created once by Initialize, paused and resumed with the
// application, stamped and saved by Quit. The getters read the record under the session lock.
#include <memory>
#include <mutex>

#include "engine/core/date_time.h"
#include "framework/analytics/time_tracker.h"

namespace Orbisk::Analytics::Session {

class SessionTimeTracker {
  public:
    // Creates the instance (loads or makes the record, counts a new session, starts the
    // thread); later calls do nothing.
    static void Initialize();
    static bool IsInitialized();

    // Before Initialize these throw std::logic_error("SessionTimeTracker instance has not been
    // initialized.").
    static int GetSessionCount();
    static double GetTotalPlayTimeSeconds();
    static double GetUserTotalPlayTimeSeconds();
    static double GetTodayPlayTimeSeconds();
    static double GetElapsedTimeSeconds();
    static engine::DateTime GetSessionStartTimeDateTime();

    // Before Initialize these do nothing.
    static void Pause();
    static void Resume();
    // Stops the thread (once), then stamps lastSessionEndTime and saves the record.
    static void Quit();

    // Tests: the running tracker (null before Initialize), and dropping the instance.
    static TimeTracker* TrackerForTests();
    static void ResetForTests();

    ~SessionTimeTracker();

  private:
    SessionTimeTracker();
    static SessionTimeTracker& Require();

    std::shared_ptr<SessionRecord> _sessionData;
    std::unique_ptr<TimeTracker> _timeTracker;
};

}  // namespace Orbisk::Analytics::Session
