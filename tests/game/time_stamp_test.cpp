#include "kestrix/game/time_stamp.h"

#include <gtest/gtest.h>

namespace {

using Kestrix::TimeStamp;

TimeStamp At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second,
             WORD millisecond) {
    TimeStamp stamp;
    stamp.time = SYSTEMTIME{};
    stamp.time.wYear = year;
    stamp.time.wMonth = month;
    stamp.time.wDay = day;
    stamp.time.wHour = hour;
    stamp.time.wMinute = minute;
    stamp.time.wSecond = second;
    stamp.time.wMilliseconds = millisecond;
    return stamp;
}

struct IntervalCase {
    const char* name;
    TimeStamp from;
    TimeStamp to;
    long long milliseconds;
    int order;  // Compare of from with to
};

const IntervalCase intervalCases[] = {
    {"Same", At(2026, 5, 4, 10, 0, 0, 250), At(2026, 5, 4, 10, 0, 0, 250), 0, 0},
    {"OneMillisecond", At(2026, 5, 4, 10, 0, 0, 250), At(2026, 5, 4, 10, 0, 0, 251), 1, -1},
    {"AcrossNewYear", At(2025, 12, 31, 23, 59, 59, 999), At(2026, 1, 1, 0, 0, 0, 1), 2, -1},
    {"BackwardsIsNegative", At(2026, 1, 1, 0, 0, 0, 1), At(2025, 12, 31, 23, 59, 59, 999), -2, 1},
    {"WholeDay", At(1900, 1, 1, 0, 0, 0, 0), At(1900, 1, 2, 0, 0, 0, 0), 86400000, -1},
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

TEST(TimeStampTest, NullIsMondayFirstJanuary1900) {
    const TimeStamp null = TimeStamp::Null();
    EXPECT_FALSE(null.invalid);
    EXPECT_EQ(null.time.wYear, 1900);
    EXPECT_EQ(null.time.wMonth, 1);
    EXPECT_EQ(null.time.wDay, 1);
    EXPECT_EQ(null.time.wDayOfWeek, 1);  // the conversions fill it in
    EXPECT_EQ(null.time.wHour + null.time.wMinute + null.time.wSecond + null.time.wMilliseconds, 0);
    EXPECT_EQ(null.MillisecondsTo(At(1900, 1, 1, 0, 0, 1, 500)), 1500);
}

TEST(TimeStampTest, AddDelayCrossesMinuteAndHour) {
    TimeStamp stamp = At(2026, 12, 18, 10, 59, 59, 250);
    const TimeStamp before = stamp;
    const TimeStamp copy = stamp.AddDelay();
    EXPECT_EQ(stamp.time.wHour, 11);
    EXPECT_EQ(stamp.time.wMinute, 0);
    EXPECT_EQ(stamp.time.wSecond, 0);
    EXPECT_EQ(stamp.time.wMilliseconds, 750);
    EXPECT_EQ(before.MillisecondsTo(stamp), 1500);
    EXPECT_EQ(copy.MillisecondsTo(stamp), 0);
    EXPECT_FALSE(stamp.invalid);
}

TEST(TimeStampTest, InvalidStampsGiveZero) {
    TimeStamp invalid = At(2026, 1, 1, 0, 0, 0, 0);
    invalid.invalid = true;
    const TimeStamp later = At(2026, 1, 1, 0, 0, 5, 0);
    EXPECT_EQ(invalid.MillisecondsTo(later), 0);
    EXPECT_EQ(invalid.Compare(later), 0);
    invalid.AddDelay();
    EXPECT_EQ(invalid.time.wSecond, 0);  // left alone

    const TimeStamp unconvertible = At(2026, 13, 40, 0, 0, 0, 0);
    const TimeStamp valid = At(2026, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(valid.MillisecondsTo(unconvertible), 0);
    EXPECT_EQ(valid.Compare(unconvertible), 0);
    // Only this stamp's flag counts; the later one's is not looked at.
    TimeStamp flaggedLater = later;
    flaggedLater.invalid = true;
    EXPECT_EQ(valid.MillisecondsTo(flaggedLater), 5000);
}

SYSTEMTIME fixedNow;
void FixedClock(SYSTEMTIME* now) {
    *now = fixedNow;
}

TEST(TimeStampTest, NowReadsTheClockSeam) {
    fixedNow = At(2030, 7, 9, 8, 7, 6, 5).time;
    const Kestrix::LocalTimeSource saved = Kestrix::localTimeSource;
    Kestrix::localTimeSource = FixedClock;
    const TimeStamp now = TimeStamp::Now();
    Kestrix::localTimeSource = saved;
    EXPECT_FALSE(now.invalid);
    EXPECT_EQ(now.time.wYear, 2030);
    EXPECT_EQ(now.time.wMilliseconds, 5);

    const TimeStamp real = TimeStamp::Now();
    EXPECT_GE(real.time.wYear, 2020);
}

}  // namespace
