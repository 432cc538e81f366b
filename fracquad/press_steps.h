// The press of fracquad's Button1, box by box, whoever holds the boxes: the
// window's click handler and the terminal run these same steps on the
// core::PressEngine of their press.
//
//   {"Edit1": "0", "Edit2": "1", "Edit7": "100", "Edit3": "1", "Edit4": "0", "Edit5": "0", "Edit6": "cos"}
//     -> about 0.5 (x over cos 0)
//   Edit1 "x"    -> throws EConvertError "\"x\" is an invalid float", no other box read
//   Edit6 "Sin"  -> no row matches: the answer is 0
#pragma once

#include <cstdint>
#include <string_view>

#include "core/press/press_engine.h"
#include "fracquad/integrand.h"

namespace fracquad {

// The input boxes in the window's own order, as the history shows them.
inline constexpr core::InputBox kInputs[] = {{"Edit1", "A"},  {"Edit2", "B"}, {"Edit3", "K1"},
                                             {"Edit4", "K2"}, {"Edit5", "M"}, {"Edit6", "функция", "function"},
                                             {"Edit7", "N"}};

inline void PressButton1(core::PressEngine& press) {
  // Each box is converted right after it is read, so the first bad box in
  // this order is the one reported.
  const double A = press.ReadFloat("Edit1");
  const double B = press.ReadFloat("Edit2");
  const std::int32_t N = press.ReadCount("Edit7");
  const Coefficients coefficients{press.ReadFloat("Edit3"), press.ReadFloat("Edit4"), press.ReadFloat("Edit5")};
  press.DrawSamples(A, B, N);
  // The keyword is read afresh for each row. None matching leaves the
  // estimate 0.
  for (const Row& row : kFamily) press.EstimateIf("Edit6", row, coefficients);
}

}  // namespace fracquad
