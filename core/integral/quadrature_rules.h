// The deterministic rules a numerical-methods course sets beside Monte
// Carlo, each at a given number of integrand evaluations, so that their
// errors can be drawn against the same count of the mean-value estimate:
//
//   midpoint     n panels, f at each panel's middle               n ≥ 1
//   trapezoid    n − 1 panels, f at their ends                      n ≥ 2
//   Simpson      an even number of panels, n − 1 or n − 2          n ≥ 3
//   Gauss        composite 10-point Gauss–Legendre, n / 10 panels  n ≥ 10
//   Sobol        the mean of f at the first n points of the
//                one-dimensional Sobol sequence, times B − A       n ≥ 1
//
// A rule uses at most the evaluations it is given (`evaluations` says how
// many it did) and none with fewer than its least. The integrand is any
// f(double) -> Extended, as a family's summand is: it may throw an EMathError
// at a pole, which the estimate keeps instead of a value. Sums run at
// extended precision; the estimate is stored as a double. A > B gives the
// oriented integral, the negative of the one from B to A.
//
// The errors fall, for a smooth f, as n^-2 (midpoint, trapezoid), n^-4
// (Simpson), n^-20 (Gauss, to the rounding floor) and about log n / n
// (Sobol):
//
//   Midpoint, cos on [0, 1], n = 10 → 20      -> error / 4
//   Trapezoid, cos on [0, 1], n = 11 → 21     -> error / 4
//   Simpson, cos on [0, 1], n = 11 → 21       -> error / 16
//   Gauss, x^5 on [0, 1], n = 10              -> 1/6 to the rounding
//   Sobol, x on [0, 1], n = 1024              -> 1/2 within 10^-3
//   Trapezoid, n = 1                          -> no estimate, 0 evaluations
//   Midpoint, cos(x)/sin(x) on [-1, 1], n = 1 -> kDivByZero (f at 0)
#pragma once

#include <algorithm>
#include <array>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/random/sobol.hpp>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/extended.h"
#include "core/math_failure.h"

namespace core {

enum class QuadratureRule { kMidpoint, kTrapezoid, kSimpson, kGauss, kSobol };

inline constexpr std::array kQuadratureRules = {QuadratureRule::kMidpoint, QuadratureRule::kTrapezoid,
                                                QuadratureRule::kSimpson, QuadratureRule::kGauss,
                                                QuadratureRule::kSobol};

// The points of one Gauss–Legendre panel.
inline constexpr std::int64_t kGaussPoints = 10;

// What a rule gave at a count of evaluations.
struct RuleEstimate {
  QuadratureRule rule = QuadratureRule::kMidpoint;
  // Evaluations the rule made (all it planned, also when one of them
  // failed); 0 when the count given is below the rule's least.
  std::int64_t evaluations = 0;
  // The estimate, when the rule ran and no evaluation failed.
  std::optional<double> estimate;
  MathFailure failure = MathFailure::kNone;
};

// The rule's least count of evaluations.
std::int64_t LeastEvaluations(QuadratureRule rule);

// The evaluations the rule makes when given `evaluations`: the largest count
// it can use that is no more than that, or 0.
//   Simpson 10 -> 9, Simpson 11 -> 11, Gauss 25 -> 20, Gauss 9 -> 0
std::int64_t EvaluationsUsed(QuadratureRule rule, std::int64_t evaluations);

namespace detail {

// The abscissa A + t·(B − A) as a summand takes it.
inline double Abscissa(double A, Extended width, Extended t) { return static_cast<double>(A + t * width); }

// The terms of the rule's sum at n evaluations (n as EvaluationsUsed
// gives it): midpoint and Sobol n, trapezoid and Simpson n − 1 (the ends
// together, then the inner nodes), Gauss n / 10 panels.
std::int64_t RuleTerms(QuadratureRule rule, std::int64_t n);

// A sum of many terms, compensated (Neumaier): the rounding of the running
// sum is carried beside it, so that a rule's error at a large count is its
// own and not that of 10^9 additions.
class CompensatedSum {
 public:
  void Add(Extended term) {
    const Extended sum = sum_ + term;
    lost_ += std::fabs(sum_) >= std::fabs(term) ? (sum_ - sum) + term : (term - sum) + sum_;
    sum_ = sum;
  }
  Extended Value() const { return sum_ + lost_; }

