#pragma once
#include <windows.h>

namespace Kestrix {

// Where the current local time comes from; tests replace it to drive the
// tick with a clock of their own.
typedef void (*LocalTimeSource)(SYSTEMTIME* now);
extern LocalTimeSource localTimeSource;

// A moment of local time.
struct TimeStamp {
    SYSTEMTIME time;
    bool invalid = false;

    static TimeStamp Now();
    // 1900-01-01 00:00:00.000, passed once through the FILETIME conversions.
    static TimeStamp Null();

    long long MillisecondsTo(const TimeStamp& later) const;
    int Compare(const TimeStamp& other) const;
    // Moves the stamp 1.5 s on (unless invalid) and returns a copy.
    TimeStamp AddDelay();
};

}  // namespace Kestrix
