// The fracquad integrand family, f(x) = K1·x / g(K2·x + M), as a table of
// keywords, summands and pole rules.
//
// Each summand is formed in the order of its expression, every operation at
// extended precision and checked, so that a zero denominator or an overflow
// ends the sum with its error.
//
//   SinSummand{1, 1, 0}(1.0)  -> 1 / sin 1
//   CosSummand{0, 1, 0}(x)    -> 0 wherever cos x is not 0
//   TgSummand{1, 0, 0}(x)     -> 0: sin 0 times x, over cos 0
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/extended.h"
#include "core/integrand_family.h"
#include "core/pole_check.h"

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
struct SinSummand : Coefficients {
  Extended operator()(double x) const {
    const Extended g = core::FpuSin(Argument(x));
    return core::CheckedDivide(Numerator(x), g);
  }
};

// "cos": (K1·x) / cos(t).
struct CosSummand : Coefficients {
  Extended operator()(double x) const {
    const Extended g = core::FpuCos(Argument(x));
    return core::CheckedDivide(Numerator(x), g);
  }
};

// "tg": (sin(t) · (K1·x)) / cos(t), K1·x times the tangent of t rather than
// divided by it; a zero of sin(t) only makes the summand 0.
struct TgSummand : Coefficients {
  Extended operator()(double x) const {
    const Extended product = core::CheckResult(core::FpuSin(Argument(x)) * Numerator(x));
    return core::CheckedDivide(product, core::FpuCos(Argument(x)));
  }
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

using core::SummandOf;
using Zeros = core::PoleRule::Zeros;
// tg's denominator is cos.
inline constexpr Row kFamily[] = {{"sin", &SummandOf<Summand, SinSummand>, &PolesOfG<Zeros::OfSine>},
                                  {"cos", &SummandOf<Summand, CosSummand>, &PolesOfG<Zeros::OfCosine>},
                                  {"tg", &SummandOf<Summand, TgSummand>, &PolesOfG<Zeros::OfCosine>}};

// What the function box must hold, as the window's hints say it.
inline const std::string kKeywordsInWords = core::KeywordsInWords(kFamily, " или ");

}  // namespace fracquad
