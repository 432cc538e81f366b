// The running estimate against n on a log scale, in its narrowing band of
// the 95-percent confidence interval, with the final value marked at N and
// the reference value's level once it is known.
#pragma once

#include "plots/plot.h"

namespace plots {

// Says so where the integral diverges.
QString ConvergenceTitle(const core::PressSummary& summary);
void FillConvergenceChart(QChart* chart, const PressReport& report, const core::FormatSettings& settings);
// "Оценка по мере роста n до 10 000 в полосе 95-процентного доверительного
// интервала; при n = N оценка 1,9900, точное значение 2."
QString DescribeConvergence(const PressReport& report, const core::FormatSettings& settings);

}  // namespace plots
