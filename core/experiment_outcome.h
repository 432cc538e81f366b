// An experiment with all that is shown of it: the repetitions the runner
// did (experiment_runner.h), what they show at each count of the ladder
// (experiment.h), the reference value they are judged against, and the
// errors of the deterministic rules (quadrature_rules.h) at the same counts
// of integrand evaluations.
//
// The rules run at each count of the ladder up to kMostRuleEvaluations
// evaluations; a count beyond that has no point of theirs, so that a ladder
// up to N = 10^9 costs no more than some tenths of a second of rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/experiment.h"
#include "core/experiment_runner.h"
#include "core/quadrature_rules.h"
#include "core/reference_value.h"

namespace core {

inline constexpr std::int64_t kMostRuleEvaluations = 10'000'000;

// A rule at one count of the ladder.
struct RulePoint {
  std::int32_t N = 0;
  RuleEstimate estimate;
  // |estimate − reference|, where both are there.
  std::optional<double> error;
};

struct RuleCurve {
  QuadratureRule rule = QuadratureRule::kMidpoint;
  std::vector<RulePoint> points;  // ascending N, those within the cap
};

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
};

// Runs the experiment, then the reference job (when given) and the rules.
// The observer hears the experiment's progress as RunExperiment tells it;
// a cancel keeps what is done, and the rest is computed for that.
ExperimentOutcome RunWholeExperiment(const ExperimentPlan& plan, const ExperimentIntegrand& integrand,
                                     const std::function<ReferenceValue()>& reference,
                                     const ExperimentObserver& observer = {});

}  // namespace core
