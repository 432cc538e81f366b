// The three methods beside the mean-value repetitions: each one's error
// against its known variance on integrals in closed form, the bounding
// rectangle, the seeds, and the run over a ladder with its cancel.
#include "core/experiment/sampling_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <set>
#include <string>

#include "core/errors.h"
#include "row_name.h"

namespace {

template <typename Row>
requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

using core::Extended;
using core::SamplingMethod;

const double kE = std::numbers::e;
const double kPi = std::numbers::pi;

struct VarianceRow {
  std::string name;
  SamplingMethod method;
  std::function<Extended(double)> f;
  double A;
  double B;
  std::int32_t N;
  double exact;     // the integral
  double variance;  // of one repetition's estimate
  bool hasError;    // a standard error, and so an interval
};

class MethodVariance : public testing::TestWithParam<VarianceRow> {};

// 400 repetitions at fixed seeds: the mean square error over the variance
// is a χ² over 400 degrees, 1 ± 0.07; ±30 % is four of its deviations and
// more. Where there is a standard error its mean follows √variance, and the
// 95 % intervals hold the integral about as often as they claim.
TEST_P(MethodVariance, ErrorFollowsTheKnownVariance) {
  const VarianceRow& row = GetParam();
  const core::ExperimentIntegrand integrand(row.f);
  const core::BoundingBox box = core::BoundingBoxOf(integrand, row.A, row.B);
  core::RandomSource source;
  constexpr int kM = 400;
  Extended squares = 0.0L;
  Extended errors = 0.0L;
  int held = 0;
  for (std::uint32_t r = 0; r < kM; ++r) {
    const std::optional<core::Repetition> repetition =
        core::RunMethodRepetition(row.method, source, integrand, box, row.A, row.B, row.N, r,
                                  core::MethodSeed(row.method, 2027, row.N, r));
    ASSERT_TRUE(repetition && repetition->Estimated());
    const Extended error = repetition->estimate - static_cast<Extended>(row.exact);
    squares += error * error;
    ASSERT_EQ(repetition->standardError.has_value(), row.hasError);
    if (row.hasError) {
      errors += *repetition->standardError;
      held += *repetition->Holds(row.exact) ? 1 : 0;
    }
  }
  const double ratio = static_cast<double>(squares / kM) / row.variance;
  EXPECT_GT(ratio, 0.7);
  EXPECT_LT(ratio, 1.3);
  if (row.hasError) {
    EXPECT_NEAR(static_cast<double>(errors / kM) / std::sqrt(row.variance), 1.0, 0.1);
    EXPECT_GE(held, 360);
    EXPECT_LE(held, 396);
  }
}

const Extended kEToTheTwo = static_cast<Extended>(kE) * kE;

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, MethodVariance,
    testing::Values(
        // p = 1/3 of the unit square under x²: p(1 − p)/N.
        VarianceRow{"hit_or_miss_square", SamplingMethod::kHitOrMiss, [](double x) { return Extended{x} * x; }, 0.0,
                    1.0, 1000, 1.0 / 3, (2.0 / 9) / 1000, true},
        // sin on [0, π] in [0, π] × [0, 1]: p = 2/π, π²·p(1 − p)/N.
        VarianceRow{"hit_or_miss_sine", SamplingMethod::kHitOrMiss,
                    [](double x) { return std::sin(static_cast<Extended>(x)); }, 0.0, kPi, 500, 2.0,
                    kPi * kPi * (2 / kPi) * (1 - 2 / kPi) / 500, true},
        // Linear: (B − A)³ / (12 N³) · ∫ f'², exactly.
        VarianceRow{"stratified_line", SamplingMethod::kStratified, [](double x) { return Extended{x}; }, 0.0, 1.0,
                    100, 0.5, 1.0 / (12.0 * 1e6), false},
        VarianceRow{"stratified_line_on_1_3", SamplingMethod::kStratified, [](double x) { return Extended{x}; }, 1.0,
                    3.0, 50, 4.0, 8.0 * 2.0 / (12.0 * 50 * 50 * 50), false},
        // x²: ∫ (2x)² = 4/3, to within N⁻² of the variance.
        VarianceRow{"stratified_square", SamplingMethod::kStratified, [](double x) { return Extended{x} * x; }, 0.0,
                    1.0, 200, 1.0 / 3, (4.0 / 3) / (12.0 * 200 * 200 * 200), false},
        // g(u) = u² − u + ½ has variance 1/180; ⌈N/2⌉ pairs.
        VarianceRow{"antithetic_square", SamplingMethod::kAntithetic, [](double x) { return Extended{x} * x; }, 0.0,
                    1.0, 200, 1.0 / 3, 1.0 / (180.0 * 100), true},
        VarianceRow{"antithetic_square_odd_N", SamplingMethod::kAntithetic, [](double x) { return Extended{x} * x; },
                    0.0, 1.0, 199, 1.0 / 3, 1.0 / (180.0 * 100), true},
        // g(u) = (eᵘ + e¹⁻ᵘ)/2: Var g = (e² + 2e − 1)/4 − (e − 1)².
        VarianceRow{"antithetic_exp", SamplingMethod::kAntithetic,
                    [](double x) { return std::exp(static_cast<Extended>(x)); }, 0.0, 1.0, 100, kE - 1,
                    static_cast<double>((kEToTheTwo + 2 * kE - 1) / 4 - (kE - 1) * (kE - 1)) / 50, true}),
    RowName());

