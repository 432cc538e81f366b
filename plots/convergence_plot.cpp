/*
 * Draws an estimate's convergence: checkpoints become a line and a 95-percent band over log10 of
 * n, with horizontal levels for the final estimate and a known reference. FillConvergenceChart
 * builds the series and both axes from a report, and DrawRunning fills the line and the band's
 * edges. ShowConvergenceUpTo later finds those series by object name and refills them up to a
 * smaller n, so it needs a chart that FillConvergenceChart has drawn. The title and the text
 * description come from the press summary, not from the chart.
 */
#include "plots/convergence_plot.h"

#include <QCoreApplication>
#include <QAreaSeries>
#include <QLineSeries>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/readout/press_readout.h"
#include "plots/chart_parts.h"
#include "plots/plot_geometry.h"

namespace plots {
namespace {

// The last argument is alpha, 60 of 255, so the band is translucent.
const QColor kBandColor(31, 78, 154, 60);
const QColor kFinalColor(200, 30, 30);
const QColor kReferenceColor(0, 0, 0);

// An n below 1 counts as 1, which keeps the logarithm finite: n = 1000 gives 3, n = 0 gives 0.
double LogOf(std::int64_t n) { return std::log10(static_cast<double>(std::max<std::int64_t>(n, 1))); }

// The running estimate and its band's edges through the checkpoints up to n.
void DrawRunning(const std::vector<PressTrace::Checkpoint>& checkpoints, std::int64_t n, QLineSeries* running,
                 QLineSeries* upper, QLineSeries* lower) {
  // Points are gathered first and each series is replaced whole, so a call with a smaller n also
  // removes the points beyond it.
  QList<QPointF> line;
  QList<QPointF> high;
  QList<QPointF> low;
  for (const PressTrace::Checkpoint& c : checkpoints) {
    // Stopping at the first larger n relies on the checkpoints being in ascending order of n.
    if (c.n > n) break;
    line.append(QPointF(LogOf(c.n), c.estimate));
    // A checkpoint without a half width still gets its point on the line but none on the band, so
    // the band can cover fewer checkpoints. Both edges gain their points together and stay equally
    // long.
    if (c.halfWidth95) {
      high.append(QPointF(LogOf(c.n), c.estimate + *c.halfWidth95));
      low.append(QPointF(LogOf(c.n), c.estimate - *c.halfWidth95));
    }
  }
  running->replace(line);
  upper->replace(high);
  lower->replace(low);
}

}  // namespace

// A pole changes only the title; FillConvergenceChart draws the estimates all the same.
QString ConvergenceTitle(const core::PressSummary& summary) {
  return summary.pole ? QCoreApplication::translate("plots", "Сходимость оценки: интеграл расходится, оценка смысла не имеет")
                      : QCoreApplication::translate("plots", "Сходимость оценки");
}

void FillConvergenceChart(QChart* chart, const PressReport& r, const core::FormatSettings& settings) {
  const core::PressSummary& s = r.summary;
  const PressTrace& t = TraceOf(r);
  ClearChart(chart);
  ShowAxes(chart, !t.checkpoints.empty());
  // Past this point front() and back() are valid. With no checkpoints the chart stays cleared,
  // without any series.
  if (t.checkpoints.empty()) return;
  const double lastLog = LogOf(t.checkpoints.back().n);
  // SetCountTicks fills this in; the horizontal levels below take their ends from it, so the axis
  // has to be set up first.
  ValueRange xRange;
  QCategoryAxis* x = SetCountTicks(AxisAt(chart, Qt::AlignBottom), LogOf(t.checkpoints.front().n),
                                   t.checkpoints.back().n, settings, &xRange);
  // The reference value, once known, in view with the estimates.
  const bool referenceKnown = r.reference && r.reference->Known() &&
                              std::fabs(r.reference->value) <= std::numeric_limits<double>::max();
  ValueRange yRange = ConvergenceRange(t.checkpoints);
  // The range only ever grows, by at least enough to leave 5 percent of its height beyond the
  // reference. With estimates over 1.9 to 2.1 and a reference of 2.5, the margin is 0.01 and the
  // range becomes 1.9 to 2.51; a reference of 2 leaves it unchanged.
  if (referenceKnown) {
    const auto value = static_cast<double>(r.reference->value);
    const double margin = (yRange.high - yRange.low) * 0.05;
    yRange = {std::min(yRange.low, value - margin), std::max(yRange.high, value + margin)};
  }
  QCategoryAxis* y = SetNumberTicks(AxisAt(chart, Qt::AlignLeft), yRange, 6, QCoreApplication::translate("plots", "оценка"), settings);

  auto* band = new QAreaSeries;
  // ShowConvergenceUpTo looks for this name and for RunningEstimate below; a renamed series would
  // no longer follow the replay.
  band->setObjectName(QStringLiteral("Band95"));
  band->setName(QCoreApplication::translate("plots", "95-процентный доверительный интервал"));
  // The edges are children of the band and are deleted with it; they are never attached to the
  // chart themselves.
  auto* upper = new QLineSeries(band);
  auto* lower = new QLineSeries(band);
  auto* running = new QLineSeries;
  running->setObjectName(QStringLiteral("RunningEstimate"));
  running->setName(QCoreApplication::translate("plots", "оценка при n"));
  running->setPen(Pen(kCurveColor, 1.5));
  DrawRunning(t.checkpoints, t.checkpoints.back().n, running, upper, lower);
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
  // The final point's legend entry already gives this level's value.
  HideFromLegend(chart, level);

  auto* final = new QScatterSeries;
  final->setObjectName(QStringLiteral("FinalEstimate"));
  // The number is rounded by ShownEstimate with the standard error, as in DescribeConvergence, so
  // legend and description agree.
  final->setName(QCoreApplication::translate("plots", "при n\u00A0=\u00A0N: ") +
                 FromUtf8(core::ShownEstimate(s.estimate, s.standardError, settings).estimate));
  final->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  final->setMarkerSize(10.0);
  final->setColor(kFinalColor);
  final->setBorderColor(Qt::white);
  final->append(lastLog, s.estimate);
  Attach(chart, final, x, y);

  if (referenceKnown) {
    const auto value = static_cast<double>(r.reference->value);
    auto* reference = new QLineSeries;
    reference->setObjectName(QStringLiteral("ReferenceLevel"));
    // Its digits are the readout's: the legend keeps to what fits.
    reference->setName(QCoreApplication::translate("plots", "точное значение"));
    reference->setPen(Pen(kReferenceColor, 1.5));
    reference->append(xRange.low, value);
    reference->append(xRange.high, value);
    Attach(chart, reference, x, y);
  }
}

// Only the line and the band change; axes, final point and levels stay. An n below the first
// checkpoint empties both.
void ShowConvergenceUpTo(QChart* chart, const PressTrace& trace, std::int64_t n) {
  QLineSeries* running = nullptr;
  QAreaSeries* band = nullptr;
  for (QAbstractSeries* series : chart->series()) {
    // The casts are unchecked: these two names must belong only to series of these types.
    if (series->objectName() == QLatin1String("RunningEstimate")) running = static_cast<QLineSeries*>(series);
    if (series->objectName() == QLatin1String("Band95")) band = static_cast<QAreaSeries*>(series);
  }
  if (running == nullptr || band == nullptr || band->lowerSeries() == nullptr) return;
  DrawRunning(trace.checkpoints, n, running, band->upperSeries(), band->lowerSeries());
}

QString DescribeConvergence(const PressReport& r, const core::FormatSettings& settings) {
  const core::PressSummary& s = r.summary;
  const core::EstimateDigits digits = core::ShownEstimate(s.estimate, s.standardError, settings);
  QString text = QCoreApplication::translate("plots", "Оценка по мере роста n до %1 в полосе 95-процентного доверительного интервала; "
                                "при n\u00A0=\u00A0N оценка %2")
                     .arg(FromUtf8(core::GroupedCount(s.N, settings)), FromUtf8(digits.estimate));
  if (r.reference && r.reference->Known()) {
    text += QCoreApplication::translate("plots", ", точное значение %1")
                .arg(FromUtf8(core::WithScreenMinus(core::ShortNumber(static_cast<double>(r.reference->value), 8,
                                                                      settings))));
  }
  // The full stop comes last because the reference clause before it is optional.
  return text + QLatin1Char('.');
}

}  // namespace plots
