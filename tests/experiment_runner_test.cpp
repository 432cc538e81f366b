// The experiment's repetitions: each one the press its seed gives, bit for
// bit, on one thread and through the parallel sum; errors counted; a cancel
// keeping what was done; and the 95 % intervals holding the integral about
// 95 % of the time on integrals known in closed form.
#include "core/experiment/experiment_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "core/errors.h"
#include "core/experiment/experiment.h"
#include "core/experiment/experiment_outcome.h"
#include "core/readout/experiment_csv.h"
#include "core/sum/sample_buffers.h"
#include "core/sum/worker_pool.h"
#include "fracquad/integrand.h"
#include "row_name.h"
#include "trigquad/integrand.h"

namespace {

using core::Extended;
using core::MathFailure;

// A press with `seed`, as the window's press with a given seed runs it: a
// source of its own seeded afresh, cleared buffers, the draw, the row's sum
// on as many cores as it takes, the scaling, the spread.
struct Press {
  double estimate;
  std::optional<Extended> standardError;
};

template <typename Coefficients, typename Summand>
Press PressWithSeed(const core::IntegrandRow<Coefficients, Summand>& row, const Coefficients& coefficients, double A,
                    double B, std::int32_t N, std::uint32_t seed) {
  core::RandomSource source;
  source.Randomize(12345);  // a source that has drawn before
  (void)source.Random();
  source.SeedAfresh(seed);
  auto buffers = std::make_unique<core::SampleBuffers>(source);
  buffers->ClearSampleBuffers();
  buffers->DrawSamples(A, B, N);
  const Summand summand = row.summand(coefficients);
  const double S = std::visit([&](const auto& f) { return buffers->SumIntegrand(f, N); }, summand);
  return {core::ScaleEstimate(A, B, S, N), buffers->Spread().StandardError(A, B)};
}

template <typename Coefficients, typename Summand>
void ExpectPresses(const core::IntegrandRow<Coefficients, Summand>& row, const Coefficients& coefficients, double A,
                   double B, std::int32_t N, std::int32_t M) {
  const core::ExperimentPlan plan{.A = A, .B = B, .ladder = {N}, .repetitions = M, .seed = 2026};
  const core::ExperimentRun run = core::RunExperiment(plan, core::ExperimentIntegrand(row, coefficients));
  ASSERT_FALSE(run.cancelled);
  ASSERT_EQ(run.steps.size(), 1u);
  ASSERT_EQ(run.steps[0].repetitions.size(), static_cast<std::size_t>(M));
  for (std::int32_t r = 0; r < M; ++r) {
    const core::Repetition& repetition = run.steps[0].repetitions[static_cast<std::size_t>(r)];
    ASSERT_EQ(repetition.index, static_cast<std::uint32_t>(r));
    ASSERT_EQ(repetition.seed, core::RepetitionSeed(plan.seed, N, repetition.index));
    ASSERT_EQ(repetition.failure, MathFailure::kNone);
    const Press press = PressWithSeed(row, coefficients, A, B, N, repetition.seed);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(repetition.estimate), std::bit_cast<std::uint64_t>(press.estimate))
        << "repetition " << r;
    ASSERT_TRUE(repetition.standardError && press.standardError);
    EXPECT_EQ(*repetition.standardError, *press.standardError) << "repetition " << r;
  }
}

struct SideBySideRow {
  std::string name;
  std::int32_t M;
  std::int32_t N;
  int threads;
  std::int32_t sideBySide;
};

class Spread : public testing::TestWithParam<SideBySideRow> {};

TEST_P(Spread, SideBySideOrThroughTheParallelSum) {
  const SideBySideRow& row = GetParam();
  EXPECT_EQ(core::SideBySide(row.M, row.N, row.threads), row.sideBySide);
}