TEST(MethodVariance, AntitheticPairsOfALineAreExact) {
  const core::ExperimentIntegrand integrand([](double x) { return 3 * Extended{x} + 1; });
  core::RandomSource source;
  for (std::uint32_t r = 0; r < 20; ++r) {
    const auto repetition = core::RunMethodRepetition(SamplingMethod::kAntithetic, source, integrand, {}, 0.0, 2.0,
                                                      64, r, core::MethodSeed(SamplingMethod::kAntithetic, 1, 64, r));
    ASSERT_TRUE(repetition);
    EXPECT_NEAR(repetition->estimate, 8.0, 1e-14);
    EXPECT_LT(static_cast<double>(*repetition->standardError), 1e-14);
  }
}

struct BoxRow {
  std::string name;
  std::function<Extended(double)> f;
  double A;
  double B;
  double low;
  double high;
  core::MathFailure failure;
};

class BoundingBoxes : public testing::TestWithParam<BoxRow> {};

TEST_P(BoundingBoxes, SpanTheValuesOnTheGrid) {
  const BoxRow& row = GetParam();
  const core::BoundingBox box = core::BoundingBoxOf(core::ExperimentIntegrand(row.f), row.A, row.B);
  EXPECT_EQ(box.failure, row.failure);
  if (row.failure != core::MathFailure::kNone) return;
  EXPECT_DOUBLE_EQ(static_cast<double>(box.low), row.low);
  EXPECT_DOUBLE_EQ(static_cast<double>(box.high), row.high);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BoundingBoxes,
    testing::Values(
        BoxRow{"square", [](double x) { return Extended{x} * x; }, 0.0, 1.0, 0.0, 1.0, core::MathFailure::kNone},
        BoxRow{"sine", [](double x) { return std::sin(static_cast<Extended>(x)); }, 0.0, 1.0, 0.0, std::sin(1.0),
               core::MathFailure::kNone},
        BoxRow{"parabola_peak_on_the_grid", [](double x) { return Extended{x} * (1 - Extended{x}); }, 0.0, 1.0, 0.0,
               0.25, core::MathFailure::kNone},
        BoxRow{"limits_reversed", [](double x) { return Extended{x}; }, 1.0, -1.0, -1.0, 1.0, core::MathFailure::kNone},
        BoxRow{"pole_on_the_grid",
               [](double x) -> Extended {
                 if (x == 0.5) throw core::EDivByZero();
                 return 1 / (Extended{x} - 0.5L);
               },
               0.0, 1.0, 0.0, 0.0, core::MathFailure::kDivByZero},
        BoxRow{"infinite_value", [](double x) { return x == 0.0 ? HUGE_VALL : Extended{x}; }, 0.0, 1.0, 0.0, 0.0,
               core::MathFailure::kOverflow}),
    RowName());

