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
// a pole, where the denominator vanishes at K2*x + M = k*pi + phase. With
// `removableAtOrigin` the numerator vanishes at x = 0, so a zero there is
// not a pole. `typed` says that K2 and M were typed, and so stand for every
// real within their last place; otherwise they are exact.
std::optional<double> NearestPole(double A, double B, double K2, double M, Extended phase, bool removableAtOrigin,
                                  bool typed) {
  const double lo = std::min(A, B);
  const double hi = std::max(A, B);
  if (lo == hi || K2 == 0.0) return std::nullopt;
  const Extended mid = (static_cast<Extended>(lo) + hi) / 2;
  const Extended slope = std::fabs(static_cast<Extended>(K2));
  // The zero nearest to the middle and its neighbours on either side: with
  // one removable zero at most, the nearest pole is among them. Far out,
  // where neighbouring k no longer differ in extended precision, they all
  // collapse onto a zero at the middle, which is right: the interval then
  // spans many periods.
  const Extended k0 = std::round((K2 * mid + M - phase) / kPi);
  std::optional<Extended> best;
  for (int d = -2; d <= 2; ++d) {
    const Extended k = k0 + d;
    const Extended kPhase = k * kPi + phase;
    const Extended p = (kPhase - M) / K2;
    // What p can be off by: the rounding of k*pi and of the division, with
    // room to spare, and typed M and K2 anywhere within their last place.
    Extended err = 0x1p-60L * (std::fabs(kPhase) + std::fabs(static_cast<Extended>(M))) / slope + 0x1p-60L * std::fabs(p);
    if (typed) err += Ulp(M) / slope + 0x1p-52L * std::fabs(p);
    if (removableAtOrigin && std::fabs(p) <= err) continue;
    if (p < lo - Ulp(lo) - err || p > hi + Ulp(hi) + err) continue;
    if (!best || std::fabs(p - mid) < std::fabs(*best - mid)) best = p;
  }
  if (!best) return std::nullopt;
  return static_cast<double>(std::clamp(*best, static_cast<Extended>(lo), static_cast<Extended>(hi)));
}

}  // namespace

std::optional<double> FracquadPole(FracquadFunction g, double A, double B, double K1, double K2, double M) {
  if (K1 == 0.0) return std::nullopt;
  const Extended phase = g == FracquadFunction::Sin ? 0.0L : kPi / 2;
  return NearestPole(A, B, K2, M, phase, true, true);
}

std::optional<double> TrigquadPole(TrigquadFunction g, double A, double B, double K) {
  if (K == 0.0) return std::nullopt;
  switch (g) {
    case TrigquadFunction::Tg:
      return NearestPole(A, B, 1.0, 0.0, kPi / 2, false, false);
    case TrigquadFunction::Ctg:
      return NearestPole(A, B, 1.0, 0.0, 0.0L, false, false);
    case TrigquadFunction::Sin:
    case TrigquadFunction::Cos:
      break;
  }
  return std::nullopt;
}

}  // namespace core
