#include "core/pole_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/extended.h"

namespace core {
namespace {

constexpr Extended kPi = 3.14159265358979323846264338327950288L;

// One unit in the last place of a double.
Extended Ulp(double x) {
  if (x == 0.0) return std::numeric_limits<double>::denorm_min();
  return std::ldexp(1.0L, std::max(std::ilogb(x) - 52, -1074));
}

// The zero of the denominator nearest to the middle of the interval that is
// a pole, where the denominator vanishes at slope*x + offset = k*pi + phase.
// With `removableAtOrigin` the numerator vanishes at x = 0, so a zero there
// is not a pole. `typed` says that slope and offset were typed, and so stand
// for every real within their last place; otherwise they are exact.
std::optional<double> NearestZero(double A, double B, double slope, double offset, Extended phase,
                                  bool removableAtOrigin, bool typed) {
  const double lo = std::min(A, B);
  const double hi = std::max(A, B);
  if (lo == hi || slope == 0.0) return std::nullopt;
  const Extended mid = (static_cast<Extended>(lo) + hi) / 2;
  const Extended steepness = std::fabs(static_cast<Extended>(slope));
  // The zero nearest to the middle and its neighbours on either side: with
  // one removable zero at most, the nearest pole is among them. Far out,
  // where neighbouring k no longer differ in extended precision, they all
  // collapse onto a zero at the middle, which is right: the interval then
  // spans many periods.
  const Extended k0 = std::round((slope * mid + offset - phase) / kPi);
  std::optional<Extended> best;
  for (int d = -2; d <= 2; ++d) {
    const Extended k = k0 + d;
    const Extended kPhase = k * kPi + phase;
    const Extended p = (kPhase - offset) / slope;
    // What p can be off by: the rounding of k*pi and of the division, with
    // room to spare, and a typed offset and slope anywhere within their last place.
    Extended err = 0x1p-60L * (std::fabs(kPhase) + std::fabs(static_cast<Extended>(offset))) / steepness +
                   0x1p-60L * std::fabs(p);
    if (typed) err += Ulp(offset) / steepness + 0x1p-52L * std::fabs(p);
    if (removableAtOrigin && std::fabs(p) <= err) continue;
    if (p < lo - Ulp(lo) - err || p > hi + Ulp(hi) + err) continue;
    if (!best || std::fabs(p - mid) < std::fabs(*best - mid)) best = p;
  }
  if (!best) return std::nullopt;
  return static_cast<double>(std::clamp(*best, static_cast<Extended>(lo), static_cast<Extended>(hi)));
}

}  // namespace

std::optional<double> NearestPole(const PoleRule& rule, double A, double B) {
  const Extended phase = rule.zeros == PoleRule::Zeros::OfSine ? 0.0L : kPi / 2;
  return NearestZero(A, B, rule.slope, rule.offset, phase, rule.removableAtOrigin, rule.typed);
}

std::vector<double> PolesBetween(const PoleRule& rule, double A, double B, int most) {
  std::vector<double> poles;
  const double lo = std::min(A, B);
  const double hi = std::max(A, B);
  if (lo == hi || rule.slope == 0.0 || most < 1) return poles;
  const Extended phase = rule.zeros == PoleRule::Zeros::OfSine ? 0.0L : kPi / 2;
  // The k of the zeros at the two ends, in either order for a negative slope.
  const Extended kLo = (rule.slope * static_cast<Extended>(lo) + rule.offset - phase) / kPi;
  const Extended kHi = (rule.slope * static_cast<Extended>(hi) + rule.offset - phase) / kPi;
  const Extended first = std::floor(std::min(kLo, kHi)) - 1;
  const Extended last = std::ceil(std::max(kLo, kHi)) + 1;
  if (!(last - first <= most + 2)) return poles;
  for (Extended k = first; k <= last; k += 1) {
    // Each zero, checked as the only one of a tiny interval around it.
    const Extended p = (k * kPi + phase - rule.offset) / rule.slope;
    if (!(p >= lo - 1.0L && p <= hi + 1.0L)) continue;
    const double at = static_cast<double>(p);
    const double width = std::max(std::fabs(at), 1.0) * 0x1p-40;
    if (const std::optional<double> pole = NearestPole(rule, std::max(lo, at - width), std::min(hi, at + width))) {
      poles.push_back(*pole);
    }
  }
  if (static_cast<int>(poles.size()) > most) poles.clear();
  std::sort(poles.begin(), poles.end());
  poles.erase(std::unique(poles.begin(), poles.end()), poles.end());
  return poles;
}

}  // namespace core
