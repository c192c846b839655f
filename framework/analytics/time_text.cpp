/*
 * Turns local date-times and time spans into fixed-width texts and parses them back without loss,
 * down to single ticks written as seven decimals. Writing has one form for each type; reading also
 * takes shorter ones and answers with nothing when a text does not fit. The functions keep no
 * state of their own, but the UTC offset that RoundTrip writes comes from the system's time zone.
 */
#include "framework/analytics/time_text.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace Orbisk::Analytics {

namespace {

// Offset of local time from UTC, in minutes, for the given local civil time.
int LocalOffsetMinutes(engine::DateTime local) {
    std::tm tm{};
    tm.tm_year = local.Year() - 1900;
    tm.tm_mon = local.Month() - 1;
    tm.tm_mday = local.Day();
    tm.tm_hour = local.Hour();
    tm.tm_min = local.Minute();
    tm.tm_sec = local.Second();
    // Lets mktime work out whether daylight saving applies at that time.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // mktime reports failure as -1; the offset then counts as zero.
    if (t == static_cast<std::time_t>(-1)) return 0;
    std::tm out{};
    localtime_r(&t, &out);
    // tm_gmtoff is in seconds and includes daylight saving: 19800 gives 330 minutes.
    return static_cast<int>(out.tm_gmtoff / 60);
}

// Reads exactly `n` digits and checks the length itself, so callers may probe past the end. On
// false, `out` may hold a partial value. The cast matters because isdigit is undefined for
// negative char values.
bool Digits(const std::string& s, size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::string TimeText::RoundTrip(engine::DateTime local) {
    int off = LocalOffsetMinutes(local);
    char buf[64];
    long frac = static_cast<long>(local.ticks % engine::TimeSpan::TicksPerSecond);
    // The sign is printed apart from the magnitude: an offset of -210 gives '-', 210 / 60 = 3 and
    // 210 % 60 = 30, so "-03:30". Dividing the negative value would put a sign into both parts.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07ld%c%02d:%02d", local.Year(),
                  local.Month(), local.Day(), local.Hour(), local.Minute(), local.Second(), frac,
                  off < 0 ? '-' : '+', (off < 0 ? -off : off) / 60, (off < 0 ? -off : off) % 60);
    return buf;
}

std::optional<engine::DateTime> TimeText::ParseRoundTrip(const std::string& s) {
    int y, mo, d, h, mi, se;
    // The order of the tests matters: the length check has to come before s[4] and the later fixed
    // positions are indexed.
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' ||
        !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, se))
        return std::nullopt;
    // The month is tested first so that DaysInMonth gets only 1 to 12. A leap second, :60, is
    // refused.
    if (mo < 1 || mo > 12 || d < 1 || d > engine::DateTime::DaysInMonth(y, mo) || h > 23 || mi > 59 ||
        se > 59)
        return std::nullopt;
    size_t pos = 19;
    int64_t frac = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int n = 0;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
            // Digits after the seventh are consumed but dropped. A shorter fraction is scaled up
            // below: ".5" reads as 5 and six multiplications make it 5000000 ticks.
            if (n < 7) frac = frac * 10 + (s[pos] - '0');
            ++n;
            ++pos;
        }
        if (n == 0) return std::nullopt;
        for (int i = n; i < 7; ++i) frac *= 10;
    }
    // The suffix may be missing, "Z" or a signed hh:mm; the empty branches just accept it. The
    // offset is checked for shape and not applied, so 10:00:00+02:00 and 10:00:00Z both give the
    // civil time 10:00:00.
    if (pos < s.size()) {
        int oh, om;
        if (s[pos] == 'Z' && pos + 1 == s.size()) {
        } else if ((s[pos] == '+' || s[pos] == '-') && pos + 6 == s.size() && Digits(s, pos + 1, 2, oh) &&
                   s[pos + 3] == ':' && Digits(s, pos + 4, 2, om)) {
        } else {
            return std::nullopt;
        }
    }
    return engine::DateTime::FromCivil(y, mo, d, h, mi, se).AddTicks(frac);
}

