// An integrand family as a table: a row per function keyword, each with the
// summand it adds up, the rule that finds its poles and the integrand the
// reference value integrates. A caller compares
// its keyword with each row in turn.
//
// The family's summands are the alternatives of one std::variant, so that a
// row picks its summand type once, before the sum, and the sum runs over
// that type alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/integral/pole_check.h"
#include "core/integral/reference_value.h"

namespace core {

template <typename Coefficients, typename Summand>
struct IntegrandRow {
  std::string_view keyword;
  // The summand for the coefficients.
  Summand (*summand)(const Coefficients&);
  // Where its denominator vanishes; null for a summand that has none.
  PoleRuleOf<Coefficients> poleRule;
  // The exact integrand, for the value the estimate is held against.
  ReferenceIntegrand (*reference)(const Coefficients&);
};

// A row's summand: the family's alternative `Alternative` over the
// coefficients.
template <typename Summand, typename Alternative, typename Coefficients>
Summand SummandOf(const Coefficients& coefficients) {
  return Alternative{coefficients};
}

// The pole rule of a row for its coefficients, none where it has no rule.
template <typename Coefficients, typename Summand>
std::optional<PoleRule> PoleRuleOfRow(const IntegrandRow<Coefficients, Summand>& row, const Coefficients& c) {
  if (row.poleRule == nullptr) return std::nullopt;
  return row.poleRule(c);
}

// The reference value of a row's integrand from A to B.
template <typename Coefficients, typename Summand>
ReferenceValue RowReference(const IntegrandRow<Coefficients, Summand>& row, const Coefficients& c, double A,
                            double B) {
  return ReferenceIntegral(row.reference(c), PoleRuleOfRow(row, c), A, B);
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
