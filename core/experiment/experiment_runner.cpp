#include "core/experiment/experiment_runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "core/sum/sum_control.h"
#include "core/sum/worker_pool.h"

namespace core {

namespace {

using Clock = std::chrono::steady_clock;

// How often the caller tells its observer at most (while it waits for the
// other presses of a count, it looks every kForkJoinPollStep).
constexpr auto kReportEvery = std::chrono::milliseconds(5);

// What every thread of one experiment shares.
struct Shared {
  std::atomic<bool> stop{false};
  std::atomic<std::int64_t> repetitionsDone{0};
  std::atomic<std::int64_t> samplesDone{0};
  std::mutex errorMutex;
  std::exception_ptr error;  // the first that was no math error

  void Fail(std::exception_ptr failure) {
    const std::lock_guard lock(errorMutex);
    if (!error) error = std::move(failure);
    stop.store(true);
  }
};

// The slots of the count under way: a press writes its repetition into
// its slot, then marks it done (release), so that the caller's thread may
// read every slot marked (acquire) while the other presses go on.
struct CountSlots {
  CountSlots(std::int32_t N_, std::size_t M)
      : N(N_), slots(M), done(std::make_unique<std::atomic<bool>[]>(M)) {}

  void Put(std::int64_t r, Repetition repetition) {
    const auto at = static_cast<std::size_t>(r);
    slots[at] = std::move(repetition);
    done[at].store(true, std::memory_order_release);
  }

  // Those done so far, in the order of r.
  ExperimentStep SoFar() const {
    ExperimentStep step{.N = N, .repetitions = {}};
    for (std::size_t r = 0; r < slots.size(); ++r)
      if (done[r].load(std::memory_order_acquire)) step.repetitions.push_back(*slots[r]);
    return step;
  }

  std::int32_t N;
  std::vector<std::optional<Repetition>> slots;
  std::unique_ptr<std::atomic<bool>[]> done;
};

// Cancels a helper's press at its next block once the experiment stops.
class StopCheck final : public SumObserver {
 public:
  explicit StopCheck(const std::atomic<bool>& stop) : stop_(stop) {}
  bool Progress(std::int64_t /*done*/, std::int64_t /*total*/) override {
    return !stop_.load(std::memory_order_relaxed);
  }

 private:
  const std::atomic<bool>& stop_;
};

// The caller's observer: tells the experiment's observer how far it has
// come, now and then, and stops the experiment when told to.
class CallerReport final : public SumObserver {
 public:
  CallerReport(Shared& shared, const ExperimentObserver& observer, const ExperimentHandOut& handOut,
               std::int64_t repetitionsTotal, std::int64_t samplesTotal)
      : shared_(shared),
        observer_(observer),
        handOut_(handOut),
        repetitionsTotal_(repetitionsTotal),
        samplesTotal_(samplesTotal) {}

  // The count under way, for the hand-outs; null between counts.
  void BeginCount(const CountSlots* count) {
    count_ = count;
    countStart_ = shared_.repetitionsDone.load();
    handedOut_ = countStart_;
    lastHandOut_ = Clock::now();
  }

  bool Progress(std::int64_t done, std::int64_t total) override {
    // The first block of a press of several: told whatever the time, so
    // that every long press can be cancelled while it runs.
    const bool firstOfMany = partial_ == 0 && done < total;
    partial_ = done;
    Report(firstOfMany);
    return !shared_.stop.load(std::memory_order_relaxed);
  }

  // A press of the caller's ended (its samples are counted in the shared
  // figures now), or `force`: a report whatever the time.
  void Report(bool force) {
    if ((!observer_ && !handOut_.hear) || shared_.stop.load(std::memory_order_relaxed)) return;
    const Clock::time_point now = Clock::now();
    if (!force && now - last_ < kReportEvery) return;
    last_ = now;
    const std::int64_t done = shared_.repetitionsDone.load();
    if (observer_) {
      const ExperimentProgress progress{.repetitionsDone = done,
                                        .repetitionsTotal = repetitionsTotal_,
                                        .samplesDone = shared_.samplesDone.load() + partial_,
                                        .samplesTotal = samplesTotal_};
      if (!observer_(progress)) {
        shared_.stop.store(true);
        return;
      }
    }
    HandOut(now, done);
  }

