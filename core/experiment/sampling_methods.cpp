/*
 * Runs three sampling estimates of an integral many times over a ladder of counts, on several
 * threads. RunMethods checks the plan, finds the bounding rectangle once, then lets threads take
 * task numbers from a shared counter; each number fixes the step, the method and the repetition,
 * and so the seed and the result slot. A failed evaluation of f becomes part of its repetition's
 * result, while a stop leaves the slot empty. After the join the filled slots are gathered by
 * method and count, ready for SummariseMethod. Results depend on the plan and f, not on which
 * thread took which task.
 */
#include "core/experiment/sampling_methods.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <mutex>
#include <stdexcept>

#include "core/errors.h"
#include "core/sum/chunk_moments.h"
#include "core/sum/worker_pool.h"

namespace core {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kReportEvery = std::chrono::milliseconds(5);
// Looked at when i % 65,536 is 65,535, so a repetition of fewer points runs to its end even after
// a stop.
constexpr std::int32_t kStopCheckEvery = 1 << 16;


// The abscissa a uniform u in [0, 1) stands for, as the press maps its draws.
double Abscissa(Extended width, double A, Extended u) { return static_cast<double>(width * u + A); }

// Both infinities and NaN end the repetition here; let through, one such value would spoil the
// whole sum or count as a miss.
Extended Checked(Extended y) {
  if (!std::isfinite(y)) throw EOverflow();
  return y;
}

bool Stopped(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(std::memory_order_relaxed); }

std::optional<Repetition> HitOrMiss(RandomSource& source, const ExperimentIntegrand& f, const BoundingBox& box,
                                    double A, double B, std::int32_t N, Repetition repetition,
                                    const std::atomic<bool>* stop) {
  // Without bounds there is no rectangle to draw in, so every repetition at every N carries the
  // box's failure and draws nothing.
  if (box.failure != MathFailure::kNone) {
    repetition.failure = box.failure;
    return repetition;
  }
  const Extended width = static_cast<Extended>(B) - A;
  const Extended height = box.high - box.low;
  std::int64_t hits = 0;
  for (std::int32_t i = 0; i < N; ++i) {
    if (i % kStopCheckEvery == kStopCheckEvery - 1 && Stopped(stop)) return std::nullopt;
    // A word scaled by 2^-32 lies in [0, 1): 2^31 gives 0.5. The two draws stand in separate
    // statements to fix their order; swapping them changes the results of every seed.
    const Extended u = static_cast<Extended>(source.NextWord()) * 0x1p-32L;
    const Extended v = static_cast<Extended>(source.NextWord()) * 0x1p-32L;
    const Extended y = box.low + height * v;
    // The strict comparison suits a constant f: for f = 3 the box has no height, y is 3, nothing
    // hits, and the estimate is still width · 3.
    if (y < Checked(f(Abscissa(width, A, u)))) ++hits;
  }
  const Extended share = static_cast<Extended>(hits) / N;
  repetition.estimate = static_cast<double>(width * (box.low + height * share));
  // One point would divide by N − 1 = 0, so it gets no standard error. With 1 hit in 4 the share
  // is 0.25, the deviation sqrt(0.25 · 0.75 · 4 / 3) = 0.5, and the error 0.25 · |width| · height.
  if (N >= 2) {
    // The indicator's sample deviation, N − 1 in the denominator.
    const Extended deviation = std::sqrt(share * (1 - share) * N / (N - 1));
    repetition.standardError = std::fabs(width) * height * deviation / std::sqrt(static_cast<Extended>(N));
  }
  return repetition;
}

std::optional<Repetition> Stratified(RandomSource& source, const ExperimentIntegrand& f, double A, double B,
                                     std::int32_t N, Repetition repetition, const std::atomic<bool>* stop) {
  const Extended width = static_cast<Extended>(B) - A;
  Extended sum = 0.0L;
  for (std::int32_t i = 0; i < N; ++i) {
    if (i % kStopCheckEvery == kStopCheckEvery - 1 && Stopped(stop)) return std::nullopt;
    const Extended u = static_cast<Extended>(source.NextWord()) * 0x1p-32L;
    // Point i falls in the i-th of N equal strata: for N = 4, i = 2, u = 0.5 it lies at 0.625 of
    // the width.
    sum += Checked(f(Abscissa(width, A, (i + u) / N)));
  }
  // Finite values can still add up past the range, so the result is checked as well as each term.
  repetition.estimate = static_cast<double>(Checked(width * sum / N));
  return repetition;
}

std::optional<Repetition> Antithetic(RandomSource& source, const ExperimentIntegrand& f, double A, double B,
                                     std::int32_t N, Repetition repetition, const std::atomic<bool>* stop) {
  const Extended width = static_cast<Extended>(B) - A;
  // Rounds half of N up without forming N + 1, which would overflow at the largest N. N = 7 gives
  // 4 pairs, hence 8 evaluations, though progress counts 7 points.
  const std::int32_t pairs = N / 2 + N % 2;
  Moments moments;
  for (std::int32_t i = 0; i < pairs; ++i) {
    if (i % kStopCheckEvery == kStopCheckEvery - 1 && Stopped(stop)) return std::nullopt;
    const Extended u = static_cast<Extended>(source.NextWord()) * 0x1p-32L;
    const double x = Abscissa(width, A, u);
    // Mirrors x as already rounded to double, so the partner belongs to the point really
    // evaluated: on [0, 1], 0.25 goes with 0.75.
    const auto mirror = static_cast<double>(static_cast<Extended>(A) + B - x);
    // The two halves of a pair depend on each other, so their mean enters as one observation, and
    // the standard error divides by the root of the pairs, not of N.
    moments.Add((Checked(f(x)) + Checked(f(mirror))) / 2);
  }
  repetition.estimate = static_cast<double>(Checked(width * moments.Mean()));
  if (const std::optional<Extended> deviation = DeviationOf(moments))
    repetition.standardError = std::fabs(width) * *deviation / std::sqrt(static_cast<Extended>(pairs));
  return repetition;
}

// The points a repetition of the method at N takes: what its progress counts.
std::int64_t PointsOf(std::int32_t N) { return N; }

}  // namespace

