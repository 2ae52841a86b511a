#pragma once

#include <cstdint>
#include <string>

namespace forms {

// A local calendar date and time of the wall clock.
struct LocalDateTime
{
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // "yyyymmdd hhmmss"
    std::string stamp() const;
    bool operator==(const LocalDateTime &) const = default;
};

// Time for the runtime: a monotonic millisecond count that never jumps (not at
// the hour, not at midnight, not when the wall clock is set), the local wall
// time, and a blocking sleep. The program uses the real clock; tests use a fake
// one on which twenty minutes pass in microseconds.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
    virtual LocalDateTime localNow() const = 0;
    // Waits ms milliseconds without handling any event.
    virtual void sleepMs(std::int64_t ms) = 0;
};

class SystemClock final : public Clock
{
public:
    std::int64_t nowMs() const override;
    LocalDateTime localNow() const override;
    void sleepMs(std::int64_t ms) override;
};

// A clock that moves only when told. sleepMs moves it at once.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(LocalDateTime start = {2026, 4, 1, 9, 0, 0});

    std::int64_t nowMs() const override { return m_nowMs; }
    LocalDateTime localNow() const override;
    void sleepMs(std::int64_t ms) override { m_nowMs += ms < 0 ? 0 : ms; }

    // Moves the clock forward to t (never backwards).
    void setNowMs(std::int64_t t)
    {
        if (t > m_nowMs) {
            m_nowMs = t;
        }
    }
    void setWallStart(LocalDateTime start) { m_start = start; }

private:
    LocalDateTime m_start;
    std::int64_t m_nowMs = 0;
};

} // namespace forms
