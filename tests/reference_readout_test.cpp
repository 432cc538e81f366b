/*
 * Checks the sentence that compares an estimate with its reference value, and the verdict on
 * whether the confidence interval covers that value. No integral is computed: the builders below
 * fill in the facts by hand, starting from Against, which Diverging and UndefinedAt extend and
 * Noted can wrap. The facts therefore need to fit the wording under test, not a real integrand.
 * Each row passes the same facts to both functions, so text and verdict are held to one another.
 */
#include "core/readout/reference_readout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "row_name.h"

namespace {

using core::Extended;
using core::FormatSettings;
using core::ReferenceComparison;
using core::ReferenceValue;
using Outcome = ReferenceValue::Outcome;

// The second field leaves no trace in the expected texts here, since none of their numbers has
// grouped thousands; 2^60 is written with an exponent.
const FormatSettings kComma{",", "\u00A0"};
const FormatSettings kPoint{".", ","};

// Sigma is optional: without it the sentence stops after the actual error, with no ratio and no
// verdict.
ReferenceComparison Against(Outcome outcome, Extended value, Extended error, double estimate,
                            std::optional<Extended> sigma) {
  ReferenceComparison facts;
  facts.reference.outcome = outcome;
  facts.reference.value = value;
  // For a value found by quadrature the printed error also covers the digits dropped from the
  // value: 41.454610175479 is shown as 41,45461018, which is 4.5e-9 off, and with the stated 2e-9
  // that makes 6.5e-9, rounded up to 7E−9. For an unmet tolerance this field is the estimate in
  // brackets, and an infinite one is left out of the text.
  facts.reference.error = error;
  facts.A = 0.0;
  // The rows rely on the limits 0 and 3. A pole at 3 is worded as lying at the end of the interval
  // and one at 1.57 as lying inside, and the rounding notes call the end 3 B and the end 0 A.
  facts.B = 3.0;
  facts.estimate = estimate;
  facts.standardError = sigma;
  return facts;
}

ReferenceComparison Diverging(double pole) {
  // An estimate and a standard error are present, yet the rows expect neither in the text, and no
  // verdict: a divergent integral has nothing to compare them with.
  ReferenceComparison facts = Against(Outcome::Diverges, 0, 0, 12.5, 0.25L);
  facts.reference.pole = pole;
  return facts;
}

ReferenceComparison UndefinedAt(double x) {
  ReferenceComparison facts = Against(Outcome::Unmet, 0, 0, 1, 0.1L);
  // This point changes the reason given for the missing value: the sentence names the x where the
  // function is undefined instead of the unmet tolerance. The rows use -0.5, outside the limits,
  // as only the wording matters.
  facts.reference.undefinedAt = x;
  return facts;
}

// The reference with a note of where rounding decides its verdict.
ReferenceComparison Noted(ReferenceComparison facts, core::RoundingNote note) {
  // The note adds a sentence after the usual one and leaves the verdict as it was: a value held by
  // its interval stays held, and a divergence still has no verdict.
  facts.reference.rounding = note;
  return facts;
}

constexpr double kHalfPi = 1.5707963267948966;  // 6.1e-17 short of pi/2
using Kind = core::RoundingNote::Kind;

struct ReadoutRow {
  const char* name;
  ReferenceComparison facts;
  FormatSettings settings;
  std::string expected;
  // Three states: covered, missed, and empty where no verdict can be given, as with a pole, a
  // value not found or no standard error.
  std::optional<bool> holds;
  // Comes last with a default, so that the Russian rows can leave it out.
  core::Language language = core::Language::kRussian;
};

class ReferenceReadouts : public testing::TestWithParam<ReadoutRow> {};

TEST_P(ReferenceReadouts, ReadAsExpected) {
  const ReadoutRow& r = GetParam();
  EXPECT_EQ(core::ReferenceReadout(r.facts, r.settings, r.language), r.expected);
  // Compares optionals, so an empty result does not pass for false: a missing verdict and a missed
  // value are told apart.
  EXPECT_EQ(core::IntervalHoldsReference(r.facts), r.holds);
}

// The verdict turns at 1.96 standard errors. In the first row 2.0091 - 2 = 0.0091 is 0.94 of
// 0.0097 and is held; in the second 2.1 lies 0.0195 too low, 3.9 times 0.005, and is missed. The
// ratio is formed before rounding: 0.0546 / 0.05 gives 1.1 in the third row. Poles and M are
// printed to fifteen digits without trailing zeros, so 1.5707963267948966 becomes 1,5707963267949.
// A rounding note lists its kind, the pole, the end, the distance between them and M; a row fills
// in 0 for what its sentence does not use.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReferenceReadouts,
    testing::Values(
        ReadoutRow{"exact and held", Against(Outcome::Exact, 2.0L, 1e-18L, 2.0091, 0.0097L), kComma,
                   "Точное значение 2 (в замкнутом виде); фактическая ошибка 0,0091 = 0,94·σ; "
                   "интервал накрывает точное значение",
                   true},
        ReadoutRow{"by quadrature and missed, point separator",
                   Against(Outcome::Quadrature, 2.1195255866966117L, 2e-17L, 2.1, 0.005L), kPoint,
                   "Точное значение 2.1195255867 (квадратура, погрешность 4E\u221212); "
                   "фактическая ошибка \u22120.020 = \u22123.9·σ; интервал не накрывает точное значение",
                   false},
        // Its own error leaves the value fewer digits than twelve.
        ReadoutRow{"a value to the digits its error leaves", Against(Outcome::Quadrature, 41.454610175479L, 2e-9L,
                                                                      41.4, 0.05L),
                   kComma,
                   "Точное значение 41,45461018 (квадратура, погрешность 7E\u22129); фактическая ошибка "
                   "\u22120,055 = \u22121,1·σ; интервал накрывает точное значение",
                   true},
        // Two digits, trailing zeros kept: not "−0,01 = −1·σ".
        ReadoutRow{"trailing zeros kept", Against(Outcome::Exact, 2.0L, 1e-18L, 1.99, 0.01L), kComma,
                   "Точное значение 2 (в замкнутом виде); фактическая ошибка \u22120,010 = \u22121,0·σ; "
                   "интервал накрывает точное значение",
                   true},
        ReadoutRow{"no standard error", Against(Outcome::Exact, 2.0L, 0, 2.0091, std::nullopt), kComma,
                   "Точное значение 2 (в замкнутом виде); фактическая ошибка 0,0091", std::nullopt},
        ReadoutRow{"a pole inside", Diverging(1.5707963267948966), kComma,
                   "Точного значения нет: интеграл расходится, полюс x\u00A0≈\u00A01,5707963267949 "
                   "в промежутке интегрирования",
                   std::nullopt},
        ReadoutRow{"a pole at an end", Diverging(3.0), kComma,
                   "Точного значения нет: интеграл расходится, полюс на конце промежутка x\u00A0≈\u00A03",
                   std::nullopt},
        ReadoutRow{"quadrature short of its tolerance", Against(Outcome::Unmet, 1.0L, 0.0031L, 1, 0.1L), kComma,
                   "Точное значение не найдено: квадратура не достигла точности (оценка погрешности 0,0031)",
                   std::nullopt},
        ReadoutRow{"f undefined at a node", UndefinedAt(-0.5), kComma,
                   "Точное значение не найдено: функция не определена при x\u00A0≈\u00A0\u22120,5", std::nullopt},
        ReadoutRow{"quadrature with no error to state", Against(Outcome::Unmet, 1.0L, 1.0L / 0.0L, 1, 0.1L), kComma,
                   "Точное значение не найдено: квадратура не достигла точности", std::nullopt},
        // The verdict on the stored end, then what its rounding decides.
        ReadoutRow{"an end a fraction of its last place short of a pole",
                   Noted(Against(Outcome::Exact, 37.33185619326892L, 0, 37.1, 0.5L),
                         {Kind::EndShortOfPole, kHalfPi, 3.0, 6.123233995736766e-17, 0.0}),
                   kComma,
                   "Точное значение 37,3318561933 (в замкнутом виде); фактическая ошибка \u22120,23 = \u22120,46·σ; "
                   "интервал накрывает точное значение. Конец B\u00A0=\u00A03 лежит в 6,1E\u221217 от полюса "
                   "x\u00A0≈\u00A01,5707963267949: интеграл до самого полюса расходится",
                   true},
        ReadoutRow{"an end a fraction of its last place past a pole",
                   Noted(Diverging(kHalfPi), {Kind::EndPastPole, kHalfPi, 0.0, 6.123233995736766e-17, 0.0}), kComma,
                   "Точного значения нет: интеграл расходится, полюс x\u00A0≈\u00A01,5707963267949 в промежутке "
                   "интегрирования. Конец A\u00A0=\u00A00 лежит в 6,1E\u221217 за полюсом x\u00A0≈\u00A01,5707963267949: "
                   "на промежутке, не доходящем до полюса, интеграл сходится",
                   std::nullopt},
        ReadoutRow{"an offset whose last place spans a period",
                   Noted(Against(Outcome::Quadrature, -0.5161277087158466L, 6e-17L, -0.52, 0.01L),
                         {Kind::OffsetDecides, -0.980272660450066, 0.0, 0.0, 0x1p60}),
                   kComma,
                   "Точное значение \u22120,516127708716 (квадратура, погрешность 2E\u221213); фактическая ошибка "
                   "\u22120,0039 = \u22120,39·σ; интервал накрывает точное значение. Последний разряд "
                   "M\u00A0=\u00A01,15292150460685E18 шире расстояния до полюса x\u00A0≈\u00A0\u22120,980272660450066: "
                   "при M, отличном от записанного меньше чем на полразряда, полюс может лежать по другую сторону конца",
                   true},
        ReadoutRow{"in English exact and held", Against(Outcome::Exact, 2.0L, 1e-18L, 2.006, 0.01L), kPoint,
                   "Exact value 2 (closed form); actual error 0.0060 = 0.60·σ; the interval covers the exact value",
                   true, core::Language::kEnglish},
        ReadoutRow{"in English by quadrature and missed",
                   Against(Outcome::Quadrature, 2.1195255866966117L, 2e-17L, 2.1, 0.005L), kPoint,
                   "Exact value 2.1195255867 (quadrature, error 4E\u221212); actual error \u22120.020 = "
                   "\u22123.9·σ; the interval misses the exact value",
                   false, core::Language::kEnglish},
        ReadoutRow{"in English a pole at an end", Diverging(3.0), kPoint,
                   "No exact value: the integral diverges, a pole at the end of the interval x\u00A0≈\u00A03",
                   std::nullopt, core::Language::kEnglish},
        ReadoutRow{"in English quadrature short of its tolerance", Against(Outcome::Unmet, 1.0L, 0.0031L, 1, 0.1L),
                   kPoint,
                   "Exact value not found: the quadrature fell short of its tolerance (error estimate 0.0031)",
                   std::nullopt, core::Language::kEnglish},
        ReadoutRow{"in English an end a fraction of its last place short of a pole",
                   Noted(Against(Outcome::Exact, 37.33185619326892L, 0, 37.1, 0.5L),
                         {Kind::EndShortOfPole, kHalfPi, 3.0, 6.123233995736766e-17, 0.0}),
                   kPoint,
                   "Exact value 37.3318561933 (closed form); actual error \u22120.23 = \u22120.46·σ; the interval "
                   "covers the exact value. The end B\u00A0=\u00A03 lies 6.1E\u221217 short of the pole "
                   "x\u00A0≈\u00A01.5707963267949: the integral up to the pole itself diverges",
                   true, core::Language::kEnglish}),
    RowName());

}  // namespace
