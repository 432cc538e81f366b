// What the plots of a press show, worked out apart from the charts that
// draw it: the integrand's curve in continuous pieces, the value ranges the
// axes take, and the axes' ticks.
#pragma once

#include <QList>
#include <QPointF>
#include <functional>
#include <optional>
#include <vector>

#include "gui/press/press_report.h"

namespace plots {

struct ValueRange {
  double low = 0.0;
  double high = 0.0;
};

// The values' range from the smallest to the largest, with a margin on
// both sides. Values that are not finite are left out; no value at all
// gives [-1, 1].
ValueRange FullRange(std::vector<double> values);

// The range around the bulk of the values: from the 5th to the 95th
// percentile, stretched to the smallest or largest value where that lies
// near (within one and a half times the bulk's span), a quarter span beyond
// the bulk where it does not (a pole), and a margin on both sides. Values
// that are not finite are left out; no value at all gives [-1, 1].
ValueRange BulkRange(std::vector<double> values);

using Integrand = std::function<std::optional<double>(double)>;

// f over [from, to] (either order) for the plot: 1,001 evenly spaced
// points, more where the curve bends (until it is within a fraction of a
// pixel of straight) or ends in an error, and points closing in on each
// pole until the curve leaves the view. The curve is cut into pieces at
// every pole, where f raises an error, and between two neighbours on
// opposite sides beyond the view (a pole the list lacks). Values beyond the
// view are drawn at a few view heights beyond it.
struct IntegrandCurve {
  std::vector<QList<QPointF>> pieces;
  // The values' range the y axis shows, of the curve's evenly spaced
  // points and of `dotValues`: their bulk where a pole lies in the interval,
  // so that it does not flatten the rest; else all of them, so that a
  // narrow peak is shown whole.
  ValueRange view;
  // The x range, [from, to] ascending; a point widened around it, and a
  // range wider than the double range cut to its middle half.
  ValueRange span;
};

inline constexpr int kCurveGridIntervals = 1000;

IntegrandCurve SampleIntegrand(const Integrand& f, double from, double to, const std::vector<double>& poles,
                               const std::vector<double>& dotValues);

// The y range of the convergence plot: the running estimates and their
// bands from n = sqrt(N) on, where the early wild ones have settled, and
// the final value, with a margin.
ValueRange ConvergenceRange(const std::vector<gui::PressTrace::Checkpoint>& checkpoints);

// The parts of a polyline within low <= y <= high, each cut where it
// crosses a bound: for a drawing that cannot clip (SVG).
std::vector<QList<QPointF>> ClipToBand(const QList<QPointF>& points, ValueRange band);

// The polyline held within the band, with a point added where it crosses a
// bound: the edge of an area that is clipped to the band.
QList<QPointF> ClampToBand(const QList<QPointF>& points, ValueRange band);

// About `count` round values (1, 2 or 5 times a power of ten apart) within
// the range.
std::vector<double> AxisTicks(ValueRange range, int count);

// The significant digits that tell ticks a step apart from each other.
int TickDigits(const std::vector<double>& ticks);

}  // namespace plots