INSTANTIATE_TEST_SUITE_P(Runner, Spread,
                         testing::Values(SideBySideRow{"small_n_all", 200, 1000, 15, 200},
                                         SideBySideRow{"large_n_whole_rounds", 20, 10000000, 15, 15},
                                         SideBySideRow{"large_n_fewer_than_cores", 10, 10000000, 15, 0},
                                         SideBySideRow{"large_n_one_round_beats_the_sums", 14, 10000000, 15, 14},
                                         SideBySideRow{"moderate_n_all", 10000, 20000, 15, 10000},
                                         SideBySideRow{"moderate_n_one_left", 16, 200000, 15, 15},
                                         SideBySideRow{"at_threshold", 31, core::kParallelThreshold, 15, 30},
                                         SideBySideRow{"one_cpu", 20, 10000000, 1, 20}),
                         RowName());

// Every repetition equals its press, both families: at a count summed on one
// thread, and at one above the parallel threshold with more repetitions than
// cores, so that some run side by side and some through the parallel sum.
TEST(Repetitions, AreThePressesOfTheirSeeds) {
  const int threads = core::WorkerPool::UsableThreads();
  const std::int32_t parallelM = 2 * threads + 1;
  const std::int32_t parallelN = 20 * core::kParallelThreshold + 17;
  // Whole rounds side by side, and one left for the parallel sum.
  if (threads > 1) {
    ASSERT_EQ(core::SideBySide(parallelM, parallelN, threads), parallelM - 1);
  }
  ExpectPresses(trigquad::kFamily[1], trigquad::Coefficients{2.0, 0.5}, 0.0, 1.0, 1000, 40);
  ExpectPresses(trigquad::kFamily[2], trigquad::Coefficients{1.5, -0.25}, -1.0, 1.25, parallelN, parallelM);
  ExpectPresses(fracquad::kFamily[0], fracquad::Coefficients{1.25, 0.75, 0.5}, 0.1, 1.4, 999, 40);
  ExpectPresses(fracquad::kFamily[2], fracquad::Coefficients{1.25, 0.75, 0.5}, 1.4, 0.1, parallelN, parallelM);
}

TEST(Repetitions, ErrorsAreCountedNotDropped) {
  // Division by zero below 0.01: about one repetition in ten fails at N = 10.
  const core::ExperimentIntegrand sometimes([](double x) -> Extended {
    if (x < 0.01) core::ThrowDivByZero();
    return 1.0L;
  });
  const core::ExperimentPlan plan{.A = 0.0, .B = 1.0, .ladder = {10, 1000}, .repetitions = 300, .seed = 5};
  const core::ExperimentRun run = core::RunExperiment(plan, sometimes);
  ASSERT_EQ(run.steps.size(), 2u);
  const core::StepSummary few = core::Summarise(10, run.steps[0].repetitions, 1.0);
  EXPECT_EQ(few.repetitions, 300);
  EXPECT_EQ(few.estimated + few.divByZero, 300);
  EXPECT_GT(few.divByZero, 10);
  EXPECT_GT(few.estimated, 200);
  // At N = 1000 nearly every repetition meets one.
  EXPECT_GT(core::Summarise(1000, run.steps[1].repetitions, 1.0).divByZero, 290);

  // The sum passes the double range in every repetition.
  const core::ExperimentIntegrand huge([](double) -> Extended { return 1e308L; });
  const core::ExperimentRun overflowing =
      core::RunExperiment({.A = 0.0, .B = 1.0, .ladder = {10}, .repetitions = 20, .seed = 5}, huge);
  EXPECT_EQ(core::Summarise(10, overflowing.steps[0].repetitions, std::nullopt).overflow, 20);
}

