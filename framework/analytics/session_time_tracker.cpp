/*
 * Owns the single play-session tracker of the process and is the static front to it. The record is
 * shared with the TimeTracker, whose thread updates it, and is guarded by the record's own lock.
 * LockObj covers only creation, IsInitialized and the test reset; the other calls look at the
 * instance without it, so Initialize must have returned before other threads use them. Quit ends
 * the sequence by stopping the thread, stamping the end time and saving.
 */
#include "framework/analytics/session_time_tracker.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/files.h"
#include "engine/core/log.h"

#include "engine/core/reset_registry.h"
#include "framework/analytics/session_file_manager.h"
#include "framework/analytics/time_text.h"

namespace Orbisk::Analytics::Session {

namespace {
std::mutex LockObj;
// Destroyed at process exit, which stops and joins the thread.
std::unique_ptr<SessionTimeTracker> _instance;
}  // namespace

SessionTimeTracker::SessionTimeTracker() : _sessionData(std::make_shared<SessionRecord>()) {
    engine::DateTime now = engine::DateTime::Now();
    std::optional<SessionData> loaded = SessionFileManager::LoadSessionData();
    SessionData d;
    if (loaded) {
        d = *loaded;
    } else {
        // A fresh record starts at count 0 and becomes session 1 at the increment below.
        d.SetSessionStartTimeDateTime(now);
        d.SetElapsedTimeSpan({});
        d.sessionCount = 0;
        d.sessionId = SessionData::NewGuid();
        d.SetTodayPlayTimeSpan({});
        d.SetTotalPlayTimeSpan({});
        d.SetUserTotalPlayTimeSpan({});
        d.currentDate = TimeText::Day(now);
        d.SetLastSessionEndTimeDateTime(now);
    }
    std::string today = TimeText::Day(now);
    // The count and today's play time belong to one calendar day. With a stored count of 4, a
    // start on the same day gives 5 and a start on another day gives 1. The test is for
    // inequality, so a clock set back to an earlier day resets them as well. The totals and
    // sessionId carry over.
    if (today != d.currentDate) {
        d.SetTodayPlayTimeSpan({});
        d.currentDate = today;
        d.sessionCount = 0;
    }
    d.SetSessionStartTimeDateTime(now);
    d.SetElapsedTimeSpan({});
    if (d.sessionCount < INT32_MAX) d.sessionCount += 1;  // a stored count may be at the top
    // Written without the lock because the tracker thread does not exist yet; the record must be
    // complete before the next line creates the TimeTracker.
    _sessionData->data = d;
    _timeTracker = std::make_unique<TimeTracker>(_sessionData);
}

SessionTimeTracker::~SessionTimeTracker() {
    if (_timeTracker) _timeTracker->Stop();
}

void SessionTimeTracker::Initialize() {
    std::lock_guard<std::mutex> lock(LockObj);
    if (_instance) return;
    // What a tick uses exists before the exit handler is registered, so it is torn down after it.
    engine::PrivateFolder::Path();
    engine::Log::Filter();
    engine::DateTime::Now();
    // The static runs the lambda once per process, so a new instance after ResetForTests does not
    // register a second handler. The handler looks up the current instance when it runs.
    static bool exitHandler = [] {
        std::atexit([] {
            if (_instance) _instance->_timeTracker->Stop();
        });
        return true;
    }();
    (void)exitHandler;
    // The constructor is private, which rules out std::make_unique.
    _instance.reset(new SessionTimeTracker());
}

bool SessionTimeTracker::IsInitialized() {
    std::lock_guard<std::mutex> lock(LockObj);
    return _instance != nullptr;
}

// Takes no lock itself; the getters call it first and then lock the record it leads to.
SessionTimeTracker& SessionTimeTracker::Require() {
    if (!_instance) throw std::logic_error("SessionTimeTracker instance has not been initialized.");
    return *_instance;
}

int SessionTimeTracker::GetSessionCount() {
    auto& s = Require();
    std::lock_guard<std::mutex> lock(s._sessionData->lock);
    return s._sessionData->data.sessionCount;
}

double SessionTimeTracker::GetTotalPlayTimeSeconds() {
    auto& s = Require();
    std::lock_guard<std::mutex> lock(s._sessionData->lock);
    return s._sessionData->data.TotalPlayTimeSpan().TotalSeconds();
}

double SessionTimeTracker::GetUserTotalPlayTimeSeconds() {
    auto& s = Require();
    // Needed for more than reading: this getter can rewrite a bad text in the record.
    std::lock_guard<std::mutex> lock(s._sessionData->lock);
    return s._sessionData->data.UserTotalPlayTimeSpan().TotalSeconds();
}

double SessionTimeTracker::GetTodayPlayTimeSeconds() {
    auto& s = Require();
    std::lock_guard<std::mutex> lock(s._sessionData->lock);
    return s._sessionData->data.TodayPlayTimeSpan().TotalSeconds();
}

double SessionTimeTracker::GetElapsedTimeSeconds() {
    auto& s = Require();
    std::lock_guard<std::mutex> lock(s._sessionData->lock);
    return s._sessionData->data.ElapsedTimeSpan().TotalSeconds();
}

engine::DateTime SessionTimeTracker::GetSessionStartTimeDateTime() {
    auto& s = Require();
    std::lock_guard<std::mutex> lock(s._sessionData->lock);
    return s._sessionData->data.SessionStartTimeDateTime();
}

void SessionTimeTracker::Pause() {
    if (_instance) _instance->_timeTracker->Pause();
}

void SessionTimeTracker::Resume() {
    if (_instance) _instance->_timeTracker->Resume();
}

void SessionTimeTracker::Quit() {
    // Stop is also called by the exit handler and the destructor, so it has to accept repeated
    // calls.
    if (!_instance) return;
    // Join the thread before taking the session lock: a tick holds it while it writes.
    _instance->_timeTracker->Stop();
    std::lock_guard<std::mutex> lock(_instance->_sessionData->lock);
    SessionData& d = _instance->_sessionData->data;
    d.SetLastSessionEndTimeDateTime(engine::DateTime::Now());
    // SaveSessionData overwrites elapsedTime with its argument, so passing the record's own value
    // keeps it as the last tick left it. A second Quit stamps a later end time and writes the file
    // again.
    SessionFileManager::SaveSessionData(d, d.ElapsedTimeSpan());
}

// The pointer is borrowed and dangles once ResetForTests drops the instance.
TimeTracker* SessionTimeTracker::TrackerForTests() {
    return _instance ? _instance->_timeTracker.get() : nullptr;
}

void SessionTimeTracker::ResetForTests() {
    // Held while the destructor joins the thread, so code run by a tick must not take LockObj.
    // Nothing is saved here.
    std::lock_guard<std::mutex> lock(LockObj);
    _instance.reset();
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Analytics::Session::SessionTimeTracker",
                                     &SessionTimeTracker::ResetForTests};
}  // namespace

}  // namespace Orbisk::Analytics::Session
