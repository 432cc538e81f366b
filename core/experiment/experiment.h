// The experiment of many presses: M repetitions of the mean-value estimate
// at each count N of a ladder, each repetition a whole press with a seed of
// its own, and what they show together: how the estimates scatter around
// the integral, how their error falls with N, and how often the 95 %
// interval each one claims holds the integral.
//
// Seeds. Repetition r (0, 1, …) at count N of the experiment with seed E
// presses with
//   RepetitionSeed(E, N, r) = mix(r + mix(E xor mix(N)))   (mod 2^32)
// where mix is the 32-bit finaliser h ^= h >> 16; h *= 0x85EBCA6B;
// h ^= h >> 13; h *= 0xC2B2AE35; h ^= h >> 16. mix is a bijection, so the
// seeds of the repetitions at one N are all different; the seed of a
// repetition depends on E, N and r alone, not on M or on the other counts
// of the ladder, so an experiment can be taken up again or extended.
//   RepetitionSeed(0, 10, 0)        -> 0xD956957C
//   RepetitionSeed(0, 10, 1)        -> 0x402B7BB2
//   RepetitionSeed(2026, 20000, 9999) -> 0xDB3F0685
//
// The ladder. By default the decades from 10 below the typed N, then N:
//   DefaultLadder(20000) -> 10, 100, 1000, 10000, 20000
//   DefaultLadder(1000)  -> 10, 100, 1000
//   DefaultLadder(7)     -> 7;  DefaultLadder(0) -> empty
//
// A repetition's interval holds the reference R when
// |estimate − R| ≤ 1.96 · standard error, at extended precision, the interval
// the press states. The share of repetitions whose interval holds R has its
// own 95 % interval, the exact binomial one of Clopper and Pearson:
//   ClopperPearson95(189, 200) -> [0.90372, 0.97223]
//   ClopperPearson95(0, 20)    -> [0, 1 − 0.025^(1/20)];  (20, 20) -> [0.025^(1/20), 1]
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/extended.h"
#include "core/math_failure.h"

namespace core {

std::uint32_t RepetitionSeed(std::uint32_t experimentSeed, std::int32_t N, std::uint32_t repetition);
// The mix above, alone, for seeds derived the same way.
std::uint32_t SeedMix(std::uint32_t h);

std::vector<std::int32_t> DefaultLadder(std::int32_t N);

// One repetition: what a press with its seed computed, or the error that
// ended it.
struct Repetition {
  std::uint32_t index = 0;  // r
  std::uint32_t seed = 0;
  double estimate = 0.0;                  // when failure is kNone
  std::optional<Extended> standardError;  // as the press has it; empty below two samples
  MathFailure failure = MathFailure::kNone;

  bool Estimated() const { return failure == MathFailure::kNone; }
  // Whether its 95 % interval holds `reference`; empty without an estimate
  // and a standard error.
  std::optional<bool> Holds(Extended reference) const;
};

struct BinomialInterval {
  double low = 0.0;
  double high = 1.0;
};

// The exact two-sided 95 % interval of a share `successes` / `trials`
// (trials ≥ 1, successes ≤ trials).
BinomialInterval ClopperPearson95(std::int64_t successes, std::int64_t trials);

// What the repetitions at one count show.
struct StepSummary {
  std::int32_t N = 0;
  std::int64_t repetitions = 0;  // done, estimated or not
  std::int64_t estimated = 0;
  // Repetitions an error ended, by error; none is dropped silently.
  std::int64_t invalidOp = 0;
  std::int64_t divByZero = 0;
  std::int64_t overflow = 0;
  // Estimated, but with no standard error (fewer than two samples): their
  // interval cannot be judged.
  std::int64_t withoutError = 0;

  // Of the estimates: their mean and their sample standard deviation (the
  // scatter the standard errors claim); values beyond the double range are
  // infinite.
  std::optional<double> mean;
  std::optional<double> deviation;
  // Their quartiles (lower, median, upper; linear between order
  // statistics): a scatter that tells something also where the integral
  // diverges and mean and deviation follow the largest estimates alone.
  //   estimates 1, 2, 3, 4, 100 -> 2, 3, 4
  std::optional<double> lowerQuartile;
  std::optional<double> median;
  std::optional<double> upperQuartile;
  // The mean of the standard errors that exist.
  std::optional<double> meanStandardError;

  // Against the reference, when there is one (taken at extended precision,
  // as a quadrature gives it): the root-mean-square error of
  // the estimates, and how many of the judged intervals (estimate and
  // standard error both there) held it.
  std::optional<double> rmsError;
  std::int64_t judged = 0;
  std::int64_t held = 0;
  std::optional<double> coverage;                    // held / judged
  std::optional<BinomialInterval> coverageInterval;  // ClopperPearson95(held, judged)
};

StepSummary Summarise(std::int32_t N, std::span<const Repetition> repetitions, std::optional<Extended> reference);

// Counts of the estimates in equal bins: bin i holds the estimates in
// [low + i·width, low + (i + 1)·width), the last bin its upper end too.
// The bins span the estimates' range; their number is Rice's rule,
// ⌈2·n^(1/3)⌉ for n estimates, unless one is asked for. All estimates equal:
// one bin of width 0. No estimate: no bin.
//   estimates 1, 2, 3, 4 (n = 4, 4 bins asked) -> low 1, width 0.75, counts 1 1 1 1
//   200 estimates                             -> 12 bins
struct Histogram {
  double low = 0.0;
  double width = 0.0;
  std::vector<std::int64_t> counts;

  std::int64_t Total() const;
};

Histogram HistogramOf(std::span<const Repetition> repetitions, int bins = 0);

struct CurvePoint {
  double x = 0.0;
  double y = 0.0;
};

// The normal density with mean `centre` and deviation `sigma` > 0, scaled to
// the histogram's counts (times total · width), at `points` abscissae evenly
// over the histogram's bins widened to centre ± 4·sigma: the curve the
// counts follow if the estimates are normal about `centre` with that spread.
// None for a histogram of width 0 or a sigma that is not positive.
//   centre 0, sigma 1, one bin [−1, 1) of 100 counts -> y(0) = 200 / √(2π)
std::vector<CurvePoint> NormalOverHistogram(const Histogram& histogram, double centre, double sigma, int points = 121);

}  // namespace core
