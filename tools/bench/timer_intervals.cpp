/*
 * Lets the game play by itself and measures the time between its timer ticks.
 * MeasureTimerIntervals puts RecordTick in place of the timer's callback; each tick is noted there
 * and passed on to the game's own handler. Meanwhile a message loop feeds keys, and afterwards the
 * hooks are undone and the figures worked out. RecordTick finds its list and the old handler in
 * two shared pointers, so both are set before the hook goes in and only one measurement can run at
 * a time.
 */
#include "tools/bench/timer_intervals.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kestrix/game/time_stamp.h"
#include "tests/velmo/form_under_test.h"
#include "tools/bench/bench_clock.h"

namespace {

std::vector<double>* arrivals = nullptr;
Kestrix::TickCallback gameTick = nullptr;

void RecordTick(Kestrix::Timer* timer) {
    // Noted before the game handles the tick, so the length of that work does not shift the
    // arrival.
    arrivals->push_back(Milliseconds());
    gameTick(timer);
}

unsigned long long RealClock() {
    // Milliseconds become units of 100 ns: 1.5 ms gives 15000.
    return static_cast<unsigned long long>(Milliseconds() * 10000.0);
}

// Needs ascending values and rounds the position down: of 4 values, the 50th percentile is at 1.5,
// so index 1.
double Percentile(const std::vector<double>& sorted, double percent) {
    if (sorted.empty()) {
        return 0.0;
    }
    const size_t index =
        static_cast<size_t>(percent / 100.0 * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

}  // namespace

TimerIntervals MeasureTimerIntervals(VelmoTest::FormUnderTest& game, int seconds) {
    std::vector<double> times;
    arrivals = &times;
    gameTick = game.timer->onTick;
    game.timer->onTick = RecordTick;
    const Kestrix::MonotonicClockSource benchClock = Kestrix::monotonicClockSource;
    Kestrix::monotonicClockSource = RealClock;
    // The first tick on the other clock starts it afresh.
    game.tickStarted = false;
    game.level = 1;
    game.lives = 1000000;
    game.StartLevel();

    size_t playing = 0;
    const double start = Milliseconds();
    for (double now = start; now - start < seconds * 1000.0; now = Milliseconds()) {
        // Right held throughout, Up pressed for 60 ms every 1.9 s: the
        // character walks, jumps the first bee and hops at the right edge.
        const bool jump = static_cast<long long>(now - start) % 1900 < 60;
        // A deactivation clears the key table, so the keys are set anew.
        game.keys[VK_RIGHT] = jump ? 0 : 1;
        // At 1930 ms the remainder is 30, so Up is down and Right released; at 1970 ms it is 70
        // and they swap.
        game.keys[VK_UP] = jump ? 1 : 0;
        // Waits 5 ms at most, so the keys are refreshed even without messages and the loop does
        // not spin.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Checked before dispatch, as handling the tick may change the state.
            if (message.message == WM_TIMER && game.state == Velmo::Playing) {
                ++playing;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    game.keys[VK_RIGHT] = 0;
    game.keys[VK_UP] = 0;
    game.timer->onTick = gameTick;
    Kestrix::monotonicClockSource = benchClock;
    game.tickStarted = false;
    // The list is local to this function, so the pointer must not outlive it.
    arrivals = nullptr;

    std::vector<double> intervals;
    for (size_t i = 1; i < times.size(); ++i) {
        intervals.push_back(times[i] - times[i - 1]);
    }
    std::sort(intervals.begin(), intervals.end());
    TimerIntervals figures;
    figures.count = intervals.size();
    figures.median = Percentile(intervals, 50);
    figures.p99 = Percentile(intervals, 99);
    figures.playingShare =
        times.empty() ? 0.0 : static_cast<double>(playing) / static_cast<double>(times.size());
    return figures;
}

void PrintTimerIntervals(const TimerIntervals& intervals) {
    std::printf(
        "Timer messages of the game window over real play (ms between two; %zu intervals, %.0f %% "
        "of them in play)\n",
        intervals.count, intervals.playingShare * 100.0);
    std::printf("  timer interval               median %8.3f  p99 %8.3f  (designed: 20)\n",
                intervals.median, intervals.p99);
}