 private:
  Extended sum_ = 0.0L;
  Extended lost_ = 0.0L;
};

// The terms [from, to) of the rule's sum at n evaluations, compensated.
// Term k is, by rule: midpoint f at the middle of panel k; trapezoid and
// Simpson the ends' term for k = 0, then node k with its weight; Gauss panel
// k; Sobol f at the k-th point of the sequence.
template <typename Integrand>
Extended RulePart(QuadratureRule rule, const Integrand& f, double A, double B, std::int64_t n, std::int64_t from,
                  std::int64_t to) {
  const Extended width = static_cast<Extended>(B) - A;
  CompensatedSum sum;
  switch (rule) {
    case QuadratureRule::kMidpoint: {
      for (std::int64_t i = from; i < to; ++i) sum.Add(f(Abscissa(A, width, (static_cast<Extended>(i) + 0.5L) / n)));
      break;
    }
    case QuadratureRule::kTrapezoid: {
      const std::int64_t panels = n - 1;
      if (from == 0) sum.Add((f(A) + f(B)) / 2);
      for (std::int64_t i = std::max<std::int64_t>(from, 1); i < to; ++i)
        sum.Add(f(Abscissa(A, width, static_cast<Extended>(i) / panels)));
      break;
    }
    case QuadratureRule::kSimpson: {
      const std::int64_t panels = n - 1;  // even
      if (from == 0) sum.Add(f(A) + f(B));
      for (std::int64_t i = std::max<std::int64_t>(from, 1); i < to; ++i)
        sum.Add((i % 2 == 1 ? 4 : 2) * f(Abscissa(A, width, static_cast<Extended>(i) / panels)));
      break;
    }
    case QuadratureRule::kGauss: {
      const std::int64_t panels = n / kGaussPoints;
      const auto g = [&f](Extended x) { return f(static_cast<double>(x)); };
      for (std::int64_t j = from; j < to; ++j) {
        const Extended low = A + width * j / panels;
        const Extended high = j + 1 == panels ? static_cast<Extended>(B) : A + width * (j + 1) / panels;
        sum.Add(boost::math::quadrature::gauss<Extended, kGaussPoints>::integrate(g, low, high));
      }
      break;
    }
    case QuadratureRule::kSobol: {
      boost::random::sobol sequence(1);
      if (from > 0) sequence.discard(static_cast<std::uintmax_t>(from));
      // The engine's 64-bit words are the points' binary fractions: exact
      // in the 64-bit significand.
      for (std::int64_t i = from; i < to; ++i)
        sum.Add(f(Abscissa(A, width, static_cast<Extended>(sequence()) * 0x1p-64L)));
      break;
    }
  }
  return sum.Value();
}

}  // namespace detail

// The sum runs in blocks of some 2^18 evaluations (of terms: 2^18, or
// 26,214 Gauss panels of ten points), each compensated, and the blocks'
// sums are compensated in turn, in order: so that the blocks of a large
// count can run on several CPUs with the very result of one after another.
inline constexpr std::int64_t kRuleBlockEvaluations = std::int64_t{1} << 18;
std::int64_t RuleBlockTerms(QuadratureRule rule);

// The blocks of the rule's sum when given `evaluations`; 0 below its least.
//   Midpoint 10 -> 1;  Midpoint 2^18 + 1 -> 2;  Gauss 10^7 -> 39 (10^6 panels)
std::int64_t RuleBlocks(QuadratureRule rule, std::int64_t evaluations);

// The sum of block `block`, compensated; throws the integrand's EMathError.
template <typename Integrand>
Extended RuleBlockSum(QuadratureRule rule, const Integrand& f, double A, double B, std::int64_t evaluations,
                      std::int64_t block);

// The estimate from the sums of every block, in order.
RuleEstimate EstimateFromBlocks(QuadratureRule rule, double A, double B, std::int64_t evaluations,
                                std::span<const Extended> blockSums);

// The same where a block met the integrand's error: no estimate.
RuleEstimate FailedRule(QuadratureRule rule, std::int64_t evaluations, MathFailure failure);

// The rule's estimate of the integral of f from A to B (finite limits) with
// at most `evaluations` evaluations of f.
template <typename Integrand>
RuleEstimate EstimateByRule(QuadratureRule rule, const Integrand& f, double A, double B, std::int64_t evaluations) {
  std::vector<Extended> sums;
  try {
    for (std::int64_t block = 0; block < RuleBlocks(rule, evaluations); ++block)
      sums.push_back(RuleBlockSum(rule, f, A, B, evaluations, block));
  } catch (const EMathError& error) {
    return FailedRule(rule, evaluations, FailureOf(error));
  }
  return EstimateFromBlocks(rule, A, B, evaluations, sums);
}

template <typename Integrand>
Extended RuleBlockSum(QuadratureRule rule, const Integrand& f, double A, double B, std::int64_t evaluations,
                      std::int64_t block) {
  const std::int64_t n = EvaluationsUsed(rule, evaluations);
  const std::int64_t terms = detail::RuleTerms(rule, n);
  const std::int64_t from = block * RuleBlockTerms(rule);
  return detail::RulePart(rule, f, A, B, n, from, std::min(terms, from + RuleBlockTerms(rule)));
}

// Every rule at the same count, in the order of kQuadratureRules.
template <typename Integrand>
std::array<RuleEstimate, kQuadratureRules.size()> EstimateByEveryRule(const Integrand& f, double A, double B,
                                                                      std::int64_t evaluations) {
  std::array<RuleEstimate, kQuadratureRules.size()> estimates;
  for (std::size_t i = 0; i < kQuadratureRules.size(); ++i)
    estimates[i] = EstimateByRule(kQuadratureRules[i], f, A, B, evaluations);
  return estimates;
}

}  // namespace core
