/*
 * Converts between a single tick count and calendar fields, and formats and parses dates by
 * pattern. Whole days are split from the time of day by division, then two helper functions map
 * day numbers to year, month and day and back, counting from 1970 while ticks count from year 1.
 * Nearly everything else builds on FromCivil and the field getters. The local clock can be
 * replaced through one shared function, which the registered reset clears.
 */
#include "engine/core/date_time.h"
#include "engine/core/reset_registry.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
constexpr int64_t kUnixEpochDays = 719162;  // days from 0001-01-01 to 1970-01-01

// Days from 1970-01-01 to a Gregorian date. Years are counted from March, so the leap day falls at
// the end, and grouped into 400-year eras of 146097 days. For 1970-01-01: y becomes 1969, era 4,
// yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0 and February 11; the -3 wraps in unsigned arithmetic and comes out
    // right. (153 * month + 2) / 5 gives the days before that month: 31 for April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, through the same eras and March-based years.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the last day of an era, doe 146096 gives
    // (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    y = static_cast<int>(yy + (m <= 2));
}

// Created on first use, so it exists when another static initializer needs it.
std::function<DateTime()>& NowSource() {
    static std::function<DateTime()> f;
    return f;
}

const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Length of the run of equal characters at `i`, which must be inside the string: "yyyy/MM" at 0
// gives 4.
int RunLength(const std::string& f, size_t i) {
    size_t j = i;
    while (j < f.size() && f[j] == f[i]) ++j;
    return static_cast<int>(j - i);
}
}  // namespace

bool DateTime::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for a bad month, which also keeps the index inside the table.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// The day is clamped last because its limit depends on the clamped year and month: 2023-02-30
// becomes 2023-02-28.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int ms) {
    year = year < 1 ? 1 : (year > 9999 ? 9999 : year);
    month = month < 1 ? 1 : (month > 12 ? 12 : month);
    int dim = DaysInMonth(year, month);
    day = day < 1 ? 1 : (day > dim ? dim : day);
    int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays;
    int64_t t = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                ms * TimeSpan::TicksPerMillisecond;
    return {t};
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    return {kUnixEpochDays * TimeSpan::TicksPerDay +
            static_cast<int64_t>(seconds * TimeSpan::TicksPerSecond)};
}

double DateTime::ToUnixSeconds() const {
    // Subtracts as integers first; turning the full tick count into a double would lose its low
    // digits.
    return static_cast<double>(ticks - kUnixEpochDays * TimeSpan::TicksPerDay) / TimeSpan::TicksPerSecond;
}

DateTime DateTime::UtcNow() {
    auto now = std::chrono::system_clock::now();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    // One microsecond is 10 ticks.
    return {kUnixEpochDays * TimeSpan::TicksPerDay + us * 10};
}

DateTime DateTime::Now() {
    // A replaced clock is returned as it is, with no time zone offset added. UtcNow does not
    // consult it.
    if (NowSource()) return NowSource()();
    DateTime utc = UtcNow();
    std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the offset in seconds east of UTC at that moment, daylight saving included:
    // 32400 for UTC+9.
    return utc.AddSeconds(static_cast<double>(local.tm_gmtoff));
}

void DateTime::SetNowSource(std::function<DateTime()> source) {
    NowSource() = std::move(source);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks / TimeSpan::TicksPerDay - kUnixEpochDays, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks / TimeSpan::TicksPerDay - kUnixEpochDays, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks / TimeSpan::TicksPerDay - kUnixEpochDays, y, m, d);
    return d;
}

// Adding 1 lines day 0 up with Monday's value, as Sunday is 0. For 1970-01-01, (719162 + 1) % 7 =
// 4, a Thursday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int64_t days = ticks / TimeSpan::TicksPerDay;
    // Day number minus that of January 1 of the same year, plus 1 so the count starts at 1.
    return static_cast<int>(days - (FromCivil(Year(), 1, 1).ticks / TimeSpan::TicksPerDay)) + 1;
}

// Counts in months from zero, so year carries fall out of the division. 2024-01-31 plus 1 gives
// 24289: year 2024, remainder 1, February, with the day cut to 29. The time of day is kept.
DateTime DateTime::AddMonths(int months) const {
    int y = Year(), m = Month(), d = Day();
    int total = y * 12 + (m - 1) + months;
    int ny = total / 12, nm = total % 12 + 1;
    int dim = DaysInMonth(ny, nm);
    if (d > dim) d = dim;
    return FromCivil(ny, nm, d).AddTicks(ticks % TimeSpan::TicksPerDay);
}

