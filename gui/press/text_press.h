// A press of a program's button over texts given by the inputs' short names
// rather than read from its window: the same press order on the same
// core::PressEngine as the window's click and the terminal's --press, on a
// random source of its own, so that it runs on any thread beside the
// window's presses and leaves their sequence as it was. The plot window's
// strip of sliders presses through it.
//
//   ProgramPress trig{trigquad::PressButton1, format, trigquad::kInputs};
//   PressOverTexts(trig, {{"A","0"},{"B","3,14159"},{"K","1"},{"M","0"},{"функция","sin"},{"N","1000"}}, 7)
//     -> report: answer text as `--press --seed 7` prints it, the trace the plots draw
//   {"N","x"}                     -> error "\"x\" is an invalid integer" (the error dialog's message)
//   observer says stop mid-sum    -> cancelled, no report
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/number/number_text.h"
#include "core/press/press_engine.h"
#include "core/sum/sum_control.h"
#include "gui/press/press_report.h"

namespace gui {

struct ProgramPress {
  // The program's press order (fracquad/press_steps.h, trigquad/press_steps.h).
  void (*order)(core::PressEngine& press) = nullptr;
  core::NumberFormat format;
  // The boxes in the window's order, with their short names.
  std::span<const core::InputBox> inputs;
};

// One press with `seed` as a fresh sequence over `texts` (short name, text;
// an input missing reads as an empty box), heard by `observer` (null for
// none), which may cancel it.
PressOutcome PressOverTexts(const ProgramPress& program, const std::vector<std::pair<QString, QString>>& texts,
                            std::uint32_t seed, core::SumObserver* observer);

}  // namespace gui
