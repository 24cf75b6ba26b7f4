#include "kestrix/game/time_stamp.h"

namespace Kestrix {

namespace {

// GetLocalTime has the system's calling convention; the seam has the
// language's, so it goes through this adapter.
void SystemLocalTime(SYSTEMTIME* now) {
    GetLocalTime(now);
}

// FILETIME as one 64-bit count of 100 ns units.
bool ToUnits(const SYSTEMTIME& time, unsigned long long* units) {
    FILETIME file;
    if (!SystemTimeToFileTime(&time, &file)) {
        return false;
    }
    *units = (static_cast<unsigned long long>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    return true;
}

bool FromUnits(unsigned long long units, SYSTEMTIME* time) {
    FILETIME file;
    file.dwLowDateTime = static_cast<DWORD>(units & 0xFFFFFFFFULL);
    file.dwHighDateTime = static_cast<DWORD>(units >> 32);
    return FileTimeToSystemTime(&file, time) != FALSE;
}

const unsigned long long unitsPerMillisecond = 10000ULL;
const unsigned long long delayUnits = 15000000ULL;  // 1.5 s

}  // namespace

LocalTimeSource localTimeSource = SystemLocalTime;

TimeStamp TimeStamp::Now() {
    TimeStamp stamp;
    localTimeSource(&stamp.time);
    stamp.invalid = false;
    return stamp;
}

TimeStamp TimeStamp::Null() {
    TimeStamp stamp;
    stamp.time = SYSTEMTIME{};
    stamp.time.wYear = 1900;
    stamp.time.wMonth = 1;
    stamp.time.wDay = 1;
    unsigned long long units = 0;
    if (!ToUnits(stamp.time, &units) || !FromUnits(units, &stamp.time)) {
        stamp.invalid = true;
    }
    return stamp;
}

long long TimeStamp::MillisecondsTo(const TimeStamp& later) const {
    unsigned long long laterUnits = 0;
    unsigned long long ownUnits = 0;
    if (invalid || !ToUnits(later.time, &laterUnits) || !ToUnits(time, &ownUnits)) {
        return 0;
    }
    // Unsigned subtraction wraps to the two's-complement difference; the
    // signed division then truncates toward zero.
    const long long difference = static_cast<long long>(laterUnits - ownUnits);
    return difference / static_cast<long long>(unitsPerMillisecond);
}

int TimeStamp::Compare(const TimeStamp& other) const {
    FILETIME own;
    FILETIME theirs;
    if (invalid || !SystemTimeToFileTime(&other.time, &theirs) ||
        !SystemTimeToFileTime(&time, &own)) {
        return 0;
    }
    return CompareFileTime(&own, &theirs);
}

TimeStamp TimeStamp::AddDelay() {
    if (!invalid) {
        unsigned long long units = 0;
        if (!ToUnits(time, &units) || !FromUnits(units + delayUnits, &time)) {
            invalid = true;
        }
    }
    return *this;
}

}  // namespace Kestrix