// One day, 2 h, 3 min and 4.5 s give "1.02:03:04.5000000"; zero gives "00:00:00". Days and
// fraction appear only when they are not zero.
std::string TimeText::Constant(engine::TimeSpan span) {
    int64_t t = span.ticks;
    std::string out;
    if (t < 0) {
        out = "-";
        t = -t;
    }
    int64_t days = t / engine::TimeSpan::TicksPerDay;
    int64_t rest = t % engine::TimeSpan::TicksPerDay;
    char buf[64];
    if (days) {
        std::snprintf(buf, sizeof buf, "%lld.", static_cast<long long>(days));
        out += buf;
    }
    int h = static_cast<int>(rest / engine::TimeSpan::TicksPerHour);
    // Total minutes reduced to the hour: 3 h 25 min is 205, and 205 % 60 = 25.
    int m = static_cast<int>(rest / engine::TimeSpan::TicksPerMinute % 60);
    int s = static_cast<int>(rest / engine::TimeSpan::TicksPerSecond % 60);
    long frac = static_cast<long>(rest % engine::TimeSpan::TicksPerSecond);
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    out += buf;
    if (frac) {
        std::snprintf(buf, sizeof buf, ".%07ld", frac);
        out += buf;
    }
    return out;
}

std::optional<engine::TimeSpan> TimeText::ParseSpan(const std::string& raw) {
    size_t b = raw.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::nullopt;
    // At least one character is left after trimming, so s[0] below exists.
    std::string s = raw.substr(b, raw.find_last_not_of(" \t\r\n") - b + 1);
    bool neg = false;
    size_t pos = 0;
    if (s[0] == '-') {
        neg = true;
        pos = 1;
    }
    // Reads one unsigned number at `pos` and moves past it; no digits is a failure. The 14th digit
    // is refused, which keeps `out` well inside 64 bits.
    auto number = [&](int64_t& out) {
        size_t start = pos;
        out = 0;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
            if (pos - start > 12) return false;
            out = out * 10 + (s[pos++] - '0');
        }
        return pos > start;
    };
    int64_t first;
    if (!number(first)) return std::nullopt;
    int64_t days = 0, hours, minutes, seconds = 0, frac = 0;
    // A lone number means days: "5" is five days, while "5:00" is five hours.
    if (pos == s.size()) {
        days = first;
        hours = minutes = 0;
    } else {
        // A dot after the first number marks it as days, and a clock part must follow: "1.02:03"
        // is read, "1.5" is refused.
        if (s[pos] == '.') {
            days = first;
            ++pos;
            if (!number(hours)) return std::nullopt;
        } else {
            hours = first;
        }
        if (pos >= s.size() || s[pos] != ':') return std::nullopt;
        ++pos;
        if (!number(minutes)) return std::nullopt;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!number(seconds)) return std::nullopt;
            if (pos < s.size() && s[pos] == '.') {
                ++pos;
                int n = 0;
                while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
                    if (n < 7) frac = frac * 10 + (s[pos] - '0');
                    ++n;
                    ++pos;
                }
                // Stricter than ParseRoundTrip: an eighth decimal fails the whole text.
                if (n == 0 || n > 7) return std::nullopt;
                for (int i = n; i < 7; ++i) frac *= 10;
            }
        }
        // Hours must carry into days, as Constant writes them: "24:00" is refused and "1.00:00" is
        // accepted.
        if (pos != s.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }
    int64_t ticks = days * engine::TimeSpan::TicksPerDay + hours * engine::TimeSpan::TicksPerHour +
                    minutes * engine::TimeSpan::TicksPerMinute + seconds * engine::TimeSpan::TicksPerSecond +
                    frac;
    // The sign covers the whole span, days and clock part together, matching the single leading
    // '-' of Constant.
    return engine::TimeSpan{neg ? -ticks : ticks};
}

}  // namespace Orbisk::Analytics
