#pragma once
#include <cstdint>

namespace VelmoTest {

// xorshift32: the same seed gives the same numbers on every machine, so a
// long random run can be replayed exactly. Draw each number in a statement
// of its own: the order in which the arguments of one call (or the operands
// of one operator) are evaluated is the compiler's, and a seed must take the
// same course whichever compiler built the test.
class SeededDice {
public:
    explicit SeededDice(std::uint32_t seed) : state(seed ? seed : 1u) {}
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint32_t>(bound)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    template <typename T, unsigned N>
    T Pick(const T (&choices)[N]) {
        return choices[Below(static_cast<int>(N))];
    }

private:
    std::uint32_t state;
};

// What this thread and process hold right now, for before-and-after checks
// of long runs.
struct ProcessCensus {
    int windows = 0;          // top-level windows of this thread and all their children
    int menus = 0;            // menus reachable from those windows' menu bars
    long long heapBytes = 0;  // bytes in busy blocks of every heap of the process
};

ProcessCensus TakeProcessCensus();

}  // namespace VelmoTest
