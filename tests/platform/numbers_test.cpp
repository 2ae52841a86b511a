/*
 * Tests the number helpers with case tables: round-half-to-even, strict parsing of a whole string
 * as a number, parsing into a 16-bit integer, reading a leading number, and zero-padding. Each row
 * runs inside SCOPED_TRACE, so a failing row names its input.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::leadingNumber;
using platform::parseInt16;
using platform::parseNumber;
using platform::roundHalfEven;
using platform::zeroPadded;

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. The values just beside
// a half check that ties are found exactly. For example, 0.49999999999999994 plus 0.5 rounds to
// 1.0 in double arithmetic, yet the expected result is 0.
TEST(Numbers, RoundHalfEven)
{
    const struct
    {
        double value;
        double rounded;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {9.75, 10},
        {9.25, 9},
        {-9.75, -10},
        // Just beside a half, where adding 0.5 and flooring goes wrong.
        {0.49999999999999994, 0},
        {2.5000000000000004, 3},
        {2.4999999999999996, 2},
        // From 2^52 on every double is whole; x + 0.5 would round up here.
        {4503599627370497.0, 4503599627370497.0},
        {1e300, 1e300},
    };
    for (const auto &c : cases) {
        // Hexfloat output shows the exact bits, since decimal output can print two neighbouring
        // doubles the same way.
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.rounded);
    }
}

// Despite the test's name, fractions and exponents are accepted. What is required is that the
// entire text, apart from surrounding spaces and tabs, is one decimal number. A leading newline is
// not trimmed. Hex, inf, nan, commas and full-width digits are rejected, and "1e999", which
// overflows a double, gives no value.
TEST(Numbers, ParseNumberAcceptsWholeNumbersOnly)
{
    const struct
    {
        std::string text;
        std::optional<double> value;
    } cases[] = {
        {"0", 0},
        {"30", 30},
        {" 30 ", 30},
        {"\t-7\t", -7},
        {"+4", 4},
        {"1.5", 1.5},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {"-1e+2", -100},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e3", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,000", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"\n5", std::nullopt},
        {"１２", std::nullopt}, // full-width digits are not ASCII digits
        {"1e999", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(parseNumber(c.text), c.value);
    }
}

// Rounding happens before the range check. "32767.4" rounds to 32767 and fits. "32767.5" is a tie,
// and since 32767 is odd it goes to 32768, which is refused. "-32768.5" goes to the even -32768
// and fits.
TEST(Numbers, ParseInt16RoundsHalvesToEvenAndChecksTheRange)
{
    const struct
    {
        std::string text;
        std::optional<std::int16_t> value;
    } cases[] = {
        {" 30 ", 30},
        {"1.5", 2},
        {"2.5", 2},
        {"-2.5", -2},
        {"0.4", 0},
        {"32767", 32767},
        {"-32768", -32768},
        {"32767.4", 32767},
        {"32767.5", std::nullopt},
        {"-32768.5", -32768},
        {"-32769", std::nullopt},
        {"40000", std::nullopt},
        {"1e9", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(parseInt16(c.text), c.value);
    }
}

// Reading stops at the first character that cannot continue the number, and text with no digits
// gives 0. Exponents are not read, so "1e3" gives 1. A sign must touch the digits, so "- 3" gives
// 0. With allowFraction false, "12.5kg" stops at the point and gives 12.
TEST(Numbers, LeadingNumberReadsUpToTheFirstOtherCharacter)
{
    const struct
    {
        std::string text;
        bool allowFraction;
        double value;
    } cases[] = {
        {"x", true, 0},     {"", true, 0},        {"1x", true, 1},       {"  12.5kg", true, 12.5},
        {"\t+7a", true, 7}, {"-3", true, -3},     {"-", true, 0},        {"- 3", true, 0},
        {".5", true, 0.5},  {"3.5.2", true, 3.5}, {"12.5kg", false, 12}, {"1e3", true, 1},
        {"１", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"" + (c.allowFraction ? "" : " without fraction"));
        EXPECT_EQ(leadingNumber(c.text, c.allowFraction), c.value);
    }
}

// Width counts digits only, and the minus sign comes before the padding, as in "-05" for width 2.
// A shorter width never truncates. LLONG_MIN, whose magnitude does not fit in long long, is
// printed in full.
TEST(Numbers, ZeroPadded)
{
    const struct
    {
        long long value;
        int width;
        std::string text;
    } cases[] = {
        {5, 2, "05"},   {0, 3, "000"}, {123, 2, "123"},
        {-5, 2, "-05"}, {7, 0, "7"},   {LLONG_MIN, 1, "-9223372036854775808"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zeroPadded(c.value, c.width), c.text);
    }
}

} // namespace
