#pragma once
// Facts about the installation kept in "device_installation_info.json": the installation date,
// the days on which the game was opened and the acquisition channel. Prepares itself on first
// use; one installation lock guards its state and its file.
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace Orbisk::Analytics::DeviceInfo {

class DeviceInstallationInfo {
  public:
    static constexpr const char* InfoFileName = "device_installation_info.json";
    static std::string FilePath();

    // Adds today; saves when it is a new day.
    static void RecordAccessDate();
    // Whole calendar days from the installation day to today.
    static int GetDaysSinceInstallation();
    // Recorded days minus one (0 on the installation day).
    static int GetActiveDaysCount();
    // Only while the channel is empty or "Unknown": stores it and saves.
    static void SetUserAcquisitionChannel(const std::string& channel);
    static void LoadInfo();
    static void SaveInfo();

    static engine::DateTime InstallationDate();
    static std::string UserAcquisitionChannel();
    static std::vector<std::string> AccessedDates();
    static engine::DateTime Now() { return engine::DateTime::Now(); }

    // Tests: forgets everything; the next use prepares again from the file.
    static void ResetForTests();
};

}  // namespace Orbisk::Analytics::DeviceInfo
