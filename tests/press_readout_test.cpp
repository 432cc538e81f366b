/*
 * Table-driven checks of the functions in core that turn a press's results, counts and single
 * numbers into text. In each suite a row holds an input and the exact string expected, the test
 * body passes the input to core, and the result must equal that string character for character.
 * The rows share three constant separator settings, and helpers fill in the summaries for the
 * readout rows. Nothing is carried from one row to the next, so rows can be added, removed or
 * reordered freely.
 */
#include "core/readout/press_readout.h"

#include <gtest/gtest.h>

#include <ostream>

#include <numbers>
#include <optional>
#include <string>

#include "row_name.h"

namespace {

using core::Extended;
using core::FormatSettings;
using core::PressSummary;

// Russian separators; an English locale's; a host whose two separators are
// the same character.
const FormatSettings kComma{",", "\u00A0"};
// The first string separates decimals and the second thousands, so 10000 reads "10,000" with these
// settings. The interval's own separator follows from the decimal one: a comma here, a semicolon
// where the decimals already use the comma.
const FormatSettings kPoint{".", ","};
// With these, thousands are expected to fall back to a no-break space.
const FormatSettings kCommaTwice{",", ","};

// Fields not set here keep their PressSummary defaults, and the rows rely on that: no pole, or the
// divergence text would replace the estimate, and a fresh seed, or the readout would end with the
// words about a continued sequence.
PressSummary Estimated(double estimate, std::optional<Extended> error, std::int32_t N, std::uint32_t seed) {
  PressSummary facts;
  facts.estimate = estimate;
  // The error stays extended all the way, so that rows can pass 3e-642 and 1e400, which would
  // become 0 and infinity in a double before core saw them.
  facts.standardError = error;
  facts.N = N;
  facts.seed = seed;
  return facts;
}

struct ReadoutCase {
  // GoogleTest needs distinct test names within a suite, so give every row its own text.
  const char* name;
  PressSummary facts;
  FormatSettings settings;
  std::string expected;
  // Rows are initialized by position. This field stays last, with a default, so that the Russian
  // rows can leave it out.
  core::Language language = core::Language::kRussian;
};

class Readouts : public testing::TestWithParam<ReadoutCase> {};

TEST_P(Readouts, ReadAsExpected) {
  const ReadoutCase& c = GetParam();
  // The error is rounded to two significant digits, and its last digit sets the place where the
  // estimate and the interval's ends stop: 0.00540 gives 0,0054, hence 0,9275. The ends are the
  // estimate plus and minus 1.96 errors, taken before rounding: 12345.6 - 1.96 × 150 = 12051.6
  // reads 12050, while starting from the rounded 12350 would give 12060.
  EXPECT_EQ(core::PressReadout(c.facts, c.settings, c.language), c.expected);
}

// The same numbers as in the first row, so the expected text differs from that row's only after
// the seed.
PressSummary ContinuedSeed() {
  PressSummary facts = Estimated(0.927478747760, 0.00540L, 10000, 123456);
  facts.freshSeed = false;
  return facts;
}

// The estimate and error are finite and filled in, yet the expected text holds neither: a pole
// replaces estimate, error and interval, and leaves only the count and the seed.
PressSummary Diverging() {
  PressSummary facts = Estimated(12.5, 0.25L, 10000, 123456);
  // Shown to fifteen significant digits with trailing zeros dropped: 1.5707963267948966 rounds to
  // 1.57079632679490 and reads 1,5707963267949.
  facts.pole = std::numbers::pi / 2;
  return facts;
}

// Where the two limits on digits meet, the coarser wins: an error of 1e-6 asks for seven decimals,
// but fifteen digits of 123456789012.345678 leave three, so both interval ends read the same. A
// zero or unknown error sets no place at all, and the estimate then drops its trailing zeros, as
// in 2,5 and 0,75.
INSTANTIATE_TEST_SUITE_P(
    Rows, Readouts,
    testing::Values(
        ReadoutCase{"estimate error interval count and seed", Estimated(0.927478747760, 0.00540L, 10000, 123456),
                    kComma,
                    "Оценка 0,9275; стандартная ошибка 0,0054; 95-процентный доверительный интервал [0,9169; 0,9381] · "
                    "N\u00A0=\u00A010\u00A0000 · зерно 123456"},
        // The error's second digit is a zero: the decimals stay.
        ReadoutCase{"trailing zeros kept", Estimated(2.0, 0.0100L, 400, 1), kComma,
                    "Оценка 2,000; стандартная ошибка 0,010; 95-процентный доверительный интервал [1,980; 2,020] · N\u00A0=\u00A0400 · зерно 1"},
        ReadoutCase{"an error above ten rounds the estimate to tens", Estimated(12345.6, 150.0L, 1000, 2), kComma,
                    "Оценка 12350; стандартная ошибка 150; 95-процентный доверительный интервал [12050; 12640] · N\u00A0=\u00A01\u00A0000 · зерно 2"},
        ReadoutCase{"interval across zero with a point separator", Estimated(0.001, 0.01L, 50, 7), kPoint,
                    "Оценка 0.001; стандартная ошибка 0.010; 95-процентный доверительный интервал [\u22120.019, 0.021] · N\u00A0=\u00A050 · зерно 7"},
        ReadoutCase{"large values in exponent form to one place", Estimated(1.5e20, 3.3e18L, 100, 3), kComma,
                    "Оценка 1,500E20; стандартная ошибка 3,3E18; 95-процентный доверительный интервал [1,435E20; 1,565E20] · N\u00A0=\u00A0100 · зерно 3"},
        // The ends have different exponents but stop at the same place.
        ReadoutCase{"small values in exponent form to one place", Estimated(1e-12, 2e-14L, 100, 3), kComma,
                    "Оценка 1,000E\u221212; стандартная ошибка 2,0E\u221214; 95-процентный доверительный интервал [9,61E\u221213; 1,039E\u221212] · "
                    "N\u00A0=\u00A0100 · зерно 3"},
        // Digits past the fifteenth of the estimate are noise, whatever
        // the error asks for.
        ReadoutCase{"no more than fifteen digits", Estimated(123456789012.345678, 1e-6L, 100, 4), kComma,
                    "Оценка 123456789012,346; стандартная ошибка 0,0000010; 95-процентный доверительный интервал "
                    "[123456789012,346; 123456789012,346] · N\u00A0=\u00A0100 · зерно 4"},
        ReadoutCase{"zero error has no interval", Estimated(2.5, 0.0L, 1000, 5), kComma,
                    "Оценка 2,5; стандартная ошибка 0 · N\u00A0=\u00A01\u00A0000 · зерно 5"},
        // A nonzero extended that no double holds (trigquad, sin over
        // [0, 1e-320]) is no error to show, and no signed interval.
        ReadoutCase{"error below the double range is zero", Estimated(0.0, 3e-642L, 100, 5), kComma,
                    "Оценка 0; стандартная ошибка 0 · N\u00A0=\u00A0100 · зерно 5"},
        ReadoutCase{"error beyond the double range", Estimated(1e300, 1e400L, 10, 5), kComma,
                    "Оценка 1E300; стандартная ошибка больше 1,8E308 · N\u00A0=\u00A010 · зерно 5"},
        ReadoutCase{"one sample leaves the error unknown", Estimated(0.75, std::nullopt, 1, 5), kComma,
                    "Оценка 0,75; стандартная ошибка неизвестна: меньше двух случайных величин · N\u00A0=\u00A01 · зерно 5"},
        ReadoutCase{"a negative count sums nothing", Estimated(-0.0, std::nullopt, -5, 5), kComma,
                    "Оценка \u22120; стандартная ошибка неизвестна: меньше двух случайных величин · "
                    "N\u00A0=\u00A0\u22125 · зерно 5"},
        ReadoutCase{"diverging press names the pole", Diverging(), kComma,
                    "Интеграл расходится: в промежутке интегрирования лежит полюс x\u00A0≈\u00A01,5707963267949 · "
                    "N\u00A0=\u00A010\u00A0000 · зерно 123456"},
        ReadoutCase{"continued sequence says so", ContinuedSeed(), kComma,
                    "Оценка 0,9275; стандартная ошибка 0,0054; 95-процентный доверительный интервал [0,9169; 0,9381] · N\u00A0=\u00A010\u00A0000 · "
                    "зерно 123456, продолжение предыдущей последовательности"},
        // "10,000" would read as ten.
        ReadoutCase{"count never grouped by the decimal separator", Estimated(2.5, 0.0L, 10000, 5), kCommaTwice,
                    "Оценка 2,5; стандартная ошибка 0 · N\u00A0=\u00A010\u00A0000 · зерно 5"},
        ReadoutCase{"in English", Estimated(0.927478747760, 0.00540L, 10000, 123456), kPoint,
                    "Estimate 0.9275; standard error 0.0054; 95% confidence interval [0.9169, 0.9381] · "
                    "N\u00A0=\u00A010,000 · seed 123456",
                    core::Language::kEnglish},
        ReadoutCase{"in English with Russian separators", ContinuedSeed(), kComma,
                    "Estimate 0,9275; standard error 0,0054; 95% confidence interval [0,9169; 0,9381] · "
                    "N\u00A0=\u00A010\u00A0000 · seed 123456, continuing the previous sequence",
                    core::Language::kEnglish},
        ReadoutCase{"in English with the error unknown", Estimated(0.75, std::nullopt, 1, 5), kPoint,
                    "Estimate 0.75; standard error unknown: fewer than two random values · N\u00A0=\u00A01 · seed 5",
                    core::Language::kEnglish},
        ReadoutCase{"in English a pole", Diverging(), kPoint,
                    "The integral diverges: a pole x\u00A0≈\u00A01.5707963267949 lies in the interval of "
                    "integration · N\u00A0=\u00A010,000 · seed 123456",
                    core::Language::kEnglish}),
    RowName());

struct CountCase {
  const char* name;
  // Wider than the 32-bit N of a summary, so that the lowest int64 can be a row.
  std::int64_t count;
  std::string expected;
};

class GroupedCounts : public testing::TestWithParam<CountCase> {};

TEST_P(GroupedCounts, ReadAsExpected) { EXPECT_EQ(core::GroupedCount(GetParam().count, kComma), GetParam().expected); }

// Groups of three are counted from the right, so -1234567 splits into 1, 234 and 567, and no
// separator may stand before the first group, as 999 shows. Negating the lowest int64 to get its
// digits would overflow, which is undefined for signed integers.
INSTANTIATE_TEST_SUITE_P(Rows, GroupedCounts,
                         testing::Values(CountCase{"zero", 0, "0"}, CountCase{"three digits alone", 999, "999"},
                                         CountCase{"four digits", 1000, "1\u00A0000"},
                                         CountCase{"negative", -1234567, "-1\u00A0234\u00A0567"},
                                         CountCase{"largest count", 2147483647, "2\u00A0147\u00A0483\u00A0647"},
                                         // The magnitude of the lowest value has no positive int64.
                                         CountCase{"lowest int64", INT64_MIN,
                                                   "-9\u00A0223\u00A0372\u00A0036\u00A0854\u00A0775\u00A0808"}),
                         RowName());

// Serves both ShortNumbers and DigitsOnScreen, whose functions take the same arguments but format
// differently.
struct ShortCase {
  const char* name;
  double value;
  // Significant digits, not decimals: pi / 2 to 6 digits is 1.57080, which ShortNumber shortens to
  // 1,5708.
  int digits;
  std::string expected;
};

class ShortNumbers : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortNumbers, ReadAsExpected) {
  EXPECT_EQ(core::ShortNumber(GetParam().value, GetParam().digits, kComma), GetParam().expected);
}

