// The integral an estimate is held against: the value of the integral of f
// from A to B, with a bound on how far that value can be from the exact one,
// or why there is none.
//
// A family gives, for its coefficients, f in extended precision (unchecked:
// infinite or NaN where it is undefined), what its computed values can be
// off by, and its integral in closed form where it has one. The pole rule
// of the family decides first, on the coefficients and ends as stored: a
// pole in [A, B] (an end included) makes the integral diverge, as every pole
// of these families is simple; a zero of the denominator strictly inside is
// no principal value. Otherwise the closed form is taken where there is one
// (a closed form that comes out NaN or infinite gives way to quadrature), and
// adaptive quadrature where there is not: a global adaptive Gauss-Kronrod
// (61 points) rule, checked against tanh-sinh quadrature; the stated error
// covers both rules' own estimates, their difference, and the rounding of f.
// Where that falls short of the tolerance and the family gives f in binary128
// (large arguments, ends next to a pole), the Kronrod rule runs again in
// binary128, checked by itself over the pieces cut at their thirds. A
// removable point of the rule (x = 0 when the numerator vanishes there)
// splits the interval, so that no node falls on it. The interval is
// oriented: A > B gives the negative of the integral from B to A; A = B
// gives 0 exactly.
//
// The stated error bounds the distance of the value rounded to a double (as
// the terminal and the history print it) from the exact integral: it takes
// in that rounding, and is itself rounded up as a double. Where a typed
// number's rounding decides the verdict, the reference says where
// (WhereRoundingDecides), the verdict staying that on the stored doubles.
//
//   K·sin x + M, K 1, M 0, A 0, B 3.14159                 -> exact: 1.9999999999964793, error 3.1e-17
//   K1·x / sin(K2·x + M), K1 1, K2 1, M 0, A -1, B 1      -> quadrature: 2.1195255866966116, error 6.0e-17
//   K1·x / sin(K2·x + M), K1 1, K2 1, M 2^60, A 0, B 1    -> quadrature (binary128): -0.5161277087158466
//   K1·x / sin(K2·x + M), K1 1, K2 1, M 0, A 1, B 4       -> diverges: pole at pi
//   K1·x / sin(K2·x + M), K1 1, K2 0, M 0, A 0, B 1       -> unmet: f undefined at a node (K1 x / sin 0)
//   K·ctg x + M, K 1, M 0, A 0, B 1                       -> diverges: pole at the end 0
//   K·tg x + M, K 1, M 0, A 0, B 1.5707963267948966
//                                                         -> exact: 37.33185619326892; the end lies 6.1e-17 short of pi/2
//   K·ctg x + M, K 0, M 2.5, A 0, B 10                    -> exact: 25
//   K1·x · tg(K2·x + M), K1 1, K2 0, M 0, A -1, B 1       -> exact: 0, error 0
//   K1·x / cos(K2·x + M), K1 1, K2 1, M 1.5707963267948966, A -1, B 1 -> diverges: pole at 6.1e-17
#pragma once

#include <functional>
#include <optional>

#include "core/extended.h"
#include "core/integral/pole_check.h"
#include "core/integral/wide.h"

namespace core {

struct ReferenceValue {
  enum class Outcome {
    Exact,       // from the closed form
    Quadrature,  // by quadrature, within its tolerance
    Diverges,    // a pole in [A, B]: no value
    Unmet,       // the quadrature did not reach its tolerance: no value
  };
  Outcome outcome = Outcome::Exact;
  // The integral from A to B (Exact, Quadrature; for Unmet the best the
  // quadrature found), and a bound on its distance from the exact value.
  Extended value = 0.0L;
  Extended error = 0.0L;
  // Diverges: the pole found, an end when it lies at one.
  std::optional<double> pole;
  // Unmet where f was not finite at a node: that node.
  std::optional<double> undefinedAt;
  // Where a typed number's rounding decides the verdict.
  std::optional<RoundingNote> rounding;

  bool Known() const { return outcome == Outcome::Exact || outcome == Outcome::Quadrature; }
};

// What a family gives of its integrand for one set of coefficients.
struct ReferenceIntegrand {
  // f(x), unchecked.
  std::function<Extended(Extended)> f;
  // A bound on |computed f(x) - exact f(x)| at a node x; empty for a few
  // units in the last place of f(x).
  std::function<Extended(Extended)> roundingBound;
  // f(x) and its rounding bound in binary128, where extended precision is
  // too short for the family (large arguments, nodes next to a pole): when
  // set, the quadrature runs in binary128 and f above is not used by it.
  std::function<Wide(Wide)> wideF;
  std::function<Wide(Wide)> wideRoundingBound;
  // The integral from A to B in closed form, value and error, where the
  // family has one; called only for an interval free of poles.
  std::function<ReferenceValue(double A, double B)> closedForm;
};

// The reference value of the integral of `integrand` from A to B.
ReferenceValue ReferenceIntegral(const ReferenceIntegrand& integrand, const std::optional<PoleRule>& poles, double A,
                                 double B);

// The same by quadrature alone, closed form or not: the check of a closed
// form, and the benchmark's rows.
ReferenceValue QuadratureIntegral(const ReferenceIntegrand& integrand, const std::optional<PoleRule>& poles, double A,
                                  double B);

// The relative tolerance the quadrature aims at, of the integral of |f|,
// and the one beyond which its value is no reference (Unmet).
inline constexpr Extended kReferenceTolerance = 1e-16L;
inline constexpr Extended kReferenceUnmetBeyond = 1e-10L;

}  // namespace core
