// The line that sums a press up as a user reads an answer: the estimate to
// the digits its standard error leaves meaningful, the error, the 95 %
// interval, the count and the seed. Russian, with the regional separators;
// counts are grouped in threes.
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
//     -> "0,9275 ± 0,0054 (95 %: 0,9169 … 0,9381) · N = 10 000 · зерно 123456"
//   2.0, error 0.0100 (trailing zeros kept)
//     -> "2,000 ± 0,010 (95 %: 1,980 … 2,020) · ..."
//   12345.6, error 150 (only counts are grouped)
//     -> "12350 ± 150 (95 %: 12050 … 12640) · ..."
//   1.5e20, error 3.3e18
//     -> "1,500E20 ± 3,3E18 (95 %: 1,435E20 … 1,565E20) · ..."
//   2.5, error 0 (or one too small for a double)
//     -> "2,5 ± 0 · ..."
//   0.75, error unknown (fewer than two samples)
//     -> "0,75 (погрешность неизвестна: меньше двух случайных величин) · ..."
//   pole at pi/2
//     -> "Интеграл расходится: полюс x ≈ 1,5707963267949 · N = 10 000 · зерно 123456"
//   a seed that continued the previous sequence
//     -> "... · зерно 123456, продолжение предыдущей последовательности"
//   thousands separator equal to the decimal separator
//     -> "N = 10 000" with a no-break space, never "N = 10,000"
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/extended.h"
#include "core/number_text.h"
#include "core/press_summary.h"

namespace core {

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
// interval: "0,9275 ± 0,0054", "2,5 ± 0", or the estimate alone to 15
// digits when the error is unknown.
std::string EstimateWithError(double estimate, const std::optional<Extended>& standardError,
                              const FormatSettings& settings);

// Reads the summary's estimate, standard error, N, seed, fresh seed and pole.
std::string PressReadout(const PressSummary& facts, const FormatSettings& settings);

}  // namespace core
