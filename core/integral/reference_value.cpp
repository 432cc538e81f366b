#include "core/integral/reference_value.h"

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cmath>
#include <exception>
#include <limits>
#include <queue>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/integral/wide.h"

namespace core {
namespace {

using Kronrod = boost::math::quadrature::gauss_kronrod<Extended, 61>;
using Gauss = boost::math::quadrature::gauss<Extended, 30>;

constexpr Extended kEpsilon = std::numeric_limits<Extended>::epsilon();
// Where the adaptive rule gives up: 2000 segments are 122,000 values of f.
constexpr std::size_t kMostSegments = 2000;

// Thrown out of a rule where f is not finite at a node.
struct NotFinite {
  Extended x;
};

// The arithmetic a quadrature runs in: extended, or binary128 where the
// integrand needs it.
template <typename Real>
struct Arithmetic;
template <>
struct Arithmetic<Extended> {
  static Extended Abs(Extended x) { return std::fabs(x); }
  static bool Finite(Extended x) { return std::isfinite(x); }
  static Extended Epsilon() { return kEpsilon; }
};
template <>
struct Arithmetic<Wide> {
  static Wide Abs(Wide x) { return WideAbs(x); }
  static bool Finite(Wide x) { return WideFinite(x); }
  static Wide Epsilon() { return WideEpsilon(); }
};

template <typename Real>
struct Segment {
  Real a = 0;
  Real b = 0;
  Real value = 0;
  // |Kronrod - Gauss|, the integral of |f|, and of what f's values can be off by.
  Real error = 0;
  Real L1 = 0;
  Real rounding = 0;
  // How much the rule's error exceeds what rounding leaves to gain: the
  // segment to halve first.
  bool operator<(const Segment& other) const { return error - rounding < other.error - other.rounding; }
};

// f and the bound on its rounding in one arithmetic.
template <typename Real>
struct Integrand {
  const std::function<Real(Real)>& f;
  const std::function<Real(Real)>& roundingBound;
};

// The 61-point Kronrod rule over [a, b] with the 30-point Gauss rule on its
// odd nodes (the library lays them out so: checked once), and the rounding
// bound by the Kronrod rule. In binary128 the nodes and weights are the
// extended ones: off by 2^-64 relative, which moves the integral by far less
// than the tolerance.
template <typename Real>
Segment<Real> KronrodSegment(const Integrand<Real>& integrand, Real a, Real b) {
  using R = Arithmetic<Real>;
  const auto& x = Kronrod::abscissa();
  const auto& wk = Kronrod::weights();
  const auto& wg = Gauss::weights();
  static const bool gaussOnOddNodes = [&] {
    const auto& xg = Gauss::abscissa();
    bool same = 2 * xg.size() == x.size() - 1;
    for (std::size_t j = 0; same && j < xg.size(); ++j) same = xg[j] == x[2 * j + 1];
    return same;
  }();
  if (!gaussOnOddNodes) throw std::logic_error("Gauss nodes are not the Kronrod rule's odd nodes");

  const Real mid = a / 2 + b / 2;
  const Real half = b / 2 - a / 2;
  const auto f = [&](Extended u) {
    const Real at = mid + half * static_cast<Real>(u);
    const Real y = integrand.f(at);
    if (!R::Finite(y)) throw NotFinite{static_cast<Extended>(at)};
    return y;
  };
  const auto bound = [&](Extended u, Real y) {
    return integrand.roundingBound ? integrand.roundingBound(mid + half * static_cast<Real>(u))
                                   : 8 * R::Epsilon() * R::Abs(y);
  };
  const Real f0 = f(0.0L);
  Real kronrod = static_cast<Real>(wk[0]) * f0;
  Real gauss = 0;
  Real L1 = static_cast<Real>(wk[0]) * R::Abs(f0);
  Real rounding = static_cast<Real>(wk[0]) * bound(0.0L, f0);
  for (std::size_t i = 1; i < x.size(); ++i) {
    const Real fp = f(x[i]);
    const Real fm = f(-x[i]);
    const Real w = static_cast<Real>(wk[i]);
    kronrod += w * (fp + fm);
    if (i % 2 == 1) gauss += static_cast<Real>(wg[i / 2]) * (fp + fm);
    L1 += w * (R::Abs(fp) + R::Abs(fm));
    rounding += w * (bound(x[i], fp) + bound(-x[i], fm));
  }
  // The nodes' and weights' own rounding, in binary128.
  if constexpr (!std::is_same_v<Real, Extended>) rounding += static_cast<Real>(16 * kEpsilon) * L1;
  return {a, b, half * kronrod, half * R::Abs(kronrod - gauss), half * L1, half * rounding};
}

template <typename Real>
struct AdaptiveResult {
  Real value = 0;
  Real error = 0;
  Real L1 = 0;
  Real rounding = 0;
};

// Global adaptive quadrature over the pieces between `cuts`: the segment
// whose error most exceeds its rounding is halved, until the errors sum to
// the tolerance of the integral of |f|, or none is above its rounding, or
// the segments run out.
template <typename Real>
AdaptiveResult<Real> AdaptiveKronrod(const Integrand<Real>& integrand, const std::vector<Real>& cuts) {
  using R = Arithmetic<Real>;
  std::priority_queue<Segment<Real>> open;
  std::vector<Segment<Real>> done;  // too narrow to halve
  Real error = 0;
  Real L1 = 0;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const Segment<Real> s = KronrodSegment(integrand, cuts[i], cuts[i + 1]);
    error += s.error;
    L1 += s.L1;
    open.push(s);
  }
  const Real tolerance = static_cast<Real>(kReferenceTolerance);
  while (!open.empty() && error > tolerance * L1 && open.top().error > open.top().rounding &&
         open.size() + done.size() < kMostSegments) {
    const Segment<Real> worst = open.top();
    open.pop();
    const Real mid = worst.a / 2 + worst.b / 2;
    if (!(worst.a < mid && mid < worst.b)) {
      done.push_back(worst);
      continue;
    }
    const Segment<Real> left = KronrodSegment(integrand, worst.a, mid);
    const Segment<Real> right = KronrodSegment(integrand, mid, worst.b);
    error += left.error + right.error - worst.error;
    L1 += left.L1 + right.L1 - worst.L1;
    open.push(left);
    open.push(right);
  }
  while (!open.empty()) {
    done.push_back(open.top());
    open.pop();
  }
  // Summed afresh, smallest first, rather than from the running totals.
  std::sort(done.begin(), done.end(),
            [](const Segment<Real>& x, const Segment<Real>& y) { return R::Abs(x.value) < R::Abs(y.value); });
  AdaptiveResult<Real> result;
  for (const Segment<Real>& s : done) {
    result.value += s.value;
    result.error += s.error;
    result.L1 += s.L1;
    result.rounding += s.rounding;
  }
  // The rounding of the sums themselves.
  result.rounding += 64 * R::Epsilon() * result.L1;
  return result;
}

// Tanh-sinh quadrature over the same pieces, or none where it fails or
// does not settle.
std::optional<Extended> TanhSinh(const ReferenceIntegrand& integrand, const std::vector<Extended>& cuts,
                                 Extended L1) {
  // Not const: the library declares integrate() const but does not define it so.
  thread_local boost::math::quadrature::tanh_sinh<Extended> rule(10);
  const auto f = [&](Extended x) { return integrand.f(x); };
  Extended value = 0.0L;
  try {
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      Extended error = 0.0L;
      Extended pieceL1 = 0.0L;
      value += rule.integrate(f, cuts[i], cuts[i + 1], 1e-15L, &error, &pieceL1);
      if (!(error <= kReferenceUnmetBeyond * L1)) return std::nullopt;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The quadrature over the pieces between `cuts` in extended precision,
// checked by tanh-sinh quadrature: where the two part, neither is trusted
// beyond their difference. Unmet beyond kReferenceUnmetBeyond of the
// integral of |f|; f = 0 at every node (K1·x·tg M with tg M = 0) gives 0.
ReferenceValue Judged(Extended value, Extended error, Extended L1) {
  ReferenceValue reference;
  reference.outcome = ReferenceValue::Outcome::Quadrature;
  reference.value = value;
  reference.error = error;
  if (!(error <= kReferenceUnmetBeyond * L1)) reference.outcome = ReferenceValue::Outcome::Unmet;
  if (L1 == 0.0L) {
    reference.outcome = ReferenceValue::Outcome::Quadrature;
    reference.value = 0.0L;
    reference.error = 0.0L;
  }
  return reference;
}

ReferenceValue ExtendedQuadrature(const ReferenceIntegrand& integrand, const std::vector<Extended>& cuts) {
  const AdaptiveResult<Extended> kronrod =
      AdaptiveKronrod(Integrand<Extended>{integrand.f, integrand.roundingBound}, cuts);
  Extended error = kronrod.error + kronrod.rounding;
  if (const std::optional<Extended> check = TanhSinh(integrand, cuts, kronrod.L1)) {
    error += std::fabs(*check - kronrod.value);
  }
  return Judged(kronrod.value, error, kronrod.L1);
}

// The same in binary128, checked by the same rule over the pieces cut at
// their thirds as well (tanh-sinh quadrature is not to be had in it).
ReferenceValue WideQuadrature(const ReferenceIntegrand& integrand, const std::vector<Extended>& cuts) {
  const Integrand<Wide> wide{integrand.wideF, integrand.wideRoundingBound};
  std::vector<Wide> wideCuts;
  for (const Extended c : cuts) wideCuts.push_back(static_cast<Wide>(c));
  const AdaptiveResult<Wide> first = AdaptiveKronrod(wide, wideCuts);
  std::vector<Wide> thirds;
  for (std::size_t i = 0; i + 1 < wideCuts.size(); ++i) {
    const Wide width = wideCuts[i + 1] - wideCuts[i];
    thirds.push_back(wideCuts[i]);
    thirds.push_back(wideCuts[i] + width / 3);
    thirds.push_back(wideCuts[i] + 2 * width / 3);
  }
  thirds.push_back(wideCuts.back());
  const AdaptiveResult<Wide> second = AdaptiveKronrod(wide, thirds);
  const Extended value = static_cast<Extended>(first.value);
  // The conversion to extended, besides both rules' own errors.
  const Extended error = static_cast<Extended>(first.error + first.rounding + WideAbs(first.value - second.value)) +
                         2 * kEpsilon * std::fabs(value);
  return Judged(value, error, static_cast<Extended>(first.L1));
}

// The answers that need no integrand: 0 over a single point, none across a
// pole.
std::optional<ReferenceValue> Settled(const std::optional<PoleRule>& poles, double A, double B,
                                      ReferenceValue::Outcome outcome) {
  ReferenceValue reference;
  reference.outcome = outcome;
  if (A == B) return reference;
  if (!poles) return std::nullopt;
  const std::optional<double> pole = NearestPole(*poles, A, B);
  if (!pole) return std::nullopt;
  reference.outcome = ReferenceValue::Outcome::Diverges;
  reference.pole = pole;
  return reference;
}

// The value as a double and the error that covers it: the distance of that
// double from the value found, added, and the sum rounded up. None is ever
// NaN or infinite: such a value is no value.
ReferenceValue Shown(ReferenceValue reference) {
  if (!reference.Known()) {
    if (!std::isfinite(reference.error)) reference.error = std::numeric_limits<Extended>::infinity();
    return reference;
  }
  if (!std::isfinite(reference.value) || !std::isfinite(reference.error) ||
      !std::isfinite(static_cast<double>(reference.value))) {
    reference.outcome = ReferenceValue::Outcome::Unmet;
    reference.error = std::numeric_limits<Extended>::infinity();
    return reference;
  }
  const double shown = static_cast<double>(reference.value);
  const Extended error = reference.error + std::fabs(reference.value - shown);
  double bound = static_cast<double>(error);
  if (bound < error) bound = std::nextafter(bound, std::numeric_limits<double>::infinity());
  reference.error = bound;
  return reference;
}

// The rounding note of the verdict, where one applies.
ReferenceValue Noted(ReferenceValue reference, const std::optional<PoleRule>& poles, double A, double B) {
  if (poles) reference.rounding = WhereRoundingDecides(*poles, A, B);
  return reference;
}

}  // namespace

ReferenceValue QuadratureIntegral(const ReferenceIntegrand& integrand, const std::optional<PoleRule>& poles, double A,
                                  double B) {
  if (auto settled = Settled(poles, A, B, ReferenceValue::Outcome::Quadrature)) return Noted(*settled, poles, A, B);
  ReferenceValue reference;
  reference.outcome = ReferenceValue::Outcome::Quadrature;
  const Extended lo = std::min(A, B);
  const Extended hi = std::max(A, B);
  std::vector<Extended> cuts{lo, hi};
  // No node on a removable point: there f is 0 / 0.
  if (poles && poles->removableAtOrigin && lo < 0 && 0 < hi) cuts.insert(cuts.begin() + 1, 0.0L);

  // In extended precision first, checked by tanh-sinh quadrature; where
  // that falls short and the family has f in binary128, again in binary128,
  // checked by the same rule over other pieces.
  std::optional<ReferenceValue> found;
  try {
    found = ExtendedQuadrature(integrand, cuts);
    if (found->outcome == ReferenceValue::Outcome::Unmet && integrand.wideF) found = WideQuadrature(integrand, cuts);
  } catch (const NotFinite& at) {
    reference.outcome = ReferenceValue::Outcome::Unmet;
    reference.undefinedAt = static_cast<double>(at.x);
    return Noted(reference, poles, A, B);
  }
  reference = *found;
  if (A > B) reference.value = -reference.value;
  return Noted(Shown(reference), poles, A, B);
}

ReferenceValue ReferenceIntegral(const ReferenceIntegrand& integrand, const std::optional<PoleRule>& poles, double A,
                                 double B) {
  if (!integrand.closedForm) return QuadratureIntegral(integrand, poles, A, B);
  if (auto settled = Settled(poles, A, B, ReferenceValue::Outcome::Exact)) return Noted(*settled, poles, A, B);
  ReferenceValue exact = integrand.closedForm(A, B);
  exact.outcome = ReferenceValue::Outcome::Exact;
  if (!std::isfinite(exact.value) || !std::isfinite(exact.error)) return QuadratureIntegral(integrand, poles, A, B);
  return Noted(Shown(exact), poles, A, B);
}

}  // namespace core
