/*
 * Runs the narrow and wide decimal formatters over one table of values, including both ends of the
 * long long range, and expects the same text from each.
 */
#include "kestrix/game/decimal_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct DecimalCase {
    const char* name;
    long long value;
    const char* text;
};

const DecimalCase decimalCases[] = {
    {"Zero", 0, "0"},
    {"MinusOne", -1, "-1"},
    {"NoPaddingOrGrouping", 1234567, "1234567"},
    {"SmallestHasNoPositiveTwin", LLONG_MIN, "-9223372036854775808"},
    {"Largest", LLONG_MAX, "9223372036854775807"},
};

// GoogleTest calls this to show a case by name instead of as raw bytes.
void PrintTo(const DecimalCase& c, std::ostream* out) {
    *out << c.name;
}

class DecimalTextTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTextTest, NarrowAndWideAgree) {
    const DecimalCase& c = GetParam();
    EXPECT_EQ(Kestrix::DecimalText(c.value), c.text);
    const std::string narrow = c.text;
    // Widening char by char is enough, as the texts hold only ASCII digits and a minus sign.
    EXPECT_EQ(Kestrix::DecimalTextWide(c.value), std::wstring(narrow.begin(), narrow.end()));
}

INSTANTIATE_TEST_SUITE_P(Values, DecimalTextTest, testing::ValuesIn(decimalCases),
                         [](const testing::TestParamInfo<DecimalCase>& info) {
                             // Becomes part of the test's name, so names must be unique and free
                             // of spaces.
                             return info.param.name;
                         });

}  // namespace
