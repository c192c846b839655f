#pragma once
// Reads and writes the session record as "session_data.json" in the private folder.
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "framework/analytics/session_data.h"

namespace Orbisk::Analytics::Session {

class SessionFileManager {
  public:
    static constexpr const char* FileName = "session_data.json";
    static std::string FilePath();
    // Nothing when the file is missing; nothing after an information line when it is unreadable.
    static std::optional<SessionData> LoadSessionData();
    // Sets elapsedTime from `sessionDuration`, then replaces the file atomically (a failure is
    // an information line).
    static void SaveSessionData(SessionData& sessionData, engine::TimeSpan sessionDuration);
};

}  // namespace Orbisk::Analytics::Session