// Handles the format one run of equal letters at a time; the run's length picks the form.
std::string DateTime::ToString(const std::string& f) const {
    std::string out;
    char buf[32];
    for (size_t i = 0; i < f.size();) {
        char c = f[i];
        int n = RunLength(f, i);
        switch (c) {
            case 'y':
                // One or two letters print the last two digits of the year, so 2005 is "5" or
                // "05"; longer runs zero-pad the full year to their length.
                if (n <= 2)
                    std::snprintf(buf, sizeof buf, n == 1 ? "%d" : "%02d", Year() % 100);
                else
                    std::snprintf(buf, sizeof buf, "%0*d", n, Year());
                out += buf;
                break;
            case 'M':
                if (n >= 4)
                    out += kMonths[Month() - 1];
                else if (n == 3)
                    out += std::string(kMonths[Month() - 1]).substr(0, 3);
                else {
                    std::snprintf(buf, sizeof buf, n == 1 ? "%d" : "%02d", Month());
                    out += buf;
                }
                break;
            case 'd':
                if (n >= 4)
                    out += kDays[static_cast<int>(DayOfWeek())];
                else if (n == 3)
                    out += std::string(kDays[static_cast<int>(DayOfWeek())]).substr(0, 3);
                else {
                    std::snprintf(buf, sizeof buf, n == 1 ? "%d" : "%02d", Day());
                    out += buf;
                }
                break;
            case 'H':
                std::snprintf(buf, sizeof buf, n == 1 ? "%d" : "%02d", Hour());
                out += buf;
                break;
            case 'h': {
                // Hours 0 and 12 both print as 12, and 13 as 1.
                int h = Hour() % 12;
                std::snprintf(buf, sizeof buf, n == 1 ? "%d" : "%02d", h == 0 ? 12 : h);
                out += buf;
                break;
            }
            case 'm':
                std::snprintf(buf, sizeof buf, n == 1 ? "%d" : "%02d", Minute());
                out += buf;
                break;
            case 's':
                std::snprintf(buf, sizeof buf, n == 1 ? "%d" : "%02d", Second());
                out += buf;
                break;
            case 'f': {
                int64_t frac = ticks % TimeSpan::TicksPerSecond;  // 7 digits
                std::snprintf(buf, sizeof buf, "%07lld", static_cast<long long>(frac));
                // Cuts digits off without rounding: 0.9996 s under "fff" prints "999".
                out += std::string(buf).substr(0, static_cast<size_t>(n > 7 ? 7 : n));
                break;
            }
            case 't':
                out += Hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM");
                break;
            case '\'': {
                size_t j = f.find('\'', i + 1);
                // An unclosed quote takes the rest of the format as text.
                if (j == std::string::npos) j = f.size();
                out += f.substr(i + 1, j - i - 1);
                i = j + 1;
                // Skips the step at the loop's end, since `i` already stands past the closing
                // quote.
                continue;
            }
            default:
                out.append(static_cast<size_t>(n), c);
                break;
        }
        i += static_cast<size_t>(n);
    }
    return out;
}

// Walks the format while `p` moves through the text. Fields the format leaves out keep their
// defaults, midnight on 0001-01-01, and `out` is written only on success.
bool DateTime::TryParseExact(const std::string& text, const std::string& f, DateTime& out) {
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0, ms = 0;
    bool pm = false, hasAmPm = false;
    size_t p = 0;
    // Reads up to maxDigits digits and fails below minDigits. So "M" takes one or two digits,
    // while "MM" needs exactly two.
    auto readNum = [&](int minDigits, int maxDigits, int& v) {
        int digits = 0;
        v = 0;
        while (p < text.size() && digits < maxDigits && text[p] >= '0' && text[p] <= '9') {
            v = v * 10 + (text[p++] - '0');
            ++digits;
        }
        return digits >= minDigits;
    };
    for (size_t i = 0; i < f.size();) {
        char c = f[i];
        int n = RunLength(f, i);
        bool ok = true;
        switch (c) {
            case 'y':
                ok = n <= 2 ? readNum(n, 2, y) : readNum(n, n, y);
                // Short years count from 2000: "24" is 2024.
                if (n <= 2) y += 2000;
                break;
            case 'M':
                ok = readNum(n, 2, mo);
                break;
            case 'd':
                ok = readNum(n, 2, d);
                break;
            case 'H':
            case 'h':
                ok = readNum(n, 2, h);
                break;
            case 'm':
                ok = readNum(n, 2, mi);
                break;
            case 's':
                ok = readNum(n, 2, s);
                break;
            case 'f': {
                int v = 0;
                ok = readNum(n, n, v);
                // Scales the digits to milliseconds: "5" under "f" gives 500, and "1234567" under
                // "fffffff" gives 123, dropping the rest.
                for (int k = n; k < 3; ++k) v *= 10;
                for (int k = 3; k < n; ++k) v /= 10;
                ms = v;
                break;
            }
            case 't':
                hasAmPm = true;
                if (text.compare(p, 2, "PM") == 0) {
                    pm = true;
                    p += 2;
                } else if (text.compare(p, 2, "AM") == 0)
                    p += 2;
                else
                    ok = false;
                break;
            case '\'': {
                size_t j = f.find('\'', i + 1);
                if (j == std::string::npos) j = f.size();
                std::string lit = f.substr(i + 1, j - i - 1);
                ok = text.compare(p, lit.size(), lit) == 0;
                p += lit.size();
                i = j + 1;
                if (!ok) return false;
                continue;
            }
            default:
                for (int k = 0; k < n; ++k, ++p)
                    if (p >= text.size() || text[p] != c) return false;
                break;
        }
        if (!ok) return false;
        i += static_cast<size_t>(n);
    }
    // Text left over after the format ends is a mismatch.
    if (p != text.size()) return false;
    if (hasAmPm) {
        if (h < 1 || h > 12) return false;
        // 12 AM becomes 0 and 12 PM stays 12. Without an AM/PM mark the hour is used as read.
        h = h % 12 + (pm ? 12 : 0);
    }
    // Must come before FromCivil, which would clamp 2023-02-30 to the 28th where the parse has to
    // fail.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
        s > 59)
        return false;
    out = FromCivil(y, mo, d, h, mi, s, ms);
    return true;
}

namespace {
// Drops a replaced clock on reset, so Now reads the system clock again.
const RegisteredReset kReset{"engine::DateTime", [] { DateTime::SetNowSource({}); }};
}  // namespace

}  // namespace engine
