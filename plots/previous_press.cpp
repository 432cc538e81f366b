/*
 * Draws the press shown before the current one in grey on the integrand and convergence charts.
 * The press is stored on the chart itself by SetPreviousPress() and read back by
 * PreviousPressOf(), which lets through only one with a trace. A fill then widens its ranges by
 * the Widen functions and adds the grey series by the Add functions. These follow the trace
 * pointer unchecked, so the press given to them should come from PreviousPressOf().
 */
#include "plots/previous_press.h"

#include <QAreaSeries>
#include <QCoreApplication>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/readout/press_readout.h"
#include "plots/chart_parts.h"

namespace plots {
namespace {

using gui::PressReport;
using gui::PressTrace;

// Where a chart keeps the press its next fill draws under its own.
constexpr const char* kPreviousProperty = "previousPress";

// The fill shares the line's grey but is mostly transparent (alpha 45 of 255), so that what lies
// under it still shows.
const QColor kPreviousColor(140, 140, 140);
const QColor kPreviousFill(140, 140, 140, 45);

ValueRange Joined(ValueRange a, ValueRange b) { return {std::min(a.low, b.low), std::max(a.high, b.high)}; }

// The previous press's curve over its own interval, as the integrand plot
// samples the current one.
IntegrandCurve PreviousCurve(const PressReport& previous) {
  // The trace must be there; both callers also test its integrand before they come here.
  const PressTrace& t = *previous.trace;
  std::vector<double> dotValues;
  dotValues.reserve(t.dots.size());
  for (const PressTrace::Dot& dot : t.dots) dotValues.push_back(dot.y);
  return SampleIntegrand(t.integrand, previous.summary.A, previous.summary.B, t.poles, dotValues);
}

// Counts below 1 are taken as 1, since the logarithm of 0 is minus infinity and would spoil the
// axis: 0 gives 0, 1000 gives 3.
double LogOf(std::int64_t n) { return std::log10(static_cast<double>(std::max<std::int64_t>(n, 1))); }

// The legend's key of the comparison, a grey square: both estimates in
// one entry, so that the legend, one row under the plot, keeps the room
// its other entries had.
void AddKey(QChart* chart, const PressReport& previous, const PressReport& current,
            const core::FormatSettings& settings, QAbstractAxis* x, QAbstractAxis* y) {
  // The series gets no points: it exists for its legend entry alone.
  auto* key = new QScatterSeries;
  key->setObjectName(QStringLiteral("PreviousKey"));
  key->setName(QCoreApplication::translate("plots", "предыдущее: %1, текущее: %2")
                   .arg(ComparedEstimate(previous, settings), ComparedEstimate(current, settings)));
  key->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  key->setMarkerSize(8.0);
  key->setColor(kPreviousColor);
  key->setBorderColor(kPreviousColor);
  Attach(chart, key, x, y);
}

}  // namespace

void SetPreviousPress(QChart* chart, const std::optional<PressReport>& previous) {
  // The chart holds its own copy of the report. An invalid QVariant removes the dynamic property,
  // which is how a previous press is cleared.
  chart->setProperty(kPreviousProperty, previous ? QVariant::fromValue(*previous) : QVariant());
}

std::optional<PressReport> PreviousPressOf(const QChart* chart) {
  const QVariant held = chart->property(kPreviousProperty);
  // A chart that was never given a press returns an invalid QVariant, which converts to nothing
  // and ends here.
  if (!held.canConvert<PressReport>()) return std::nullopt;
  PressReport previous = held.value<PressReport>();
  if (!previous.trace) return std::nullopt;
  return previous;
}

QString ComparedEstimate(const PressReport& report, const core::FormatSettings& settings) {
  const core::PressSummary& s = report.summary;
  // The no-break spaces keep "N = 50" together. Both values go to one arg() call, so neither is
  // searched for place markers.
  return QStringLiteral("%1 (N\u00A0=\u00A0%2)")
      .arg(FromUtf8(core::ShownEstimate(s.estimate, s.standardError, settings).estimate),
           FromUtf8(core::GroupedCount(s.N, settings)));
}

void WidenIntegrandRanges(const std::optional<PressReport>& previous, ValueRange* span, ValueRange* view) {
  if (!previous || !previous->trace->integrand) return;
  const IntegrandCurve curve = PreviousCurve(*previous);
  *span = Joined(*span, curve.span);
  *view = Joined(*view, curve.view);
}

void AddPreviousIntegrand(QChart* chart, const std::optional<PressReport>& previous, const PressReport& current,
                          ValueRange view, const core::FormatSettings& settings, QAbstractAxis* x, QAbstractAxis* y) {
  if (!previous) return;
  const core::PressSummary& s = previous->summary;
  if (previous->trace->integrand) {
    // Cut to the view here, not by the chart: an SVG export does not clip.
    for (const QList<QPointF>& piece : PreviousCurve(*previous).pieces) {
      for (const QList<QPointF>& part : ClipToBand(piece, view)) {
        auto* series = new QLineSeries;
        series->setObjectName(QStringLiteral("PreviousCurve"));
        series->setPen(Pen(kPreviousColor, 2.0));
        series->replace(part);
        // Attached before it is hidden, because the legend has a marker only for a series already
        // on the chart.
        Attach(chart, series, x, y);
        HideFromLegend(chart, series);
      }
    }
  }
  // The mean height is the estimate over the signed width: 0.46 over [0, 2] gives 0.23, and so
  // does -0.46 with the limits swapped.
  const long double meanHeight = static_cast<long double>(s.estimate) / (static_cast<long double>(s.B) - s.A);
  // The comparison is false for NaN as well as infinity, so the cast to double below gets a number
  // it can hold. Equal limits have no width to draw.
  if (!s.pole && s.B != s.A && std::fabs(meanHeight) <= std::numeric_limits<double>::max()) {
    const auto height = std::clamp(static_cast<double>(meanHeight), view.low, view.high);
    auto* top = new QLineSeries;
    auto* bottom = new QLineSeries;
    // The lesser limit goes first, so the edges run left to right even where A is greater than B.
    top->append(std::min(s.A, s.B), height);
    top->append(std::max(s.A, s.B), height);
    bottom->append(std::min(s.A, s.B), 0.0);
    bottom->append(std::max(s.A, s.B), 0.0);
    auto* rectangle = new QAreaSeries(top, bottom);
    // QAreaSeries does not own its edge lines; as its children they are deleted with it.
    top->setParent(rectangle);
    bottom->setParent(rectangle);
    rectangle->setObjectName(QStringLiteral("PreviousRectangle"));
    rectangle->setBrush(kPreviousFill);
    rectangle->setPen(Pen(kPreviousColor, 1.5, Qt::DashLine));
    Attach(chart, rectangle, x, y);
    HideFromLegend(chart, rectangle);
  }
  // Added even where the curve or the rectangle was left out, so the two estimates can still be
  // compared.
  AddKey(chart, *previous, current, settings, x, y);
}

void WidenConvergenceRanges(const std::optional<PressReport>& previous, double* firstLog, std::int64_t* lastN,
                            ValueRange* y) {
  // The same test stands in AddPreviousConvergence(), so the ranges grow just when there is a line
  // to draw.
  if (!previous || previous->trace->checkpoints.empty()) return;
  const std::vector<PressTrace::Checkpoint>& checkpoints = previous->trace->checkpoints;
  *firstLog = std::min(*firstLog, LogOf(checkpoints.front().n));
  *lastN = std::max(*lastN, checkpoints.back().n);
  *y = Joined(*y, ConvergenceRange(checkpoints));
}

void AddPreviousConvergence(QChart* chart, const std::optional<PressReport>& previous, const PressReport& current,
                            const core::FormatSettings& settings, QAbstractAxis* x, QAbstractAxis* y) {
  if (!previous || previous->trace->checkpoints.empty()) return;
  auto* running = new QLineSeries;
  running->setObjectName(QStringLiteral("PreviousRunning"));
  running->setPen(Pen(kPreviousColor, 1.5));
  // The x axis holds log10 n, so the checkpoint at n = 100 is drawn at x = 2.
  for (const PressTrace::Checkpoint& c : previous->trace->checkpoints) running->append(LogOf(c.n), c.estimate);
  Attach(chart, running, x, y);
  HideFromLegend(chart, running);
  AddKey(chart, *previous, current, settings, x, y);
}

}  // namespace plots
