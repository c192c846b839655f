/*
 * Converts the stored texts of a session record to dates and spans and back, and the whole record
 * to and from JSON. The texts are the only state: getters parse them afresh on every call and
 * setters overwrite them in one fixed form. FromJson tests the times with the same parsers the
 * getters use, so a record it returns does not hit the zero fallback in its const getters.
 */
#include "framework/analytics/session_data.h"

#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/json_input.h"
#include "framework/analytics/time_text.h"

namespace Orbisk::Analytics::Session {

namespace {
// A bad text becomes the default DateTime, which a caller cannot tell from a stored zero; only
// FromJson reports it as an error.
engine::DateTime Date(const std::string& s) {
    return TimeText::ParseRoundTrip(s).value_or(engine::DateTime{});
}
engine::TimeSpan Span(const std::string& s) {
    return TimeText::ParseSpan(s).value_or(engine::TimeSpan{});
}
}  // namespace

engine::DateTime SessionData::SessionStartTimeDateTime() const {
    return Date(sessionStartTime);
}
void SessionData::SetSessionStartTimeDateTime(engine::DateTime t) {
    sessionStartTime = TimeText::RoundTrip(t);
}
engine::DateTime SessionData::LastSessionEndTimeDateTime() const {
    return Date(lastSessionEndTime);
}
void SessionData::SetLastSessionEndTimeDateTime(engine::DateTime t) {
    lastSessionEndTime = TimeText::RoundTrip(t);
}
engine::TimeSpan SessionData::ElapsedTimeSpan() const {
    return Span(elapsedTime);
}
void SessionData::SetElapsedTimeSpan(engine::TimeSpan s) {
    elapsedTime = TimeText::Constant(s);
}
engine::TimeSpan SessionData::TodayPlayTimeSpan() const {
    return Span(todayPlayTime);
}
void SessionData::SetTodayPlayTimeSpan(engine::TimeSpan s) {
    todayPlayTime = TimeText::Constant(s);
}
engine::TimeSpan SessionData::TotalPlayTimeSpan() const {
    return Span(totalPlayTime);
}
void SessionData::SetTotalPlayTimeSpan(engine::TimeSpan s) {
    totalPlayTime = TimeText::Constant(s);
}

// Not const, because a bad text is repaired in place. A caller sharing the record between threads
// therefore needs the lock even for this read.
engine::TimeSpan SessionData::UserTotalPlayTimeSpan() {
    if (auto s = TimeText::ParseSpan(userTotalPlayTime)) return *s;
    userTotalPlayTime = TimeText::Constant({});
    return {};
}
void SessionData::SetUserTotalPlayTimeSpan(engine::TimeSpan s) {
    userTotalPlayTime = TimeText::Constant(s);
}

std::string SessionData::NewGuid() {
    // One generator per thread, seeded on first use there, so concurrent calls need no lock.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    std::uniform_int_distribution<int> hex(0, 15);
    const char* digits = "0123456789abcdef";
    std::string out;
    // 36 characters are 32 hex digits and four hyphens. Position 14 is the fixed version digit 4.
    // Position 19 carries the variant and must be 8, 9, a or b: a draw of 13 gives 8 + 13 % 4 = 9.
    // As 16 is a multiple of 4, the four stay equally likely.
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            out += '-';
        else if (i == 14)
            out += '4';
        else if (i == 19)
            out += digits[8 + hex(rng) % 4];
        else
            out += digits[hex(rng)];
    }
    return out;
}

std::string SessionData::ToJson() const {
    // ordered_json keeps the insertion order; the plain json type would sort the keys by name.
    nlohmann::ordered_json j;
    j["sessionStartTime"] = sessionStartTime;
    j["elapsedTime"] = elapsedTime;
    j["sessionCount"] = sessionCount;
    j["sessionId"] = sessionId;
    j["todayPlayTime"] = todayPlayTime;
    j["totalPlayTime"] = totalPlayTime;
    j["userTotalPlayTime"] = userTotalPlayTime;
    j["currentDate"] = currentDate;
    j["lastSessionEndTime"] = lastSessionEndTime;
    return j.dump(4);
}

std::optional<SessionData> SessionData::FromJson(const std::string& text, std::string& error) {
    std::optional<nlohmann::json> parsed = engine::JsonInput::Parse(text, &error);
    if (!parsed || !parsed->is_object()) {
        // The right side is built before the assignment, so the parser's own message is still in
        // `error` here. It is added only when parsing failed, not when the JSON is valid but of
        // another kind.
        error = "the file is not a JSON object" + (parsed ? std::string() : " (" + error + ")");
        return std::nullopt;
    }
    const nlohmann::json& j = *parsed;
    SessionData d;
    // A missing key or a value of another type leaves the field at its default. For the times
    // checked below that means rejection; sessionId and currentDate are accepted as they are.
    auto str = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    str("sessionStartTime", d.sessionStartTime);
    str("elapsedTime", d.elapsedTime);
    if (auto it = j.find("sessionCount"); it != j.end() && it->is_number_integer())
        d.sessionCount = it->get<int>();
    str("sessionId", d.sessionId);
    str("todayPlayTime", d.todayPlayTime);
    str("totalPlayTime", d.totalPlayTime);
    str("userTotalPlayTime", d.userTotalPlayTime);
    str("currentDate", d.currentDate);
    str("lastSessionEndTime", d.lastSessionEndTime);
    // The tracker computes with these; a record it cannot compute with counts as unreadable.
    for (const auto* s : {&d.sessionStartTime, &d.lastSessionEndTime})
        if (!TimeText::ParseRoundTrip(*s)) {
            error = "invalid date-time '" + *s + "'";
            return std::nullopt;
        }
    // userTotalPlayTime is left out on purpose: its getter turns a bad text into zero, so it
    // cannot make a whole record unreadable.
    for (const auto* s : {&d.elapsedTime, &d.todayPlayTime, &d.totalPlayTime})
        if (!TimeText::ParseSpan(*s)) {
            error = "invalid time span '" + *s + "'";
            return std::nullopt;
        }
    return d;
}

}  // namespace Orbisk::Analytics::Session
