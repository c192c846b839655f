#pragma once
// Calendar date and time with 100-nanosecond ticks since 0001-01-01 00:00:00 (the tick scale the
// game's save data and pacing rules use). `DateTime::Now()` reads the local wall clock, which
// tests can replace with `SetNowSource`.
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

    static TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * TicksPerSecond)}; }
    static TimeSpan FromMinutes(double m) { return {static_cast<int64_t>(m * TicksPerMinute)}; }
    static TimeSpan FromHours(double h) { return {static_cast<int64_t>(h * TicksPerHour)}; }
    static TimeSpan FromDays(double d) { return {static_cast<int64_t>(d * TicksPerDay)}; }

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

    TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    TimeSpan operator-() const { return {-ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct DateTime {
    int64_t ticks = 0;

    static DateTime Now();  // local wall clock
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }
    static DateTime MinValue() { return {0}; }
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

    DateTime AddTicks(int64_t t) const { return {ticks + t}; }
    DateTime AddMilliseconds(double v) const {
        return {ticks + static_cast<int64_t>(v * TimeSpan::TicksPerMillisecond)};
    }
    DateTime AddSeconds(double v) const {
        return {ticks + static_cast<int64_t>(v * TimeSpan::TicksPerSecond)};
    }
    DateTime AddMinutes(double v) const {
        return {ticks + static_cast<int64_t>(v * TimeSpan::TicksPerMinute)};
    }
    DateTime AddHours(double v) const { return {ticks + static_cast<int64_t>(v * TimeSpan::TicksPerHour)}; }
    DateTime AddDays(double v) const { return {ticks + static_cast<int64_t>(v * TimeSpan::TicksPerDay)}; }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
    DateTime operator+(TimeSpan s) const { return {ticks + s.ticks}; }
    DateTime operator-(TimeSpan s) const { return {ticks - s.ticks}; }
    auto operator<=>(const DateTime&) const = default;

    // Custom format with the usual letters: yyyy yy MM M dd d HH H hh h mm m ss s fff ff f tt;
    // text in single quotes is copied. Invariant (en-US) culture.
    std::string ToString(const std::string& format = "yyyy/MM/dd HH:mm:ss") const;
    // Exact parse of the same letters; false when `text` does not match `format`.
    static bool TryParseExact(const std::string& text, const std::string& format, DateTime& out);
};

}  // namespace engine
