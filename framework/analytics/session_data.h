#pragma once
// The play-session record: its public fields are the format of "session_data.json"; the typed
// views parse and write the stored texts.
#include <optional>
#include <string>

#include "engine/core/date_time.h"

namespace Orbisk::Analytics::Session {

class SessionData {
  public:
    std::string sessionStartTime;  // round-trip date-time
    std::string elapsedTime;       // constant time span
    int sessionCount = 0;
    std::string sessionId;  // hyphenated lower-case GUID
    std::string todayPlayTime;
    std::string totalPlayTime;
    std::string userTotalPlayTime;   // zero at creation, never advanced
    std::string currentDate;         // "yyyy-MM-dd"
    std::string lastSessionEndTime;  // round-trip date-time

    /* TYPED VIEWS (getters give the zero value for text that does not parse) */
    engine::DateTime SessionStartTimeDateTime() const;
    void SetSessionStartTimeDateTime(engine::DateTime t);
    engine::DateTime LastSessionEndTimeDateTime() const;
    void SetLastSessionEndTimeDateTime(engine::DateTime t);
    engine::TimeSpan ElapsedTimeSpan() const;
    void SetElapsedTimeSpan(engine::TimeSpan s);
    engine::TimeSpan TodayPlayTimeSpan() const;
    void SetTodayPlayTimeSpan(engine::TimeSpan s);
    engine::TimeSpan TotalPlayTimeSpan() const;
    void SetTotalPlayTimeSpan(engine::TimeSpan s);
    // Lenient: text that does not parse is replaced by the zero span, which is returned.
    engine::TimeSpan UserTotalPlayTimeSpan();
    void SetUserTotalPlayTimeSpan(engine::TimeSpan s);
    const std::string& SessionIdGuid() const { return sessionId; }
    void SetSessionIdGuid(const std::string& guid) { sessionId = guid; }

    // A new random GUID text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx").
    static std::string NewGuid();
    // The pretty-printed JSON of the fields in order, and back. Reading fails (message in
    // `error`) on bad JSON or on times the typed views cannot read.
    std::string ToJson() const;
    static std::optional<SessionData> FromJson(const std::string& text, std::string& error);
};

}  // namespace Orbisk::Analytics::Session
