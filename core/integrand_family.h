// An integrand family as a table: a row per function keyword, each with the
// summand it adds up and the rule that finds its poles. A caller compares
// its keyword with each row in turn.
//
// The family's summands are the alternatives of one std::variant, so that a
// row picks its summand type once, before the sum, and the sum runs over
// that type alone.
#pragma once

#include <string_view>

#include "core/pole_check.h"

namespace core {

template <typename Coefficients, typename Summand>
struct IntegrandRow {
  std::string_view keyword;
  // The summand for the coefficients.
  Summand (*summand)(const Coefficients&);
  // Where its denominator vanishes; null for a summand that has none.
  PoleRuleOf<Coefficients> poleRule;
};

// A row's summand: the family's alternative `Alternative` over the
// coefficients.
template <typename Summand, typename Alternative, typename Coefficients>
Summand SummandOf(const Coefficients& coefficients) {
  return Alternative{coefficients};
}

}  // namespace core
