// The line that sums a press up as a user reads an answer: the estimate to
// the digits its standard error leaves meaningful, the error, the
// 95-percent confidence interval, the count and the seed. Russian, with the
// regional separators, U+2212 for a minus; counts are grouped in threes;
// no-break spaces hold "N = 10 000" and "x ≈ 1,5" together.
//
// The error is shown to two significant digits; the estimate and the
// interval's ends (estimate -/+ 1.96 errors) to the place of the error's
// second digit, trailing zeros kept, but never to more than 15 significant
// digits. Beyond 10^15 or below ten decimals every number is written in
// exponent form, each to the same place. The rows of
// tests/press_readout_test.cpp, with decimal "," and a no-break space as the
// thousands separator (shown here as a space):
//
//   0.927478747760, error 0.00540, N 10000, seed 123456
//     -> "Оценка 0,9275; стандартная ошибка 0,0054; 95-процентный доверительный
//         интервал [0,9169; 0,9381] · N = 10 000 · зерно 123456"
//   2.0, error 0.0100 (trailing zeros kept)
//     -> "Оценка 2,000; стандартная ошибка 0,010; ... [1,980; 2,020] · ..."
//   12345.6, error 150 (only counts are grouped)
//     -> "Оценка 12350; стандартная ошибка 150; ... [12050; 12640] · ..."
//   1.5e20, error 3.3e18
//     -> "Оценка 1,500E20; стандартная ошибка 3,3E18; ... [1,435E20; 1,565E20] · ..."
//   2.5, error 0 (or one too small for a double)
//     -> "Оценка 2,5; стандартная ошибка 0 · ..."
//   0.75, error unknown (fewer than two samples)
//     -> "Оценка 0,75; стандартная ошибка неизвестна: меньше двух случайных величин · ..."
//   pole at pi/2
//     -> "Интеграл расходится: в промежутке интегрирования лежит полюс x ≈ 1,5707963267949 · ..."
//   a seed that continued the previous sequence
//     -> "... · зерно 123456, продолжение предыдущей последовательности"
//   thousands separator equal to the decimal separator
//     -> "N = 10 000" with a no-break space, never "N = 10,000"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/extended.h"
#include "core/number/number_text.h"
#include "core/press/press_summary.h"
#include "core/readout/language.h"

namespace core {

// What holds a number to its unit or sign on screen, so that a line never
// parts them: «N = 10 000», «95 %», «12 с».
inline const std::string kNoBreakSpace = "\u00A0";

// The count's digits in groups of three, "-" before a negative one:
// 2000000000 -> "2 000 000 000" (thousands separator " "). Where the
// thousands separator is the decimal separator, a no-break space groups
// instead, so that a count never reads as a fraction.
std::string GroupedCount(std::int64_t count, const FormatSettings& settings);

// v to `digits` significant digits (1 to 15), trailing zeros dropped: in
// fixed form from 10^-5 up to 10^15, in exponent form beyond.
//   1.5707963267948966, 6 -> "1,5708";  1.5e20, 15 -> "1,5E20";  -0.0 -> "-0"
std::string ShortNumber(double v, int digits, const FormatSettings& settings);

// The estimate and its error as the readout writes them, without the
// interval: "0,9275; стандартная ошибка 0,0054", "2,5; стандартная ошибка
// 0", or the estimate alone to 15 digits when the error is unknown. Never
// "±", which a course reads as the interval's half width.
std::string EstimateWithError(double estimate, const std::optional<Extended>& standardError,
                              const FormatSettings& settings);

// A number's text as a screen shows it: U+2212 for each minus sign (the
// answer box and files keep "-").
std::string WithScreenMinus(std::string text);

// v to exactly `digits` significant digits, trailing zeros kept, as a
// screen shows it:
//   0.0100, 2 -> "0,010";  1, 2 -> "1,0";  22.4, 2 -> "22";  -0.02, 2 -> "−0,020";
//   2.4e-10, 2 -> "2,4E−10";  0 -> "0"
std::string DigitsOnScreen(Extended v, int digits, const FormatSettings& settings);

// The estimate, its standard error and the ends of its 95-percent
// confidence interval as every text on screen writes them, so that the
// tooltip, the readout and the history show the same digits: the readout's
// rounding (above), U+2212 for each minus.
//   0.001, error 0.01, "." -> {"0.001", "0.010", {"−0.019", "0.021"}}
struct EstimateDigits {
  enum class Error { Unknown, Zero, BeyondDouble, Known } error = Error::Unknown;
  std::string estimate;
  std::string standardError;
  // Empty when the error is not Known, or an end lies beyond the double range.
  std::optional<std::pair<std::string, std::string>> interval;
};
EstimateDigits ShownEstimate(double estimate, const std::optional<Extended>& standardError,
                             const FormatSettings& settings);

// An interval's ends in brackets: "[0,9169; 0,9381]" where the decimal
// separator is a comma, which a comma between the ends would read into,
// "[0.9169, 0.9381]" elsewhere.
std::string IntervalText(const std::pair<std::string, std::string>& ends, const FormatSettings& settings);

// The Russian word that agrees with the count: `one` for 1, 21, 101 …,
// `few` for 2–4, 22–24 …, `many` for 0, 5–20, 25–30 …
//   1 -> "точка", 3 -> "точки", 11 -> "точек", 22 -> "точки", 1500 -> "точек"
std::string PluralRu(std::int64_t count, std::string_view one, std::string_view few, std::string_view many);

// A pole as the texts name it: "x ≈ 1,5707963267949", to 15 digits.
std::string PoleText(double pole, const FormatSettings& settings);

// Reads the summary's estimate, standard error, N, seed, fresh seed, summed
// and pole. In English, decimal "." and thousands ",":
//   0.927478747760, error 0.00540, N 10000, seed 123456
//     -> "Estimate 0.9275; standard error 0.0054; 95% confidence interval
//         [0.9169, 0.9381] · N = 10,000 · seed 123456"
std::string PressReadout(const PressSummary& facts, const FormatSettings& settings,
                         Language language = Language::kRussian);

}  // namespace core
