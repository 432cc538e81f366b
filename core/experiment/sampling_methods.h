// Three more Monte Carlo methods beside the mean-value repetitions of an
// experiment, each repeated M times at every count N of its ladder with
// seeds of its own, so that their errors can be set side by side with the
// mean-value method's at the same cost in evaluations of f:
//
//   hit-or-miss   N points (x, y) uniform in the rectangle [A, B] × [lo, hi]
//                 that bounds f; the share p̂ under the graph (y < f(x))
//                 gives (B − A)·(lo + (hi − lo)·p̂). Variance
//                 (B − A)²·(hi − lo)²·p(1 − p) / N, larger than the
//                 mean-value method's; standard error from p̂, the 95 %
//                 interval estimate ± 1.96·σ as a press states it.
//   stratified    N strata of [A, B], one uniform point in each:
//                 (B − A)/N · Σ f(A + (B − A)(i + u_i)/N). For a smooth f the
//                 variance is about (B − A)³ / (12 N³) · ∫ f'², exactly so
//                 for a linear f. One point a stratum shows no spread: no
//                 standard error, so no interval to judge.
//   antithetic    P = ⌈N/2⌉ pairs x and A + B − x, x uniform on [A, B]:
//                 (B − A) · mean of (f(x) + f(A + B − x))/2. Variance
//                 (B − A)² · Var g / P for g the pair's mean; exact for a
//                 linear f. Standard error from the pairs' spread.
//
// The bounding rectangle. [lo, hi] is the range of f's values at
// kBoundingPoints abscissae evenly over [A, B], ends included: the rectangle
// of a monotone f or one whose extremes lie at those points, and within
// (B − A)²/kBoundingPoints²·max|f''|/8 of it otherwise.
//   f(x) = x² on [0, 1]   -> [0, 1];   sin on [0, 1] -> [0, sin 1]
//   f(x) = x(1 − x) on [0, 1] -> [0, 0.25] (x = 0.5 is a grid point)
//   a pole inside or an infinite value -> the failure that ended it
//
// Seeds. Repetition r at count N of method m (0 hit-or-miss, 1 stratified,
// 2 antithetic) of the experiment with seed E is drawn with
//   MethodSeed(m, E, N, r) = RepetitionSeed(mix(E + 0x9E3779B9·(m + 1)), N, r)
// (mod 2^32, mix as in experiment.h): each method's seeds apart from the
// mean-value repetitions' and from one another, depending on E, N and r
// alone. Every method draws its u's (hit-or-miss: u for x, then v for y,
// per point) from the random source seeded afresh with it.
//   MethodSeed(kHitOrMiss, 0, 10, 0)    -> 0x2833911F
//   MethodSeed(kStratified, 0, 10, 0)   -> 0x9FD6A3D1
//   MethodSeed(kAntithetic, 5, 1000, 7) -> 0x2965F1AA
//
// Every repetition is a Repetition (experiment.h): Summarise gives each
// method's RMS error, mean standard error and coverage per count, as it
// gives the mean-value method's.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/experiment/experiment.h"
#include "core/experiment/experiment_runner.h"
#include "core/extended.h"
#include "core/math_failure.h"
#include "core/sum/random_source.h"

namespace core {

enum class SamplingMethod { kHitOrMiss, kStratified, kAntithetic };

inline constexpr std::array kSamplingMethods = {SamplingMethod::kHitOrMiss, SamplingMethod::kStratified,
                                                SamplingMethod::kAntithetic};

inline constexpr int kBoundingPoints = 1025;

// The method's name as the readouts and the terminal write it:
// "попадание в прямоугольник", "расслоенная выборка", "антитетические пары";
// and a short one in Latin letters for keys and columns:
// "hit-or-miss", "stratified", "antithetic".
std::string_view MethodName(SamplingMethod method);
std::string_view MethodKey(SamplingMethod method);

std::uint32_t MethodSeed(SamplingMethod method, std::uint32_t experimentSeed, std::int32_t N,
                         std::uint32_t repetition);

// The bounding rectangle's heights, or the failure that ended their search.
struct BoundingBox {
  Extended low = 0.0L;
  Extended high = 0.0L;
  MathFailure failure = MathFailure::kNone;
};

BoundingBox BoundingBoxOf(const ExperimentIntegrand& integrand, double A, double B);

// One repetition of `method` with `seed`, on the calling thread. `box` is
// the hit-or-miss method's (the others leave it unread). Returns early, as
// cancelled (empty), when `stop` becomes true; looked at every 2^16 points.
std::optional<Repetition> RunMethodRepetition(SamplingMethod method, RandomSource& source,
                                              const ExperimentIntegrand& integrand, const BoundingBox& box, double A,
                                              double B, std::int32_t N, std::uint32_t index, std::uint32_t seed,
                                              const std::atomic<bool>* stop = nullptr);

// All the repetitions of one method: a step per count of the ladder, those
// done in the order of their index.
struct MethodRun {
  SamplingMethod method = SamplingMethod::kHitOrMiss;
  std::vector<ExperimentStep> steps;
};

struct MethodsRun {
  std::vector<MethodRun> methods;  // one per kSamplingMethods, in its order
  bool cancelled = false;
};

// Every method's M repetitions at every count of the plan's ladder, spread
// over the usable CPUs (a repetition a thread at a time, the smallest counts
// first). The observer hears, on the calling thread every 5 ms or so and once
// at the end, the repetitions and points done of all three methods; false
// cancels within 2^16 points a thread, keeping the repetitions done. Throws
// std::invalid_argument for a plan RunExperiment refuses.
MethodsRun RunMethods(const ExperimentPlan& plan, const ExperimentIntegrand& integrand,
                      const ExperimentObserver& observer = {});

// Summarise of each step of one method's run.
std::vector<StepSummary> SummariseMethod(const MethodRun& run, std::optional<Extended> reference);

}  // namespace core
