/*
 * Runs a plan's experiment, then the reference job if one is given, and condenses each step of the
 * run against that reference.
 */
#include "core/experiment_outcome.h"

namespace core {

ExperimentOutcome RunWholeExperiment(const ExperimentPlan& plan, const ExperimentIntegrand& integrand,
                                     const std::function<ReferenceValue()>& reference,
                                     const ExperimentObserver& observer) {
  ExperimentOutcome outcome;
  outcome.plan = plan;
  outcome.run = RunExperiment(plan, integrand, observer);
  if (reference) outcome.reference = reference();
  std::optional<Extended> value;
  // A reference that is not Known leaves this empty, and the summaries are still made.
  if (outcome.reference && outcome.reference->Known()) value = outcome.reference->value;
  for (const ExperimentStep& step : outcome.run.steps)
    outcome.summaries.push_back(Summarise(step.N, step.repetitions, value));
  return outcome;
}

}  // namespace core