TEST(Repetitions, ACancelKeepsWhatWasDone) {
  const trigquad::Coefficients coefficients{1.0, 0.0};
  const core::ExperimentIntegrand sine(trigquad::kFamily[0], coefficients);
  const core::ExperimentPlan plan{.A = 0.0, .B = 3.0, .ladder = {100, 20000, 100000}, .repetitions = 400, .seed = 9};
  std::vector<core::ExperimentProgress> heard;
  const core::ExperimentRun run = core::RunExperiment(plan, sine, [&heard](const core::ExperimentProgress& p) {
    heard.push_back(p);
    return p.repetitionsDone < 500;
  });
  ASSERT_TRUE(run.cancelled);
  ASSERT_FALSE(heard.empty());
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].repetitionsTotal, 1200);
    EXPECT_EQ(heard[i].samplesTotal, 400 * (100 + 20000 + 100000));
    if (i > 0) {
      EXPECT_GE(heard[i].samplesDone, heard[i - 1].samplesDone);
    }
  }
  // Whole counts up to the one the cancel met (N = 20,000, unless the
  // calling thread was held up past its end), nothing after it.
  ASSERT_EQ(run.steps.size(), 3u);
  EXPECT_EQ(run.steps[0].repetitions.size(), 400u);
  std::size_t cut = 1;
  while (cut < 3 && run.steps[cut].repetitions.size() == 400u) ++cut;
  ASSERT_LT(cut, 3u);
  for (std::size_t later = cut + 1; later < 3; ++later) EXPECT_TRUE(run.steps[later].repetitions.empty());
  // What was kept of it is whole: each one its seed's press.
  const core::ExperimentStep& step = run.steps[cut];
  for (const core::Repetition& kept : step.repetitions) {
    const Press press = PressWithSeed(trigquad::kFamily[0], coefficients, 0.0, 3.0, step.N, kept.seed);
    EXPECT_EQ(kept.seed, core::RepetitionSeed(9, step.N, kept.index));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kept.estimate), std::bit_cast<std::uint64_t>(press.estimate));
  }
}

TEST(Repetitions, ACancelInTheParallelSumDropsOnlyThatRepetition) {
  const int threads = core::WorkerPool::UsableThreads();
  if (threads < 2) GTEST_SKIP() << "one usable CPU: nothing goes through the parallel sum";
  const std::int32_t M = 2 * threads + 1;
  const std::int32_t N = 20 * core::kParallelThreshold + 17;
  ASSERT_EQ(core::SideBySide(M, N, threads), M - 1);
  const trigquad::Coefficients coefficients{1.0, 0.5};
  const core::ExperimentIntegrand cosine(trigquad::kFamily[1], coefficients);
  const std::int64_t sideBySideSamples = static_cast<std::int64_t>(M - 1) * N;
  // Cancelled once the last repetition, the one through the parallel sum, is under way.
  const core::ExperimentRun run =
      core::RunExperiment({.A = 0.0, .B = 2.0, .ladder = {N}, .repetitions = M, .seed = 77}, cosine,
                          [&](const core::ExperimentProgress& p) { return p.samplesDone <= sideBySideSamples; });
  ASSERT_TRUE(run.cancelled);
  ASSERT_EQ(run.steps[0].repetitions.size(), static_cast<std::size_t>(M - 1));
  for (std::size_t r = 0; r < run.steps[0].repetitions.size(); ++r) {
    const core::Repetition& kept = run.steps[0].repetitions[r];
    EXPECT_EQ(kept.index, r);
    const Press press = PressWithSeed(trigquad::kFamily[1], coefficients, 0.0, 2.0, N, kept.seed);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kept.estimate), std::bit_cast<std::uint64_t>(press.estimate));
  }
}

// What a count hands out while it runs: each time the repetitions finished
// so far, in the order of r, each equal to the result's bit for bit, never
// the count whole; and the result, and so the CSV, the same as without
// hand-outs. Rows: presses side by side; a count whose last repetition
// goes through the parallel sum (handed out at its first block, the others
// done); several counts, each handed out apart; a hand-out that never
// comes due.
struct HandOutRow {
  std::string name;
  std::vector<std::int32_t> ladder;
  std::int32_t M;  // 0: twice the usable CPUs and one
  std::chrono::milliseconds every;
  bool someHandedOut;
};

class HandOuts : public testing::TestWithParam<HandOutRow> {};

