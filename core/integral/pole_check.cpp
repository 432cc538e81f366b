#include "core/integral/pole_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The zeros of a denominator that vanishes at slope*x + offset = k*pi + phase,
// zero by zero. With `removableAtOrigin` the numerator vanishes at x = 0, so
// the zero there is not a pole. `typed` says that slope and offset were
// typed, and so stand for every real within their last place; otherwise they
// are exact.
class DenominatorZeros {
 public:
  DenominatorZeros(double A, double B, const PoleRule& rule)
      : lo_(std::min(A, B)),
        hi_(std::max(A, B)),
        rule_(rule),
        phase_(rule.zeros == PoleRule::Zeros::OfSine ? 0.0L : kPi / 2),
        steepness_(std::fabs(static_cast<Extended>(rule.slope))),
        // Only one zero lies at the origin, even where the offset's last
        // place spans many periods and the tolerance takes in many zeros.
        originK_(std::round((rule.offset - phase_) / kPi)) {}

  double Lo() const { return lo_; }
  double Hi() const { return hi_; }

  // The (not yet rounded) k of the zero at x.
  Extended KAt(Extended x) const { return (rule_.slope * x + rule_.offset - phase_) / kPi; }

  // Zero k, when it is a pole within the interval by the tolerance.
  std::optional<Extended> PoleAt(Extended k) const {
    const Extended kPhase = k * kPi + phase_;
    const Extended p = (kPhase - rule_.offset) / rule_.slope;
    // What p can be off by: the rounding of k*pi and of the division, with
    // room to spare, and a typed offset and slope anywhere within their last place.
    Extended err = 0x1p-60L * (std::fabs(kPhase) + std::fabs(static_cast<Extended>(rule_.offset))) / steepness_ +
                   0x1p-60L * std::fabs(p);
    if (rule_.typed) err += Ulp(rule_.offset) / steepness_ + 0x1p-52L * std::fabs(p);
    if (rule_.removableAtOrigin && k == originK_ && std::fabs(p) <= err) return std::nullopt;
    if (p < lo_ - Ulp(lo_) - err || p > hi_ + Ulp(hi_) + err) return std::nullopt;
    return p;
  }

  // A pole just outside an end, within the tolerance, is the end.
  double Clamped(Extended p) const {
    return static_cast<double>(std::clamp(p, static_cast<Extended>(lo_), static_cast<Extended>(hi_)));
  }

 private:
  const double lo_;
  const double hi_;
  const PoleRule& rule_;
  const Extended phase_;
  const Extended steepness_;
  const Extended originK_;
};

}  // namespace

std::optional<double> NearestPole(const PoleRule& rule, double A, double B) {
  const DenominatorZeros zeros(A, B, rule);
  if (zeros.Lo() == zeros.Hi() || rule.slope == 0.0) return std::nullopt;
  const Extended mid = (static_cast<Extended>(zeros.Lo()) + zeros.Hi()) / 2;
  // The zero nearest to the middle and its neighbours on either side: with
  // one removable zero at most, the nearest pole is among them. Far out,
  // where neighbouring k no longer differ in extended precision, they
  // collapse onto a few zeros near the middle, which is right: the
  // interval then spans many periods, or the offset's last place does.
  const Extended k0 = std::round(zeros.KAt(mid));
  std::optional<Extended> best;
  for (int d = -2; d <= 2; ++d) {
    const std::optional<Extended> p = zeros.PoleAt(k0 + d);
    if (p && (!best || std::fabs(*p - mid) < std::fabs(*best - mid))) best = p;
  }
  if (!best) return std::nullopt;
  return zeros.Clamped(*best);
}

std::vector<double> PolesBetween(const PoleRule& rule, double A, double B, int most) {
  std::vector<double> poles;
  const DenominatorZeros zeros(A, B, rule);
  if (zeros.Lo() == zeros.Hi() || rule.slope == 0.0 || most < 1) return poles;
  // The k of the zeros at the two ends, in either order for a negative
  // slope, and one more on either side: any zero farther out that is within
  // the tolerance of an end is one at that end, as those are.
  const Extended kLo = zeros.KAt(zeros.Lo());
  const Extended kHi = zeros.KAt(zeros.Hi());
  const Extended first = std::floor(std::min(kLo, kHi)) - 1;
  const Extended last = std::ceil(std::max(kLo, kHi)) + 1;
  // Where k + 1 == k the zeros can no longer be told apart in extended
  // precision (|slope*x + offset| from 2^64 pi on): as with an interval over
  // more periods than `most`, there is no curve to draw between them. The
  // count is checked before the loop, which runs on an integer.
  if (!(last - first <= static_cast<Extended>(most) + 2) || first + 1 == first || last + 1 == last) return poles;
  const auto count = static_cast<std::int64_t>(last - first) + 1;
  for (std::int64_t i = 0; i < count; ++i) {
    if (const std::optional<Extended> p = zeros.PoleAt(first + i)) poles.push_back(zeros.Clamped(*p));
  }
  std::sort(poles.begin(), poles.end());
  poles.erase(std::unique(poles.begin(), poles.end()), poles.end());
  if (static_cast<int>(poles.size()) > most) poles.clear();
  return poles;
}

}  // namespace core
