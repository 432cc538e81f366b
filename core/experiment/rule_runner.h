// The deterministic rules beside an experiment (quadrature_rules.h): each
// rule of kQuadratureRules at each count of the ladder up to
// kMostRuleEvaluations evaluations, ascending, each count once, with its
// error against the reference value. A block of a rule's sum at a time on
// each usable CPU (ForkJoin, worker_pool.h), the smallest counts first: the
// same estimates as the rules run one after another, bit for bit.
//
// While they run, the observer is asked on the calling thread every 5 ms or
// so, and hears `last` (the repetitions' last progress) again; false stops
// the rules within some 65,000 evaluations, keeping the points whose blocks
// were all done, and RunRules then returns true.
//
//   ladder 10, 100, 10^8; reference exact   -> five curves, points at 10 and 100
//   observer false during the rules         -> true, the points done
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/experiment/experiment_runner.h"
#include "core/extended.h"
#include "core/integral/quadrature_rules.h"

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

// Fills `curves` with one curve per rule of kQuadratureRules, in its
// order; returns whether a cancel stopped them.
bool RunRules(const ExperimentPlan& plan, const ExperimentIntegrand& integrand, Extended reference,
              const ExperimentObserver& observer, ExperimentProgress last, std::vector<RuleCurve>& curves);

}  // namespace core
