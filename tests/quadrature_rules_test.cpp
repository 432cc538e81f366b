// The course's rules at a count of evaluations: their errors fall at their
// known orders on a smooth row, the counts they use, orientation, and an
// evaluation that fails.
#include "core/integral/quadrature_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "row_name.h"
#include "trigquad/integrand.h"

namespace {

using core::Extended;
using core::MathFailure;
using core::QuadratureRule;

// cos on [0, 1] as trigquad's summand computes it.
const trigquad::CosSummand kCos{{1.0, 0.0}};
// The integral of cos over [0, 1] is sin 1, computed in long double so that the reference doesn't
// limit the small tolerances below.
const Extended kCosIntegral = std::sin(1.0L);

// Pass a count the rule can work with, such as at least 3 for Simpson: the estimate is
// dereferenced right after the check.
double ErrorOf(QuadratureRule rule, std::int64_t n) {
  const core::RuleEstimate e = core::EstimateByRule(rule, kCos, 0.0, 1.0, n);
  EXPECT_TRUE(e.estimate.has_value());
  return static_cast<double>(std::fabs(*e.estimate - kCosIntegral));
}

struct OrderRow {
  std::string name;
  QuadratureRule rule;
  // Counts whose panels double from one to the next.
  std::int64_t counts[3];
  double order;
};

class RuleOrder : public testing::TestWithParam<OrderRow> {};

TEST_P(RuleOrder, ErrorFallsAtItsOrder) {
  const OrderRow& row = GetParam();
  for (int k = 0; k + 1 < 3; ++k) {
    // Doubling the panels divides the error of a rule of order p by about 2^p, so the base-2
    // logarithm of the ratio gives p: a ratio of 4 means order 2, a ratio of 16 order 4.
    const double seen = std::log2(ErrorOf(row.rule, row.counts[k]) / ErrorOf(row.rule, row.counts[k + 1]));
    EXPECT_NEAR(seen, row.order, 0.05) << "from n = " << row.counts[k];
  }
}

// The closed rules evaluate both ends, so 11, 21 and 41 points make 10, 20 and 40 panels; midpoint
// takes one point per panel and gets those numbers directly.
INSTANTIATE_TEST_SUITE_P(Rules, RuleOrder,
                         testing::Values(OrderRow{"midpoint", QuadratureRule::kMidpoint, {10, 20, 40}, 2.0},
                                         OrderRow{"trapezoid", QuadratureRule::kTrapezoid, {11, 21, 41}, 2.0},
                                         OrderRow{"simpson", QuadratureRule::kSimpson, {11, 21, 41}, 4.0}),
                         RowName());

struct SanityRow {
  std::string name;
  QuadratureRule rule;
  std::function<Extended(double)> f;
  double A;
  double B;
  // The count offered, not necessarily used: Gauss works in panels of 10 points and takes 20 of
  // 25.
  std::int64_t evaluations;
  Extended integral;
  double tolerance;
};

class RuleSanity : public testing::TestWithParam<SanityRow> {};

TEST_P(RuleSanity, NearTheIntegral) {
  const SanityRow& row = GetParam();
  const core::RuleEstimate e = core::EstimateByRule(row.rule, row.f, row.A, row.B, row.evaluations);
  // ASSERT rather than EXPECT, because the lines below dereference the estimate.
  ASSERT_TRUE(e.estimate.has_value());
  EXPECT_EQ(e.failure, MathFailure::kNone);
  EXPECT_LE(std::fabs(*e.estimate - row.integral), row.tolerance);
  // Oriented: from B to A, the negative.
  const core::RuleEstimate back = core::EstimateByRule(row.rule, row.f, row.B, row.A, row.evaluations);
  ASSERT_TRUE(back.estimate.has_value());
  // Swapping the ends flips the sign, so the sum with the forward integral has to be near zero.
  EXPECT_LE(std::fabs(*back.estimate + row.integral), row.tolerance);
}

// The cast comes first, so that every product is computed in extended precision; in double,
// rounding could use up the 1e-16 tolerance.
const auto kFifth = [](double x) -> Extended { return static_cast<Extended>(x) * x * x * x * x; };
const auto kIdentity = [](double x) -> Extended { return x; };
const auto kCosOf = [](double x) -> Extended { return kCos(x); };

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleSanity,
    testing::Values(
        // 10 points integrate degree 19 exactly.
        SanityRow{"gauss_fifth_power_one_panel", QuadratureRule::kGauss, kFifth, 0.0, 1.0, 10, 1.0L / 6, 1e-16},
        SanityRow{"gauss_cos_two_panels", QuadratureRule::kGauss, kCosOf, 0.0, 1.0, 25, kCosIntegral, 1e-15},
        SanityRow{"sobol_identity_1024", QuadratureRule::kSobol, kIdentity, 0.0, 1.0, 1024, 0.5L, 1e-3},
        SanityRow{"sobol_cos_4096", QuadratureRule::kSobol, kCosOf, 0.0, 1.0, 4096, kCosIntegral, 1e-3},
        SanityRow{"simpson_cubic_exact", QuadratureRule::kSimpson,
                  [](double x) -> Extended { return static_cast<Extended>(x) * x * x; }, -1.0, 2.0, 3, 15.0L / 4,
                  1e-15},
        SanityRow{"midpoint_shifted_interval", QuadratureRule::kMidpoint, kCosOf, 2.0, 5.0, 1000,
                  std::sin(5.0L) - std::sin(2.0L), 1e-5}),
    RowName());

