/*
 * Supplies time through two implementations of one interface: a system clock reading the steady
 * and wall clocks, and a fake clock whose millisecond count moves only by sleepMs or setNowMs. The
 * fake derives its wall time from a fixed start plus the elapsed seconds, so tests can check dated
 * output without waiting.
 */
#include "forms/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace forms {

std::string LocalDateTime::stamp() const
{
    char buffer[32];
    // The modulo keeps each field within its digit count, so the year 12026 prints as 2026.
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d %02d%02d%02d", year % 10000, month % 100,
                  day % 100, hour % 100, minute % 100, second % 100);
    return buffer;
}

std::int64_t SystemClock::nowMs() const
{
    using namespace std::chrono;
    // The steady clock is used so that the count never goes back when the wall clock is set.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::localNow() const
{
    std::time_t t = std::time(nullptr);
    std::tm local {};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

void SystemClock::sleepMs(std::int64_t ms)
{
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

FakeClock::FakeClock(LocalDateTime start)
    : m_start(start)
{ }

LocalDateTime FakeClock::localNow() const
{
    std::tm t {};
    t.tm_year = m_start.year - 1900;
    t.tm_mon = m_start.month - 1;
    t.tm_mday = m_start.day;
    t.tm_hour = m_start.hour;
    t.tm_min = m_start.minute;
    // Whole elapsed seconds are added to the start second and normalised by timegm; leftover
    // milliseconds are dropped. From 09:00:00 with 90500 ms elapsed, tm_sec is 90, which gives
    // 09:01:30.
    t.tm_sec = m_start.second + static_cast<int>(m_nowMs / 1000);
    t.tm_isdst = -1;
    // timegm normalises the overflowing seconds into the calendar without
    // any time-zone change getting in the way.
    std::time_t when = timegm(&t);
    std::tm out {};
    gmtime_r(&when, &out);
    return {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour, out.tm_min, out.tm_sec};
}

} // namespace forms
