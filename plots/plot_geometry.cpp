#include "plots/plot_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plots {
namespace {

// The share of the values cut off at either end before the bulk is taken.
constexpr double kTailShare = 0.05;
// How far beyond the bulk (in bulk spans) the extreme values may lie and
// still be shown.
constexpr double kReach = 1.5;
// How far beyond the bulk the view goes where they lie further.
constexpr double kBeyondBulk = 0.25;
constexpr double kMargin = 0.05;

// Refinement: an interval is halved while its midpoint lies further than
// kBendTolerance view heights off the chord, up to kMaxDepth times (a
// thousandth of a grid step); an interval where f starts or stops raising
// errors is halved up to kMaxEdgeDepth times. kMaxPoints bounds the total.
constexpr double kBendTolerance = 0.002;
constexpr int kMaxDepth = 10;
constexpr int kMaxEdgeDepth = 40;
constexpr std::size_t kMaxPoints = 20000;
// Points closing in on a pole halve their distance to it this often at most.
constexpr int kPoleApproachSteps = 60;
// Values beyond the view are drawn this many view heights beyond it.
constexpr double kClampHeights = 4.0;

constexpr double kDoubleMax = std::numeric_limits<double>::max();

double Limited(long double v) {
  return static_cast<double>(
      std::clamp(v, static_cast<long double>(-kDoubleMax), static_cast<long double>(kDoubleMax)));
}

// A range whose width is a double too, as the chart's arithmetic needs:
// one wider than the double range is cut to its middle half.
ValueRange Drawable(long double low, long double high) {
  if (high - low > kDoubleMax) {
    return {std::max(Limited(low), -kDoubleMax / 2), std::min(Limited(high), kDoubleMax / 2)};
  }
  return {Limited(low), Limited(high)};
}

struct Sample {
  double x = 0.0;
  std::optional<double> y;
};

std::optional<double> Evaluate(const Integrand& f, double x) {
  std::optional<double> y = f(x);
  if (y && !std::isfinite(*y)) return std::nullopt;
  return y;
}

class CurveSampler {
 public:
  CurveSampler(const Integrand& f, const std::vector<double>& poles, ValueRange view)
      : f_(f), poles_(poles), view_(view), tolerance_((view.high - view.low) * kBendTolerance) {}

  // The points strictly between a and b that the curve needs, in order.
  void Refine(const Sample& a, const Sample& b, int depth, std::vector<Sample>& out) {
    if (out.size() >= kMaxPoints || PoleBetween(a.x, b.x)) return;
    const double middle = a.x + (b.x - a.x) / 2;
    if (!(middle > a.x && middle < b.x)) return;
    const Sample m{middle, Evaluate(f_, middle)};
    const bool allValid = a.y && b.y && m.y;
    if (depth >= (allValid ? kMaxDepth : kMaxEdgeDepth)) return;
    if (allValid) {
      const bool allAbove = *a.y > view_.high && *b.y > view_.high && *m.y > view_.high;
      const bool allBelow = *a.y < view_.low && *b.y < view_.low && *m.y < view_.low;
      if (allAbove || allBelow) return;
      if (std::fabs(*m.y - (*a.y / 2 + *b.y / 2)) <= tolerance_) return;
    } else if (!a.y && !b.y && !m.y) {
      return;
    }
    Refine(a, m, depth + 1, out);
    out.push_back(m);
    Refine(m, b, depth + 1, out);
  }

  // Points closing in on the pole from one side until the curve leaves the
  // view far behind.
  void Approach(double pole, double side, double start, ValueRange span, std::vector<Sample>& out) const {
    const double height = view_.high - view_.low;
    double distance = start;
    for (int step = 0; step < kPoleApproachSteps; ++step) {
      distance /= 2;
      const double x = pole + side * distance;
      if (x == pole || x < span.low || x > span.high) return;
      const Sample s{x, Evaluate(f_, x)};
      out.push_back(s);
      if (s.y && (*s.y > view_.high + height || *s.y < view_.low - height)) return;
    }
  }

  // A pole in the open interval (a, b).
  bool PoleBetween(double a, double b) const {
    const auto it = std::upper_bound(poles_.begin(), poles_.end(), a);
    return it != poles_.end() && *it < b;
  }

  bool IsPole(double x) const { return std::binary_search(poles_.begin(), poles_.end(), x); }

 private:
  const Integrand& f_;
  const std::vector<double>& poles_;
  ValueRange view_;
  double tolerance_;
};

}  // namespace

ValueRange FullRange(std::vector<double> values) {
  std::erase_if(values, [](double v) { return !std::isfinite(v); });
  if (values.empty()) return {-1.0, 1.0};
  const auto [smallest, largest] = std::minmax_element(values.begin(), values.end());
  const long double low = *smallest;
  const long double high = *largest;
  if (low == high) {
    const long double pad = low != 0.0L ? std::fabs(low) / 10 : 1.0L;
    return Drawable(low - pad, high + pad);
  }
  const long double margin = (high - low) * kMargin;
  return Drawable(low - margin, high + margin);
}

