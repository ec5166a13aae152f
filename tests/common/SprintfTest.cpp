/*
 * Checks the formatter against a table of formats, values and exact results, covering flags,
 * rounding, conversion between types, missing values and malformed directives.
 */
#include "common/Sprintf.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

TEST(Sprintf, FillsEachKindOfDirective)
{
    // Integers wrap at 32 bits: 3e9 - 4294967296 = -1294967296. Characters keep 16 bits, so 65 +
    // 65536 is still A. Halves round away from zero, yet 2.675 gives 2.67 because its stored value
    // lies just below the half. In "50% off %s" the "% o" is itself an octal directive: it uses up
    // "all", prints 0, and leaves %s with undefined. A missing number prints as NaN under %f.
    const struct
    {
        const char *format;
        Value::List values;
        const char *expected;
    } cases[] = {
        {"%5d|%-5d|%05d|%05d|%+05d", {42, 42, 42, -42, 42}, "   42|42   |00042|-0042|+0042"},
        {"%.3d|%08.3d|%.0d|%+d", {7, 7, 0, 0}, "007|     007|0|+0"},
        {"%d %i %d %d %d", {3.9, -3.9, "12", "abc", 3e9}, "3 -3 12 0 -1294967296"},
        {"%#o %#o %u", {8, 0, -1}, "010 0 4294967295"},
        {"%X %x %#x %#06x %#x %#X", {255, 255, 255, 255, 0, 255}, "FF ff 0xff 0x00ff 0 0XFF"},
        {"%f %.2f %.1f %F %#.0f %.0f",
         {3.14159, 2.675, 0.25, -0.5, 3, 2.5},
         "3.141590 2.67 0.3 -0.500000 3. 3"},
        {"%010f|%08.2f|%f|%f", {-1.5, -1.5, 1e21}, "-01.500000|   -1.50|1e+21|NaN"},
        {"%c|%03c", {65, 65 + 65536}, "A|  A"},
        {"%.2s|%-5s|%s|%s|%s", {"abc", "abc", true, 0.5}, "ab|abc  |true|0.5|undefined"},
        {"%% %5% %d", {1}, "% % 1"},
        {"%ld|%5ld|%*d", {5, 5, 5}, "5|5|5"},
        {"50% off %s", {"all"}, "500ff undefined"},
        {"100%", {}, "100%"},
        {"%--5d|%5.1.9f|%+.1f|%.1f|%.2f|%.2f",
         {42, 3.14159, 0.25, -0.04, 1.005, 1.125},
         "42|  3.1|+0.3|-0.0|1.00|1.13"},
        {"%f|%+f|%.3f|%s|%s",
         {-qInf(), qQNaN(), 1e20, 1e-7, 123456789012.0},
         "-Infinity|+NaN|100000000000000000000.000|1e-7|123456789012"},
        {"%d|%d|%u|%o|%x|%c",
         {2147483648.0, "0x1A", -4294967297.0, -1, -1, 0x1F641},
         "-2147483648|26|4294967295|37777777777|ffffffff|\uF641"},
    };
    for (const auto &[format, values, expected] : cases) {
        EXPECT_EQ(formatter::sprintf(format, values), expected) << format;
    }
}

TEST(Sprintf, BoundsAnAbsurdWidth)
{
    // The width does not even fit in 32 bits. Both it and the precision must be capped, or one
    // format could ask for a huge string.
    EXPECT_LT(formatter::sprintf("%999999999999d%.999999999f", {1, 1}).size(), 5000);
}
