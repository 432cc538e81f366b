// The trigquad integrand family, f(x) = K·g(x) + M with g one of sin, cos,
// tg, ctg, as a table of keywords, summands and pole rules. The argument of
// g is the abscissa itself.
//
// Each summand is one extended-precision step, in this order: K times g(x)
// (for tg and ctg: K times the numerator function, then divided by the
// denominator function), then plus M. It stays extended until it is added to
// the running sum.
//
//   SinSummand{1, 0}(0.0)  -> 0
//   CtgSummand{1, 0}(0.0)  -> throws EDivByZero (cos 0 / sin 0)
//   CtgSummand{0, 1}(0.0)  -> throws EInvalidOp (0 / 0)
//   TgSummand{0, 1}(x)     -> 1 wherever cos x is not exactly 0
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/extended.h"
#include "core/integrand_family.h"
#include "core/pole_check.h"

namespace trigquad {

using core::Extended;

struct Coefficients {
  double K;
  double M;
};

// K·sin(x) + M
struct SinSummand : Coefficients {
  Extended operator()(double x) const {
    return core::CheckResult(core::CheckResult(K * core::FpuSin(x)) + M);
  }
};

// K·cos(x) + M
struct CosSummand : Coefficients {
  Extended operator()(double x) const {
    return core::CheckResult(core::CheckResult(K * core::FpuCos(x)) + M);
  }
};

// K·sin(x) / cos(x) + M
struct TgSummand : Coefficients {
  Extended operator()(double x) const {
    const Extended numerator = core::CheckResult(K * core::FpuSin(x));
    return core::CheckResult(core::CheckedDivide(numerator, core::FpuCos(x)) + M);
  }
};

// K·cos(x) / sin(x) + M
struct CtgSummand : Coefficients {
  Extended operator()(double x) const {
    const Extended numerator = core::CheckResult(K * core::FpuCos(x));
    return core::CheckResult(core::CheckedDivide(numerator, core::FpuSin(x)) + M);
  }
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

using core::SummandOf;
// sin and cos have no pole.
inline constexpr Row kFamily[] = {{"sin", &SummandOf<Summand, SinSummand>, nullptr},
                                  {"cos", &SummandOf<Summand, CosSummand>, nullptr},
                                  {"tg", &SummandOf<Summand, TgSummand>, &ZerosOfCos},
                                  {"ctg", &SummandOf<Summand, CtgSummand>, &ZerosOfSin}};

// What the function box must hold, as the window's hints say it.
inline const std::string kKeywordsInWords = core::KeywordsInWords(kFamily, " или ");

}  // namespace trigquad