  void PressEnded() {
    partial_ = 0;
    Report(false);
  }

 private:
  // The count's repetitions done so far, when it is part done, a
  // repetition has ended since the last and the time has come.
  void HandOut(Clock::time_point now, std::int64_t done) {
    if (!handOut_.hear || count_ == nullptr) return;
    const auto ofCount = static_cast<std::size_t>(done - countStart_);
    if (done == handedOut_ || ofCount >= count_->slots.size() || now - lastHandOut_ < handOut_.every) return;
    handedOut_ = done;
    lastHandOut_ = now;
    // More may have ended since `done` was counted: a count found whole by
    // now is the result's to tell, not a hand-out's.
    const ExperimentStep soFar = count_->SoFar();
    if (soFar.repetitions.size() >= count_->slots.size()) return;
    handOut_.hear(soFar);
  }

  Shared& shared_;
  const ExperimentObserver& observer_;
  const ExperimentHandOut& handOut_;
  const std::int64_t repetitionsTotal_;
  const std::int64_t samplesTotal_;
  std::int64_t partial_ = 0;
  Clock::time_point last_{};
  const CountSlots* count_ = nullptr;
  std::int64_t countStart_ = 0;  // the repetitions done before the count
  std::int64_t handedOut_ = 0;   // … and when it was last handed out
  Clock::time_point lastHandOut_{};
};

// The repetitions [0, end) of one count, handed out one at a time to the
// presses side by side.
struct SideBySideCount {
  SideBySideCount(const ExperimentIntegrand& integrand_, const ExperimentPlan& plan_, std::int32_t N_,
                  CountSlots& slots_, Shared& shared_, std::int64_t end_)
      : integrand(integrand_), plan(plan_), N(N_), slots(slots_), shared(shared_), end(end_) {}

