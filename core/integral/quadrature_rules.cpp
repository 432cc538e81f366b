/*
 * Fits a budget of evaluations to what a quadrature rule can use, splits the work into blocks of
 * terms, and scales the blocks' sums into an estimate. Block count and estimate both start from
 * EvaluationsUsed, so they agree on n; a result of 0 there means the budget is below the rule's
 * least, and gives no blocks.
 */
#include "core/integral/quadrature_rules.h"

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
      // A budget of 10 gives 9 points, hence 8 panels.
      return evaluations % 2 == 1 ? evaluations : evaluations - 1;
    case QuadratureRule::kGauss:
      // Integer division drops an incomplete group of Gauss points.
      return evaluations / kGaussPoints * kGaussPoints;
    case QuadratureRule::kMidpoint:
    case QuadratureRule::kTrapezoid:
    case QuadratureRule::kSobol:
      break;
  }
  return evaluations;
}

std::int64_t detail::RuleTerms(QuadratureRule rule, std::int64_t n) {
  switch (rule) {
    case QuadratureRule::kTrapezoid:
    case QuadratureRule::kSimpson:
      return n - 1;
    case QuadratureRule::kGauss:
      return n / kGaussPoints;
    case QuadratureRule::kMidpoint:
    case QuadratureRule::kSobol:
      break;
  }
  return n;
}

std::int64_t RuleBlockTerms(QuadratureRule rule) {
  // A Gauss term stands for kGaussPoints evaluations, so a block holds correspondingly fewer
  // terms.
  return rule == QuadratureRule::kGauss ? kRuleBlockEvaluations / kGaussPoints : kRuleBlockEvaluations;
}

std::int64_t RuleBlocks(QuadratureRule rule, std::int64_t evaluations) {
  const std::int64_t n = EvaluationsUsed(rule, evaluations);
  if (n == 0) return 0;
  // Rounded up, so that a partly filled last block is counted too.
  return (detail::RuleTerms(rule, n) + RuleBlockTerms(rule) - 1) / RuleBlockTerms(rule);
}

RuleEstimate FailedRule(QuadratureRule rule, std::int64_t evaluations, MathFailure failure) {
  RuleEstimate result;
  result.rule = rule;
  result.evaluations = EvaluationsUsed(rule, evaluations);
  result.failure = failure;
  return result;
}

RuleEstimate EstimateFromBlocks(QuadratureRule rule, double A, double B, std::int64_t evaluations,
                                std::span<const Extended> blockSums) {
  RuleEstimate result;
  result.rule = rule;
  result.evaluations = EvaluationsUsed(rule, evaluations);
  if (result.evaluations == 0) return result;
  detail::CompensatedSum total;
  for (const Extended sum : blockSums) total.Add(sum);
  const Extended sum = total.Value();
  // Signed: with B below A the width, and so the scaled integral, changes sign. The cast makes the
  // subtraction run in Extended.
  const Extended width = static_cast<Extended>(B) - A;
  const std::int64_t n = result.evaluations;
  Extended integral = sum;
  switch (rule) {
    case QuadratureRule::kMidpoint:
    case QuadratureRule::kSobol:
      integral = width * sum / n;
      break;
    case QuadratureRule::kTrapezoid:
      integral = width * sum / (n - 1);
      break;
    case QuadratureRule::kSimpson:
      // Simpson's weights 1, 4, 2, ..., 1 add up to 3 * (n - 1): for n = 5, 1 + 4 + 2 + 4 + 1 =
      // 12.
      integral = width * sum / (3 * (n - 1));
      break;
    case QuadratureRule::kGauss:
      // The sum is taken as it is, so Gauss block sums must already include the interval's scale.
      break;
  }
  try {
    // Either check may throw before the assignment; the error is then recorded as the result's
    // failure and does not reach the caller.
    result.estimate = StoreDouble(CheckResult(integral));
  } catch (const EMathError& error) {
    result.failure = FailureOf(error);
  }
  return result;
}

}  // namespace core
