/*
 * Moves the session record between memory and one file in the private folder. Loading gives
 * nothing on any failure, so the caller starts a fresh record.
 */
#include "framework/analytics/session_file_manager.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Orbisk::Analytics::Session {

std::string SessionFileManager::FilePath() {
    return engine::PrivateFolder::File(FileName);
}

std::optional<SessionData> SessionFileManager::LoadSessionData() {
    std::string path = FilePath();
    if (!engine::Files::Exists(path)) return std::nullopt;
    auto text = engine::Files::ReadAll(path);
    // Stands for a failed read; FromJson replaces it when the text was read but rejected.
    std::string error = "cannot read " + path;
    std::optional<SessionData> data;
    if (text) data = SessionData::FromJson(*text, error);
    if (!data) {
        engine::Log::Info("Failed to load session data: " + error);
        // Done before returning, since later saves write to this same path.
        engine::Files::KeepAside(path);
    }
    return data;
}

void SessionFileManager::SaveSessionData(SessionData& sessionData, engine::TimeSpan sessionDuration) {
    // Changes the caller's record too, and the change stays even when the write fails.
    sessionData.SetElapsedTimeSpan(sessionDuration);
    if (!engine::Files::WriteAtomic(FilePath(), sessionData.ToJson()))
        engine::Log::Info("Failed to save session data: cannot write " + FilePath());
}

}  // namespace Orbisk::Analytics::Session
