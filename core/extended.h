// Extended-precision arithmetic with checked floating-point errors.
//
// Every stored quantity is a double; the intermediate results of one step are
// carried as Extended (the x87 80-bit format on x86: 64-bit significand,
// 15-bit exponent) and rounded to double once, when the step stores them.
//
// Errors are found by looking at results, never by traps or flag tests:
//   invalid operation  0/0, or any NaN result         -> EInvalidOp
//   division by zero   nonzero / 0                    -> EDivByZero
//   overflow           an infinite result from finite
//                      operands, or a store beyond
//                      the double range               -> EOverflow
// Underflow, denormals and inexact results pass silently.
//
//   StoreDouble(1.5L)        -> 1.5
//   StoreDouble(1e309L)      -> throws EOverflow (beyond the double range)
//   StoreDouble(1e-400L)     -> 0.0 (underflow is silent)
//   CheckedDivide(1.0L, 0.0L) -> throws EDivByZero
//   CheckedDivide(0.0L, 0.0L) -> throws EInvalidOp
#pragma once

#include <cmath>

#include "core/errors.h"

namespace core {

using Extended = long double;

// The throws, out of line: the checks below stay small enough to be inlined
// into every loop that runs them, whatever the optimiser's budget. (Where they
// were not, each call passed its Extended through memory.)
[[noreturn, gnu::noinline, gnu::cold]] inline void ThrowInvalidOp() { throw EInvalidOp(); }
[[noreturn, gnu::noinline, gnu::cold]] inline void ThrowOverflow() { throw EOverflow(); }
[[noreturn, gnu::noinline, gnu::cold]] inline void ThrowDivByZero() { throw EDivByZero(); }

// Throws the error a result stands for: NaN is invalid, infinity overflow.
// The operands of every checked step are finite, so an infinite result can
// only be an overflow.
inline Extended CheckResult(Extended result) {
  if (std::isnan(result)) ThrowInvalidOp();
  if (std::isinf(result)) ThrowOverflow();
  return result;
}

// Rounds a step's result to the double it is stored as.
inline double StoreDouble(Extended value) {
  if (std::isnan(value)) ThrowInvalidOp();
  const double stored = static_cast<double>(value);
  if (std::isinf(stored)) ThrowOverflow();
  return stored;
}

inline Extended CheckedDivide(Extended numerator, Extended denominator) {
  if (denominator == 0.0L) {
    if (numerator == 0.0L || std::isnan(numerator)) ThrowInvalidOp();
    ThrowDivByZero();
  }
  return CheckResult(numerator / denominator);
}

// How a summand's steps are checked. CheckEachStep looks at every result as
// the functions above do and throws at the first that fails. LeaveToFlags
// looks at none: the x87 unit's sticky status flags tell afterwards, once
// for a whole run of samples, whether any step might have failed, and such a
// run is computed again with CheckEachStep (chunk_integrand.h). Where no
// check fails, both give the same bits: each check returns its result
// unchanged.
struct CheckEachStep {
  static Extended Result(Extended result) { return CheckResult(result); }
  static Extended Divide(Extended numerator, Extended denominator) { return CheckedDivide(numerator, denominator); }
};

struct LeaveToFlags {
  static Extended Result(Extended result) { return result; }
  static Extended Divide(Extended numerator, Extended denominator) { return numerator / denominator; }
};

// Sine and cosine of the floating-point unit. Below 2^63 in magnitude they are
// the x87 instructions themselves; from 2^63 on, where the instructions hand
// back their argument unchanged, the accurate library functions take over.
inline Extended FpuSin(Extended x) {
  if (std::fabs(x) < 0x1p63L) {
    Extended result;
    asm("fsin" : "=t"(result) : "0"(x));
    return result;
  }
  return std::sin(x);
}

inline Extended FpuCos(Extended x) {
  if (std::fabs(x) < 0x1p63L) {
    Extended result;
    asm("fcos" : "=t"(result) : "0"(x));
    return result;
  }
  return std::cos(x);
}

}  // namespace core