TEST_P(HandOuts, ShowWhatIsDoneAndChangeNothing) {
  const HandOutRow& row = GetParam();
  const int threads = core::WorkerPool::UsableThreads();
  if (row.M == 0 && threads < 2) GTEST_SKIP() << "one usable CPU: nothing goes through the parallel sum";
  const trigquad::Coefficients coefficients{1.0, 0.5};
  const core::ExperimentIntegrand cosine(trigquad::kFamily[1], coefficients);
  const core::ExperimentPlan plan{
      .A = 0.0, .B = 2.0, .ladder = row.ladder, .repetitions = row.M > 0 ? row.M : 2 * threads + 1, .seed = 31};

  std::vector<core::ExperimentStep> handedOut;
  const core::ExperimentHandOut handOut{
      .hear = [&handedOut](const core::ExperimentStep& soFar) { handedOut.push_back(soFar); }, .every = row.every};
  const core::ExperimentRun withHandOuts = core::RunExperiment(plan, cosine, {}, handOut);
  const core::ExperimentRun without = core::RunExperiment(plan, cosine);

  EXPECT_EQ(!handedOut.empty(), row.someHandedOut) << handedOut.size();
  for (const core::ExperimentStep& soFar : handedOut) {
    const auto step = std::find_if(withHandOuts.steps.begin(), withHandOuts.steps.end(),
                                   [&](const core::ExperimentStep& s) { return s.N == soFar.N; });
    ASSERT_NE(step, withHandOuts.steps.end());
    ASSERT_FALSE(soFar.repetitions.empty());
    EXPECT_LT(soFar.repetitions.size(), static_cast<std::size_t>(plan.repetitions));
    for (std::size_t i = 0; i < soFar.repetitions.size(); ++i) {
      const core::Repetition& r = soFar.repetitions[i];
      if (i > 0) {
        EXPECT_GT(r.index, soFar.repetitions[i - 1].index);
      }
      const core::Repetition& whole = step->repetitions.at(r.index);
      EXPECT_EQ(r.seed, whole.seed);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(r.estimate), std::bit_cast<std::uint64_t>(whole.estimate));
      EXPECT_EQ(r.standardError, whole.standardError);
    }
  }
  // Judged against a value of the CSV's own, so that «held» is written too.
  core::ReferenceValue reference;
  reference.value = 1.0L;
  core::ExperimentOutcome a;
  core::ExperimentOutcome b;
  a.plan = b.plan = plan;
  a.run = withHandOuts;
  b.run = without;
  a.reference = b.reference = reference;
  ASSERT_EQ(withHandOuts.steps.size(), row.ladder.size());
  EXPECT_EQ(core::ExperimentCsv(a), core::ExperimentCsv(b));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, HandOuts,
    testing::Values(HandOutRow{"SideBySide", {20000}, 600, std::chrono::milliseconds(0), true},
                    HandOutRow{"LastThroughTheParallelSum", {20 * core::kParallelThreshold + 17}, 0,
                               std::chrono::milliseconds(0), true},
                    HandOutRow{"EachCountApart", {1000, 20000, 50000}, 300, std::chrono::milliseconds(0), true},
                    HandOutRow{"NeverDue", {20000}, 600, std::chrono::hours(1), false}),
    RowName());

// In a process of its own, whose pool is made for 3 usable CPUs: the
// threads that evaluate the integrand, side by side and in the parallel sum.
TEST(RunnerThreadsDeathTest, NeverMoreThanTheUsableCpus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        core::WorkerPool::SetUsableThreads(3);
        std::mutex mutex;
        std::set<std::thread::id> seen;
        const core::ExperimentIntegrand noted([&](double x) -> Extended {
          thread_local bool known = false;
          if (!known) {
            const std::lock_guard lock(mutex);
            seen.insert(std::this_thread::get_id());
            known = true;
          }
          return x;
        });
        // 100: four side by side; 10^6: three side by side, one through the parallel sum.
        ASSERT_EQ(core::SideBySide(4, 1000000, 3), 3);
        core::RunExperiment({.A = 0.0, .B = 1.0, .ladder = {100, 1000000}, .repetitions = 4, .seed = 1}, noted);
        std::exit(seen.size() >= 2 && seen.size() <= 3 ? 0 : 10 + static_cast<int>(seen.size()));
      },
      testing::ExitedWithCode(0), "");
}

