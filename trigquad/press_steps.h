// The press of trigquad's Button1, box by box, whoever holds the boxes: the
// window's click handler and the terminal run these same steps on the
// core::PressEngine of their press.
//
//   {"Edit7": "100", "Edit1": "1", "Edit2": "3", "Edit6": "0", "Edit5": "1", "Edit4": "sin"} -> 2
//   Edit7 "x"    -> throws EConvertError "\"x\" is an invalid integer", no other box read
//   Edit4 "Sin"  -> throws EConvertError "\"Sin\" is an invalid function: use sin, cos, tg or ctg"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/press/press_engine.h"
#include "trigquad/integrand.h"

namespace trigquad {

// The input boxes in the window's own order, as the history shows them.
inline constexpr core::InputBox kInputs[] = {{"Edit1", "A"}, {"Edit2", "B"}, {"Edit6", "K"},
                                             {"Edit5", "M"}, {"Edit4", "функция", "function"}, {"Edit7", "N"}};

inline void PressButton1(core::PressEngine& press) {
  const std::int32_t N = press.ReadCount("Edit7");
  const double A = press.ReadFloat("Edit1");
  const double B = press.ReadFloat("Edit2");
  press.DrawSamples(A, B, N);
  // The coefficients are read only now, whatever the keyword.
  const Coefficients coefficients{press.ReadFloat("Edit6"), press.ReadFloat("Edit5")};
  for (const Row& row : kFamily) press.EstimateIf("Edit4", row, coefficients);
  // A keyword that matches nothing has no estimate to show: say what to type
  // instead of writing a number that means nothing.
  if (!press.Estimated()) {
    throw core::EConvertError("\"" + press.Read("Edit4") + "\" is an invalid function: use " +
                              core::KeywordsInWords(kFamily, " or "));
  }
}

}  // namespace trigquad