TEST(RuleSobol, ErrorFallsFasterThanMonteCarlo) {
  // About log n / n: from 64 to 4096 points far more than the factor 8 of n^-1/2.
  const double coarse = ErrorOf(QuadratureRule::kSobol, 64);
  const double fine = ErrorOf(QuadratureRule::kSobol, 4096);
  // The factor 20 lies between the two rates: n^-1/2 would give 8, while log n / n gives (6 / 64)
  // / (12 / 4096) = 32.
  EXPECT_LT(fine * 20, coarse);
}

// Over several blocks: the blocks summed in any order and put together in
// order give the estimate of one after another, bit for bit; the Sobol
// points of a later block go on from where the one before stopped.
TEST(RuleBlocks, InAnyOrderTheEstimateOfOneAfterAnother) {
  // Deliberately not a multiple of the block size, so the count doesn't end on a block boundary.
  const std::int64_t evaluations = 3 * core::kRuleBlockEvaluations + 7;
  for (const QuadratureRule rule : core::kQuadratureRules) {
    const std::int64_t blocks = core::RuleBlocks(rule, evaluations);
    ASSERT_GE(blocks, 3);
    std::vector<Extended> sums(static_cast<std::size_t>(blocks));
    // Runs from the last block down to 0, storing each sum at its own index, so EstimateFromBlocks
    // still receives them in block order.
    for (std::int64_t b = blocks; b-- > 0;)
      sums[static_cast<std::size_t>(b)] = core::RuleBlockSum(rule, kCos, 0.0, 1.0, evaluations, b);
    const core::RuleEstimate whole = core::EstimateByRule(rule, kCos, 0.0, 1.0, evaluations);
    const core::RuleEstimate joined = core::EstimateFromBlocks(rule, 0.0, 1.0, evaluations, sums);
    ASSERT_TRUE(whole.estimate && joined.estimate);
    // Exact equality is meant: floating-point addition depends on its order, so this holds only if
    // both ways add the same block sums in the same order.
    EXPECT_EQ(*whole.estimate, *joined.estimate) << static_cast<int>(rule);
    EXPECT_EQ(joined.evaluations, core::EvaluationsUsed(rule, evaluations));
    EXPECT_LT(std::fabs(*whole.estimate - kCosIntegral), 1e-5);
  }
  EXPECT_EQ(core::RuleBlocks(QuadratureRule::kMidpoint, 10), 1);
  EXPECT_EQ(core::RuleBlocks(QuadratureRule::kGauss, 10000000), 39);
  // Nine evaluations don't fill one Gauss panel of 10, so there is nothing to split into blocks.
  EXPECT_EQ(core::RuleBlocks(QuadratureRule::kGauss, 9), 0);

  std::vector<double> seen;
  const auto noted = [&seen](double x) -> Extended {
    seen.push_back(x);
    return x;
  };
  (void)core::RuleBlockSum(QuadratureRule::kSobol, noted, 0.0, 1.0, evaluations, 1);
  // An independent sequence in one dimension, advanced past the points of block 0, so its next
  // value should be the first that block 1 evaluated.
  boost::random::sobol sequence(1);
  for (std::int64_t i = 0; i < core::kRuleBlockEvaluations; ++i) sequence();
  for (std::size_t i = 0; i < 5; ++i) {
    // The generator yields 64-bit integers, and the factor 2^-64 maps them to [0, 1]. The scaling
    // is done in extended precision and rounded to double once, which the exact comparison depends
    // on.
    EXPECT_EQ(seen[i], static_cast<double>(static_cast<Extended>(sequence()) * 0x1p-64L)) << i;
  }
}