TEST(Repetitions, PlansOutOfBoundsAreRefused) {
  const core::ExperimentIntegrand one([](double) -> Extended { return 1.0L; });
  EXPECT_THROW(core::RunExperiment({.ladder = {10}, .repetitions = 0}, one), std::invalid_argument);
  EXPECT_THROW(core::RunExperiment({.ladder = {0}, .repetitions = 5}, one), std::invalid_argument);
  EXPECT_THROW(core::RunExperiment({.A = 0.0, .B = INFINITY, .ladder = {10}, .repetitions = 5}, one),
               std::invalid_argument);
  EXPECT_TRUE(core::RunExperiment({.ladder = {}, .repetitions = 5}, one).steps.empty());
}

// Smooth integrands with their integrals in closed form.
struct CoverageRow {
  std::string name;
  core::ExperimentIntegrand integrand;
  double A;
  double B;
  Extended integral;
};

class Coverage : public testing::TestWithParam<CoverageRow> {};

// Over 2,000 repetitions at N = 1000 the share of intervals that hold the
// integral is 95 % within its own binomial interval. The seeds are fixed:
// the outcome is the same on every run.
TEST_P(Coverage, NearNinetyFivePercent) {
  const CoverageRow& row = GetParam();
  const core::ExperimentPlan plan{.A = row.A, .B = row.B, .ladder = {1000}, .repetitions = 2000, .seed = 20260};
  const core::ExperimentRun run = core::RunExperiment(plan, row.integrand);
  const core::StepSummary s = core::Summarise(1000, run.steps[0].repetitions, row.integral);
  EXPECT_EQ(s.judged, 2000);
  ASSERT_TRUE(s.coverageInterval.has_value());
  EXPECT_LE(s.coverageInterval->low, 0.95) << s.held << " of " << s.judged;
  EXPECT_GE(s.coverageInterval->high, 0.95) << s.held << " of " << s.judged;
  // The standard errors claim the scatter the estimates show.
  EXPECT_NEAR(*s.meanStandardError / *s.deviation, 1.0, 0.05);
  EXPECT_NEAR(*s.rmsError / *s.deviation, 1.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, Coverage,
    testing::Values(
        CoverageRow{"trigquad_sin_half_wave",
                    core::ExperimentIntegrand(trigquad::kFamily[0], trigquad::Coefficients{1.0, 0.0}), 0.0,
                    std::numbers::pi, 1 - std::cos(static_cast<Extended>(std::numbers::pi))},
        CoverageRow{"trigquad_cos", core::ExperimentIntegrand(trigquad::kFamily[1], trigquad::Coefficients{2.0, 0.5}),
                    0.0, 1.0, 2 * std::sin(1.0L) + 0.5L},
        CoverageRow{"trigquad_tg", core::ExperimentIntegrand(trigquad::kFamily[2], trigquad::Coefficients{1.0, 0.0}),
                    0.0, 1.0, -std::log(std::cos(1.0L))},
        // K2 = 0: x / sin 1.
        CoverageRow{"fracquad_sin_linear",
                    core::ExperimentIntegrand(fracquad::kFamily[0], fracquad::Coefficients{1.0, 0.0, 1.0}), 0.5, 2.0,
                    (4.0L - 0.25L) / (2 * std::sin(1.0L))},
        CoverageRow{"square",
                    core::ExperimentIntegrand([](double x) -> Extended { return static_cast<Extended>(x) * x; }), 0.0,
                    1.0, 1.0L / 3}),
    RowName());

}  // namespace
