/*
 * Runs an experiment in a fixed order: repetitions, reference job, summaries, then the rules. Each
 * stage writes into one ExperimentOutcome that later stages read, so the reference must be in
 * place before the summaries judge intervals against it. Without a known value the summaries carry
 * no error or coverage, and the rules are skipped.
 */
#include "core/experiment/experiment_outcome.h"

#include <chrono>

#include "core/experiment/rule_runner.h"

namespace core {

namespace {

using Clock = std::chrono::steady_clock;

// The progress the experiment's last report gave.
ExperimentProgress FinalProgress(const ExperimentPlan& plan, const ExperimentRun& run) {
  ExperimentProgress progress;
  for (const std::int32_t N : plan.ladder) {
    progress.repetitionsTotal += plan.repetitions;
    // Widened before multiplying: 1,000,000 repetitions at N = 20,000 make 2·10^10 samples, beyond
    // 32 bits.
    progress.samplesTotal += static_cast<std::int64_t>(plan.repetitions) * N;
  }
  for (const ExperimentStep& step : run.steps) {
    const auto done = static_cast<std::int64_t>(step.repetitions.size());
    progress.repetitionsDone += done;
    progress.samplesDone += done * step.N;
  }
  return progress;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

std::optional<Extended> ExperimentOutcome::KnownReference() const {
  if (reference && reference->Known()) return reference->value;
  return std::nullopt;
}

ExperimentOutcome RunWholeExperiment(const ExperimentPlan& plan, const ExperimentIntegrand& integrand,
                                     const std::function<ReferenceValue()>& reference,
                                     const ExperimentObserver& observer) {
  ExperimentOutcome outcome;
  outcome.plan = plan;
  const Clock::time_point start = Clock::now();
  outcome.run = RunExperiment(plan, integrand, observer);
  // Taken before the reference job starts, so that job's time counts in neither duration.
  outcome.experimentSeconds = SecondsSince(start);
  if (reference) outcome.reference = reference();
  const std::optional<Extended> value = outcome.KnownReference();
  for (const ExperimentStep& step : outcome.run.steps)
    outcome.summaries.push_back(Summarise(step.N, step.repetitions, value));
  if (value && !outcome.run.cancelled) {
    const Clock::time_point rulesStart = Clock::now();
    // The curves are filled into outcome.rules in place; the returned flag tells only whether a
    // cancel cut them short.
    outcome.rulesCancelled =
        RunRules(plan, integrand, *value, observer, FinalProgress(plan, outcome.run), outcome.rules);
    outcome.rulesSeconds = SecondsSince(rulesStart);
  }
  return outcome;
}

}  // namespace core
