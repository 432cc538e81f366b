// What the repetitions of an experiment show together: their seeds, the
// default ladder, the summary of one count, the coverage's own interval,
// the histogram and the normal curve over it.
#include "core/experiment/experiment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/math_failure.h"
#include "row_name.h"

namespace {

using core::Extended;
using core::MathFailure;
using core::Repetition;

TEST(MathFailures, KnowTheirErrorAndItsMessage) {
  const core::EInvalidOp invalid;
  const core::EDivByZero divByZero;
  const core::EOverflow overflow;
  // Each row refers to its exception through the base class, so FailureOf has to find the kind
  // from the object itself. The exceptions are named locals because the rows hold references,
  // which need them alive through the loop.
  const struct {
    const core::EMathError& error;
    MathFailure failure;
  } rows[] = {
      {invalid, MathFailure::kInvalidOp}, {divByZero, MathFailure::kDivByZero}, {overflow, MathFailure::kOverflow}};
  for (const auto& row : rows) {
    EXPECT_EQ(core::FailureOf(row.error), row.failure);
    EXPECT_EQ(core::FailureMessage(row.failure), row.error.Message());
  }
  EXPECT_EQ(core::FailureMessage(MathFailure::kNone), "");
}

// The three inputs of the mix, then the seed they have to give.
struct SeedRow {
  std::string name;
  std::uint32_t experimentSeed;
  std::int32_t N;
  std::uint32_t repetition;
  std::uint32_t seed;
};

class Seeds : public testing::TestWithParam<SeedRow> {};

// Pinned: a saved experiment is taken up again with the same seeds.
TEST_P(Seeds, AreTheDocumentedMix) {
  const SeedRow& row = GetParam();
  EXPECT_EQ(core::RepetitionSeed(row.experimentSeed, row.N, row.repetition), row.seed);
}

// The first two rows differ in the repetition alone; the third has every input nonzero, with 9999
// the last of ten thousand repetitions counted from 0.
INSTANTIATE_TEST_SUITE_P(Experiment, Seeds,
                         testing::Values(SeedRow{"first", 0, 10, 0, 0xD956957Cu},
                                         SeedRow{"second", 0, 10, 1, 0x402B7BB2u},
                                         SeedRow{"later", 2026, 20000, 9999, 0xDB3F0685u}),
                         RowName());

TEST(Seeds, DifferAcrossRepetitionsAndCountsAndExperiments) {
  std::set<std::uint32_t> atOneCount;
  // The set drops duplicates, so its size equals the number of calls only when no two seeds agree.
  // Independent random 32-bit values would not promise that: among 100000 of them about 1.16 equal
  // pairs are expected (100000² / 2 / 2^32).
  for (std::uint32_t r = 0; r < 100000; ++r) atOneCount.insert(core::RepetitionSeed(7, 1000, r));
  EXPECT_EQ(atOneCount.size(), 100000u);
  // Changing the count alone, or the experiment's seed alone, already has to change the seed of
  // repetition 0.
  EXPECT_NE(core::RepetitionSeed(7, 1000, 0), core::RepetitionSeed(7, 100, 0));
  EXPECT_NE(core::RepetitionSeed(7, 1000, 0), core::RepetitionSeed(8, 1000, 0));
}

struct LadderRow {
  std::string name;
  std::int32_t N;
  std::vector<std::int32_t> ladder;
};

class Ladder : public testing::TestWithParam<LadderRow> {};

// The ladder is every power of ten from 10 that is below N, then N itself. So 20000 ends with
// 10000, 20000, while 1000, a decade itself, stands once. Below ten N is the only step, and a
// count of zero or less has none.
TEST_P(Ladder, DecadesUpToN) { EXPECT_EQ(core::DefaultLadder(GetParam().N), GetParam().ladder); }

// In the largest row the decade after 1000000000 does not fit in 32 bits, so the ladder has to
// stop before a step overflows and still end with N.
INSTANTIATE_TEST_SUITE_P(
    Experiment, Ladder,
    testing::Values(LadderRow{"twenty_thousand", 20000, {10, 100, 1000, 10000, 20000}},
                    LadderRow{"a_decade", 1000, {10, 100, 1000}}, LadderRow{"eleven", 11, {10, 11}},
                    LadderRow{"ten", 10, {10}}, LadderRow{"below_ten", 7, {7}}, LadderRow{"zero", 0, {}},
                    LadderRow{"negative", -5, {}},
                    LadderRow{"largest",
                              2147483647,
                              {10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 2147483647}}),
    RowName());

TEST(ClopperPearson, MeetsItsDefinition) {
  // The ends at 0 and at n in closed form.
  const Extended edge = std::pow(0.025L, 1.0L / 20);
  // With no success in 20 the upper end solves (1 − p)^20 = 0.025, so it is 1 − 0.025^(1/20) ≈
  // 0.168; the lower end is exactly 0.
  const core::BinomialInterval none = core::ClopperPearson95(0, 20);
  EXPECT_EQ(none.low, 0.0);
  EXPECT_NEAR(none.high, static_cast<double>(1 - edge), 1e-12);
  // The mirror image: p^20 = 0.025 gives a lower end of about 0.832, and the upper end is exactly
  // 1.
  const core::BinomialInterval all = core::ClopperPearson95(20, 20);
  EXPECT_NEAR(all.low, static_cast<double>(edge), 1e-12);
  EXPECT_EQ(all.high, 1.0);
  // Inside: P(X >= k | low) = P(X <= k | high) = 2.5 %, summed here by hand.
  constexpr int n = 200;
  const int k = 189;
  const core::BinomialInterval inside = core::ClopperPearson95(k, n);
  // Sums the binomial probabilities of from…to successes in n trials. Each term is built from
  // logarithms, since 200! is beyond the range of a double. It needs p strictly between 0 and 1,
  // where both logarithms are finite.
  const auto tail = [](double p, int from, int to) {
    long double sum = 0;
    for (int i = from; i <= to; ++i)
      sum += std::exp(std::lgamma(n + 1.0L) - std::lgamma(i + 1.0L) - std::lgamma(n - i + 1.0L) +
                      i * std::log(static_cast<long double>(p)) + (n - i) * std::log1p(-static_cast<long double>(p)));
    return static_cast<double>(sum);
  };
  EXPECT_NEAR(tail(inside.low, k, n), 0.025, 1e-9);
  EXPECT_NEAR(tail(inside.high, 0, k), 0.025, 1e-9);
  EXPECT_NEAR(inside.low, 0.90372, 1e-5);
  EXPECT_NEAR(inside.high, 0.97223, 1e-5);
  // More successes than trials, and no trials at all, are refused with an exception instead of
  // getting an interval.
  EXPECT_THROW(core::ClopperPearson95(3, 2), std::invalid_argument);
  EXPECT_THROW(core::ClopperPearson95(0, 0), std::invalid_argument);
}

// A null standardError makes a repetition that has an estimate but no confidence interval, so it
// counts towards the mean and not towards the coverage.
Repetition Estimated(double estimate, std::optional<Extended> standardError) {
  Repetition repetition;
  repetition.estimate = estimate;
  repetition.standardError = standardError;
  return repetition;
}

// The estimate keeps its default value, which must never reach the mean, the quartiles or the
// histogram.
Repetition Failed(MathFailure failure) {
  Repetition repetition;
  repetition.failure = failure;
  return repetition;
}

// Reference 1: one interval holds it, one does not, one cannot be judged,
// and one repetition of each error.
const std::vector<Repetition> kMixed = {Estimated(1.25, 0.25L),         Estimated(0.25, 0.25L),
                                        Estimated(1.0, std::nullopt),   Failed(MathFailure::kDivByZero),
                                        Failed(MathFailure::kOverflow), Failed(MathFailure::kInvalidOp)};

TEST(Summary, CountsEveryRepetitionAndJudgesOnlyWhatItCan) {
  const core::StepSummary s = core::Summarise(100, kMixed, 1.0);
  EXPECT_EQ(s.N, 100);
  EXPECT_EQ(s.repetitions, 6);
  EXPECT_EQ(s.estimated, 3);
  EXPECT_EQ(s.divByZero, 1);
  EXPECT_EQ(s.overflow, 1);
  EXPECT_EQ(s.invalidOp, 1);
  EXPECT_EQ(s.withoutError, 1);
  // The mean is over the three estimates alone: (1.25 + 0.25 + 1.0) / 3 ≈ 0.833. Dividing by all
  // six repetitions would give 0.417.
  EXPECT_DOUBLE_EQ(*s.mean, 2.5 / 3);
  // The sample deviation divides by one less than the number of estimates: the squares add up to
  // about 0.5417, and √(0.5417 / 2) ≈ 0.520.
  EXPECT_DOUBLE_EQ(
      *s.deviation,
      std::sqrt((std::pow(1.25 - 2.5 / 3, 2) + std::pow(0.25 - 2.5 / 3, 2) + std::pow(1.0 - 2.5 / 3, 2)) / 2));
  // Averaged over the two repetitions that have a standard error; the third estimate does not
  // count as a zero.
  EXPECT_DOUBLE_EQ(*s.meanStandardError, 0.25);
  // The errors from the reference 1 are 0.25, −0.75 and 0. The estimate without a standard error
  // takes part too, giving √(0.625 / 3) ≈ 0.456.
  EXPECT_DOUBLE_EQ(*s.rmsError, std::sqrt((0.0625 + 0.5625 + 0.0) / 3));
  // 1.25 lies one standard error from the reference and is held; 0.25 lies three away and is not.
  // The estimate 1.0 hits the reference exactly but has no interval, so it is not judged.
  EXPECT_EQ(s.judged, 2);
  EXPECT_EQ(s.held, 1);
  EXPECT_DOUBLE_EQ(*s.coverage, 0.5);
  const core::BinomialInterval expected = core::ClopperPearson95(1, 2);
  // Exact equality is meant: the summary's interval has to be the one ClopperPearson95 gives for 1
  // held of 2 judged.
  EXPECT_EQ(s.coverageInterval->low, expected.low);
  EXPECT_EQ(s.coverageInterval->high, expected.high);
}

TEST(Summary, QuartilesIgnoreTheLargestEstimates) {
  const std::vector<Repetition> tail = {Estimated(100, 1.0L), Estimated(2, 1.0L), Estimated(4, 1.0L),
                                        Estimated(1, 1.0L),   Estimated(3, 1.0L), Failed(MathFailure::kDivByZero)};
  const core::StepSummary s = core::Summarise(10, tail, std::nullopt);
  // A quartile stands at position q·(n − 1) of the sorted estimates. Here they are 1, 2, 3, 4,
  // 100, so the positions 1, 2 and 3 give 2, 3 and 4, and 100 could be any larger number without
  // moving them. The failed repetition is left out of n.
  EXPECT_EQ(*s.lowerQuartile, 2.0);
  EXPECT_EQ(*s.median, 3.0);
  EXPECT_EQ(*s.upperQuartile, 4.0);
  // A single estimate is all three of its quartiles.
  const core::StepSummary one = core::Summarise(10, std::vector<Repetition>{Estimated(7, std::nullopt)}, 0.0);
  EXPECT_EQ(*one.lowerQuartile, 7.0);
  EXPECT_EQ(*one.median, 7.0);
  EXPECT_EQ(*one.upperQuartile, 7.0);
  // Between order statistics: 1, 2 -> 1.25, 1.5, 1.75.
  const core::StepSummary two =
      core::Summarise(10, std::vector<Repetition>{Estimated(2, 1.0L), Estimated(1, 1.0L)}, 0.0);
  EXPECT_EQ(*two.lowerQuartile, 1.25);
  EXPECT_EQ(*two.median, 1.5);
  EXPECT_EQ(*two.upperQuartile, 1.75);
}

TEST(Summary, WithoutReferenceOrEstimates) {
  const core::StepSummary noReference = core::Summarise(100, kMixed, std::nullopt);
  EXPECT_TRUE(noReference.mean.has_value());
  EXPECT_FALSE(noReference.rmsError.has_value());
  // Without a reference no interval can be judged, and the coverage is then absent rather than 0,
  // which would read as every interval having missed.
  EXPECT_EQ(noReference.judged, 0);
  EXPECT_FALSE(noReference.coverage.has_value());
  EXPECT_FALSE(noReference.coverageInterval.has_value());

  const std::vector<Repetition> failed(3, Failed(MathFailure::kOverflow));
  // With no estimate to work on, the statistics are absent rather than zero or NaN, while the
  // failures are still counted.
  const core::StepSummary none = core::Summarise(10, failed, 1.0);
  EXPECT_EQ(none.overflow, 3);
  EXPECT_EQ(none.estimated, 0);
  EXPECT_FALSE(none.mean.has_value());
  EXPECT_FALSE(none.median.has_value());
  EXPECT_FALSE(none.rmsError.has_value());
  EXPECT_FALSE(none.meanStandardError.has_value());
}

TEST(Summary, HugeEstimatesStayInRange) {
  // Their squared errors pass the double range; the mean and RMS do not.
  const std::vector<Repetition> huge = {Estimated(1e300, 1e299L), Estimated(-1e300, 1e299L)};
  // The two estimates cancel in the mean, while the RMS error is their common size, 1e300,
  // although its square would be 1e600.
  const core::StepSummary s = core::Summarise(10, huge, 0.0);
  EXPECT_DOUBLE_EQ(*s.rmsError, 1e300);
  EXPECT_DOUBLE_EQ(*s.mean, 0.0);
}

TEST(Histogram, BinsSpanTheEstimates) {
  std::vector<Repetition> four = {Estimated(4, 1.0L), Estimated(1, 1.0L), Estimated(3, 1.0L), Estimated(2, 1.0L),
                                  Failed(MathFailure::kDivByZero)};
  // The width is (4 − 1) / 4 = 0.75, with edges at 1, 1.75, 2.5, 3.25 and 4. The largest estimate
  // divides out to index 3 / 0.75 = 4, one past the last bin, so it has to be put back into bin 3.
  // The failed repetition is in no bin.
  const core::Histogram h = core::HistogramOf(four, 4);
  EXPECT_EQ(h.low, 1.0);
  EXPECT_EQ(h.width, 0.75);
  EXPECT_EQ(h.counts, (std::vector<std::int64_t>{1, 1, 1, 1}));  // the largest in the last bin

  std::vector<Repetition> many;
  for (int i = 0; i < 200; ++i) many.push_back(Estimated(std::sin(i * 1.7), 1.0L));
  // Without a given number of bins it follows from the number of estimates by the Rice rule,
  // rounded up: 2·∛200 ≈ 11.7 gives 12.
  const core::Histogram rice = core::HistogramOf(many);
  EXPECT_EQ(rice.counts.size(), 12u);
  EXPECT_EQ(rice.Total(), 200);

  // Equal estimates span no range; they share one bin of width 0, so code that divides by the
  // width has to allow for it.
  const core::Histogram same = core::HistogramOf(std::vector<Repetition>(5, Estimated(2.5, 0.0L)));
  EXPECT_EQ(same.low, 2.5);
  EXPECT_EQ(same.width, 0.0);
  EXPECT_EQ(same.counts, (std::vector<std::int64_t>{5}));
  // Without estimates there are no bins at all, not one empty bin.
  EXPECT_TRUE(core::HistogramOf(std::vector<Repetition>{Failed(MathFailure::kOverflow)}).counts.empty());
}

TEST(NormalCurve, ScaledToTheCounts) {
  const core::Histogram h{.low = -1.0, .width = 2.0, .counts = {100}};
  // The 81 points run from four deviations below the mean to four above in steps of 0.1, which
  // puts the mean at index 40. The peak there is total · width / (σ√(2π)) = 200 / 2.5066 ≈ 79.8.
  const std::vector<core::CurvePoint> curve = core::NormalOverHistogram(h, 0.0, 1.0, 81);
  ASSERT_EQ(curve.size(), 81u);
  EXPECT_DOUBLE_EQ(curve.front().x, -4.0);
  EXPECT_DOUBLE_EQ(curve.back().x, 4.0);
  EXPECT_NEAR(curve[40].x, 0.0, 1e-15);
  EXPECT_NEAR(curve[40].y, 200 / std::sqrt(2 * std::numbers::pi), 1e-12);
  // Its area is the histogram's: total times width.
  double area = 0.0;
  // The trapezoid rule. The tails beyond four deviations hold about 0.006 % of the area, some
  // 0.013 of 200, well within the tolerance.
  for (std::size_t i = 1; i < curve.size(); ++i)
    area += (curve[i].x - curve[i - 1].x) * (curve[i].y + curve[i - 1].y) / 2;
  EXPECT_NEAR(area, 200.0, 0.2);
  // A deviation of 0 has no density to draw, and a bin of width 0 has no area to scale to; both
  // give an empty curve.
  EXPECT_TRUE(core::NormalOverHistogram(h, 0.0, 0.0).empty());
  EXPECT_TRUE(core::NormalOverHistogram(core::Histogram{.low = 1.0, .width = 0.0, .counts = {3}}, 1.0, 1.0).empty());
}

}  // namespace
