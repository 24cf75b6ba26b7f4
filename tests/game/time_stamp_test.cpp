/*
 * Checks a time stamp that counts in units of a ten-thousandth of a millisecond. A table of stamp
 * pairs covers the difference in milliseconds and the ordering, and single tests cover the fixed
 * delay and the reading of the present time. That reading goes through a replaceable function
 * pointer, which lets a test pin the time to a known count as long as it puts the saved source
 * back afterwards.
 */
#include <gtest/gtest.h>

#include "kestrix/game/time_stamp.h"

namespace {

using Kestrix::TimeStamp;

const unsigned long long unitsPerMillisecond = 10000ULL;

TimeStamp At(unsigned long long units) {
    TimeStamp stamp;
    stamp.units = units;
    stamp.set = true;
    return stamp;
}

struct IntervalCase {
    const char* name;
    TimeStamp from;
    TimeStamp to;
    long long milliseconds;
    int order;  // Compare of from with to
};

const unsigned long long hour = 3600000ULL * unitsPerMillisecond;

// Differences are cut toward zero both ways: 25 * 10000 / 10 is 25000 units or 2.5 ms, expected as
// 2 forwards and -2 backwards. Compare works on finer steps, so 9999 units give 0 ms but still
// order as -1. A null stamp has no distance to anything, yet sorts before a set one.
const IntervalCase intervalCases[] = {
    {"Same", At(hour), At(hour), 0, 0},
    {"OneMillisecond", At(hour), At(hour + unitsPerMillisecond), 1, -1},
    {"BelowOneMillisecondIsNothing", At(hour), At(hour + unitsPerMillisecond - 1), 0, -1},
    {"FractionsTruncate", At(hour), At(hour + 25 * unitsPerMillisecond / 10), 2, -1},
    {"BackwardsIsNegative", At(hour + 2 * unitsPerMillisecond), At(hour), -2, 1},
    {"BackwardsTruncatesTowardZero", At(hour + 25 * unitsPerMillisecond / 10), At(hour), -2, 1},
    {"FromTheStartOfTheCount", At(0), At(40 * 24 * hour), 40LL * 24 * 3600000, -1},
    {"NullGivesNothing", TimeStamp::Null(), At(hour), 0, -1},
};

void PrintTo(const IntervalCase& c, std::ostream* out) {
    *out << c.name;
}

class TimeStampIntervalTest : public testing::TestWithParam<IntervalCase> {};

TEST_P(TimeStampIntervalTest, MillisecondsAndOrder) {
    const IntervalCase& c = GetParam();
    EXPECT_EQ(c.from.MillisecondsTo(c.to), c.milliseconds);
    EXPECT_EQ(c.from.Compare(c.to), c.order);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TimeStampIntervalTest, testing::ValuesIn(intervalCases),
                         [](const testing::TestParamInfo<IntervalCase>& info) {
                             return info.param.name;
                         });

TEST(TimeStampTest, AddDelayMovesOneAndAHalfSecondsExceptTheNullStamp) {
    TimeStamp stamp = At(hour);
    const TimeStamp copy = stamp.AddDelay();
    EXPECT_EQ(stamp.units, hour + 1500 * unitsPerMillisecond);
    EXPECT_EQ(copy.units, stamp.units);

    TimeStamp null = TimeStamp::Null();
    null.AddDelay();
    EXPECT_TRUE(null.IsNull());
    // Zero units with the set flag is a real stamp, so null cannot be told from the count alone.
    EXPECT_FALSE(At(0).IsNull());
}

unsigned long long fixedNow = 0;
unsigned long long FixedClock() {
    return fixedNow;
}

TEST(TimeStampTest, NowReadsTheClockSeamAndTheRealClockGoesForward) {
    fixedNow = 7 * hour + 5;
    const Kestrix::MonotonicClockSource saved = Kestrix::monotonicClockSource;
    Kestrix::monotonicClockSource = FixedClock;
    const TimeStamp now = TimeStamp::Now();
    // Restored before the checks, because the second half of this test needs the real clock.
    Kestrix::monotonicClockSource = saved;
    EXPECT_FALSE(now.IsNull());
    EXPECT_EQ(now.units, 7 * hour + 5);

    const TimeStamp first = TimeStamp::Now();
    Sleep(30);
    const TimeStamp second = TimeStamp::Now();
    EXPECT_GE(first.MillisecondsTo(second), 25);
    EXPECT_LT(first.MillisecondsTo(second), 2000);
}

}  // namespace