ValueRange BulkRange(std::vector<double> values) {
  std::erase_if(values, [](double v) { return !std::isfinite(v); });
  if (values.empty()) return {-1.0, 1.0};
  std::sort(values.begin(), values.end());
  const auto quantile = [&](double share) {
    return values[static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)))];
  };
  const long double smallest = values.front();
  const long double largest = values.back();
  const long double bulkLow = quantile(kTailShare);
  const long double bulkHigh = quantile(1.0 - kTailShare);
  long double span = bulkHigh - bulkLow;
  if (span <= 0.0L) {
    // Most values are one value: a tenth of it on either side, or one.
    span = bulkHigh != 0.0L ? std::fabs(bulkHigh) / 5 : 2.0L;
    if (smallest == largest) return Drawable(bulkLow - span / 2, bulkHigh + span / 2);
  }
  const long double low = bulkLow - smallest <= kReach * span ? smallest : bulkLow - kBeyondBulk * span;
  const long double high = largest - bulkHigh <= kReach * span ? largest : bulkHigh + kBeyondBulk * span;
  const long double margin = (high - low) * kMargin;
  return Drawable(low - margin, high + margin);
}

IntegrandCurve SampleIntegrand(const Integrand& f, double from, double to, const std::vector<double>& poles,
                               const std::vector<double>& dotValues) {
  IntegrandCurve curve;
  if (from > to) std::swap(from, to);
  if (from == to) {
    // An interval of one point: the curve around it.
    const double pad = from != 0.0 ? std::fabs(from) / 100 : 1.0;
    from -= pad;
    to += pad;
  }
  curve.span = Drawable(from, to);
  from = curve.span.low;
  to = curve.span.high;

  std::vector<Sample> grid;
  grid.reserve(kCurveGridIntervals + 1);
  std::vector<double> values = dotValues;
  for (int i = 0; i <= kCurveGridIntervals; ++i) {
    const double share = static_cast<double>(i) / kCurveGridIntervals;
    const double x = i == kCurveGridIntervals ? to : from + (to - from) * share;
    grid.push_back({x, Evaluate(f, x)});
    if (grid.back().y) values.push_back(*grid.back().y);
  }
  std::vector<double> sortedPoles;
  for (const double pole : poles) {
    if (pole >= from && pole <= to) sortedPoles.push_back(pole);
  }
  std::sort(sortedPoles.begin(), sortedPoles.end());
  curve.view = sortedPoles.empty() ? FullRange(std::move(values)) : BulkRange(std::move(values));
  CurveSampler sampler(f, sortedPoles, curve.view);

  std::vector<Sample> samples;
  samples.reserve(4 * grid.size());
  for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
    samples.push_back(grid[i]);
    sampler.Refine(grid[i], grid[i + 1], 0, samples);
  }
  samples.push_back(grid.back());
  const double gridStep = (to - from) / kCurveGridIntervals;
  for (const double pole : sortedPoles) {
    sampler.Approach(pole, -1.0, gridStep, curve.span, samples);
    sampler.Approach(pole, +1.0, gridStep, curve.span, samples);
  }
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.x < b.x; });

  const double height = curve.view.high - curve.view.low;
  const double lowest = curve.view.low - kClampHeights * height;
  const double highest = curve.view.high + kClampHeights * height;
  QList<QPointF> piece;
  const auto endPiece = [&] {
    if (piece.size() >= 2) curve.pieces.push_back(piece);
    piece.clear();
  };
  const Sample* previous = nullptr;
  for (const Sample& s : samples) {
    if (previous != nullptr && s.x == previous->x) continue;
    const bool poleBefore = previous != nullptr && sampler.PoleBetween(previous->x, s.x);
    const bool jumpsAcross = previous != nullptr && previous->y && s.y &&
                             ((*previous->y > curve.view.high && *s.y < curve.view.low) ||
                              (*previous->y < curve.view.low && *s.y > curve.view.high));
    previous = &s;
    if (poleBefore || jumpsAcross) endPiece();
    // A point at the pole itself belongs to neither side.
    if (!s.y || sampler.IsPole(s.x)) {
      endPiece();
      continue;
    }
    piece.append(QPointF(s.x, std::clamp(*s.y, lowest, highest)));
  }
  endPiece();
  return curve;
}

