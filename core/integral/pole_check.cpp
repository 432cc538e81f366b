#include "core/integral/pole_check.h"

#include <algorithm>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <cstdint>
#include <limits>

namespace core {
namespace {

// One unit in the last place of a double: the distance to the next double
// away from zero.
double Ulp(double x) {
  const double a = std::fabs(x);
  if (a == std::numeric_limits<double>::max()) return a - std::nextafter(a, 0.0);
  return std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
}

// Binary floating point of kBits bits: the arithmetic the zeros are placed
// in. slope*x (106 bits) plus offset is exact in it wherever their
// exponents lie within kBits - 106 of each other; past that, the smaller
// term is beyond the last place kept, which can move a verdict only for a
// zero within 2^-kBits (relative) of an end, which no double comes near.
template <unsigned kBits>
using Big = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<kBits, boost::multiprecision::digit_base_2>, boost::multiprecision::et_off>;

template <unsigned kBits>
const Big<kBits>& BigPi() {
  static const Big<kBits> pi = boost::math::constants::pi<Big<kBits>>();
  return pi;
}

// The zeros of the denominator g(slope*x + offset) over [lo, hi], with
// slope, offset, lo and hi the doubles they are, in exact arithmetic: the
// zeros are x_k = (k*pi + phase - offset) / slope, and k runs over
// [first, last]. A zero is removable only where the numerator vanishes with
// it, at x = 0 exactly: with a sine denominator and offset 0, the zero k = 0
// (pi is irrational, so no other zero of a double offset lies at 0).
template <unsigned kBits>
class Zeros {
 public:
  using Real = Big<kBits>;

  Zeros(const PoleRule& rule, double A, double B)
      : rule_(rule),
        lo_(std::min(A, B)),
        hi_(std::max(A, B)),
        phase_(rule.zeros == PoleRule::Zeros::OfSine ? Real(0) : BigPi<kBits>() / 2),
        tLo_(T(lo_)),
        tHi_(T(hi_)) {
    if (rule.slope < 0) std::swap(tLo_, tHi_);
    first_ = ceil((tLo_ - phase_) / BigPi<kBits>());
    last_ = floor((tHi_ - phase_) / BigPi<kBits>());
    // The quotients' rounding, mended against the products themselves.
    if (Zero(first_ - 1) >= tLo_) first_ -= 1;
    if (Zero(first_) < tLo_) first_ += 1;
    if (Zero(last_ + 1) <= tHi_) last_ += 1;
    if (Zero(last_) > tHi_) last_ -= 1;
  }

  double Lo() const { return lo_; }
  double Hi() const { return hi_; }
  const Real& First() const { return first_; }
  const Real& Last() const { return last_; }
  bool Removable(const Real& k) const {
    return rule_.removableAtOrigin && rule_.zeros == PoleRule::Zeros::OfSine && rule_.offset == 0.0 && k == 0;
  }
  // The value of slope*x + offset at zero k.
  Real Zero(const Real& k) const { return k * BigPi<kBits>() + phase_; }
  Real T(double x) const { return Real(rule_.slope) * Real(x) + Real(rule_.offset); }
  Real X(const Real& k) const { return (Zero(k) - Real(rule_.offset)) / Real(rule_.slope); }
  // The zero nearest to the middle of [tLo, tHi], in k.
  Real MiddleK() const { return round(((tLo_ + tHi_) / 2 - phase_) / BigPi<kBits>()); }
  // How far (in t) a zero k outside [tLo, tHi] lies beyond it, or a zero
  // inside it from its nearer end.
  Real TDistance(const Real& k) const {
    const Real z = Zero(k);
    if (z < tLo_) return tLo_ - z;
    if (z > tHi_) return z - tHi_;
    return std::min(Real(z - tLo_), Real(tHi_ - z));
  }