std::string_view MethodName(SamplingMethod method) {
  switch (method) {
    case SamplingMethod::kHitOrMiss:
      return "попадание в прямоугольник";
    case SamplingMethod::kStratified:
      return "расслоенная выборка";
    case SamplingMethod::kAntithetic:
      return "антитетические пары";
  }
  // Reached only by a value outside the enumeration, which gets an empty name.
  return {};
}

std::string_view MethodKey(SamplingMethod method) {
  switch (method) {
    case SamplingMethod::kHitOrMiss:
      return "hit-or-miss";
    case SamplingMethod::kStratified:
      return "stratified";
    case SamplingMethod::kAntithetic:
      return "antithetic";
  }
  return {};
}

// The enumerator's number goes into the seed, so reordering SamplingMethod changes every draw.
// Adding 1 keeps method 0 from using the experiment's own seed unshifted; the unsigned arithmetic
// wraps, so for seed 0 method 1 mixes 0x3C6EF372.
std::uint32_t MethodSeed(SamplingMethod method, std::uint32_t experimentSeed, std::int32_t N,
                         std::uint32_t repetition) {
  const auto m = static_cast<std::uint32_t>(method);
  return RepetitionSeed(SeedMix(experimentSeed + 0x9E3779B9u * (m + 1)), N, repetition);
}

BoundingBox BoundingBoxOf(const ExperimentIntegrand& integrand, double A, double B) {
  BoundingBox box;
  const Extended width = static_cast<Extended>(B) - A;
  try {
    for (int i = 0; i < kBoundingPoints; ++i) {
      // The last abscissa is B itself, since width + A may round to a neighbour of it. The others
      // step by 1/1024 of the width: i = 512 is the middle.
      const double x = i == kBoundingPoints - 1 ? B : Abscissa(width, A, static_cast<Extended>(i) / (kBoundingPoints - 1));
      const Extended y = Checked(integrand(x));
      // The first value sets both bounds; starting from the default zeros would stretch the box of
      // an f that stays above 5 down to 0.
      box.low = i == 0 ? y : std::min(box.low, y);
      box.high = i == 0 ? y : std::max(box.high, y);
    }
  } catch (const EMathError& error) {
    // Replaces the whole box, so bounds gathered before the failure are dropped.
    box = {.failure = FailureOf(error)};
  }
  return box;
}

