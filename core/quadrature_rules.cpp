/*
 * Tells how many function evaluations a quadrature rule uses out of a given budget, with 0 where
 * the budget falls below the least the rule needs.
 */
#include "core/quadrature_rules.h"

namespace core {

std::int64_t LeastEvaluations(QuadratureRule rule) {
  switch (rule) {
    case QuadratureRule::kTrapezoid:
      return 2;
    case QuadratureRule::kSimpson:
      return 3;
    case QuadratureRule::kGauss:
      return kGaussPoints;
    case QuadratureRule::kMidpoint:
    case QuadratureRule::kSobol:
      break;
  }
  return 1;
}

std::int64_t EvaluationsUsed(QuadratureRule rule, std::int64_t evaluations) {
  if (evaluations < LeastEvaluations(rule)) return 0;
  switch (rule) {
    // An even number of panels: an odd number of points.
    case QuadratureRule::kSimpson:
      return evaluations % 2 == 1 ? evaluations : evaluations - 1;
    case QuadratureRule::kGauss:
      // The integer division drops the remainder, which leaves the largest multiple of
      // kGaussPoints that fits the budget.
      return evaluations / kGaussPoints * kGaussPoints;
    case QuadratureRule::kMidpoint:
    case QuadratureRule::kTrapezoid:
    case QuadratureRule::kSobol:
      break;
  }
  return evaluations;
}

}  // namespace core
