// The running estimate against n on a log scale, in its narrowing 95 % band,
// with the final value marked at N.
#pragma once

#include "plots/plot.h"

namespace plots {

// Says so where the integral diverges.
QString ConvergenceTitle(const core::PressSummary& summary);
void FillConvergenceChart(QChart* chart, const PressReport& report, const core::FormatSettings& settings);
// "Оценка по мере роста n до 10 000 в полосе 95 %; итог 1,990 ± 0,0086."
QString DescribeConvergence(const PressReport& report, const core::FormatSettings& settings);

}  // namespace plots
