// A press of trigquad's row `row` (0 sin, 2 tg) with K = 1, M = 0, as the
// window hands it over: its inputs, its summary and its trace. For the
// experiment's tests, which start from a press without a window.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/integral/integrand_family.h"
#include "gui/press/press_report.h"
#include "trigquad/integrand.h"
#include "trigquad/number_rules.h"

namespace gui_test {

inline gui::PressReport TrigquadPress(int row, double A, double B, std::int32_t N, std::uint32_t seed) {
  const trigquad::Row& family = trigquad::kFamily[row];
  const trigquad::Coefficients c{1.0, 0.0};
  gui::PressReport r;
  r.inputs = {{"A", QString::number(A)}, {"B", QString::number(B)}, {"K", "1"}, {"M", "0"},
              {"функция", QString::fromUtf8(family.keyword.data(), static_cast<qsizetype>(family.keyword.size()))},
              {"N", QString::number(N)}};
  r.summary.A = A;
  r.summary.B = B;
  r.summary.N = N;
  r.summary.seed = seed;
  auto trace = std::make_shared<gui::PressTrace>();
  trace->experiment = std::make_shared<const core::ExperimentIntegrand>(family, c);
  trace->reference = [&family, c, A, B] { return core::RowReference(family, c, A, B); };
  trace->answerRules = trigquad::kNumberRules;
  r.trace = trace;
  return r;
}

}  // namespace gui_test
