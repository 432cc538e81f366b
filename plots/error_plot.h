// The estimate's actual error |(B − A)·Sₙ / n − I| against n, both axes on
// logarithmic scales, once the reference value I is known, with the
// standard error σₙ the press measured and a guide of slope −½ through
// σ at n = N: the error falls as 1/√n, and the actual error stays about
// the standard error's size.
#pragma once

#include "plots/plot.h"

namespace plots {

QString ErrorTitle(const core::PressSummary& summary);
void FillErrorChart(QChart* chart, const PressReport& report, const core::FormatSettings& settings);
// "Фактическая ошибка по мере роста n до 10 000 рядом со стандартной ошибкой; при n = N 0,011, σ = 0,0097."
QString DescribeError(const PressReport& report, const core::FormatSettings& settings);

}  // namespace plots
