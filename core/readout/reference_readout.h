// What the reference value says of an estimate, as the readout under the
// plots writes it: the value, how it was found and to what error, the
// estimate's actual error in units of its standard error σ, and whether the
// 95-percent confidence interval (estimate ∓ 1.96 σ) holds the value; or why
// there is no value. Russian, with the regional decimal separator, U+2212
// for a minus and no-break spaces where a line must not break.
//
// The value is written to 12 significant digits, fewer where its own error
// leaves fewer meaningful, trailing zeros dropped; a quadrature's error is
// that of the digits shown (its own error and their rounding), to one digit
// rounded up; the actual error and z to two, trailing zeros kept. Where a
// typed number's rounding decides the verdict (RoundingNote), a second
// sentence says so; the first gives the verdict on the stored doubles. No
// NaN or infinity is ever written: an error that is not finite is left out. "x ≈" is held together with no-break spaces. The rows of
// tests/reference_readout_test.cpp, decimal ",":
//
//   exact 2, estimate 2.0091, σ 0.0097
//     -> "Точное значение 2 (в замкнутом виде); фактическая ошибка 0,0091 = 0,94·σ;
//         интервал накрывает точное значение"
//   by quadrature 2.1195255866966117, error 2e-17, estimate 2.1, σ 0.005
//     -> "Точное значение 2,1195255867 (квадратура, погрешность 4E−12);
//         фактическая ошибка −0,020 = −3,9·σ; интервал не накрывает точное значение"
//   σ unknown -> "...; фактическая ошибка 0,0091"
//   diverges at 1.5707963267949 -> "Точного значения нет: интеграл расходится,
//         полюс x ≈ 1,5707963267949 в промежутке интегрирования"
//   diverges at the end B       -> "... полюс на конце промежутка x ≈ ..."
//   quadrature short of its tolerance
//     -> "Точное значение не найдено: квадратура не достигла точности
//         (оценка погрешности 0,003)"
//   f undefined at a node -> "Точное значение не найдено: функция не определена при x ≈ 0,5"
//   exact 37.33185619326892, the end B = 1.5707963267948966 6.1e-17 short of pi/2
//     -> "Точное значение 37,3318561933 (в замкнутом виде); ...; интервал ...
//         Конец B = 1,5707963267949 лежит в 6,1E−17 от полюса x ≈ 1,5707963267949:
//         интеграл до самого полюса расходится"
#pragma once

#include <optional>
#include <string>

#include "core/extended.h"
#include "core/integral/reference_value.h"
#include "core/number/number_text.h"
#include "core/readout/language.h"

namespace core {

struct ReferenceComparison {
  ReferenceValue reference;
  double A = 0.0;
  double B = 0.0;
  double estimate = 0.0;
  // Empty when unknown: fewer than two summands.
  std::optional<Extended> standardError;
};

// In English, decimal ".":
//   exact 2, estimate 2.0060, σ 0.010
//     -> "Exact value 2 (closed form); actual error 0.0060 = 0.60·σ; the interval covers the exact value"
std::string ReferenceReadout(const ReferenceComparison& facts, const FormatSettings& settings,
                             Language language = Language::kRussian);

// Whether the estimate's 95-percent confidence interval holds the value;
// none where there is no value or no standard error.
std::optional<bool> IntervalHoldsReference(const ReferenceComparison& facts);

}  // namespace core
