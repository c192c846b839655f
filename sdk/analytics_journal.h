#pragma once
// The analytics journal: every call the local analytics stand-ins receive is appended as one
// JSON line to "analytics.jsonl" in the private folder, so a player can see what was reported.
// A last line left unfinished (a killed run) is ended before the next record.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sdk {

class AnalyticsJournal {
  public:
    static constexpr const char* FileName = "analytics.jsonl";

    // Appends {"time","service","call","args"} as one line. Thread-safe; failures are logged once.
    static void Append(const std::string& service, const std::string& call,
                       const nlohmann::ordered_json& args);
    static std::string Path();
};

}  // namespace sdk
