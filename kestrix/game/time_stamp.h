#pragma once
#include <windows.h>

namespace Kestrix {

// The game's clock: a count of 100 ns units from an arbitrary start that
// only goes forward, whatever happens to the local time (summer time, a time
// sync, another time zone). Tests replace it to drive the tick with a clock
// of their own.
typedef unsigned long long (*MonotonicClockSource)();
extern MonotonicClockSource monotonicClockSource;

// A moment of the game's clock, or none (the null stamp).
struct TimeStamp {
    unsigned long long units = 0;
    bool set = false;

    static TimeStamp Now();
    static TimeStamp Null();

    bool IsNull() const { return !set; }
    // Truncated toward zero; negative when LATER lies before this stamp, and
    // 0 when either stamp is null.
    long long MillisecondsTo(const TimeStamp& later) const;
    // -1, 0 or 1 as this stamp lies before, at or after OTHER.
    int Compare(const TimeStamp& other) const;
    // Moves the stamp 1.5 s on (unless null) and returns a copy.
    TimeStamp AddDelay();
};

}  // namespace Kestrix
