/*
 * Turns each reported call into one line of JSON and appends it to the journal file, opening and
 * closing the file for every record. One mutex covers both the file work and the flag that limits
 * failure warnings.
 */
#include "sdk/analytics_journal.h"

#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"

namespace sdk {

namespace {
std::mutex gMutex;
bool gWarned = false;
}  // namespace

std::string AnalyticsJournal::Path() {
    return engine::PrivateFolder::File(FileName);
}

void AnalyticsJournal::Append(const std::string& service, const std::string& call,
                              const nlohmann::ordered_json& args) {
    nlohmann::ordered_json line;
    line["time"] = engine::DateTime::Now().ToString("yyyy-MM-ddTHH:mm:ss.fff");
    line["service"] = service;
    line["call"] = call;
    line["args"] = args;
    // Compact output escapes line breaks inside strings, so a record cannot spread over several
    // lines. The replace handler substitutes invalid UTF-8 where the default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard<std::mutex> lock(gMutex);
    std::string path = Path();
    // Append mode creates a missing file. In an empty file the seek to one byte before the end
    // fails, so the first record gets no newline in front.
    FILE* f = std::fopen(path.c_str(), "a+b");
    // A torn or foreign last line (a killed run) is closed first, so each record stays one line.
    if (f && std::fseek(f, -1, SEEK_END) == 0 && std::fgetc(f) != '\n') text.insert(text.begin(), '\n');
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
        if (!gWarned) engine::Log::Warning("AnalyticsJournal: cannot append to " + path);
        gWarned = true;
    }
    if (f) std::fclose(f);
}

namespace {
// Clears the flag so that a write failure after the reset is logged again.
void ResetState() {
    std::lock_guard<std::mutex> lock(gMutex);
    gWarned = false;
}
const engine::RegisteredReset kReset{"sdk::AnalyticsJournal", &ResetState};
}  // namespace

}  // namespace sdk