  const ExperimentIntegrand& integrand;
  const ExperimentPlan& plan;
  std::int32_t N;
  CountSlots& slots;
  Shared& shared;
  std::int64_t end;
  std::atomic<std::int64_t> next{0};
};

// Presses the next repetition of the count until none is left or the
// experiment stops; the buffers sum on this thread alone.
void PressInTurn(SideBySideCount& count, RandomSource& source, SampleBuffers& buffers, CallerReport* report) {
  for (;;) {
    if (count.shared.stop.load(std::memory_order_relaxed)) return;
    const std::int64_t r = count.next.fetch_add(1, std::memory_order_relaxed);
    if (r >= count.end) return;
    const auto index = static_cast<std::uint32_t>(r);
    try {
      count.slots.Put(r, RunRepetition(source, buffers, count.integrand, count.plan.A, count.plan.B, count.N, index,
                                       RepetitionSeed(count.plan.seed, count.N, index)));
    } catch (const SumCancelled&) {
      return;
    }
    count.shared.samplesDone.fetch_add(count.N);
    count.shared.repetitionsDone.fetch_add(1);
    if (report != nullptr) report->PressEnded();
  }
}

// A press of the pool's, beside the caller's.
void Helper(SideBySideCount& count) {
  try {
    RandomSource source;
    const auto buffers = std::make_unique<SampleBuffers>(source);
    StopCheck stopCheck(count.shared.stop);
    buffers->SetParallelism({.threads = 1});
    buffers->SetProgressObserver(&stopCheck);
    PressInTurn(count, source, *buffers, nullptr);
  } catch (...) {
    count.shared.Fail(std::current_exception());
  }
}

void CheckPlan(const ExperimentPlan& plan) {
  if (!std::isfinite(plan.A) || !std::isfinite(plan.B))
    throw std::invalid_argument("RunExperiment: the limits must be finite");
  if (plan.repetitions < 1 || plan.repetitions > ExperimentPlan::kMostRepetitions)
    throw std::invalid_argument("RunExperiment: the repetitions must lie in 1 … kMostRepetitions");
  if (plan.ladder.size() > ExperimentPlan::kMostLadderSteps)
    throw std::invalid_argument("RunExperiment: too many counts in the ladder");
  for (const std::int32_t N : plan.ladder)
    if (N < 1) throw std::invalid_argument("RunExperiment: every count of the ladder must be at least 1");
}

}  // namespace

std::int32_t SideBySide(std::int32_t M, std::int32_t N, int threads) {
  if (threads <= 1 || N < kParallelThreshold) return M;
  const std::int32_t wholeRounds = M / threads * threads;
  const double gain = 0.8 * threads * N / (N + 1e5);
  return M - wholeRounds < gain ? wholeRounds : M;
}

Repetition RunRepetition(RandomSource& source, SampleBuffers& buffers, const ExperimentIntegrand& integrand, double A,
                         double B, std::int32_t N, std::uint32_t index, std::uint32_t seed) {
  Repetition repetition;
  repetition.index = index;
  repetition.seed = seed;
  source.SeedAfresh(seed);
  // No ClearSampleBuffers: the draw writes every entry the sum reads, so
  // what the buffers held before reaches no result.
  try {
    buffers.DrawSamples(A, B, N);
    const double S = integrand.Sum(buffers, N);
    repetition.estimate = ScaleEstimate(A, B, S, N);
    repetition.standardError = buffers.Spread().StandardError(A, B);
  } catch (const EMathError& error) {
    repetition.failure = FailureOf(error);
  }
  return repetition;
}

ExperimentRun RunExperiment(const ExperimentPlan& plan, const ExperimentIntegrand& integrand,
                            const ExperimentObserver& observer, const ExperimentHandOut& handOut) {
  CheckPlan(plan);
  const std::int32_t M = plan.repetitions;
  std::int64_t samplesTotal = 0;
  for (const std::int32_t N : plan.ladder) samplesTotal += static_cast<std::int64_t>(M) * N;
  const int threads = std::max(1, WorkerPool::UsableThreads());

  Shared shared;
  CallerReport report(shared, observer, handOut, static_cast<std::int64_t>(M) * static_cast<std::int64_t>(plan.ladder.size()),
                      samplesTotal);
  RandomSource source;
  const auto buffers = std::make_unique<SampleBuffers>(source);
  buffers->SetProgressObserver(&report);

  ExperimentRun run;
  for (const std::int32_t N : plan.ladder) {
    CountSlots slots(N, static_cast<std::size_t>(M));
    report.BeginCount(&slots);
    const std::int32_t sideBySide = SideBySide(M, N, threads);
    if (sideBySide > 0 && !shared.stop) {
      SideBySideCount count(integrand, plan, N, slots, shared, sideBySide);
      buffers->SetParallelism({.threads = 1});
      ForkJoin(
          static_cast<int>(sideBySide), [&count](int /*worker*/) { Helper(count); },
          [&] {
            try {
              PressInTurn(count, source, *buffers, &report);
            } catch (...) {
              shared.Fail(std::current_exception());
            }
          },
          [&report] { report.Report(false); });
    }
    // The rest one after another, each on all cores.
    buffers->SetParallelism({});
    for (std::int32_t r = sideBySide; r < M && !shared.stop; ++r) {
      const auto index = static_cast<std::uint32_t>(r);
      try {
        slots.Put(r, RunRepetition(source, *buffers, integrand, plan.A, plan.B, N, index,
                                   RepetitionSeed(plan.seed, N, index)));
      } catch (const SumCancelled&) {
        break;
      }
      shared.samplesDone.fetch_add(N);
      shared.repetitionsDone.fetch_add(1);
      report.PressEnded();
    }
    report.BeginCount(nullptr);
    if (shared.error) std::rethrow_exception(shared.error);
    ExperimentStep& step = run.steps.emplace_back();
    step.N = N;
    for (std::optional<Repetition>& slot : slots.slots)
      if (slot) step.repetitions.push_back(std::move(*slot));
  }
  run.cancelled = shared.stop.load();
  if (!run.cancelled) report.Report(true);
  return run;
}

}  // namespace core
