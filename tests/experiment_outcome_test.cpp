// The whole experiment: the repetitions judged against the reference, the
// rules at each count of the ladder within their cap where the reference
// is known, none where it is not, and what a cancel skips.
#include "core/experiment/experiment_outcome.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "row_name.h"
#include "trigquad/integrand.h"

namespace {

using core::Extended;
using core::ReferenceValue;

const trigquad::Coefficients kCoefficients{2.0, 0.5};
const core::ExperimentIntegrand kCos(trigquad::kFamily[1], kCoefficients);
const Extended kCosIntegral = 2 * std::sin(1.0L) + 0.5L;

ReferenceValue Exact(Extended value) {
  ReferenceValue reference;
  reference.value = value;
  return reference;
}
ReferenceValue Diverging() {
  ReferenceValue reference;
  reference.outcome = ReferenceValue::Outcome::Diverges;
  reference.pole = 0.5;
  return reference;
}
ReferenceValue Unmet() {
  ReferenceValue reference;
  reference.outcome = ReferenceValue::Outcome::Unmet;
  reference.value = 1.0L;
  return reference;
}

TEST(WholeExperiment, RulesAtEachCountWithinTheCap) {
  const core::ExperimentPlan plan{.A = 0.0, .B = 1.0, .ladder = {1000, 10, 100}, .repetitions = 30, .seed = 4};
  const core::ExperimentOutcome outcome = core::RunWholeExperiment(plan, kCos, [] { return Exact(kCosIntegral); });
  EXPECT_FALSE(outcome.Cancelled());
  ASSERT_EQ(outcome.summaries.size(), 3u);
  EXPECT_EQ(outcome.summaries[0].N, 1000);
  EXPECT_EQ(outcome.summaries[0].judged, 30);
  ASSERT_EQ(outcome.rules.size(), core::kQuadratureRules.size());
  for (std::size_t c = 0; c < outcome.rules.size(); ++c) {
    const core::RuleCurve& curve = outcome.rules[c];
    EXPECT_EQ(curve.rule, core::kQuadratureRules[c]);
    ASSERT_EQ(curve.points.size(), 3u);
    for (std::size_t p = 0; p < 3; ++p) {
      const core::RulePoint& point = curve.points[p];
      EXPECT_EQ(point.N, std::vector<std::int32_t>({10, 100, 1000})[p]);
      // The rule as it runs alone, bit for bit.
      const core::RuleEstimate alone = core::EstimateByRule(curve.rule, kCos, plan.A, plan.B, point.N);
      ASSERT_TRUE(point.estimate.estimate && alone.estimate);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*point.estimate.estimate), std::bit_cast<std::uint64_t>(*alone.estimate));
      ASSERT_TRUE(point.error.has_value());
      EXPECT_EQ(*point.error, static_cast<double>(std::fabs(*alone.estimate - kCosIntegral)));
    }
  }
  // Simpson at 1000 evaluations beats midpoint by far on cos.
  EXPECT_LT(*outcome.rules[2].points[2].error * 1000, *outcome.rules[0].points[2].error);

  // Beyond the cap no point; one repetition is enough to reach it. A count
  // of many blocks, run side by side, gives the rule's estimate as it
  // runs alone.
  const std::int32_t blocks = 3 * static_cast<std::int32_t>(core::kRuleBlockEvaluations) + 11;
  const core::ExperimentOutcome capped = core::RunWholeExperiment(
      {.A = 0.0, .B = 1.0, .ladder = {100, blocks, static_cast<std::int32_t>(core::kMostRuleEvaluations) + 1},
       .repetitions = 1, .seed = 4},
      kCos, [] { return Exact(kCosIntegral); });
  for (const core::RuleCurve& curve : capped.rules) {
    ASSERT_EQ(curve.points.size(), 2u);
    EXPECT_EQ(curve.points[0].N, 100);
    EXPECT_EQ(curve.points[1].N, blocks);
    const core::RuleEstimate alone = core::EstimateByRule(curve.rule, kCos, 0.0, 1.0, blocks);
    ASSERT_TRUE(curve.points[1].estimate.estimate && alone.estimate);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*curve.points[1].estimate.estimate),
              std::bit_cast<std::uint64_t>(*alone.estimate));
  }
}

struct NoRulesRow {
  std::string name;
  std::function<ReferenceValue()> reference;
  bool reached;  // whether a reference is kept
};

class NoRules : public testing::TestWithParam<NoRulesRow> {};

