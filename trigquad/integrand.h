// The integrand family f(x) = K·g(x) + M, g one of sin, cos, tg, ctg, as the
// summands a press adds up. The argument of g is the abscissa itself.
//
// Each summand is one extended-precision step, in this order: K times g(x)
// (for tg and ctg: K times the numerator function, then divided by the
// denominator function), then plus M. It stays extended until it is added to
// the running sum.
//
//   SinSummand(1, 0)(0.0)  -> 0
//   CtgSummand(1, 0)(0.0)  -> throws EDivByZero (cos 0 / sin 0)
//   CtgSummand(0, 1)(0.0)  -> throws EInvalidOp (0 / 0)
//   TgSummand(0, 1)(x)     -> 1 wherever cos x is not exactly 0
#pragma once

#include "core/extended.h"

namespace trigquad {

using core::Extended;

// K·sin(x) + M
struct SinSummand {
  double K;
  double M;
  Extended operator()(double x) const {
    return core::CheckResult(core::CheckResult(K * core::FpuSin(x)) + M);
  }
};

// K·cos(x) + M
struct CosSummand {
  double K;
  double M;
  Extended operator()(double x) const {
    return core::CheckResult(core::CheckResult(K * core::FpuCos(x)) + M);
  }
};

// K·sin(x) / cos(x) + M
struct TgSummand {
  double K;
  double M;
  Extended operator()(double x) const {
    const Extended numerator = core::CheckResult(K * core::FpuSin(x));
    return core::CheckResult(core::CheckedDivide(numerator, core::FpuCos(x)) + M);
  }
};

// K·cos(x) / sin(x) + M
struct CtgSummand {
  double K;
  double M;
  Extended operator()(double x) const {
    const Extended numerator = core::CheckResult(K * core::FpuCos(x));
    return core::CheckResult(core::CheckedDivide(numerator, core::FpuSin(x)) + M);
  }
};

}  // namespace trigquad
