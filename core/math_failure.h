// Which of the three floating-point errors ended a computation, as a value
// that can be counted and kept beside a result instead of thrown.
//
//   FailureOf(EDivByZero())   -> MathFailure::kDivByZero
//   FailureMessage(kOverflow) -> "Floating point overflow" (EOverflow's own)
#pragma once

#include <string>

#include "core/errors.h"

namespace core {

enum class MathFailure { kNone, kInvalidOp, kDivByZero, kOverflow };

inline MathFailure FailureOf(const EMathError& error) {
  if (dynamic_cast<const EDivByZero*>(&error) != nullptr) return MathFailure::kDivByZero;
  if (dynamic_cast<const EOverflow*>(&error) != nullptr) return MathFailure::kOverflow;
  return MathFailure::kInvalidOp;
}

// The message the error itself carries; empty for kNone.
inline std::string FailureMessage(MathFailure failure) {
  switch (failure) {
    case MathFailure::kInvalidOp:
      return EInvalidOp().Message();
    case MathFailure::kDivByZero:
      return EDivByZero().Message();
    case MathFailure::kOverflow:
      return EOverflow().Message();
    case MathFailure::kNone:
      break;
  }
  return {};
}

}  // namespace core
