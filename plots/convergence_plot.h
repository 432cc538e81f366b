// The running estimate against n on a log scale, in its narrowing band of
// the 95-percent confidence interval, with the final value marked at N and
// the reference value's level once it is known.
#pragma once

#include <cstdint>

#include "plots/plot.h"

namespace plots {

// Says so where the integral diverges.
QString ConvergenceTitle(const core::PressSummary& summary);
void FillConvergenceChart(QChart* chart, const PressReport& report, const core::FormatSettings& settings);
// A replay's frame (step_replay.h) on a chart FillConvergenceChart drew: the
// running estimate and its band up to the last checkpoint not beyond n, the
// axes as they were; n = N gives the chart as it was drawn.
//   N = 50, n = 12 → the line through the checkpoints 1, 2, 3, 4, 5, 6, 8, 10
void ShowConvergenceUpTo(QChart* chart, const PressTrace& trace, std::int64_t n);
// "Оценка по мере роста n до 10 000 в полосе 95-процентного доверительного
// интервала; при n = N оценка 1,9900, точное значение 2."
QString DescribeConvergence(const PressReport& report, const core::FormatSettings& settings);

}  // namespace plots
