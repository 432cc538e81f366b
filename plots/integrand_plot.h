// The integrand over [A, B] with the press's own samples as dots, the mean
// height (the estimate over B - A) and the poles, where the curve breaks.
#pragma once

#include <cstddef>
#include <optional>

#include "plots/plot.h"

namespace plots {

QString IntegrandTitle(const core::PressSummary& summary);

// The integrand with the numbers as the press read them from its boxes,
// a negative one with the screen's minus sign; empty for a report that has
// neither program's boxes. It goes before the integrand plot's title, on
// the screen and in every export.
//   trigquad K "1",  функция "sin", M "0"              → "f(x) = 1·sin x + 0"
//   trigquad K "-2", функция "cos", M "-0,5"           → "f(x) = −2·cos x − 0,5"
//   fracquad K1 "1", K2 "1", M "0", функция "sin"      → "f(x) = 1·x / sin(1·x + 0)"
//   fracquad K1 "3", K2 "-1", M "-2", функция "tg"     → "f(x) = 3·x / tg(−1·x − 2)"
QString IntegrandFormula(const PressReport& report);
// The title with the formula before it: "f(x) = 1·sin x + 0 · Метод …".
QString TitleWithFormula(const QString& title, const PressReport& report);
void FillIntegrandChart(QChart* chart, const PressReport& report, const core::FormatSettings& settings);
// A replay's frame (step_replay.h) on a chart FillIntegrandChart drew: the
// first `dots` of the trace's samples, and the rectangle at `meanHeight`
// (on the axis where it is empty). The whole trace and the press's mean
// height give the chart as it was drawn.
//   dots 12, mean height 6,5 → the first 12 dots and sticks, the rectangle 6,5 high
void ShowIntegrandUpTo(QChart* chart, const PressTrace& trace, std::size_t dots, std::optional<double> meanHeight,
                       const core::FormatSettings& settings);
// "Подынтегральная функция от 0 до 3 и 1 500 случайных точек, из них на
// графике 300, под осью полоса плотности всех; 1 полюс, первый при x ≈ 1,5708."
QString DescribeIntegrand(const PressReport& report, const core::FormatSettings& settings);

}  // namespace plots
