#pragma once
// The session thread: once a second, while not paused, adds one second to the session, to
// today's and to the total play time, starts a new session after a gap of more than five
// minutes, and rewrites the session file. Never touches engine objects.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/date_time.h"
#include "framework/analytics/session_data.h"

namespace Orbisk::Analytics::Session {

// The record and the session lock that guards it (and its file) between the threads.
struct SessionRecord {
    std::mutex lock;
    SessionData data;
};

class TimeTracker {
  public:
    static constexpr int SessionTimeoutMinutes = 5;

    // Starts the thread; its first tick comes at once.
    explicit TimeTracker(std::shared_ptr<SessionRecord> sessionData);
    ~TimeTracker();
    TimeTracker(const TimeTracker&) = delete;
    TimeTracker& operator=(const TimeTracker&) = delete;

    void Pause() { _isPaused = true; }
    void Resume() { _isPaused = false; }
    // Ends the thread and waits for it; later calls do nothing. Never from the tracker thread.
    void Stop();
    bool IsRunning() const { return _isRunning; }

    // True when `currentTime` is more than five minutes after the record's last session end.
    static bool ShouldStartNewSession(const SessionData& sessionData, engine::DateTime currentTime);

    // Tests: with manual ticks on, trackers created afterwards wait for ReleaseTicks instead of
    // sleeping a second between ticks.
    static void SetManualTicks(bool on);
    // Lets `n` more loop turns run (a paused turn counts nothing) and waits until they have.
    void ReleaseTicks(int n);

  private:
    void TrackSessionTime();
    void Tick();

    std::shared_ptr<SessionRecord> _sessionData;
    std::atomic<bool> _isRunning{true};
    std::atomic<bool> _isPaused{false};
    engine::DateTime _lastCheckedTime;
    bool _manual;

    std::mutex _waitLock;  // guards the wake-up state below
    std::condition_variable _wake;
    std::condition_variable _turnDone;
    long _permits = 0;
    long _turns = 0;
    std::mutex _stopLock;
    std::thread _trackingThread;
};

}  // namespace Orbisk::Analytics::Session