struct CountRow {
  std::string name;
  QuadratureRule rule;
  std::int64_t given;
  // Zero means the count is too small for the rule, and then no estimate is expected.
  std::int64_t used;
};

class RuleCounts : public testing::TestWithParam<CountRow> {};

TEST_P(RuleCounts, UsesAtMostTheCountGiven) {
  const CountRow& row = GetParam();
  EXPECT_EQ(core::EvaluationsUsed(row.rule, row.given), row.used);
  std::int64_t calls = 0;
  const auto counted = [&calls](double x) -> Extended {
    // Counts real calls of the integrand, so that the predicted and the reported numbers are both
    // checked against what the rule did.
    ++calls;
    return x;
  };
  const core::RuleEstimate e = core::EstimateByRule(row.rule, counted, 0.0, 1.0, row.given);
  EXPECT_EQ(e.evaluations, row.used);
  EXPECT_EQ(calls, row.used);
  EXPECT_EQ(e.estimate.has_value(), row.used > 0);
}

// Simpson needs an even number of panels, hence an odd number of points, and drops one of 10; the
// trapezoid rule needs both ends, so a single evaluation is of no use to it.
INSTANTIATE_TEST_SUITE_P(Rules, RuleCounts,
                         testing::Values(CountRow{"midpoint_1", QuadratureRule::kMidpoint, 1, 1},
                                         CountRow{"midpoint_0", QuadratureRule::kMidpoint, 0, 0},
                                         CountRow{"trapezoid_1", QuadratureRule::kTrapezoid, 1, 0},
                                         CountRow{"trapezoid_2", QuadratureRule::kTrapezoid, 2, 2},
                                         CountRow{"simpson_2", QuadratureRule::kSimpson, 2, 0},
                                         CountRow{"simpson_10", QuadratureRule::kSimpson, 10, 9},
                                         CountRow{"simpson_11", QuadratureRule::kSimpson, 11, 11},
                                         CountRow{"gauss_9", QuadratureRule::kGauss, 9, 0},
                                         CountRow{"gauss_25", QuadratureRule::kGauss, 25, 20},
                                         CountRow{"sobol_7", QuadratureRule::kSobol, 7, 7}),
                         RowName());

struct FailureRow {
  std::string name;
  QuadratureRule rule;
  std::int64_t evaluations;
  MathFailure failure;
};

class RuleFailure : public testing::TestWithParam<FailureRow> {};

// ctg on [-1, 1]: its pole at 0 is a midpoint for odd n and a node of the
// closed rules for even panel counts.
TEST_P(RuleFailure, KeepsTheIntegrandsError) {
  const FailureRow& row = GetParam();
  const trigquad::CtgSummand ctg{{1.0, 0.0}};
  const core::RuleEstimate e = core::EstimateByRule(row.rule, ctg, -1.0, 1.0, row.evaluations);
  EXPECT_EQ(e.failure, row.failure);
  EXPECT_EQ(e.estimate.has_value(), row.failure == MathFailure::kNone);
  // A failed run still reports the full count for the rule, not the number of points reached
  // before the pole.
  EXPECT_EQ(e.evaluations, core::EvaluationsUsed(row.rule, row.evaluations));
}

// Where the points fall: midpoint with 1 takes 0 and with 2 takes -0.5 and 0.5; trapezoid with 3
// takes -1, 0, 1; Simpson with 5 takes -1, -0.5, 0, 0.5, 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleFailure,
    testing::Values(FailureRow{"midpoint_odd_hits_pole", QuadratureRule::kMidpoint, 1, MathFailure::kDivByZero},
                    FailureRow{"midpoint_even_misses_it", QuadratureRule::kMidpoint, 2, MathFailure::kNone},
                    FailureRow{"trapezoid_hits_pole", QuadratureRule::kTrapezoid, 3, MathFailure::kDivByZero},
                    FailureRow{"simpson_hits_pole", QuadratureRule::kSimpson, 5, MathFailure::kDivByZero}),
    RowName());

}  // namespace
