// The fracquad integrand family, f(x) = K1·x / g(K2·x + M), as a table of
// keywords, summands and pole rules.
//
// Each summand is formed in the order of its expression, every operation at
// extended precision and checked (Steps<Check>: each result looked at, or
// left to the unit's flags), so that a zero denominator or an overflow
// ends the sum with its error.
//
//   SinSummand{1, 1, 0}(1.0)  -> 1 / sin 1
//   CosSummand{0, 1, 0}(x)    -> 0 wherever cos x is not 0
//   TgSummand{1, 0, 0}(x)     -> 0: sin 0 times x, over cos 0
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "core/extended.h"
#include "core/integral/integrand_family.h"
#include "core/integral/pole_check.h"

namespace fracquad {

using core::Extended;

struct Coefficients {
  double K1;
  double K2;
  double M;

  // The argument t = K2·x + M: K2 times x, plus M.
  template <typename Check = core::CheckEachStep>
  Extended Argument(double x) const {
    return Check::Result(static_cast<Extended>(K2) * x + M);
  }
  // The numerator K1·x.
  template <typename Check = core::CheckEachStep>
  Extended Numerator(double x) const {
    return Check::Result(static_cast<Extended>(K1) * x);
  }
};

// "sin": (K1·x) / sin(t).
struct SinSummand : Coefficients {
  template <typename Check = core::CheckEachStep>
  Extended Steps(double x) const {
    const Extended g = core::FpuSin(Argument<Check>(x));
    return Check::Divide(Numerator<Check>(x), g);
  }
  Extended operator()(double x) const { return Steps(x); }
};

// "cos": (K1·x) / cos(t).
struct CosSummand : Coefficients {
  template <typename Check = core::CheckEachStep>
  Extended Steps(double x) const {
    const Extended g = core::FpuCos(Argument<Check>(x));
    return Check::Divide(Numerator<Check>(x), g);
  }
  Extended operator()(double x) const { return Steps(x); }
};

// "tg": (sin(t) · (K1·x)) / cos(t), K1·x times the tangent of t rather than
// divided by it; a zero of sin(t) only makes the summand 0.
struct TgSummand : Coefficients {
  template <typename Check = core::CheckEachStep>
  Extended Steps(double x) const {
    const Extended product = Check::Result(core::FpuSin(Argument<Check>(x)) * Numerator<Check>(x));
    return Check::Divide(product, core::FpuCos(Argument<Check>(x)));
  }
  Extended operator()(double x) const { return Steps(x); }
};

using Summand = std::variant<SinSummand, CosSummand, TgSummand>;
using Row = core::IntegrandRow<Coefficients, Summand>;

// The denominator g(K2·x + M) vanishes at its zeros, unless K1 = 0 makes the
// whole summand 0; the numerator K1·x vanishes at x = 0 as well.
template <core::PoleRule::Zeros kZeros>
std::optional<core::PoleRule> PolesOfG(const Coefficients& c) {
  if (c.K1 == 0.0) return std::nullopt;
  return core::PoleRule{.zeros = kZeros, .slope = c.K2, .offset = c.M, .removableAtOrigin = true, .typed = true};
}

// The exact integrands, with the library's sine and cosine, for the
// reference value; none has a closed form. K1 = 0 makes f zero everywhere,
// as the pole rule takes it. What a value can be off by: the rounding of
// t = K2·x + M, times the logarithmic derivative of f in t (cot t for sin,
// tan t for cos, both for tg), which is large near a pole, and a few
// roundings of f itself.
namespace reference {

inline constexpr Extended kEpsilon = std::numeric_limits<Extended>::epsilon();

// f(x) and the size of d(ln |f|)/dt at x.
struct Value {
  Extended f;
  Extended sensitivity;
};

inline Value Sin(Extended x, Extended t) {
  const Extended s = std::sin(t);
  return {x / s, std::fabs(std::cos(t) / s)};
}
inline Value Cos(Extended x, Extended t) {
  const Extended c = std::cos(t);
  return {x / c, std::fabs(std::sin(t) / c)};
}
inline Value Tg(Extended x, Extended t) {
  const Extended s = std::sin(t), c = std::cos(t);
  return {s * x / c, std::fabs(c / s) + std::fabs(s / c)};
}

template <Value (*kG)(Extended, Extended)>
core::ReferenceIntegrand Of(const Coefficients& c) {
  const Extended K1 = c.K1, K2 = c.K2, M = c.M;
  core::ReferenceIntegrand integrand;
  if (K1 == 0.0L) {
    integrand.f = [](Extended) { return 0.0L; };
    return integrand;
  }
  integrand.f = [K1, K2, M](Extended x) { return K1 * kG(x, K2 * x + M).f; };
  integrand.roundingBound = [K1, K2, M](Extended x) {
    const Value v = kG(x, K2 * x + M);
    const Extended argumentError = kEpsilon * (2 * std::fabs(K2 * x) + std::fabs(M));
    return std::fabs(K1 * v.f) * (6 * kEpsilon + 2 * argumentError * v.sensitivity);
  };
  return integrand;
}

}  // namespace reference

using core::SummandOf;
using Zeros = core::PoleRule::Zeros;
// tg's denominator is cos.
inline constexpr Row kFamily[] = {
    {"sin", &SummandOf<Summand, SinSummand>, &PolesOfG<Zeros::OfSine>, &reference::Of<reference::Sin>},
    {"cos", &SummandOf<Summand, CosSummand>, &PolesOfG<Zeros::OfCosine>, &reference::Of<reference::Cos>},
    {"tg", &SummandOf<Summand, TgSummand>, &PolesOfG<Zeros::OfCosine>, &reference::Of<reference::Tg>}};

// What the function box must hold, as the window's hints say it.
inline const std::string kKeywordsInWords = core::KeywordsInWords(kFamily, " или ");

}  // namespace fracquad