std::optional<Repetition> RunMethodRepetition(SamplingMethod method, RandomSource& source,
                                              const ExperimentIntegrand& integrand, const BoundingBox& box, double A,
                                              double B, std::int32_t N, std::uint32_t index, std::uint32_t seed,
                                              const std::atomic<bool>* stop) {
  Repetition repetition;
  repetition.index = index;
  repetition.seed = seed;
  // Seeding before any draw makes the repetition independent of what this source drew earlier.
  source.SeedAfresh(seed);
  try {
    switch (method) {
      case SamplingMethod::kHitOrMiss:
        return HitOrMiss(source, integrand, box, A, B, N, repetition, stop);
      case SamplingMethod::kStratified:
        return Stratified(source, integrand, A, B, N, repetition, stop);
      case SamplingMethod::kAntithetic:
        return Antithetic(source, integrand, A, B, N, repetition, stop);
    }
  } catch (const EMathError& error) {
    // The methods work on a copy of the repetition, so index and seed are intact here. A failed
    // repetition is returned as done, unlike the empty result of a stop.
    repetition.estimate = 0.0;
    repetition.standardError.reset();
    repetition.failure = FailureOf(error);
  }
  return repetition;
}

// The plan's limits, repetitions and ladder, as RunMethods takes them.
static void CheckMethodsPlan(const ExperimentPlan& plan) {
  // Only finiteness is asked: B below A passes, which is why the standard errors take |width|.
  if (!std::isfinite(plan.A) || !std::isfinite(plan.B))
    throw std::invalid_argument("RunMethods: the limits must be finite");
  // At least one repetition also keeps the divisions by M in the task arithmetic defined.
  if (plan.repetitions < 1 || plan.repetitions > ExperimentPlan::kMostRepetitions)
    throw std::invalid_argument("RunMethods: the repetitions must lie in 1 … kMostRepetitions");
  if (plan.ladder.size() > ExperimentPlan::kMostLadderSteps)
    throw std::invalid_argument("RunMethods: too many counts in the ladder");
  // Every estimate divides by N.
  for (const std::int32_t N : plan.ladder)
    if (N < 1) throw std::invalid_argument("RunMethods: every count of the ladder must be at least 1");
}

// The repetitions done, by method, then count, in the order of the slots
// (task t: step t / (3M), method (t / M) mod 3, repetition t mod M).
static MethodsRun GatherMethodRuns(const ExperimentPlan& plan, const std::vector<std::optional<Repetition>>& slots) {
  const std::int64_t M = plan.repetitions;
  const auto methods = static_cast<std::int64_t>(kSamplingMethods.size());
  const auto steps = static_cast<std::int64_t>(plan.ladder.size());
  MethodsRun run;
  for (std::int64_t m = 0; m < methods; ++m) {
    MethodRun& method = run.methods.emplace_back();
    method.method = kSamplingMethods[static_cast<std::size_t>(m)];
    for (std::int64_t s = 0; s < steps; ++s) {
      ExperimentStep& step = method.steps.emplace_back();
      // Steps follow the ladder as given. A count listed twice yields two steps with equal
      // repetitions, as the seeds depend on N and not on the step.
      step.N = plan.ladder[static_cast<std::size_t>(s)];
      // Inverts the task numbering: with M = 100, step 1, method 2, repetition 7 sits in slot (1 ·
      // 3 + 2) · 100 + 7 = 507. Slots left empty by a cancel are skipped, so a position in the
      // step need not equal the repetition's index.
      for (std::int64_t r = 0; r < M; ++r)
        if (const auto& slot = slots[static_cast<std::size_t>((s * methods + m) * M + r)]) step.repetitions.push_back(*slot);
    }
  }
  return run;
}