// The choice between fixed and exponent form goes by the size of the value, not by the digits
// asked for: 123456789 to 6 digits stays fixed and is padded to 123457000. The minus is the ASCII
// hyphen, in the exponent too. Negative zero compares equal to zero, so a test such as value < 0
// would lose its sign.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShortNumbers,
    testing::Values(ShortCase{"rounded to its digits", std::numbers::pi / 2, 6, "1,5708"},
                    ShortCase{"trailing zeros dropped", 0.5, 15, "0,5"},
                    ShortCase{"integer digits beyond the count are zeros", 123456789.0, 6, "123457000"},
                    ShortCase{"fixed from 1e-5", 0.00001, 15, "0,00001"},
                    ShortCase{"exponent below 1e-5", 9.99e-6, 15, "9,99E-6"},
                    ShortCase{"exponent from 1e15", 1.5e20, 15, "1,5E20"},
                    // 999999.5 rounds up into a seventh digit.
                    ShortCase{"rounding that adds a digit", 999999.5, 6, "1000000"},
                    ShortCase{"negative zero keeps its sign", -0.0, 15, "-0"}),
    RowName());

class DigitsOnScreen : public testing::TestWithParam<ShortCase> {};

TEST_P(DigitsOnScreen, TrailingZerosKept) {
  EXPECT_EQ(core::DigitsOnScreen(GetParam().value, GetParam().digits, kComma), GetParam().expected);
}

