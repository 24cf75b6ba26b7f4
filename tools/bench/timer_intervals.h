#pragma once
#include <cstddef>

namespace VelmoTest {
class FormUnderTest;
}

// The intervals between the game window's timer messages over a stretch of
// real play: the game's own timer and message loop, on the real clock.
struct TimerIntervals {
    size_t count = 0;
    double median = 0.0;
    double p99 = 0.0;
    double playingShare = 0.0;
};

// Plays level 1 for SECONDS of real time, walking right and jumping; the
// game's clock is the real one meanwhile, and is given back afterwards.
TimerIntervals MeasureTimerIntervals(VelmoTest::FormUnderTest& game, int seconds);
void PrintTimerIntervals(const TimerIntervals& intervals);