ValueRange ConvergenceRange(const std::vector<gui::PressTrace::Checkpoint>& checkpoints) {
  if (checkpoints.empty()) return {-1.0, 1.0};
  const double settled = std::sqrt(static_cast<double>(checkpoints.back().n));
  std::vector<double> values;
  for (const gui::PressTrace::Checkpoint& c : checkpoints) {
    if (static_cast<double>(c.n) < settled && &c != &checkpoints.back()) continue;
    values.push_back(c.estimate);
    if (c.halfWidth95) {
      values.push_back(c.estimate - *c.halfWidth95);
      values.push_back(c.estimate + *c.halfWidth95);
    }
  }
  std::erase_if(values, [](double v) { return !std::isfinite(v); });
  if (values.empty()) return {-1.0, 1.0};
  const auto [smallest, largest] = std::minmax_element(values.begin(), values.end());
  long double low = *smallest;
  long double high = *largest;
  if (low == high) {
    const long double pad = low != 0.0L ? std::fabs(low) / 10 : 1.0L;
    return Drawable(low - pad, high + pad);
  }
  const long double margin = (high - low) * 2 * kMargin;
  return Drawable(low - margin, high + margin);
}

namespace {

// Where the segment from a to b meets y = level.
QPointF Crossing(QPointF a, QPointF b, double level) {
  const long double t = (static_cast<long double>(level) - a.y()) / (static_cast<long double>(b.y()) - a.y());
  return QPointF(static_cast<double>(a.x() + t * (static_cast<long double>(b.x()) - a.x())), level);
}

}  // namespace

std::vector<QList<QPointF>> ClipToBand(const QList<QPointF>& points, ValueRange band) {
  std::vector<QList<QPointF>> parts;
  QList<QPointF> part;
  const auto inside = [&](QPointF p) { return p.y() >= band.low && p.y() <= band.high; };
  const auto bound = [&](QPointF p) { return p.y() > band.high ? band.high : band.low; };
  const auto flush = [&] {
    if (part.size() >= 2) parts.push_back(part);
    part.clear();
  };
  for (qsizetype i = 0; i < points.size(); ++i) {
    const QPointF b = points[i];
    if (i == 0) {
      if (inside(b)) part.append(b);
      continue;
    }
    const QPointF a = points[i - 1];
    if (inside(a) && inside(b)) {
      part.append(b);
    } else if (inside(a)) {
      part.append(Crossing(a, b, bound(b)));
      flush();
    } else if (inside(b)) {
      part.append(Crossing(a, b, bound(a)));
      part.append(b);
    } else if (bound(a) != bound(b)) {
      // Through the band from one side to the other.
      part = {Crossing(a, b, bound(a)), Crossing(a, b, bound(b))};
      flush();
    }
  }
  flush();
  return parts;
}

QList<QPointF> ClampToBand(const QList<QPointF>& points, ValueRange band) {
  QList<QPointF> clamped;
  const auto clamp = [&](QPointF p) { return QPointF(p.x(), std::clamp(p.y(), band.low, band.high)); };
  for (qsizetype i = 0; i < points.size(); ++i) {
    if (i > 0) {
      const QPointF a = points[i - 1];
      const QPointF b = points[i];
      std::vector<QPointF> crossings;
      for (const double level : {band.low, band.high}) {
        if ((a.y() - level) * (b.y() - level) < 0) crossings.push_back(Crossing(a, b, level));
      }
      // In the order the segment meets them.
      if (crossings.size() == 2 && (crossings[0].x() > crossings[1].x()) == (b.x() > a.x())) {
        std::swap(crossings[0], crossings[1]);
      }
      for (const QPointF& c : crossings) clamped.append(c);
    }
    clamped.append(clamp(points[i]));
  }
  return clamped;
}

std::vector<double> AxisTicks(ValueRange range, int count) {
  const double span = range.high - range.low;
  if (!(span > 0.0) || !std::isfinite(span)) return {range.low};
  const double raw = span / std::max(1, count);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double norm = raw / magnitude;
  const double step = (norm < 1.5 ? 1.0 : norm < 3.0 ? 2.0 : norm < 7.0 ? 5.0 : 10.0) * magnitude;
  std::vector<double> ticks;
  // Each tick a whole multiple of the step; adding 0 keeps -0 away.
  for (double k = std::ceil(range.low / step); k * step <= range.high && ticks.size() < 100; ++k) {
    ticks.push_back(k * step + 0.0);
  }
  return ticks;
}

int TickDigits(const std::vector<double>& ticks) {
  if (ticks.size() < 2) return 6;
  const double step = ticks[1] - ticks[0];
  double largest = 0.0;
  for (const double t : ticks) largest = std::max(largest, std::fabs(t));
  if (largest == 0.0 || step <= 0.0) return 1;
  const int digits = static_cast<int>(std::floor(std::log10(largest)) - std::floor(std::log10(step) + 1e-9)) + 1;
  return std::clamp(digits, 1, 15);
}

}  // namespace plots
