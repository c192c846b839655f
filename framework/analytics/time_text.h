#pragma once
// Text forms of dates and time spans used by the analytics files: the round-trip date-time form
// ("2024-03-05T14:07:09.1234567+09:00", local offset) and the constant time-span form
// ("[-][d.]hh:mm:ss[.fffffff]").
#include <optional>
#include <string>

#include "engine/core/date_time.h"

namespace Orbisk::Analytics {

class TimeText {
  public:
    // A local date-time with the machine's offset from UTC at that moment.
    static std::string RoundTrip(engine::DateTime local);
    // Reads the round-trip form (the offset, or a "Z", is accepted and the written local time kept).
    static std::optional<engine::DateTime> ParseRoundTrip(const std::string& text);
    static std::string Constant(engine::TimeSpan span);
    // Reads [-][d.]hh:mm[:ss[.f...]] or a plain number of days.
    static std::optional<engine::TimeSpan> ParseSpan(const std::string& text);
    // "yyyy-MM-dd".
    static std::string Day(engine::DateTime t) { return t.ToString("yyyy-MM-dd"); }
};

}  // namespace Orbisk::Analytics