// Pinned: an experiment is taken up again with the same seeds; each method's
// apart from the mean-value repetitions' and from the others'.
TEST(MethodSeeds, AreTheDocumentedMixAndApart) {
  EXPECT_EQ(core::MethodSeed(SamplingMethod::kHitOrMiss, 0, 10, 0), 0x2833911Fu);
  EXPECT_EQ(core::MethodSeed(SamplingMethod::kStratified, 0, 10, 0), 0x9FD6A3D1u);
  EXPECT_EQ(core::MethodSeed(SamplingMethod::kAntithetic, 5, 1000, 7), 0x2965F1AAu);
  std::set<std::uint32_t> seeds;
  for (std::uint32_t r = 0; r < 100; ++r) {
    seeds.insert(core::RepetitionSeed(5, 1000, r));
    for (const SamplingMethod method : core::kSamplingMethods) seeds.insert(core::MethodSeed(method, 5, 1000, r));
  }
  EXPECT_EQ(seeds.size(), 400u);
}

// The run over a ladder: each repetition as RunMethodRepetition gives it
// with its seed, whichever thread ran it; a failure counted, never dropped.
TEST(RunMethods, GivesEachRepetitionAsItsSeedDoes) {
  const core::ExperimentIntegrand integrand([](double x) { return std::sin(static_cast<Extended>(x)); });
  const core::ExperimentPlan plan{.A = 0.0, .B = 1.0, .ladder = {10, 1000}, .repetitions = 50, .seed = 5};
  const core::MethodsRun run = core::RunMethods(plan, integrand);
  ASSERT_FALSE(run.cancelled);
  ASSERT_EQ(run.methods.size(), 3u);
  const core::BoundingBox box = core::BoundingBoxOf(integrand, 0.0, 1.0);
  core::RandomSource source;
  for (const core::MethodRun& method : run.methods) {
    ASSERT_EQ(method.steps.size(), 2u);
    for (const core::ExperimentStep& step : method.steps) {
      ASSERT_EQ(step.repetitions.size(), 50u);
      for (const core::Repetition& r : step.repetitions) {
        ASSERT_EQ(r.seed, core::MethodSeed(method.method, 5, step.N, r.index));
        const auto again = core::RunMethodRepetition(method.method, source, integrand, box, 0.0, 1.0, step.N,
                                                     r.index, r.seed);
        ASSERT_EQ(again->estimate, r.estimate);
      }
    }
    const std::vector<core::StepSummary> summaries = core::SummariseMethod(method, 1 - std::cos(1.0L));
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_LT(*summaries[1].rmsError, *summaries[0].rmsError);
    EXPECT_EQ(summaries[1].coverage.has_value(), method.method != SamplingMethod::kStratified);
  }

  const core::ExperimentIntegrand pole([](double x) -> Extended {
    if (x == 0.5) throw core::EDivByZero();
    return 1 / (Extended{x} - 0.5L);
  });
  const core::MethodsRun failed = core::RunMethods({.ladder = {4}, .repetitions = 3}, pole);
  const core::StepSummary hitOrMiss = core::SummariseMethod(failed.methods[0], std::nullopt)[0];
  EXPECT_EQ(hitOrMiss.divByZero, 3);
  EXPECT_EQ(hitOrMiss.estimated, 0);
}

TEST(RunMethods, ACancelKeepsWhatIsDone) {
  const core::ExperimentIntegrand integrand([](double x) { return Extended{x}; });
  const core::ExperimentPlan plan{.ladder = {10, 1'000'000}, .repetitions = 200, .seed = 1};
  const core::MethodsRun run =
      core::RunMethods(plan, integrand, [](const core::ExperimentProgress& p) { return p.repetitionsDone < 600; });
  EXPECT_TRUE(run.cancelled);
  for (const core::MethodRun& method : run.methods) {
    EXPECT_EQ(method.steps[0].repetitions.size(), 200u);
    EXPECT_LT(method.steps[1].repetitions.size(), 200u);
  }
  EXPECT_THROW(core::RunMethods({.ladder = {0}}, integrand), std::invalid_argument);
}

}  // namespace