TEST_P(NoRules, WithoutAKnownReference) {
  const NoRulesRow& row = GetParam();
  const core::ExperimentOutcome outcome = core::RunWholeExperiment(
      {.A = 0.0, .B = 1.0, .ladder = {10, 100}, .repetitions = 20, .seed = 1}, kCos, row.reference);
  EXPECT_TRUE(outcome.rules.empty());
  EXPECT_EQ(outcome.reference.has_value(), row.reached);
  ASSERT_EQ(outcome.summaries.size(), 2u);
  EXPECT_EQ(outcome.summaries[1].estimated, 20);
  EXPECT_EQ(outcome.summaries[1].judged, 0);
  EXPECT_FALSE(outcome.summaries[1].rmsError.has_value());
}

INSTANTIATE_TEST_SUITE_P(Outcome, NoRules,
                         testing::Values(NoRulesRow{"diverging", Diverging, true}, NoRulesRow{"unmet", Unmet, true},
                                         NoRulesRow{"absent", nullptr, false}),
                         RowName());

TEST(WholeExperiment, ACancelOfTheRepetitionsSkipsTheRules) {
  int referenceJobs = 0;
  const core::ExperimentOutcome outcome = core::RunWholeExperiment(
      {.A = 0.0, .B = 1.0, .ladder = {10, 100000}, .repetitions = 200, .seed = 2}, kCos,
      [&referenceJobs] {
        ++referenceJobs;
        return Exact(kCosIntegral);
      },
      [](const core::ExperimentProgress& p) { return p.repetitionsDone < 250; });
  EXPECT_TRUE(outcome.run.cancelled);
  EXPECT_TRUE(outcome.Cancelled());
  EXPECT_TRUE(outcome.rules.empty());
  // What was done is judged all the same.
  EXPECT_EQ(referenceJobs, 1);
  EXPECT_EQ(outcome.summaries[0].judged, 200);
}

TEST(WholeExperiment, ACancelDuringTheRulesKeepsThePointsDone) {
  // One repetition per count, then a stop once the rules ask: the runner
  // tells the last progress at most twice (as its last press ends, and at
  // the end), the rules then every 5 ms. The rules at N = 10, run first,
  // are done by then; those at 10^7 evaluations cannot be.
  const core::ExperimentPlan plan{.A = 0.0, .B = 1.0, .ladder = {10000000, 10}, .repetitions = 1, .seed = 3};
  int toldAllDone = 0;
  const core::ExperimentOutcome outcome = core::RunWholeExperiment(
      plan, kCos, [] { return Exact(kCosIntegral); },
      [&toldAllDone](const core::ExperimentProgress& p) {
        return p.repetitionsDone < p.repetitionsTotal || ++toldAllDone <= 2;
      });
  EXPECT_FALSE(outcome.run.cancelled);
  EXPECT_EQ(outcome.summaries[0].estimated, 1);
  EXPECT_TRUE(outcome.rulesCancelled);
  EXPECT_TRUE(outcome.Cancelled());
  ASSERT_EQ(outcome.rules.size(), core::kQuadratureRules.size());
  for (const core::RuleCurve& curve : outcome.rules) {
    ASSERT_EQ(curve.points.size(), 1u);
    EXPECT_EQ(curve.points[0].N, 10);
    EXPECT_TRUE(curve.points[0].error.has_value());
  }
}

TEST(WholeExperiment, ARuleThatMeetsAPoleHasNoError) {
  // ctg on [−1, 1], held against a reference taken as known: the
  // trapezoid's middle node at 3 evaluations is the pole 0.
  const core::ExperimentIntegrand ctg(trigquad::kFamily[3], trigquad::Coefficients{1.0, 0.0});
  const core::ExperimentOutcome outcome = core::RunWholeExperiment(
      {.A = -1.0, .B = 1.0, .ladder = {3}, .repetitions = 5, .seed = 3}, ctg, [] { return Exact(0.0L); });
  ASSERT_EQ(outcome.rules.size(), core::kQuadratureRules.size());
  const core::RulePoint& trapezoid = outcome.rules[1].points.at(0);
  EXPECT_EQ(trapezoid.estimate.failure, core::MathFailure::kDivByZero);
  EXPECT_FALSE(trapezoid.error.has_value());
  // Gauss needs ten: a point without an estimate.
  EXPECT_EQ(outcome.rules[3].points.at(0).estimate.evaluations, 0);
  EXPECT_FALSE(outcome.rules[3].points.at(0).error.has_value());
}

}  // namespace
