/*
 * Words one step of an outcome as a short Russian phrase naming its N, beside a fixed note on the
 * rules.
 */
#include "core/experiment_readout.h"

namespace core {

const std::string_view kRulesNote =
    "На гладкой функции одной переменной правила сходятся быстрее; скорость метода Монте-Карло "
    "не зависит ни от гладкости, ни от размерности.";

std::string ExperimentReadout(const ExperimentOutcome& outcome, std::size_t step, const FormatSettings&) {
  // An index past the last summary gives an empty string.
  if (step >= outcome.summaries.size()) return {};
  return "при N = " + std::to_string(outcome.summaries[step].N);
}

}  // namespace core
