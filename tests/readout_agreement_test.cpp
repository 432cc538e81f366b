// The tooltip, the readout and the reference line of one press say the
// same: each row is a press (and the reference value its plots get), with
// the separators injected; the texts are checked whole.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "core/readout/answer_hint.h"
#include "core/readout/press_readout.h"
#include "core/readout/reference_readout.h"
#include "fracquad/number_rules.h"
#include "row_name.h"

namespace {

using core::Extended;
using core::FormatSettings;
using core::PressSummary;
using core::ReferenceValue;
using Outcome = ReferenceValue::Outcome;

// The decimal mark comes first, then the mark between groups of three digits, so 0.0097 reads
// 0,0097 and 10000 reads 10 000 with a no-break space.
const FormatSettings kComma{",", "\u00A0"};
// With a point as decimal mark the ends of an interval are parted by a comma, [2.0451, 2.0573];
// with a comma they are parted by a semicolon, [1,9901; 2,0281].
const FormatSettings kPoint{".", ","};
// The narrow space shows up inside 20 000 alone: the spaces around "N =" in the same readout stay
// U+00A0 whatever the settings.
const FormatSettings kNarrow{",", "\u202F"};

// The press and the reference are filled in separately, so a row has to keep them consistent
// itself: a pole must be given to both, or the texts would contradict each other.
struct AgreementRow {
  const char* name;
  PressSummary press;
  ReferenceValue reference;
  FormatSettings settings;
  std::string hint;
  std::string readout;
  std::string referenceLine;
};

// The seed is the same for all rows, which is why each expected readout ends in 42. The pole keeps
// its default here; WithPole sets it.
PressSummary Press(double A, double B, double estimate, std::optional<Extended> error, std::int32_t N) {
  PressSummary s;
  s.A = A;
  s.B = B;
  s.estimate = estimate;
  s.standardError = error;
  s.N = N;
  s.seed = 42;
  return s;
}

ReferenceValue Value(Outcome outcome, Extended value, Extended error) {
  ReferenceValue r;
  r.outcome = outcome;
  r.value = value;
  r.error = error;
  return r;
}

// Value and error keep their defaults, since the expected line for a divergence names the pole and
// no number for the integral.
ReferenceValue Diverges(double pole) {
  ReferenceValue r;
  r.outcome = Outcome::Diverges;
  r.pole = pole;
  return r;
}

// Works on its own copy, so it can wrap the temporary that Press returns inside a row.
PressSummary WithPole(PressSummary s, double pole) {
  s.pole = pole;
  return s;
}

class ReadoutAgreement : public testing::TestWithParam<AgreementRow> {};

TEST_P(ReadoutAgreement, SaysTheSameEverywhere) {
  const AgreementRow& r = GetParam();
  // The list of function names is an argument that none of the expected hints contains. The number
  // rules are fracquad's for all rows, also for the one with a trigquad integral.
  EXPECT_EQ(core::AnswerHint(r.press, "sin, cos или tg", {r.settings, fracquad::kNumberRules}), r.hint);
  EXPECT_EQ(core::PressReadout(r.press, r.settings), r.readout);
  // Limits, estimate and standard error are taken from the press itself, so the actual error in
  // the reference line belongs to the estimate that the other two texts show.
  const core::ReferenceComparison comparison{r.reference, r.press.A, r.press.B, r.press.estimate,
                                             r.press.standardError};
  EXPECT_EQ(core::ReferenceReadout(comparison, r.settings), r.referenceLine);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadoutAgreement,
    testing::Values(
        // trigquad, sin over [0, 3.14159], N = 10 000.
        AgreementRow{"sin over pi held by its interval", Press(0, 3.14159, 2.00912, 0.0097L, 10000),
                     Value(Outcome::Exact, 1.9999999999964792L, 1e-18L), kComma,
                     "Стандартная ошибка: 0,0097\nКоличество случайных величин: 10\u00A0000\n"
                     "95-процентный доверительный интервал: [1,9901; 2,0281]",
                     "Оценка 2,0091; стандартная ошибка 0,0097; 95-процентный доверительный интервал "
                     "[1,9901; 2,0281] · N\u00A0=\u00A010\u00A0000 · зерно 42",
                     "Точное значение 2 (в замкнутом виде); фактическая ошибка 0,0091 = 0,94·σ; "
                     "интервал накрывает точное значение"},
        // fracquad, x / sin x over [-1, 1], N = 300: a narrow no-break
        // space groups, a point separates.
        AgreementRow{"removable point missed by its interval", Press(-1, 1, 2.0512, 0.0031L, 300),
                     Value(Outcome::Quadrature, 2.1195255866966117L, 1.8e-17L), kPoint,
                     "Стандартная ошибка: 0.0031\nКоличество случайных величин: 300\n"
                     "95-процентный доверительный интервал: [2.0451, 2.0573]",
                     "Оценка 2.0512; стандартная ошибка 0.0031; 95-процентный доверительный интервал "
                     "[2.0451, 2.0573] · N\u00A0=\u00A0300 · зерно 42",
                     "Точное значение 2.1195255867 (квадратура, погрешность 4E\u221212); фактическая ошибка "
                     "\u22120.068 = \u221222·σ; интервал не накрывает точное значение"},
        AgreementRow{"negative integral with a narrow no-break space", Press(2, -1, -4.3512, 0.021L, 20000),
                     Value(Outcome::Quadrature, -4.347550291557875L, 3.5e-17L), kNarrow,
                     "Стандартная ошибка: 0,021\nКоличество случайных величин: 20\u202F000\n"
                     "95-процентный доверительный интервал: [\u22124,392; \u22124,310]",
                     "Оценка \u22124,351; стандартная ошибка 0,021; 95-процентный доверительный интервал "
                     "[\u22124,392; \u22124,310] · N\u00A0=\u00A020\u202F000 · зерно 42",
                     "Точное значение \u22124,34755029156 (квадратура, погрешность 3E\u221212); фактическая ошибка "
                     "\u22120,0036 = \u22120,17·σ; интервал накрывает точное значение"},
        AgreementRow{"a pole inside: no value", WithPole(Press(1, 4, 12.5, 0.25L, 10000), 3.141592653589793),
                     Diverges(3.141592653589793), kComma,
                     "Интеграл расходится: в промежутке интегрирования лежит полюс "
                     "x\u00A0≈\u00A03,14159265358979.\nЧисло в поле ответа смысла не имеет.",
                     "Интеграл расходится: в промежутке интегрирования лежит полюс x\u00A0≈\u00A03,14159265358979 · "
                     "N\u00A0=\u00A010\u00A0000 · зерно 42",
                     "Точного значения нет: интеграл расходится, полюс x\u00A0≈\u00A03,14159265358979 "
                     "в промежутке интегрирования"}),
    RowName());

}  // namespace
