/*
 * Turns counter ticks into milliseconds, fetching the frequency once and keeping it; only the
 * difference between two readings means anything.
 */
#pragma once
#include <windows.h>

// Wall time in milliseconds from QueryPerformanceCounter.
inline double Milliseconds() {
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) {
        QueryPerformanceFrequency(&frequency);
    }
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}
