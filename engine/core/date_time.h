#pragma once
// Calendar date and time with 100-nanosecond ticks since 0001-01-01 00:00:00 (the tick scale the
// game's save data and pacing rules use). `DateTime::Now()` reads the local wall clock, which
// tests can replace with `SetNowSource`.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct TimeSpan {
    int64_t ticks = 0;
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    // Ticks of `units * scale`, saturated to the int64 range; NaN gives 0.
    static int64_t SaturatedTicks(double units, int64_t scale) {
        double t = units * static_cast<double>(scale);
        if (t != t) return 0;
        if (t >= 9223372036854775808.0) return INT64_MAX;
        if (t <= -9223372036854775808.0) return INT64_MIN;
        return static_cast<int64_t>(t);
    }
    static int64_t SaturatedAdd(int64_t a, int64_t b) {
        int64_t r = 0;
        if (!__builtin_add_overflow(a, b, &r)) return r;
        return b > 0 ? INT64_MAX : INT64_MIN;
    }

    static TimeSpan FromSeconds(double s) { return {SaturatedTicks(s, TicksPerSecond)}; }
    static TimeSpan FromMinutes(double m) { return {SaturatedTicks(m, TicksPerMinute)}; }
    static TimeSpan FromHours(double h) { return {SaturatedTicks(h, TicksPerHour)}; }
    static TimeSpan FromDays(double d) { return {SaturatedTicks(d, TicksPerDay)}; }

    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }

    TimeSpan operator+(TimeSpan o) const { return {SaturatedAdd(ticks, o.ticks)}; }
    TimeSpan operator-(TimeSpan o) const {
        return {o.ticks == INT64_MIN ? SaturatedAdd(SaturatedAdd(ticks, INT64_MAX), 1)
                                     : SaturatedAdd(ticks, -o.ticks)};
    }
    TimeSpan operator-() const { return {ticks == INT64_MIN ? INT64_MAX : -ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct DateTime {
    int64_t ticks = 0;

    static DateTime Now();  // local wall clock
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }
    static DateTime MinValue() { return {0}; }
    static DateTime MaxValue() { return {3155378975999999999}; }  // 9999-12-31 23:59:59.9999999
    // Replaces the local clock (tests). Empty restores the system clock.
    static void SetNowSource(std::function<DateTime()> source);

    // From calendar fields; out-of-range fields are clamped into range.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static DateTime FromUnixSeconds(double seconds);
    double ToUnixSeconds() const;
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  // 1..366
    DateTime Date() const { return {ticks - ticks % TimeSpan::TicksPerDay}; }
    TimeSpan TimeOfDay() const { return {ticks % TimeSpan::TicksPerDay}; }

    // The Add forms saturate: a result past the calendar gives MinValue or MaxValue instead of
    // wrapping.
    DateTime AddTicks(int64_t t) const {
        return {std::clamp<int64_t>(TimeSpan::SaturatedAdd(ticks, t), 0, MaxValue().ticks)};
    }
    DateTime AddMilliseconds(double v) const {
        return AddTicks(TimeSpan::SaturatedTicks(v, TimeSpan::TicksPerMillisecond));
    }
    DateTime AddSeconds(double v) const {
        return AddTicks(TimeSpan::SaturatedTicks(v, TimeSpan::TicksPerSecond));
    }
    DateTime AddMinutes(double v) const {
        return AddTicks(TimeSpan::SaturatedTicks(v, TimeSpan::TicksPerMinute));
    }
    DateTime AddHours(double v) const {
        return AddTicks(TimeSpan::SaturatedTicks(v, TimeSpan::TicksPerHour));
    }
    DateTime AddDays(double v) const { return AddTicks(TimeSpan::SaturatedTicks(v, TimeSpan::TicksPerDay)); }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    TimeSpan operator-(DateTime o) const { return TimeSpan{ticks} - TimeSpan{o.ticks}; }
    DateTime operator+(TimeSpan s) const { return AddTicks(s.ticks); }
    DateTime operator-(TimeSpan s) const {
        return {std::clamp<int64_t>((TimeSpan{ticks} - s).ticks, 0, MaxValue().ticks)};
    }
    auto operator<=>(const DateTime&) const = default;

    // Custom format with the usual letters: yyyy yy MM M dd d HH H hh h mm m ss s fff ff f tt;
    // text in single quotes is copied. Invariant (en-US) culture.
    std::string ToString(const std::string& format = "yyyy/MM/dd HH:mm:ss") const;
    // Exact parse of the same letters; false when `text` does not match `format`.
    static bool TryParseExact(const std::string& text, const std::string& format, DateTime& out);
};

}  // namespace engine