MethodsRun RunMethods(const ExperimentPlan& plan, const ExperimentIntegrand& integrand,
                      const ExperimentObserver& observer) {
  CheckMethodsPlan(plan);

  const std::int64_t M = plan.repetitions;
  const auto methods = static_cast<std::int64_t>(kSamplingMethods.size());
  const auto steps = static_cast<std::int64_t>(plan.ladder.size());
  const std::int64_t tasks = steps * methods * M;
  std::int64_t pointsTotal = 0;
  for (const std::int32_t N : plan.ladder) pointsTotal += methods * M * PointsOf(N);
  // Found before the threads start, then only read by them.
  const BoundingBox box = BoundingBoxOf(integrand, plan.A, plan.B);

  // Task t: step t / (3M), method (t / M) mod 3, repetition t mod M.
  std::vector<std::optional<Repetition>> slots(static_cast<std::size_t>(tasks));
  std::atomic<std::int64_t> next{0};
  std::atomic<std::int64_t> repetitionsDone{0};
  std::atomic<std::int64_t> pointsDone{0};
  std::atomic<bool> stop{false};
  std::mutex errorMutex;
  std::exception_ptr error;

  // Needs no lock because reports are made on the calling thread alone.
  Clock::time_point last{};
  const auto report = [&](bool force) {
    // Once the observer has refused, or a thread has failed, it is not called again.
    if (!observer || stop.load()) return;
    const Clock::time_point now = Clock::now();
    if (!force && now - last < kReportEvery) return;
    last = now;
    const ExperimentProgress progress{.repetitionsDone = repetitionsDone.load(),
                                      .repetitionsTotal = tasks,
                                      .samplesDone = pointsDone.load(),
                                      .samplesTotal = pointsTotal};
    if (!observer(progress)) stop.store(true);
  };
  // Takes the next repetition until none is left or the run stops; the
  // caller's thread tells the observer between its repetitions.
  const auto work = [&](bool caller) {
    try {
      // Each thread has its own source, as drawing changes its state.
      RandomSource source;
      for (;;) {
        // Reporting comes before the look at stop, so a refusal takes effect before another task
        // is taken.
        if (caller) report(false);
        if (stop.load(std::memory_order_relaxed)) return;
        const std::int64_t t = next.fetch_add(1, std::memory_order_relaxed);
        if (t >= tasks) return;
        // With M = 100, task 507 is step 507 / 300 = 1, method 5 mod 3 = 2, repetition 7. The step
        // varies slowest, so an ascending ladder runs its small counts first.
        const std::int32_t N = plan.ladder[static_cast<std::size_t>(t / (methods * M))];
        const SamplingMethod method = kSamplingMethods[static_cast<std::size_t>(t / M % methods)];
        const auto r = static_cast<std::uint32_t>(t % M);
        const std::optional<Repetition> repetition = RunMethodRepetition(
            method, source, integrand, box, plan.A, plan.B, N, r, MethodSeed(method, plan.seed, N, r), &stop);
        if (!repetition) return;
        // Each task number is handed out once, so no two threads write the same slot.
        slots[static_cast<std::size_t>(t)] = *repetition;
        // Points are added before the repetition, and the report reads them in the opposite order,
        // so the points shown never lag behind the repetitions shown.
        pointsDone.fetch_add(PointsOf(N));
        repetitionsDone.fetch_add(1);
      }
    } catch (...) {
      // Keeps the first exception for the calling thread to rethrow after the join, and stops the
      // other threads.
      const std::lock_guard lock(errorMutex);
      if (!error) error = std::current_exception();
      stop.store(true);
    }
  };
  const int threads = std::max(1, WorkerPool::UsableThreads());
  ForkJoin(
      static_cast<int>(std::min<std::int64_t>(threads, tasks)), [&](int /*worker*/) { work(false); },
      [&] { work(true); }, [&] { report(false); });
  if (error) std::rethrow_exception(error);

  MethodsRun run = GatherMethodRuns(plan, slots);
  // Errors have been rethrown by now, so a set stop means the observer refused.
  run.cancelled = stop.load();
  // Forced past the 5 ms gap so that the observer hears the full totals; its answer no longer
  // alters the result.
  if (!run.cancelled) report(true);
  return run;
}

// Gives one summary per step, in the ladder's order, including a step that a cancel left without
// repetitions.
std::vector<StepSummary> SummariseMethod(const MethodRun& run, std::optional<Extended> reference) {
  std::vector<StepSummary> summaries;
  summaries.reserve(run.steps.size());
  for (const ExperimentStep& step : run.steps) summaries.push_back(Summarise(step.N, step.repetitions, reference));
  return summaries;
}

}  // namespace core
