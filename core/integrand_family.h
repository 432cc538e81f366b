// An integrand family as a table: a row per function keyword, each with the
// summand it adds up, the rule that finds its poles and the integrand the
// reference value integrates. A caller compares
// its keyword with each row in turn.
//
// The family's summands are the alternatives of one std::variant, so that a
// row picks its summand type once, before the sum, and the sum runs over
// that type alone.
#pragma once

#include <optional>
#include <string_view>

#include "core/pole_check.h"
#include "core/reference_value.h"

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

}  // namespace core
