/*
 * Credits play time from a background thread, one second per loop turn, and saves the record after
 * each credit. The constructor starts the loop and Stop ends it, while ReleaseTicks steps it when
 * the tracker was built in manual mode. _waitLock guards the loop's wake-up state and the record
 * has its own lock; Tick runs without _waitLock, so a slow save does not keep Stop from clearing
 * the running flag.
 */
#include "framework/analytics/time_tracker.h"

#include <chrono>
#include <cstdint>

#include "engine/core/reset_registry.h"
#include "framework/analytics/session_file_manager.h"
#include "framework/analytics/time_text.h"

namespace Orbisk::Analytics::Session {

namespace {
std::atomic<bool> gManualTicks{false};
constexpr engine::TimeSpan OneSecond{engine::TimeSpan::TicksPerSecond};
}  // namespace

void TimeTracker::SetManualTicks(bool on) {
    gManualTicks = on;
}

TimeTracker::TimeTracker(std::shared_ptr<SessionRecord> sessionData)
    : _sessionData(std::move(sessionData)), _lastCheckedTime(engine::DateTime::Now()), _manual(gManualTicks) {
    _trackingThread = std::thread([this] { TrackSessionTime(); });
}

TimeTracker::~TimeTracker() {
    Stop();
}

void TimeTracker::Stop() {
    std::lock_guard<std::mutex> stop(_stopLock);
    {
        // The flag changes under _waitLock so the loop cannot test it, miss the notify and then
        // sleep on.
        std::lock_guard<std::mutex> lock(_waitLock);
        _isRunning = false;
    }
    _wake.notify_all();
    if (_trackingThread.joinable() && _trackingThread.get_id() != std::this_thread::get_id())
        _trackingThread.join();
    _turnDone.notify_all();
}

bool TimeTracker::ShouldStartNewSession(const SessionData& sessionData, engine::DateTime currentTime) {
    return currentTime - sessionData.LastSessionEndTimeDateTime() >
           engine::TimeSpan::FromMinutes(SessionTimeoutMinutes);
}

void TimeTracker::ReleaseTicks(int n) {
    std::unique_lock<std::mutex> lock(_waitLock);
    long target = _turns + n;
    _permits += n;
    _wake.notify_all();
    // With 4 turns done and n of 3 this returns at turn 7, or earlier once the tracker stops.
    _turnDone.wait(lock, [&] { return _turns >= target || !_isRunning; });
}

void TimeTracker::TrackSessionTime() {
    while (_isRunning) {
        if (_manual) {
            std::unique_lock<std::mutex> lock(_waitLock);
            _wake.wait(lock, [&] { return _permits > 0 || !_isRunning; });
            if (!_isRunning) break;
            --_permits;
        }
        // A paused turn leaves _lastCheckedTime alone, so a pause of more than five minutes starts
        // a new session on the first tick after Resume.
        if (!_isPaused) Tick();
        {
            std::lock_guard<std::mutex> lock(_waitLock);
            ++_turns;
        }
        _turnDone.notify_all();
        if (!_manual) {
            std::unique_lock<std::mutex> lock(_waitLock);
            _wake.wait_for(lock, std::chrono::milliseconds(1000), [&] { return !_isRunning.load(); });
        }
    }
}

void TimeTracker::Tick() {
    engine::DateTime now = engine::DateTime::Now();
    std::lock_guard<std::mutex> lock(_sessionData->lock);
    SessionData& d = _sessionData->data;
    engine::TimeSpan gap = now - _lastCheckedTime;
    // Taking the absolute gap means a clock set back by more than five minutes also starts a new
    // session.
    if (gap < engine::TimeSpan{}) gap = -gap;
    engine::TimeSpan elapsed = d.ElapsedTimeSpan();
    if (gap > engine::TimeSpan::FromMinutes(SessionTimeoutMinutes)) {
        d.SetSessionStartTimeDateTime(now);
        elapsed = {};
        if (d.sessionCount < INT32_MAX) d.sessionCount += 1;
    }
    elapsed = elapsed + OneSecond;
    std::string today = TimeText::Day(now);
    // Today's total is cleared before the second is added, so that second counts for the new date.
    if (today != d.currentDate) {
        d.SetTodayPlayTimeSpan({});
        d.currentDate = today;
    }
    d.SetTodayPlayTimeSpan(d.TodayPlayTimeSpan() + OneSecond);
    d.SetTotalPlayTimeSpan(d.TotalPlayTimeSpan() + OneSecond);
    SessionFileManager::SaveSessionData(d, elapsed);
    _lastCheckedTime = now;
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Analytics::Session::TimeTracker",
                                     [] { TimeTracker::SetManualTicks(false); }};
}  // namespace

}  // namespace Orbisk::Analytics::Session
