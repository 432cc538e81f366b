// The summands of the fracquad integrand family, f(x) = K1·x / g(K2·x + M).
// Each is formed in the order of its expression, every operation at extended
// precision and checked, so that a zero denominator or an overflow ends the
// press with its error. The estimator adds the summand to S.
#pragma once

#include "core/extended.h"

namespace fracquad {

using core::Extended;

struct Coefficients {
  double K1;
  double K2;
  double M;

  // The argument t = K2·x + M: K2 times x, plus M.
  Extended Argument(double x) const { return core::CheckResult(static_cast<Extended>(K2) * x + M); }
  // The numerator K1·x.
  Extended Numerator(double x) const { return core::CheckResult(static_cast<Extended>(K1) * x); }
};

// "sin": (K1·x) / sin(t).
struct OverSin : Coefficients {
  Extended operator()(double x) const {
    const Extended g = core::FpuSin(Argument(x));
    return core::CheckedDivide(Numerator(x), g);
  }
};

// "cos": (K1·x) / cos(t).
struct OverCos : Coefficients {
  Extended operator()(double x) const {
    const Extended g = core::FpuCos(Argument(x));
    return core::CheckedDivide(Numerator(x), g);
  }
};

// "tg": (sin(t) · (K1·x)) / cos(t), K1·x times the tangent of t rather than
// divided by it; a zero of sin(t) only makes the summand 0.
struct TimesTan : Coefficients {
  Extended operator()(double x) const {
    const Extended product = core::CheckResult(core::FpuSin(Argument(x)) * Numerator(x));
    return core::CheckedDivide(product, core::FpuCos(Argument(x)));
  }
};

}  // namespace fracquad