  // Zero k as a double inside [lo, hi]: where it lies strictly inside but
  // rounds onto an end, the double next to that end inside.
  double Inside(const Real& k) const {
    const Real x = X(k);
    double p = std::clamp(static_cast<double>(x), lo_, hi_);
    if (p == lo_ && x > Real(lo_) && std::nextafter(lo_, hi_) < hi_) p = std::nextafter(lo_, hi_);
    if (p == hi_ && x < Real(hi_) && std::nextafter(hi_, lo_) > lo_) p = std::nextafter(hi_, lo_);
    return p;
  }

 private:
  const PoleRule& rule_;
  const double lo_;
  const double hi_;
  const Real phase_;
  Real tLo_;
  Real tHi_;
  Real first_;
  Real last_;
};

// Whether the interval has nothing to decide: a single point (its
// integral is 0) or a constant denominator.
bool NoZeros(const PoleRule& rule, double A, double B) {
  return A == B || rule.slope == 0.0 || !std::isfinite(A) || !std::isfinite(B);
}

template <unsigned kBits>
std::optional<double> NearestPoleIn(const PoleRule& rule, double A, double B) {
  const Zeros<kBits> zeros(rule, A, B);
  using Real = typename Zeros<kBits>::Real;
  if (zeros.First() > zeros.Last()) return std::nullopt;
  // The zero nearest to the middle and its neighbours: with one removable
  // zero at most, the nearest pole is among them.
  const Real middle = std::clamp(zeros.MiddleK(), zeros.First(), zeros.Last());
  const Real mid = (Real(zeros.Lo()) + Real(zeros.Hi())) / 2;
  std::optional<Real> best;
  Real bestDistance = 0;
  for (int d = -1; d <= 1; ++d) {
    const Real k = middle + d;
    if (k < zeros.First() || k > zeros.Last() || zeros.Removable(k)) continue;
    const Real distance = abs(zeros.X(k) - mid);
    if (!best || distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  if (!best) return std::nullopt;
  return zeros.Inside(*best);
}

template <unsigned kBits>
std::vector<double> PolesBetweenIn(const PoleRule& rule, double A, double B, int most) {
  const Zeros<kBits> zeros(rule, A, B);
  using Real = typename Zeros<kBits>::Real;
  std::vector<double> poles;
  // One more than `most` may be listed while one of them is removable.
  if (zeros.First() > zeros.Last() || zeros.Last() - zeros.First() > Real(most)) return poles;
  const auto count = static_cast<std::int64_t>(zeros.Last() - zeros.First()) + 1;
  for (std::int64_t i = 0; i < count; ++i) {
    const Real k = zeros.First() + i;
    if (!zeros.Removable(k)) poles.push_back(zeros.Inside(k));
  }
  std::sort(poles.begin(), poles.end());
  poles.erase(std::unique(poles.begin(), poles.end()), poles.end());
  if (static_cast<int>(poles.size()) > most) poles.clear();
  return poles;
}

template <unsigned kBits>
std::optional<RoundingNote> WhereRoundingDecidesIn(const PoleRule& rule, double A, double B) {
  const Zeros<kBits> zeros(rule, A, B);
  using Real = typename Zeros<kBits>::Real;
  const double lo = zeros.Lo();
  const double hi = zeros.Hi();
  // The end nearest to zero k, and how far from it the zero lies.
  const auto nearEnd = [&](const Real& k, RoundingNote::Kind kind) -> std::optional<RoundingNote> {
    const Real x = zeros.X(k);
    const Real toLo = abs(x - Real(lo));
    const Real toHi = abs(x - Real(hi));
    const double end = toLo <= toHi ? lo : hi;
    const Real distance = std::min(toLo, toHi);
    if (distance == 0 || distance > Real(Ulp(end)) / 2) return std::nullopt;
    return RoundingNote{kind, static_cast<double>(x), end, static_cast<double>(distance), rule.offset};
  };
  // A typed offset within half its last place of moving zero k across an
  // end.
  // (Its zero is named: one beyond the double range is none to name.)
  const auto offsetMoves = [&](const Real& k) {
    return rule.typed && zeros.TDistance(k) <= Real(Ulp(rule.offset)) / 2 &&
           std::isfinite(static_cast<double>(zeros.X(k)));
  };
  const auto offsetNote = [&](const Real& k) {
    return RoundingNote{RoundingNote::Kind::OffsetDecides, static_cast<double>(zeros.X(k)), 0.0, 0.0, rule.offset};
  };

  const Real poleCount = zeros.Last() - zeros.First() + 1;
  if (poleCount <= 0 || (poleCount == 1 && zeros.Removable(zeros.First()))) {
    // No pole: the zeros just outside, either side, the removable one passed over.
    std::vector<Real> outside;
    for (Real k = zeros.First() - 1; outside.size() < 1; k -= 1)
      if (!zeros.Removable(k)) outside.push_back(k);
    for (Real k = zeros.Last() + 1; outside.size() < 2; k += 1)
      if (!zeros.Removable(k)) outside.push_back(k);
    for (const Real& k : outside)
      if (auto note = nearEnd(k, RoundingNote::Kind::EndShortOfPole)) return note;
    for (const Real& k : outside)
      if (offsetMoves(k)) return offsetNote(k);
    return std::nullopt;
  }
  // A single pole, which an end or the offset within its rounding would
  // leave outside.
  if (poleCount == 1 || (poleCount == 2 && (zeros.Removable(zeros.First()) || zeros.Removable(zeros.Last())))) {
    const Real k = zeros.Removable(zeros.First()) ? zeros.Last() : zeros.First();
    if (auto note = nearEnd(k, RoundingNote::Kind::EndPastPole)) return note;
    if (offsetMoves(k)) return offsetNote(k);
  }
  return std::nullopt;
}

// The bits the arithmetic needs for the magnitudes at hand: those of the
// largest t and its k, and of the smallest last place of slope*x and
// offset, with room to spare.
int BitsNeeded(const PoleRule& rule, double A, double B) {
  const auto exponent = [](double x) { return x == 0.0 ? -1074 : std::ilogb(x); };
  const int slope = exponent(rule.slope);
  const int top = std::max({slope + std::max(exponent(A), exponent(B)), exponent(rule.offset), 0}) + 2;
  return top + 192;
}

template <typename Result, typename Run256, typename Run512, typename Run1600, typename Run2600>
Result ByMagnitude(const PoleRule& rule, double A, double B, Run256 least, Run512 small, Run1600 middle,
                   Run2600 large) {
  const int bits = BitsNeeded(rule, A, B);
  if (bits <= 256) return least();
  if (bits <= 512) return small();
  if (bits <= 1600) return middle();
  return large();
}

}  // namespace

std::optional<double> NearestPole(const PoleRule& rule, double A, double B) {
  if (NoZeros(rule, A, B)) return std::nullopt;
  return ByMagnitude<std::optional<double>>(
      rule, A, B, [&] { return NearestPoleIn<256>(rule, A, B); }, [&] { return NearestPoleIn<512>(rule, A, B); }, [&] { return NearestPoleIn<1600>(rule, A, B); },
      [&] { return NearestPoleIn<2600>(rule, A, B); });
}

std::vector<double> PolesBetween(const PoleRule& rule, double A, double B, int most) {
  if (NoZeros(rule, A, B) || most < 1) return {};
  return ByMagnitude<std::vector<double>>(
      rule, A, B, [&] { return PolesBetweenIn<256>(rule, A, B, most); }, [&] { return PolesBetweenIn<512>(rule, A, B, most); },
      [&] { return PolesBetweenIn<1600>(rule, A, B, most); }, [&] { return PolesBetweenIn<2600>(rule, A, B, most); });
}

std::optional<RoundingNote> WhereRoundingDecides(const PoleRule& rule, double A, double B) {
  if (NoZeros(rule, A, B)) return std::nullopt;
  return ByMagnitude<std::optional<RoundingNote>>(
      rule, A, B, [&] { return WhereRoundingDecidesIn<256>(rule, A, B); },
      [&] { return WhereRoundingDecidesIn<512>(rule, A, B); },
      [&] { return WhereRoundingDecidesIn<1600>(rule, A, B); },
      [&] { return WhereRoundingDecidesIn<2600>(rule, A, B); });
}

}  // namespace core
