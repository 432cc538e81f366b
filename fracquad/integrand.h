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
#include "core/integral/wide.h"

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
// reference value. K1 = 0 makes f zero everywhere, as the pole rule takes
// it: its integral is 0 exactly. K2 = 0 makes it the line c·x, c = K1 /
// g(M) (K1·tg M for tg), whose integral is c·(B² - A²)/2, unless g(M) = 0
// leaves f undefined. Otherwise there is no closed form. What a value can be
// off by: the rounding of t = K2·x + M times |df/dt| (large near a pole),
// and a few roundings of f itself.
//
//   "sin", K1 0, A 1, B 4          -> exact 0
//   "tg", K1 1, K2 0, M 0, A -1, B 1 -> exact 0 (tg 0 = 0)
//   "cos", K1 2, K2 0, M 0, A 0, B 3 -> exact 9
namespace reference {

inline constexpr Extended kEpsilon = std::numeric_limits<Extended>::epsilon();

// f(x) / K1 and its derivative in t.
struct Value {
  Extended f;
  Extended dfdt;
};

inline Value Sin(Extended x, Extended t) {
  const Extended s = std::sin(t), c = std::cos(t);
  return {x / s, -x * c / (s * s)};
}
inline Value Cos(Extended x, Extended t) {
  const Extended s = std::sin(t), c = std::cos(t);
  return {x / c, x * s / (c * c)};
}
inline Value Tg(Extended x, Extended t) {
  const Extended s = std::sin(t), c = std::cos(t);
  return {s * x / c, x / (c * c)};
}

// The same in binary128, where the quadrature runs: x near 1e10, M near
// 1e18 or a node 1e-12 before a pole keep their digits there.
struct WideValue {
  core::Wide f;
  core::Wide dfdt;
};

inline WideValue WideSin(core::Wide x, core::Wide t) {
  const core::Wide s = core::WideSin(t), c = core::WideCos(t);
  return {x / s, -x * c / (s * s)};
}
inline WideValue WideCos(core::Wide x, core::Wide t) {
  const core::Wide s = core::WideSin(t), c = core::WideCos(t);
  return {x / c, x * s / (c * c)};
}
inline WideValue WideTg(core::Wide x, core::Wide t) {
  const core::Wide s = core::WideSin(t), c = core::WideCos(t);
  return {s * x / c, x / (c * c)};
}

template <Value (*kG)(Extended, Extended), WideValue (*kWideG)(core::Wide, core::Wide)>
core::ReferenceIntegrand Of(const Coefficients& c) {
  const Extended K1 = c.K1, K2 = c.K2, M = c.M;
  core::ReferenceIntegrand integrand;
  if (K1 == 0.0L) {
    integrand.f = [](Extended) { return 0.0L; };
    integrand.closedForm = [](double, double) { return core::ReferenceValue{}; };
    return integrand;
  }
  integrand.f = [K1, K2, M](Extended x) { return K1 * kG(x, K2 * x + M).f; };
  integrand.roundingBound = [K1, K2, M](Extended x) {
    const Value v = kG(x, K2 * x + M);
    const Extended argumentError = kEpsilon * (2 * std::fabs(K2 * x) + std::fabs(M));
    return std::fabs(K1) * (6 * kEpsilon * std::fabs(v.f) + 2 * argumentError * std::fabs(v.dfdt));
  };
  const core::Wide wK1 = c.K1, wK2 = c.K2, wM = c.M;
  integrand.wideF = [wK1, wK2, wM](core::Wide x) { return wK1 * kWideG(x, wK2 * x + wM).f; };
  integrand.wideRoundingBound = [wK1, wK2, wM](core::Wide x) {
    const WideValue v = kWideG(x, wK2 * x + wM);
    const core::Wide epsilon = core::WideEpsilon();
    const core::Wide argumentError = epsilon * (2 * core::WideAbs(wK2 * x) + core::WideAbs(wM));
    return core::WideAbs(wK1) * (6 * epsilon * core::WideAbs(v.f) + 2 * argumentError * core::WideAbs(v.dfdt));
  };
  if (K2 == 0.0L) {
    const Extended slope = K1 * kG(1.0L, M).f;
    if (std::isfinite(slope)) {
      integrand.closedForm = [slope](double A, double B) {
        core::ReferenceValue exact;
        exact.value = slope * ((static_cast<Extended>(B) - A) * (static_cast<Extended>(B) + A) / 2);
        exact.error = 8 * kEpsilon * std::fabs(exact.value);
        return exact;
      };
    }
  }
  return integrand;
}

}  // namespace reference

using core::SummandOf;
using Zeros = core::PoleRule::Zeros;
// tg's denominator is cos.
inline constexpr Row kFamily[] = {
    {"sin", &SummandOf<Summand, SinSummand>, &PolesOfG<Zeros::OfSine>, &reference::Of<reference::Sin, reference::WideSin>},
    {"cos", &SummandOf<Summand, CosSummand>, &PolesOfG<Zeros::OfCosine>, &reference::Of<reference::Cos, reference::WideCos>},
    {"tg", &SummandOf<Summand, TgSummand>, &PolesOfG<Zeros::OfCosine>, &reference::Of<reference::Tg, reference::WideTg>}};

// What the function box must hold, as the window's hints say it.
inline const std::string kKeywordsInWords = core::KeywordsInWords(kFamily, " или ");

}  // namespace fracquad
