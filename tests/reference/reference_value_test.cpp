/*
 * Checks the reference values of integrals without a table of expected numbers. Closed forms are
 * held against quadrature of the same integrand, with rows filtered from the shared table, so a
 * trigquad row added there is tested here too unless it opts out. Small hand-written rows then pin
 * down the outcome and the reported pole. Two single tests cover reversed limits and the point at
 * which an integrand is undefined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>

#include "core/integral/reference_value.h"
#include "reference_rows.h"
#include "row_name.h"

namespace {

using Outcome = core::ReferenceValue::Outcome;
using reference_rows::Row;

}  // namespace

namespace reference_rows {
}  // namespace reference_rows

namespace {

// trigquad's closed forms and the quadrature of the same integrands agree
// within the sum of their stated errors, and both state small ones.
class ClosedForm : public testing::TestWithParam<Row> {};

// Divergence is compared first: a row that diverges by both ways has passed and has no values to
// compare.
TEST_P(ClosedForm, AgreesWithTheQuadrature) {
  const Row& r = GetParam();
  const core::ReferenceValue exact = reference_rows::Reference(r);
  const core::ReferenceValue quadrature = reference_rows::Quadrature(r);
  ASSERT_EQ(exact.outcome == Outcome::Diverges, quadrature.outcome == Outcome::Diverges);
  if (exact.outcome == Outcome::Diverges) return;
  ASSERT_EQ(exact.outcome, Outcome::Exact);
  ASSERT_EQ(quadrature.outcome, Outcome::Quadrature);
  // If each value lies within its stated error of the true integral, the two cannot be further
  // apart than the sum of the errors.
  EXPECT_LE(std::fabs(exact.value - quadrature.value), exact.error + quadrature.error)
      << static_cast<double>(exact.value) << " vs " << static_cast<double>(quadrature.value);
  // The limits are relative for large integrals and absolute below 1. For tg with K = 1e12 over
  // [0, 1] the value is about 6.2e11, so the quadrature may state an error up to about 0.06.
  const core::Extended scale = std::fmax(1.0L, std::fabs(exact.value));
  EXPECT_LT(exact.error, 1e-16L * scale);
  EXPECT_LT(quadrature.error, 1e-13L * scale);
}

// Fracquad rows stay out because the test demands Outcome::Exact, while an integrand such as x /
// sin x is expected to come by quadrature.
std::vector<Row> TrigquadRows() {
  std::vector<Row> rows;
  for (const Row& r : reference_rows::kRows)
    if (r.program == "trigquad" && r.quadratureChecks) rows.push_back(r);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Trigquad, ClosedForm, testing::ValuesIn(TrigquadRows()), RowName());

// What needs no value at all, and the value's orientation.
struct OutcomeRow {
  const char* name;
  Row row;
  Outcome outcome;
  // Empty means that no pole may be reported, not that the pole is left unchecked.
  std::optional<double> pole;
};

class Outcomes : public testing::TestWithParam<OutcomeRow> {};

TEST_P(Outcomes, AreTold) {
  const OutcomeRow& r = GetParam();
  const core::ReferenceValue v = reference_rows::Reference(r.row);
  EXPECT_EQ(v.outcome, r.outcome);
  // Has to be an ASSERT: it ends the test before an empty v.pole could be dereferenced below.
  ASSERT_EQ(v.pole.has_value(), r.pole.has_value());
  if (r.pole) {
    // Neighbouring doubles near pi are 4.4e-16 apart, so the tolerance allows about two steps.
    EXPECT_NEAR(*v.pole, *r.pole, 1e-15);
  }
}

constexpr double kPi = std::numbers::pi;
// Over [-2, 2] tg has poles at both -pi/2 and pi/2, and the lower one is expected. Limits that
// coincide give no divergence, even for ctg at its pole 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, Outcomes,
    testing::Values(
        OutcomeRow{"pole inside", {"", "fracquad", "sin", 1, 1, 0, 1, 4}, Outcome::Diverges, kPi},
        OutcomeRow{"pole at an end", {"", "trigquad", "ctg", 1, 0, 0, 0, 1}, Outcome::Diverges, 0.0},
        OutcomeRow{"closed form across a pole", {"", "trigquad", "tg", 1, 0, 0, -2, 2}, Outcome::Diverges,
                   -kPi / 2},
        OutcomeRow{"removable point is no pole", {"", "fracquad", "sin", 1, 1, 0, -1, 1}, Outcome::Quadrature,
                   std::nullopt},
        // K2 = 0 and M = 0: the denominator is sin 0 everywhere.
        OutcomeRow{"undefined everywhere", {"", "fracquad", "sin", 1, 0, 0, 0, 1}, Outcome::Unmet, std::nullopt},
        OutcomeRow{"single point", {"", "fracquad", "sin", 1, 1, 0, kPi, kPi}, Outcome::Quadrature, std::nullopt},
        OutcomeRow{"single point closed form", {"", "trigquad", "ctg", 1, 0, 0, 0, 0}, Outcome::Exact,
                   std::nullopt}),
    RowName());

// The third coefficient is unused by trigquad, so the same numbers mean x / cos x for one program
// and cos x + 1 for the other.
TEST(ReferenceValue, ReversedLimitsNegate) {
  for (const char* program : {"fracquad", "trigquad"}) {
    // The limits are deliberately not symmetric: x / cos x is odd, and over [-1, 1] its integral
    // would be 0, which equals its own negation and would prove nothing.
    const core::ReferenceValue forward = reference_rows::Reference({"", program, "cos", 1, 1, 0, -0.5, 1});
    const core::ReferenceValue backward = reference_rows::Reference({"", program, "cos", 1, 1, 0, 1, -0.5});
    EXPECT_GT(std::fabs(forward.value), 0.1L) << program;
    // Compared exactly, without a tolerance: swapping the limits may change the sign and nothing
    // else, not even the last digit.
    EXPECT_EQ(backward.value, -forward.value) << program;
    EXPECT_EQ(backward.error, forward.error) << program;
  }
}

// With K2 = 0 and M = 0 the denominator is 0 at every x, so any point of [0, 1] is a correct
// answer and the test checks the range alone.
TEST(ReferenceValue, UndefinedNodeIsNamed) {
  const core::ReferenceValue v = reference_rows::Reference({"", "fracquad", "sin", 1, 0, 0, 0, 1});
  ASSERT_TRUE(v.undefinedAt.has_value());
  EXPECT_GE(*v.undefinedAt, 0.0);
  EXPECT_LE(*v.undefinedAt, 1.0);
}

}  // namespace
