// The experiment told in the course's words, Russian, with the regional
// separators, U+2212 for a minus, counts grouped in threes and no-break
// spaces in «95 %» and «N = 10 000»:
//
//   at a count with a known reference
//     -> "при N = 10 000: среднеквадратичная ошибка 0,0049, средняя стандартная
//         ошибка 0,0050; интервал накрыл точное значение в 189 из 200 повторов
//         (94,5 %)"
//   a diverging integral
//     -> what the scatter shows instead: the median and the quartiles, and
//        that they do not settle as N grows
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/experiment_outcome.h"
#include "core/number_text.h"

namespace core {

// The readout of the step at index `step` of the outcome, and what the
// whole ladder shows.
std::string ExperimentReadout(const ExperimentOutcome& outcome, std::size_t step, const FormatSettings& settings);

// One sentence on what the student should see in the rules' errors.
extern const std::string_view kRulesNote;

}  // namespace core
