// The integrand over [A, B] with the press's own samples as dots, the mean
// height (the estimate over B - A) and the poles, where the curve breaks.
#pragma once

#include "plots/plot.h"

namespace plots {

QString IntegrandTitle(const core::PressSummary& summary);
void FillIntegrandChart(QChart* chart, const PressReport& report, const core::FormatSettings& settings);
// "Подынтегральная функция от 0 до 3 и 1 500 случайных точек; полюсы: 1, первый x ≈ 1,5708."
QString DescribeIntegrand(const PressReport& report, const core::FormatSettings& settings);

}  // namespace plots
