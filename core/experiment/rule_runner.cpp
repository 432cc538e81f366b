#include "core/experiment/rule_runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <mutex>
#include <span>

#include "core/sum/worker_pool.h"

namespace core {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kAskEvery = std::chrono::milliseconds(5);
// How many evaluations a rule makes between two looks at the cancel.
constexpr std::int64_t kStopCheckEvery = 1 << 16;

struct RulesCancelled {};

// One block of one rule's sum at one count, and where it goes.
struct RuleTask {
  std::size_t curve = 0;
  std::size_t point = 0;
  std::int64_t block = 0;
  std::size_t slot = 0;  // its sum's place among all the blocks' sums
};

// How a task ended.
enum class TaskEnd : char { kNotRun, kSummed, kFailed };

// What the threads running the rules share.
struct RuleJob {
  RuleJob(const ExperimentIntegrand& integrand_, double A_, double B_, std::vector<RuleCurve>& curves_)
      : integrand(integrand_), A(A_), B(B_), curves(curves_) {}

  const ExperimentIntegrand& integrand;
  double A;
  double B;
  std::vector<RuleCurve>& curves;
  std::vector<RuleTask> tasks;  // the smallest counts first
  // By slot: the block's sum, how its task ended, the error it met.
  std::vector<Extended> sums;
  std::vector<TaskEnd> ends;
  std::vector<MathFailure> failures;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex errorMutex;
  std::exception_ptr error;

  void Fail(std::exception_ptr failure) {
    const std::lock_guard lock(errorMutex);
    if (!error) error = std::move(failure);
    stop.store(true);
  }
};

// The caller's look at its observer, at most every kAskEvery; false once
// the observer has said stop.
class Asker {
 public:
  Asker(const ExperimentObserver& observer, ExperimentProgress last) : observer_(observer), last_(last) {}

  bool Allows() {
    if (!observer_) return true;
    const Clock::time_point now = Clock::now();
    if (now - asked_ < kAskEvery) return true;
    asked_ = now;
    return observer_(last_);
  }

 private:
  const ExperimentObserver& observer_;
  const ExperimentProgress last_;
  Clock::time_point asked_ = Clock::now();
};

// Takes the next task until none is left or the job stops; the caller's
// thread, with `asker`, also hears its observer meanwhile.
void RunRuleTasks(RuleJob& job, Asker* asker) {
  for (;;) {
    if (job.stop.load(std::memory_order_relaxed)) return;
    const std::size_t i = job.next.fetch_add(1, std::memory_order_relaxed);
    if (i >= job.tasks.size()) return;
    const RuleTask& task = job.tasks[i];
    const RuleCurve& curve = job.curves[task.curve];
    std::int64_t calls = 0;
    const auto f = [&job, asker, &calls](double x) -> Extended {
      if (++calls % kStopCheckEvery == 0) {
        if (asker != nullptr && !asker->Allows()) job.stop.store(true);
        if (job.stop.load(std::memory_order_relaxed)) throw RulesCancelled{};
      }
      return job.integrand(x);
    };
    try {
      job.sums[task.slot] = RuleBlockSum(curve.rule, f, job.A, job.B, curve.points[task.point].N, task.block);
      job.ends[task.slot] = TaskEnd::kSummed;
    } catch (const EMathError& error) {
      job.failures[task.slot] = FailureOf(error);
      job.ends[task.slot] = TaskEnd::kFailed;
    } catch (const RulesCancelled&) {
      return;
    }
  }
}

// The rules' tasks on a worker of the pool, beside the caller.
void RuleHelper(RuleJob& job) {
  try {
    RunRuleTasks(job, nullptr);
  } catch (...) {
    job.Fail(std::current_exception());
  }
}

}  // namespace

bool RunRules(const ExperimentPlan& plan, const ExperimentIntegrand& integrand, Extended reference,
              const ExperimentObserver& observer, ExperimentProgress last, std::vector<RuleCurve>& curves) {
  std::vector<std::int32_t> counts;
  for (const std::int32_t N : plan.ladder)
    if (N <= kMostRuleEvaluations) counts.push_back(N);
  std::sort(counts.begin(), counts.end());
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());

  RuleJob job(integrand, plan.A, plan.B, curves);
  // Each point's blocks take slots first … first + blocks.
  std::vector<std::vector<std::pair<std::size_t, std::int64_t>>> slots(kQuadratureRules.size());
  std::size_t slotCount = 0;
  for (std::size_t c = 0; c < kQuadratureRules.size(); ++c) {
    RuleCurve& curve = curves.emplace_back();
    curve.rule = kQuadratureRules[c];
    for (std::size_t p = 0; p < counts.size(); ++p) {
      const std::int32_t N = counts[p];
      curve.points.push_back({.N = N, .estimate = {}, .error = {}});
      const std::int64_t blocks = RuleBlocks(curve.rule, N);
      slots[c].emplace_back(slotCount, blocks);
      for (std::int64_t b = 0; b < blocks; ++b)
        job.tasks.push_back({.curve = c, .point = p, .block = b, .slot = slotCount + static_cast<std::size_t>(b)});
      slotCount += static_cast<std::size_t>(blocks);
    }
  }
  // The smallest counts first: a cancel keeps the most points whole, and no
  // block is long enough to hold the others up at the end.
  std::stable_sort(job.tasks.begin(), job.tasks.end(),
                   [](const RuleTask& a, const RuleTask& b) { return a.point < b.point; });
  job.sums.assign(slotCount, 0.0L);
  job.ends.assign(slotCount, TaskEnd::kNotRun);
  job.failures.assign(slotCount, MathFailure::kNone);

  Asker asker(observer, last);
  ForkJoin(
      static_cast<int>(job.tasks.size()), [&job](int /*worker*/) { RuleHelper(job); },
      [&] {
        try {
          RunRuleTasks(job, &asker);
        } catch (...) {
          job.Fail(std::current_exception());
        }
      },
      [&] {
        if (!asker.Allows()) job.stop.store(true);
      });
  if (job.error) std::rethrow_exception(job.error);

  // The points whose blocks were all done, with their errors; a cancel
  // leaves out the rest.
  bool cancelled = false;
  for (std::size_t c = 0; c < curves.size(); ++c) {
    std::vector<RulePoint> points;
    for (std::size_t p = 0; p < counts.size(); ++p) {
      const auto [first, blocks] = slots[c][p];
      const auto begin = job.ends.begin() + static_cast<std::ptrdiff_t>(first);
      const auto end = begin + static_cast<std::ptrdiff_t>(blocks);
      if (std::find(begin, end, TaskEnd::kNotRun) != end) {
        cancelled = true;
        continue;
      }
      RulePoint point = curves[c].points[p];
      const QuadratureRule rule = curves[c].rule;
      // The first block in order that failed, as one after another would meet it.
      if (const auto failed = std::find(begin, end, TaskEnd::kFailed); failed != end) {
        point.estimate = FailedRule(rule, point.N, job.failures[static_cast<std::size_t>(failed - job.ends.begin())]);
      } else {
        point.estimate = EstimateFromBlocks(
            rule, plan.A, plan.B, point.N,
            std::span<const Extended>(job.sums).subspan(first, static_cast<std::size_t>(blocks)));
      }
      if (point.estimate.estimate) {
        point.error = static_cast<double>(std::fabs(static_cast<Extended>(*point.estimate.estimate) - reference));
      }
      points.push_back(point);
    }
    curves[c].points = std::move(points);
  }
  return cancelled;
}

}  // namespace core
