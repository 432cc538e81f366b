#include "plots/convergence_plot.h"

#include <QAreaSeries>
#include <QLineSeries>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>

#include "core/press_readout.h"
#include "plots/chart_parts.h"
#include "plots/plot_geometry.h"

namespace plots {
namespace {

const QColor kBandColor(31, 78, 154, 60);
const QColor kFinalColor(200, 30, 30);

}  // namespace

QString ConvergenceTitle(const core::PressSummary& summary) {
  return summary.pole ? QStringLiteral("Сходимость оценки: интеграл расходится, оценка смысла не имеет")
                      : QStringLiteral("Сходимость оценки");
}

void FillConvergenceChart(QChart* chart, const PressReport& r, const core::FormatSettings& settings) {
  const core::PressSummary& s = r.summary;
  const PressTrace& t = TraceOf(r);
  ClearChart(chart);
  ShowAxes(chart, !t.checkpoints.empty());
  if (t.checkpoints.empty()) return;
  const auto logOf = [](std::int64_t n) { return std::log10(static_cast<double>(std::max<std::int64_t>(n, 1))); };
  const double firstLog = logOf(t.checkpoints.front().n);
  const double lastLog = logOf(t.checkpoints.back().n);
  const double width = std::max(lastLog - firstLog, 1.0);
  const ValueRange xRange{firstLog - width * 0.02, lastLog + width * 0.02};

  // Ticks at the powers of ten, every other one when there are many, and at
  // N itself where no power of ten is near it.
  std::vector<double> ticks;
  QStringList labels;
  const int firstDecade = static_cast<int>(std::ceil(firstLog - 1e-9));
  const int lastDecade = static_cast<int>(std::floor(lastLog + 1e-9));
  const int every = lastDecade - firstDecade > 6 ? 2 : 1;
  for (int k = firstDecade; k <= lastDecade; k += every) {
    ticks.push_back(k);
    labels.append(FromUtf8(core::GroupedCount(static_cast<std::int64_t>(std::llround(std::pow(10.0, k))), settings)));
  }
  if (ticks.empty() || lastLog - ticks.back() > 0.15 * width) {
    ticks.push_back(lastLog);
    labels.append(FromUtf8(core::GroupedCount(t.checkpoints.back().n, settings)));
  }
  QCategoryAxis* x = SetTicks(AxisAt(chart, Qt::AlignBottom), xRange, ticks, labels,
                              QStringLiteral("n, случайных величин (логарифмическая шкала)"));
  QCategoryAxis* y = SetNumberTicks(AxisAt(chart, Qt::AlignLeft), ConvergenceRange(t.checkpoints), 6,
                                    QStringLiteral("оценка"), settings);

  auto* band = new QAreaSeries;
  band->setObjectName(QStringLiteral("Band95"));
  band->setName(QStringLiteral("95 % интервал"));
  auto* upper = new QLineSeries(band);
  auto* lower = new QLineSeries(band);
  auto* running = new QLineSeries;
  running->setObjectName(QStringLiteral("RunningEstimate"));
  running->setName(QStringLiteral("оценка (B − A)·Sₙ / n"));
  running->setPen(Pen(kCurveColor, 1.5));
  for (const PressTrace::Checkpoint& c : t.checkpoints) {
    running->append(logOf(c.n), c.estimate);
    if (c.halfWidth95) {
      upper->append(logOf(c.n), c.estimate + *c.halfWidth95);
      lower->append(logOf(c.n), c.estimate - *c.halfWidth95);
    }
  }
  band->setUpperSeries(upper);
  band->setLowerSeries(lower);
  band->setBrush(kBandColor);
  band->setPen(Qt::NoPen);
  Attach(chart, band, x, y);
  Attach(chart, running, x, y);

  auto* level = new QLineSeries;
  level->setObjectName(QStringLiteral("FinalLevel"));
  level->setPen(Pen(Qt::gray, 1.0, Qt::DashLine));
  level->append(xRange.low, s.estimate);
  level->append(xRange.high, s.estimate);
  Attach(chart, level, x, y);
  HideFromLegend(chart, level);

  auto* final = new QScatterSeries;
  final->setObjectName(QStringLiteral("FinalEstimate"));
  final->setName(QStringLiteral("итог: ") + FromUtf8(core::EstimateWithError(s.estimate, s.standardError, settings)));
  final->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  final->setMarkerSize(10.0);
  final->setColor(kFinalColor);
  final->setBorderColor(Qt::white);
  final->append(lastLog, s.estimate);
  Attach(chart, final, x, y);
}

QString DescribeConvergence(const PressReport& r, const core::FormatSettings& settings) {
  const core::PressSummary& s = r.summary;
  return QStringLiteral("Оценка по мере роста n до %1 в полосе 95 %; итог %2.")
      .arg(FromUtf8(core::GroupedCount(s.N, settings)),
           FromUtf8(core::EstimateWithError(s.estimate, s.standardError, settings)));
}

}  // namespace plots