// Leading zeros don't count as digits, so 0.01 to 2 digits is 0,010. Zero has no first significant
// digit to count from and stays a bare 0, and 22.4 gets no separator because its two digits are
// used up before the decimals.
INSTANTIATE_TEST_SUITE_P(Rows, DigitsOnScreen,
                         testing::Values(ShortCase{"zeros after the first digit", 0.0100, 2, "0,010"},
                                         ShortCase{"a point added for them", 1.0, 2, "1,0"},
                                         ShortCase{"whole", 22.4, 2, "22"},
                                         ShortCase{"screen minus", -0.02, 2, "\u22120,020"},
                                         ShortCase{"exponent form", 2.4e-10, 2, "2,4E\u221210"},
                                         ShortCase{"zero", 0.0, 2, "0"}),
                         RowName());

}  // namespace

namespace {

// The digits every text on screen shows, and the interval in brackets.
struct DigitsCase {
  const char* name;
  double estimate;
  // An empty value means the error is unknown, which differs from a known error of zero: the first
  // expects no error text, the second "0". Neither has an interval.
  std::optional<Extended> error;
  FormatSettings settings;
  std::string estimateText, errorText, interval;
};

class ShownDigits : public testing::TestWithParam<DigitsCase> {};

TEST_P(ShownDigits, AreTheReadoutsWithScreenMinus) {
  const DigitsCase& c = GetParam();
  const core::EstimateDigits digits = core::ShownEstimate(c.estimate, c.error, c.settings);
  EXPECT_EQ(digits.estimate, c.estimateText);
  EXPECT_EQ(digits.standardError, c.errorText);
  // The interval is optional, so it is tested before it is dereferenced, and IntervalText runs
  // only for rows that have one.
  EXPECT_EQ(digits.interval ? core::IntervalText(*digits.interval, c.settings) : "", c.interval);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShownDigits,
    testing::Values(
        DigitsCase{"comma locale separates the ends with a semicolon", 2.00912, 0.0097L, kComma, "2,0091", "0,0097",
                   "[1,9901; 2,0281]"},
        DigitsCase{"point locale with a comma", 0.001, 0.01L, kPoint, "0.001", "0.010", "[\u22120.019, 0.021]"},
        DigitsCase{"negative exponent form", -1.5e20, 3.3e18L, kComma, "\u22121,500E20", "3,3E18",
                   "[\u22121,565E20; \u22121,435E20]"},
        DigitsCase{"zero error has no interval", -2.5, 0.0L, kComma, "\u22122,5", "0", ""},
        DigitsCase{"unknown error", 0.75, std::nullopt, kComma, "0,75", "", ""}),
    RowName());

}  // namespace

