/*
 * Checks the Russian text that core::AnswerHint makes of a finished press: the standard error, the
 * number of summands and the 95 percent interval, or the sentence that replaces them. Each row
 * pairs hand-made press facts and a pair of separators with the complete expected text, so no
 * press is run. Facts and Converged build the summaries, and one parameterised test compares every
 * row.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>

#include "row_name.h"
#include "core/readout/answer_hint.h"
#include "fracquad/number_rules.h"

namespace {

using core::PressSummary;

// Russian separators, and the ones of an English locale.
const core::FormatSettings kComma{",", "\u00A0"};
// The comma groups thousands here, while in kComma it is the decimal sign. The interval's ends are
// therefore expected apart by a comma with this one and by a semicolon with kComma.
const core::FormatSettings kPoint{".", ","};

// The rows fill this by position, so a change in the order of the fields has to be made in every
// row as well.
struct HintCase {
  const char* name;
  PressSummary facts;
  core::FormatSettings settings;
  // The whole hint, compared exactly: no newline at its end, U+2212 for a minus and U+00A0 inside
  // grouped numbers.
  std::string expected;
};

class AnswerHints : public testing::TestWithParam<HintCase> {};

TEST_P(AnswerHints, ReadAsExpected) {
  const HintCase& c = GetParam();
  // The keyword list shows only in the row where nothing was summed.
  EXPECT_EQ(core::AnswerHint(c.facts, "sin, cos или tg", {c.settings, fracquad::kNumberRules}), c.expected);
}

// What the hint reads of a press's summary.
PressSummary Facts(double estimate, std::int32_t N, bool summed, std::optional<core::Extended> error,
                   std::optional<double> pole) {
  // Only these five fields are set; a hint that came to read another would need it set here too.
  PressSummary facts;
  facts.estimate = estimate;
  facts.N = N;
  facts.summed = summed;
  // An empty error means unknown, as with one summand; 0 is a known error and means an exact
  // estimate.
  facts.standardError = error;
  // A pole outranks the rest: its rows also carry an error of 0.25, yet expect neither error nor
  // interval.
  facts.pole = pole;
  return facts;
}

PressSummary Converged(double estimate, std::int32_t N, core::Extended error) {
  return Facts(estimate, N, true, error, std::nullopt);
}

// The intervals match 1.96 standard errors either side, rounded to the place of the error's second
// digit. In the first row 0.0153 shows as 0,015, and 2.00123 ± 0.029988 gives 1.971242 and
// 2.031218, shown as 1,971 and 2,031. The literals 3e-642L and 1e400L need a long double with a
// wider exponent range than double.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnswerHints,
    testing::Values(
        HintCase{"error to two digits and the interval to its place", Converged(2.00123, 10000, 0.0153L), kComma,
                 "Стандартная ошибка: 0,015\n"
                 "Количество случайных величин: 10\u00A0000\n"
                 "95-процентный доверительный интервал: [1,971; 2,031]"},
        // 0.0996 rounds to 0.100: the second digit moves up one place; the
        // readout's digits, trailing zeros kept.
        HintCase{"rounding that carries into a third digit", Converged(1.0, 400, 0.0996L), kComma,
                 "Стандартная ошибка: 0,10\n"
                 "Количество случайных величин: 400\n"
                 "95-процентный доверительный интервал: [0,80; 1,20]"},
        HintCase{"interval across zero with a point separator", Converged(0.001, 50, 0.01L), kPoint,
                 "Стандартная ошибка: 0.010\n"
                 "Количество случайных величин: 50\n"
                 "95-процентный доверительный интервал: [\u22120.019, 0.021]"},
        HintCase{"negative ends with a comma separator", Converged(-0.5, 100, 0.05L), kComma,
                 "Стандартная ошибка: 0,050\n"
                 "Количество случайных величин: 100\n"
                 "95-процентный доверительный интервал: [\u22120,598; \u22120,402]"},
        HintCase{"large values in exponent notation", Converged(1.5e20, 100, 3.3e18L), kComma,
                 "Стандартная ошибка: 3,3E18\n"
                 "Количество случайных величин: 100\n"
                 "95-процентный доверительный интервал: [1,435E20; 1,565E20]"},
        // No interval to give: it would be the estimate itself.
        HintCase{"constant integrand has an exact estimate", Converged(2.5, 1000, 0.0L), kComma,
                 "Стандартная ошибка: 0\n"
                 "Количество случайных величин: 1\u00A0000"},
        // trigquad, sin, A = 0, B = 1e-320, K = 1, M = 0, N = 100: the
        // estimate underflows to 0, the error is a nonzero extended that no
        // double holds; its ends once came out as -0 and 0.
        HintCase{"error below the double range shows as zero", Converged(0.0, 100, 3e-642L), kComma,
                 "Стандартная ошибка: 0\n"
                 "Количество случайных величин: 100"},
        HintCase{"count grouped by the thousands separator", Converged(1.0, 2000000000, 0.0001L), kPoint,
                 "Стандартная ошибка: 0.00010\n"
                 "Количество случайных величин: 2,000,000,000\n"
                 "95-процентный доверительный интервал: [0.99980, 1.00020]"},
        HintCase{"error beyond the double range", Converged(1e300, 10, 1e400L), kComma,
                 "Стандартная ошибка: больше 1,8E308\n"
                 "Количество случайных величин: 10"},
        HintCase{"one summand leaves the error unknown", Facts(0.75, 1, true, std::nullopt, std::nullopt), kComma,
                 "Стандартная ошибка неизвестна: нужно не меньше двух случайных величин.\n"
                 "Количество случайных величин: 1"},
        HintCase{"no keyword sums nothing", Facts(0.0, 100, false, std::nullopt, std::nullopt), kComma,
                 "Оценка не вычислена: в поле функции нужно ввести sin, cos или tg."},
        HintCase{"pole in the interval", Facts(12.5, 100, true, 0.25L, std::numbers::pi / 2), kComma,
                 "Интеграл расходится: в промежутке интегрирования лежит полюс x\u00A0≈\u00A01,5707963267949.\n"
                 "Число в поле ответа смысла не имеет."},
        HintCase{"negative pole", Facts(12.5, 100, true, 0.25L, -std::numbers::pi / 2), kPoint,
                 "Интеграл расходится: в промежутке интегрирования лежит полюс x\u00A0≈\u00A0\u22121.5707963267949.\n"
                 "Число в поле ответа смысла не имеет."}),
    RowName());

}  // namespace
