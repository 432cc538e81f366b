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
#include <vector>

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

struct Segment {
  Extended a = 0.0L;
  Extended b = 0.0L;
  Extended value = 0.0L;
  // |Kronrod - Gauss|, the integral of |f|, and of what f's values can be off by.
  Extended error = 0.0L;
  Extended L1 = 0.0L;
  Extended rounding = 0.0L;
  // How much the rule's error exceeds what rounding leaves to gain: the
  // segment to halve first.
  bool operator<(const Segment& other) const { return error - rounding < other.error - other.rounding; }
};

// The 61-point Kronrod rule over [a, b] with the 30-point Gauss rule on its
// odd nodes (the library lays them out so: checked once), and the rounding
// bound by the Kronrod rule.
Segment KronrodSegment(const ReferenceIntegrand& integrand, Extended a, Extended b) {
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

  const Extended mid = a / 2 + b / 2;
  const Extended half = b / 2 - a / 2;
  const auto f = [&](Extended u) {
    const Extended at = mid + half * u;
    const Extended y = integrand.f(at);
    if (!std::isfinite(y)) throw NotFinite{at};
    return y;
  };
  const auto bound = [&](Extended u, Extended y) {
    return integrand.roundingBound ? integrand.roundingBound(mid + half * u) : 8 * kEpsilon * std::fabs(y);
  };
  const Extended f0 = f(0.0L);
  Extended kronrod = wk[0] * f0;
  Extended gauss = 0.0L;
  Extended L1 = wk[0] * std::fabs(f0);
  Extended rounding = wk[0] * bound(0.0L, f0);
  for (std::size_t i = 1; i < x.size(); ++i) {
    const Extended fp = f(x[i]);
    const Extended fm = f(-x[i]);
    kronrod += wk[i] * (fp + fm);
    if (i % 2 == 1) gauss += wg[i / 2] * (fp + fm);
    L1 += wk[i] * (std::fabs(fp) + std::fabs(fm));
    rounding += wk[i] * (bound(x[i], fp) + bound(-x[i], fm));
  }
  return {a, b, half * kronrod, half * std::fabs(kronrod - gauss), half * L1, half * rounding};
}

struct AdaptiveResult {
  Extended value = 0.0L;
  Extended error = 0.0L;
  Extended L1 = 0.0L;
  Extended rounding = 0.0L;
};

// Global adaptive quadrature over the pieces between `cuts`: the segment
// whose error most exceeds its rounding is halved, until the errors sum to
// the tolerance of the integral of |f|, or none is above its rounding, or
// the segments run out.
AdaptiveResult AdaptiveKronrod(const ReferenceIntegrand& integrand, const std::vector<Extended>& cuts) {
  std::priority_queue<Segment> open;
  std::vector<Segment> done;  // too narrow to halve
  Extended error = 0.0L;
  Extended L1 = 0.0L;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const Segment s = KronrodSegment(integrand, cuts[i], cuts[i + 1]);
    error += s.error;
    L1 += s.L1;
    open.push(s);
  }
  while (!open.empty() && error > kReferenceTolerance * L1 && open.top().error > open.top().rounding &&
         open.size() + done.size() < kMostSegments) {
    const Segment worst = open.top();
    open.pop();
    const Extended mid = worst.a / 2 + worst.b / 2;
    if (!(worst.a < mid && mid < worst.b)) {
      done.push_back(worst);
      continue;
    }
    const Segment left = KronrodSegment(integrand, worst.a, mid);
    const Segment right = KronrodSegment(integrand, mid, worst.b);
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
            [](const Segment& x, const Segment& y) { return std::fabs(x.value) < std::fabs(y.value); });
  AdaptiveResult result;
  for (const Segment& s : done) {
    result.value += s.value;
    result.error += s.error;
    result.L1 += s.L1;
    result.rounding += s.rounding;
  }
  // The rounding of the sums themselves.
  result.rounding += 64 * kEpsilon * result.L1;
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

}  // namespace

ReferenceValue QuadratureIntegral(const ReferenceIntegrand& integrand, const std::optional<PoleRule>& poles, double A,
                                  double B) {
  if (auto settled = Settled(poles, A, B, ReferenceValue::Outcome::Quadrature)) return *settled;
  ReferenceValue reference;
  reference.outcome = ReferenceValue::Outcome::Quadrature;
  const Extended lo = std::min(A, B);
  const Extended hi = std::max(A, B);
  std::vector<Extended> cuts{lo, hi};
  // No node on a removable point: there f is 0 / 0.
  if (poles && poles->removableAtOrigin && lo < 0 && 0 < hi) cuts.insert(cuts.begin() + 1, 0.0L);

  AdaptiveResult kronrod;
  try {
    kronrod = AdaptiveKronrod(integrand, cuts);
  } catch (const NotFinite& at) {
    reference.outcome = ReferenceValue::Outcome::Unmet;
    reference.undefinedAt = static_cast<double>(at.x);
    return reference;
  }
  reference.value = kronrod.value;
  reference.error = kronrod.error + kronrod.rounding;
  // A second rule of another kind: where the two part, neither is trusted
  // beyond their difference.
  if (const std::optional<Extended> check = TanhSinh(integrand, cuts, kronrod.L1)) {
    reference.error += std::fabs(*check - kronrod.value);
  }
  if (!(reference.error <= kReferenceUnmetBeyond * kronrod.L1)) reference.outcome = ReferenceValue::Outcome::Unmet;
  if (A > B) reference.value = -reference.value;
  return reference;
}

ReferenceValue ReferenceIntegral(const ReferenceIntegrand& integrand, const std::optional<PoleRule>& poles, double A,
                                 double B) {
  if (!integrand.closedForm) return QuadratureIntegral(integrand, poles, A, B);
  if (auto settled = Settled(poles, A, B, ReferenceValue::Outcome::Exact)) return *settled;
  return integrand.closedForm(A, B);
}

}  // namespace core