namespace {

struct PluralCase {
  const char* name;
  std::int64_t count;
  std::string expected;
};

class Plurals : public testing::TestWithParam<PluralCase> {};

// The three forms are passed in the order for one, for two to four, and for many; the result is
// the word alone, without the count.
TEST_P(Plurals, AgreeWithTheCount) {
  EXPECT_EQ(core::PluralRu(GetParam().count, "точка", "точки", "точек"), GetParam().expected);
}

// The last two digits decide first: 11 to 14 take the third form, so 111 gives "точек" although it
// ends in 1. Otherwise the last digit decides: 101 and 21 take the first form, 22 the second, 0
// and 1500 the third.
INSTANTIATE_TEST_SUITE_P(Rows, Plurals,
                         testing::Values(PluralCase{"one", 1, "точка"}, PluralCase{"twenty one", 21, "точка"},
                                         PluralCase{"few", 3, "точки"}, PluralCase{"twenty two", 22, "точки"},
                                         PluralCase{"eleven to fourteen", 12, "точек"},
                                         PluralCase{"a hundred and eleven", 111, "точек"},
                                         PluralCase{"zero", 0, "точек"}, PluralCase{"many", 1500, "точек"},
                                         PluralCase{"a hundred and one", 101, "точка"}),
                         RowName());

}  // namespace
