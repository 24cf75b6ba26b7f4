#include "kestrix/game/time_stamp.h"

namespace Kestrix {

namespace {

const unsigned long long unitsPerSecond = 10000000ULL;
const unsigned long long unitsPerMillisecond = 10000ULL;
const unsigned long long delayUnits = 15000000ULL;  // 1.5 s

// The performance counter never moves back and is exact to well under a
// millisecond; the local time follows every change of the system's clock.
unsigned long long PerformanceCounterUnits() {
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) {
        QueryPerformanceFrequency(&frequency);
    }
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    const unsigned long long perSecond = static_cast<unsigned long long>(frequency.QuadPart);
    const unsigned long long count = static_cast<unsigned long long>(counter.QuadPart);
    // Whole seconds apart from the rest, so the product cannot overflow.
    return count / perSecond * unitsPerSecond + count % perSecond * unitsPerSecond / perSecond;
}

}  // namespace

MonotonicClockSource monotonicClockSource = PerformanceCounterUnits;

TimeStamp TimeStamp::Now() {
    TimeStamp stamp;
    stamp.units = monotonicClockSource();
    stamp.set = true;
    return stamp;
}

TimeStamp TimeStamp::Null() {
    return TimeStamp();
}

long long TimeStamp::MillisecondsTo(const TimeStamp& later) const {
    if (!set || !later.set) {
        return 0;
    }
    // Unsigned subtraction wraps to the two's-complement difference; the
    // signed division then truncates toward zero.
    const long long difference = static_cast<long long>(later.units - units);
    return difference / static_cast<long long>(unitsPerMillisecond);
}

int TimeStamp::Compare(const TimeStamp& other) const {
    if (units == other.units) {
        return 0;
    }
    return units < other.units ? -1 : 1;
}

TimeStamp TimeStamp::AddDelay() {
    if (set) {
        units += delayUnits;
    }
    return *this;
}

}  // namespace Kestrix
