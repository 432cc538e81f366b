// An experiment with all that is shown of it: the repetitions the runner
// did (experiment_runner.h), what they show at each count of the ladder
// (experiment.h), the reference value they are judged against, and the
// errors of the deterministic rules (rule_runner.h) at the same counts of
// integrand evaluations.
//
// The rules run at each count of the ladder up to kMostRuleEvaluations
// evaluations; a count beyond that has no point of theirs, so that a ladder
// up to N = 10^9 costs no more rules than one up to 10^7: some 0.2 s on 15
// CPUs, 5 rules × 1.1·10^7 evaluations at 45–60 ns each (a family's summand
// at extended precision, checked). They run only where the reference value
// is known (a diverging integral, or one whose quadrature failed, has no
// error to draw), after the repetitions, a block of a rule's sum
// (quadrature_rules.h) at a time on each usable CPU, the smallest counts
// first: the same estimates as the rules run one after another, bit for bit.
//
// A cancel. The rules are what the user did not ask to wait for: a cancel
// of the repetitions skips them altogether, and while they run the observer
// goes on being asked (it hears the repetitions' last progress again,
// every 5 ms or so, on the calling thread); false stops them within some
// 65,000 evaluations, keeping the points already done. The reference job
// runs whatever the cancel: the repetitions done are judged against it.
//
//   ladder 10, 100, 10^8; reference exact      -> five curves, points at 10 and 100
//   reference diverges / unmet / absent        -> no curves
//   observer false during the repetitions      -> run.cancelled, no curves
//   observer false during the rules            -> rulesCancelled, the points done
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/experiment/experiment.h"
#include "core/experiment/experiment_runner.h"
#include "core/experiment/rule_runner.h"
#include "core/integral/reference_value.h"

namespace core {

struct ExperimentOutcome {
  ExperimentPlan plan;
  ExperimentRun run;
  // One per step of the run, in its order.
  std::vector<StepSummary> summaries;
  // Empty where the family gives no exact integrand.
  std::optional<ReferenceValue> reference;
  // One per rule of kQuadratureRules; empty where there is no known
  // reference value (a diverging integral has no error to draw).
  std::vector<RuleCurve> rules;
  // A cancel stopped the rules before they were all done.
  bool rulesCancelled = false;
  // Wall-clock seconds of the repetitions and of the rules.
  double experimentSeconds = 0.0;
  double rulesSeconds = 0.0;

  bool Cancelled() const { return run.cancelled || rulesCancelled; }
  // The reference value, when known.
  std::optional<Extended> KnownReference() const;
};

// Runs the experiment, then the reference job (when given) and the rules.
// The observer hears the experiment's progress as RunExperiment tells it;
// a cancel keeps what is done, and the summaries are computed for that.
// Called off the window's thread; it touches nothing but its arguments and
// the shared worker pool.
ExperimentOutcome RunWholeExperiment(const ExperimentPlan& plan, const ExperimentIntegrand& integrand,
                                     const std::function<ReferenceValue()>& reference,
                                     const ExperimentObserver& observer = {});

}  // namespace core
