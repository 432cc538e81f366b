#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>

#include "row_name.h"
#include "core/answer_hint.h"
#include "fracquad/number_rules.h"

namespace {

using core::PressSummary;

// Russian separators, and the ones of an English locale.
const core::FormatSettings kComma{",", "\u00A0"};
const core::FormatSettings kPoint{".", ","};

struct HintCase {
  const char* name;
  PressSummary facts;
  core::FormatSettings settings;
  std::string expected;
};

void PrintTo(const HintCase& row, std::ostream* os) { *os << row.name; }

class AnswerHints : public testing::TestWithParam<HintCase> {};

TEST_P(AnswerHints, ReadAsExpected) {
  const HintCase& c = GetParam();
  EXPECT_EQ(core::AnswerHint(c.facts, "sin, cos или tg", {c.settings, fracquad::kNumberRules}), c.expected);
}

// What the hint reads of a press's summary.
PressSummary Facts(double estimate, std::int32_t N, bool summed, std::optional<core::Extended> error,
                   std::optional<double> pole) {
  PressSummary facts;
  facts.estimate = estimate;
  facts.N = N;
  facts.summed = summed;
  facts.standardError = error;
  facts.pole = pole;
  return facts;
}

PressSummary Converged(double estimate, std::int32_t N, core::Extended error) {
  return Facts(estimate, N, true, error, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AnswerHints,
    testing::Values(
        HintCase{"error to two digits and the interval to its place", Converged(2.00123, 10000, 0.0153L), kComma,
                 "Стандартная ошибка: 0,015\n"
                 "Количество случайных величин: 10\u00A0000\n"
                 "Доверительный интервал 95 %: от 1,971 до 2,031"},
        // 0.0996 rounds to 0.100: the second digit moves up one place.
        HintCase{"rounding that carries into a third digit", Converged(1.0, 400, 0.0996L), kComma,
                 "Стандартная ошибка: 0,1\n"
                 "Количество случайных величин: 400\n"
                 "Доверительный интервал 95 %: от 0,8 до 1,2"},
        HintCase{"interval across zero with a point separator", Converged(0.001, 50, 0.01L), kPoint,
                 "Стандартная ошибка: 0.01\n"
                 "Количество случайных величин: 50\n"
                 "Доверительный интервал 95 %: от -0.019 до 0.021"},
        HintCase{"large values in exponent notation", Converged(1.5e20, 100, 3.3e18L), kComma,
                 "Стандартная ошибка: 3,3E18\n"
                 "Количество случайных величин: 100\n"
                 "Доверительный интервал 95 %: от 1,435E20 до 1,565E20"},
        HintCase{"constant integrand has an exact estimate", Converged(2.5, 1000, 0.0L), kComma,
                 "Стандартная ошибка: 0\n"
                 "Количество случайных величин: 1\u00A0000\n"
                 "Доверительный интервал 95 %: 2,5"},
        // trigquad, sin, A = 0, B = 1e-320, K = 1, M = 0, N = 100: the
        // estimate underflows to 0, the error is a nonzero extended that no
        // double holds; its ends once came out as -0 and 0.
        HintCase{"error below the double range shows the estimate once", Converged(0.0, 100, 3e-642L), kComma,
                 "Стандартная ошибка: 0\n"
                 "Количество случайных величин: 100\n"
                 "Доверительный интервал 95 %: 0"},
        HintCase{"count grouped by the thousands separator", Converged(1.0, 2000000000, 0.0001L), kPoint,
                 "Стандартная ошибка: 0.0001\n"
                 "Количество случайных величин: 2,000,000,000\n"
                 "Доверительный интервал 95 %: от 0.9998 до 1.0002"},
        HintCase{"error beyond the double range", Converged(1e300, 10, 1e400L), kComma,
                 "Стандартная ошибка: больше 1,79769313486232E308\n"
                 "Количество случайных величин: 10"},
        HintCase{"one summand leaves the error unknown", Facts(0.75, 1, true, std::nullopt, std::nullopt), kComma,
                 "Стандартная ошибка неизвестна: нужно не меньше двух случайных величин.\n"
                 "Количество случайных величин: 1"},
        HintCase{"no keyword sums nothing", Facts(0.0, 100, false, std::nullopt, std::nullopt), kComma,
                 "Оценка не вычислялась: в поле функции нужно ввести sin, cos или tg."},
        HintCase{"pole in the interval", Facts(12.5, 100, true, 0.25L, std::numbers::pi / 2), kComma,
                 "Интеграл расходится: в промежутке интегрирования полюс x ≈ 1,5707963267949.\n"
                 "Число в поле ответа смысла не имеет."}),
    RowName());

}  // namespace
