#pragma once
// Fixture for the progress tests: a headless world with an empty private folder, empty tables,
// a fresh profile, no save groups loaded, the cached switches at their launch values and a bus.
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/statics/data_base.h"
#include "support/headless_world.h"

namespace progress_testing {

class ProgressTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override;

    // Loads one table from rows given as JSON objects (a header row is added).
    template <class T>
    static void Table(const std::string& header, const std::vector<std::string>& rows) {
        std::string json = "[" + header;
        for (const auto& r : rows) json += "," + r;
        Orbisk::Statics::DataBase::Parse<T>(json + "]");
    }
    // Remote switches as (key, value) pairs.
    static void Remote(const std::vector<std::pair<std::string, std::string>>& rows);

    // The on-disk path of a group file, by the group's plain name.
    std::string GroupPath(const std::string& name) const;
    // The decoded bytes of a group file, as spaced hex; "" when missing.
    std::string GroupBytesHex(const std::string& name) const;
    // Writes raw file text under the group's encoded name.
    void WriteGroupFile(const std::string& name, const std::string& text) const;
    // Makes the group's file unwritable (a folder stands in its place).
    void BlockGroupFile(const std::string& name) const;
    // Files in the private folder.
    std::vector<std::string> FilesInFolder() const;

    // Fixes the local clock.
    static void SetNow(int year, int month, int day, int hour = 12);

    std::vector<int> busCalls;  // keys raised on the bus, in order
};

std::string Hex(const std::string& bytes);

}  // namespace progress_testing
