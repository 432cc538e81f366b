// An integrand family as a table: a row per function keyword, each with the
// summand it adds up and the rule that finds its poles. A caller compares
// its keyword with each row in turn.
//
// The family's summands are the alternatives of one std::variant, so that a
// row picks its summand type once, before the sum, and the sum runs over
// that type alone.
#pragma once

#include <cstddef>
#include <string>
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

// The family's keywords in the table's order as a list in words, the last
// two joined by `lastJoin`: what to type in the function box.
//   sin, cos, tg; " или "        -> "sin, cos или tg"
//   sin, cos, tg, ctg; " or "    -> "sin, cos, tg or ctg"
//   sin alone                    -> "sin"
template <typename Coefficients, typename Summand, std::size_t N>
std::string KeywordsInWords(const IntegrandRow<Coefficients, Summand> (&family)[N], std::string_view lastJoin) {
  std::string words;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) words += i + 1 == N ? lastJoin : std::string_view(", ");
    words += family[i].keyword;
  }
  return words;
}

}  // namespace core
