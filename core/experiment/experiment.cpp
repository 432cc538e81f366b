/*
 * Supplies the seeds and sample counts for repeated estimates and condenses their results into
 * statistics, a histogram and a normal curve to draw over it. Summarise judges repetitions through
 * Holds and passes the tally to ClopperPearson95, while NormalOverHistogram works from the bins
 * HistogramOf made. Failed repetitions are tallied by kind but kept out of the statistics. The
 * functions share no state, and most intermediate arithmetic runs at extended precision before
 * being stored as double.
 */
#include "core/experiment/experiment.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/sum/chunk_moments.h"

namespace core {

namespace {

// The q-quantile of sorted values, linear between the order statistics
// around (n − 1)·q.
double Quantile(const std::vector<double>& sorted, Extended q) {
  // For 1, 2, 3, 4 and q = 0.25 the place is 0.75, so the result lies three quarters of the way
  // from 1 to 2: 1.75. The values must be sorted and not empty.
  const Extended place = (static_cast<Extended>(sorted.size()) - 1) * q;
  const auto below = static_cast<std::size_t>(place);
  // Covers a single value and q = 1, where there is no upper neighbour to read.
  if (below + 1 >= sorted.size()) return sorted.back();
  const Extended fraction = place - static_cast<Extended>(below);
  return static_cast<double>(sorted[below] + fraction * (static_cast<Extended>(sorted[below + 1]) - sorted[below]));
}

std::optional<double> AsDouble(std::optional<Extended> value) {
  if (!value) return std::nullopt;
  return static_cast<double>(*value);
}

}  // namespace

// Each step can be undone (a shift-xor, or a multiplication by an odd number modulo 2^32), so
// different inputs give different outputs. Zero maps to zero.
std::uint32_t SeedMix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

// For a fixed experiment seed and N, different repetitions get different seeds, since both the
// wrapping addition and SeedMix are one-to-one. The seed depends on these three numbers alone, so
// a repetition can be rerun without the ones before it.
std::uint32_t RepetitionSeed(std::uint32_t experimentSeed, std::int32_t N, std::uint32_t repetition) {
  return SeedMix(repetition + SeedMix(experimentSeed ^ SeedMix(static_cast<std::uint32_t>(N))));
}

std::vector<std::int32_t> DefaultLadder(std::int32_t N) {
  std::vector<std::int32_t> ladder;
  if (N < 1) return ladder;
  // The strict comparison keeps N from appearing twice: 2500 gives 10, 100, 1000, 2500, and 10
  // gives just 10. The counter is 64-bit because the step after 10^9 no longer fits 32 bits.
  for (std::int64_t decade = 10; decade < N; decade *= 10) ladder.push_back(static_cast<std::int32_t>(decade));
  ladder.push_back(N);
  return ladder;
}

// No verdict without an estimate or a standard error, which differs from a miss. The bound is
// inclusive, so with an error of 0 the interval holds exactly when the estimate equals the
// reference.
std::optional<bool> Repetition::Holds(Extended reference) const {
  if (!Estimated() || !standardError) return std::nullopt;
  return std::fabs(static_cast<Extended>(estimate) - reference) <= kInterval95 * *standardError;
}

BinomialInterval ClopperPearson95(std::int64_t successes, std::int64_t trials) {
  if (trials < 1 || successes < 0 || successes > trials)
    throw std::invalid_argument("ClopperPearson95: successes must lie in 0 … trials, trials ≥ 1");
  using Binomial = boost::math::binomial_distribution<double>;
  // Each tail gets 0.025, together the 5 % left outside. For 0 successes in 10 trials the interval
  // runs from 0 to about 0.31.
  const auto n = static_cast<double>(trials);
  const auto k = static_cast<double>(successes);
  return {Binomial::find_lower_bound_on_p(n, k, 0.025), Binomial::find_upper_bound_on_p(n, k, 0.025)};
}

StepSummary Summarise(std::int32_t N, std::span<const Repetition> repetitions, std::optional<Extended> reference) {
  StepSummary summary;
  summary.N = N;
  summary.repetitions = static_cast<std::int64_t>(repetitions.size());
  Moments estimates;
  std::vector<double> sorted;
  sorted.reserve(repetitions.size());
  Extended standardErrors = 0.0L;
  std::int64_t withError = 0;
  Extended squaredErrors = 0.0L;
  for (const Repetition& repetition : repetitions) {
    switch (repetition.failure) {
      // The continue statements leave the switch for the next repetition, so a failed one reaches
      // neither the moments nor the sorted values.
      case MathFailure::kInvalidOp:
        ++summary.invalidOp;
        continue;
      case MathFailure::kDivByZero:
        ++summary.divByZero;
        continue;
      case MathFailure::kOverflow:
        ++summary.overflow;
        continue;
      case MathFailure::kNone:
        break;
    }
    ++summary.estimated;
    estimates.Add(repetition.estimate);
    sorted.push_back(repetition.estimate);
    if (repetition.standardError) {
      standardErrors += *repetition.standardError;
      ++withError;
    } else {
      ++summary.withoutError;
    }
    if (reference) {
      const Extended error = static_cast<Extended>(repetition.estimate) - *reference;
      squaredErrors += error * error;
      if (const std::optional<bool> held = repetition.Holds(*reference)) {
        // Judged counts repetitions that gave a verdict, which can be fewer than those estimated;
        // it is the denominator of the coverage.
        ++summary.judged;
        if (*held) ++summary.held;
      }
    }
  }
  if (summary.estimated > 0) {
    summary.mean = static_cast<double>(estimates.Mean());
    summary.deviation = AsDouble(DeviationOf(estimates));
    // Quantile reads neighbours by index, so sorting has to come first.
    std::sort(sorted.begin(), sorted.end());
    summary.lowerQuartile = Quantile(sorted, 0.25L);
    summary.median = Quantile(sorted, 0.5L);
    summary.upperQuartile = Quantile(sorted, 0.75L);
    if (reference) summary.rmsError = static_cast<double>(std::sqrt(squaredErrors / summary.estimated));
  }
  if (withError > 0) summary.meanStandardError = static_cast<double>(standardErrors / withError);
  if (summary.judged > 0) {
    summary.coverage = static_cast<double>(summary.held) / static_cast<double>(summary.judged);
    summary.coverageInterval = ClopperPearson95(summary.held, summary.judged);
  }
  return summary;
}

std::int64_t Histogram::Total() const {
  std::int64_t total = 0;
  for (const std::int64_t count : counts) total += count;
  return total;
}

Histogram HistogramOf(std::span<const Repetition> repetitions, int bins) {
  Histogram histogram;
  std::int64_t n = 0;
  double low = 0.0;
  double high = 0.0;
  for (const Repetition& repetition : repetitions) {
    if (!repetition.Estimated()) continue;
    low = n == 0 ? repetition.estimate : std::min(low, repetition.estimate);
    high = n == 0 ? repetition.estimate : std::max(high, repetition.estimate);
    ++n;
  }
  if (n == 0) return histogram;
  histogram.low = low;
  // The span at extended precision: high − low can pass the double range.
  const Extended span = static_cast<Extended>(high) - low;
  if (span == 0.0L) {
    // Equal estimates, or a single one, share one bin, and returning here avoids dividing by a
    // zero span below. Width is not set on this path.
    histogram.counts = {n};
    return histogram;
  }
  // A bin count below 1 asks for a choice by sample size, twice the cube root rounded up: 100
  // estimates give 10 bins.
  if (bins < 1) bins = static_cast<int>(std::ceil(2.0 * std::cbrt(static_cast<double>(n))));
  histogram.width = static_cast<double>(span / bins);
  histogram.counts.assign(static_cast<std::size_t>(bins), 0);
  for (const Repetition& repetition : repetitions) {
    if (!repetition.Estimated()) continue;
    const Extended place = (repetition.estimate - static_cast<Extended>(low)) / span * bins;
    // The largest estimate lands at place = bins, one past the end, and is put in the last bin.
    // With estimates from 0 to 10 in 5 bins, 5 goes to bin 2 and 10 to bin 4.
    const auto bin = std::min(static_cast<std::int64_t>(place), static_cast<std::int64_t>(bins - 1));
    ++histogram.counts[static_cast<std::size_t>(bin)];
  }
  return histogram;
}

std::vector<CurvePoint> NormalOverHistogram(const Histogram& histogram, double centre, double sigma, int points) {
  std::vector<CurvePoint> curve;
  // Written as a negation so that a NaN sigma is refused too. At least two points are needed
  // because the step divides by points − 1.
  if (!(sigma > 0.0) || histogram.width <= 0.0 || points < 2) return curve;
  const Extended binsHigh = histogram.low + static_cast<Extended>(histogram.width) * histogram.counts.size();
  // The curve spans the bars or four sigmas either side of the centre, whichever reaches further
  // at each end.
  const Extended from = std::min<Extended>(histogram.low, centre - 4.0L * sigma);
  const Extended to = std::max<Extended>(binsHigh, centre + 4.0L * sigma);
  // Total count times bin width is the area of the bars, so the density scaled by it encloses the
  // same area and can be compared with their heights.
  const Extended scale = static_cast<Extended>(histogram.Total()) * histogram.width /
                         (sigma * std::sqrt(2.0L * std::numbers::pi_v<Extended>));
  curve.reserve(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    const Extended x = from + (to - from) * i / (points - 1);
    const Extended z = (x - centre) / sigma;
    curve.push_back({static_cast<double>(x), static_cast<double>(scale * std::exp(-z * z / 2))});
  }
  return curve;
}

}  // namespace core
