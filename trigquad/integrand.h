// The trigquad integrand family, f(x) = K·g(x) + M with g one of sin, cos,
// tg, ctg, as a table of keywords, summands and pole rules. The argument of
// g is the abscissa itself.
//
// Each summand is one extended-precision step, checked (Steps<Check>: each
// operation's result looked at, or left to the unit's flags), in this order: K times g(x)
// (for tg and ctg: K times the numerator function, then divided by the
// denominator function), then plus M. It stays extended until it is added to
// the running sum.
//
//   SinSummand{1, 0}(0.0)  -> 0
//   CtgSummand{1, 0}(0.0)  -> throws EDivByZero (cos 0 / sin 0)
//   CtgSummand{0, 1}(0.0)  -> throws EInvalidOp (0 / 0)
//   TgSummand{0, 1}(x)     -> 1 wherever cos x is not exactly 0
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "core/extended.h"
#include "core/integral/integrand_family.h"
#include "core/integral/pole_check.h"

namespace trigquad {

using core::Extended;

struct Coefficients {
  double K;
  double M;
};

// K·sin(x) + M
struct SinSummand : Coefficients {
  template <typename Check = core::CheckEachStep>
  Extended Steps(double x) const {
    return Check::Result(Check::Result(K * core::FpuSin(x)) + M);
  }
  Extended operator()(double x) const { return Steps(x); }
};

// K·cos(x) + M
struct CosSummand : Coefficients {
  template <typename Check = core::CheckEachStep>
  Extended Steps(double x) const {
    return Check::Result(Check::Result(K * core::FpuCos(x)) + M);
  }
  Extended operator()(double x) const { return Steps(x); }
};

// K·sin(x) / cos(x) + M
struct TgSummand : Coefficients {
  template <typename Check = core::CheckEachStep>
  Extended Steps(double x) const {
    const Extended numerator = Check::Result(K * core::FpuSin(x));
    return Check::Result(Check::Divide(numerator, core::FpuCos(x)) + M);
  }
  Extended operator()(double x) const { return Steps(x); }
};

// K·cos(x) / sin(x) + M
struct CtgSummand : Coefficients {
  template <typename Check = core::CheckEachStep>
  Extended Steps(double x) const {
    const Extended numerator = Check::Result(K * core::FpuCos(x));
    return Check::Result(Check::Divide(numerator, core::FpuSin(x)) + M);
  }
  Extended operator()(double x) const { return Steps(x); }
};

using Summand = std::variant<SinSummand, CosSummand, TgSummand, CtgSummand>;
using Row = core::IntegrandRow<Coefficients, Summand>;

// tg and ctg have a pole at every zero of their denominator (cos for tg, sin
// for ctg), unless K = 0 leaves the constant M.
inline std::optional<core::PoleRule> ZerosOfCos(const Coefficients& c) {
  return c.K == 0.0 ? std::nullopt : std::optional(core::PoleRule{.zeros = core::PoleRule::Zeros::OfCosine});
}
inline std::optional<core::PoleRule> ZerosOfSin(const Coefficients& c) {
  return c.K == 0.0 ? std::nullopt : std::optional(core::PoleRule{.zeros = core::PoleRule::Zeros::OfSine});
}

// The exact integrands, with the library's sine and cosine, and their
// integrals in closed form: K·(G(B) - G(A)) + M·(B - A) with G an
// antiderivative of g. Each G(B) - G(A) is formed so that it keeps its
// digits where A and B are close: a difference of cosines, or the logarithm
// of a quotient.
//
//   "sin", K 1, M 0, A 0, B pi/2 -> 1;   "tg", K 1, M 0, A 0, B pi/4 -> ln(2)/2
//   "cos", K 2, M 1, A 0, B pi/2 -> 2 + pi/2
namespace reference {

inline constexpr Extended kEpsilon = std::numeric_limits<Extended>::epsilon();

// G(B) - G(A) and what it can be off by.
struct Difference {
  Extended value;
  Extended error;
};

inline Difference SinDifference(Extended A, Extended B) {  // -cos
  const Extended a = std::cos(A), b = std::cos(B);
  return {a - b, 2 * kEpsilon * (std::fabs(a) + std::fabs(b))};
}
inline Difference CosDifference(Extended A, Extended B) {  // sin
  const Extended a = std::sin(A), b = std::sin(B);
  return {b - a, 2 * kEpsilon * (std::fabs(a) + std::fabs(b))};
}
inline Difference TgDifference(Extended A, Extended B) {  // -ln|cos|
  const Extended d = std::log(std::fabs(std::cos(A) / std::cos(B)));
  return {d, kEpsilon * (4 + std::fabs(d))};
}
inline Difference CtgDifference(Extended A, Extended B) {  // ln|sin|
  const Extended d = std::log(std::fabs(std::sin(B) / std::sin(A)));
  return {d, kEpsilon * (4 + std::fabs(d))};
}

inline Extended Sin(Extended x) { return std::sin(x); }
inline Extended Cos(Extended x) { return std::cos(x); }
inline Extended Tg(Extended x) { return std::sin(x) / std::cos(x); }
inline Extended Ctg(Extended x) { return std::cos(x) / std::sin(x); }

template <Extended (*kG)(Extended), Difference (*kDifference)(Extended, Extended)>
core::ReferenceIntegrand Of(const Coefficients& c) {
  const Extended K = c.K, M = c.M;
  core::ReferenceIntegrand integrand;
  // K = 0 leaves the constant M, whose integral is M·(B - A) wherever g has
  // a pole (0 times it would be NaN).
  if (K == 0.0L) {
    integrand.f = [M](Extended) { return M; };
    integrand.closedForm = [M](double A, double B) {
      const Extended width = static_cast<Extended>(B) - A;
      core::ReferenceValue exact;
      exact.value = M * width;
      exact.error = 2 * kEpsilon * std::fabs(exact.value);
      return exact;
    };
    return integrand;
  }
  integrand.f = [K, M](Extended x) { return K * kG(x) + M; };
  integrand.roundingBound = [K, M](Extended x) { return 4 * kEpsilon * (std::fabs(K * kG(x)) + std::fabs(M)); };
  integrand.closedForm = [K, M](double A, double B) {
    const Difference d = kDifference(A, B);
    const Extended width = static_cast<Extended>(B) - A;
    core::ReferenceValue exact;
    exact.value = K * d.value + M * width;
    exact.error = std::fabs(K) * d.error +
                  2 * kEpsilon * (std::fabs(K * d.value) + std::fabs(M * width) + std::fabs(exact.value));
    return exact;
  };
  return integrand;
}

}  // namespace reference

using core::SummandOf;
// sin and cos have no pole.
inline constexpr Row kFamily[] = {
    {"sin", &SummandOf<Summand, SinSummand>, nullptr, &reference::Of<reference::Sin, reference::SinDifference>},
    {"cos", &SummandOf<Summand, CosSummand>, nullptr, &reference::Of<reference::Cos, reference::CosDifference>},
    {"tg", &SummandOf<Summand, TgSummand>, &ZerosOfCos, &reference::Of<reference::Tg, reference::TgDifference>},
    {"ctg", &SummandOf<Summand, CtgSummand>, &ZerosOfSin, &reference::Of<reference::Ctg, reference::CtgDifference>}};

// What the function box must hold, as the window's hints say it.
inline const std::string kKeywordsInWords = core::KeywordsInWords(kFamily, " или ");

}  // namespace trigquad
