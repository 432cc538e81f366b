#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include <ostream>
#include <string_view>
#include <vector>

#include "core/pole_check.h"
#include "fracquad/integrand.h"
#include "row_name.h"
#include "trigquad/integrand.h"

namespace {

// The pole the family's row for `keyword` finds, as a window's press does.
template <typename Row, std::size_t kRows, typename Coefficients>
std::optional<double> PoleOf(const Row (&family)[kRows], std::string_view keyword, const Coefficients& c, double A,
                             double B) {
  for (const Row& row : family) {
    if (row.keyword != keyword) continue;
    if (row.poleRule == nullptr) return std::nullopt;
    const std::optional<core::PoleRule> rule = row.poleRule(c);
    return rule ? core::NearestPole(*rule, A, B) : std::nullopt;
  }
  ADD_FAILURE() << "no row for " << keyword;
  return std::nullopt;
}

constexpr double kPi = std::numbers::pi;  // just below pi
constexpr double kHalfPi = std::numbers::pi / 2;  // just below pi/2

void ExpectPole(std::optional<double> found, std::optional<double> expected) {
  ASSERT_EQ(found.has_value(), expected.has_value()) << (found ? *found : 0.0);
  if (expected) {
    EXPECT_NEAR(*found, *expected, 1e-15 * std::max(1.0, std::fabs(*expected)));
  }
}

struct FracquadRow {
  const char* name;
  const char* g;
  double A, B, K1, K2, M;
  std::optional<double> pole;
};

void PrintTo(const FracquadRow& row, std::ostream* os) { *os << row.name; }

class FracquadPoles : public testing::TestWithParam<FracquadRow> {};

TEST_P(FracquadPoles, AreFound) {
  const FracquadRow& r = GetParam();
  ExpectPole(PoleOf(fracquad::kFamily, r.g, fracquad::Coefficients{r.K1, r.K2, r.M}, r.A, r.B), r.pole);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FracquadPoles,
    testing::Values(
        FracquadRow{"sin zero at the origin is removable", "sin", -1, 1, 1, 1, 0, std::nullopt},
        FracquadRow{"sin pole inside", "sin", 1, 4, 1, 1, 0, kPi},
        FracquadRow{"sin pole inside reversed limits", "sin", 4, 1, 1, 1, 0, kPi},
        FracquadRow{"sin two poles nearest to the middle", "sin", -4, 3.5, 1, 1, 0, -kPi},
        FracquadRow{"sin between two poles", "sin", 3.2, 6.2, 1, 1, 0, std::nullopt},
        // pi lies one tenth of a unit in the last place above the end.
        FracquadRow{"sin pole at the end nearest pi", "sin", 3, kPi, 1, 1, 0, kPi},
        FracquadRow{"sin K1 zero is zero everywhere", "sin", 1, 4, 0, 1, 0, std::nullopt},
        FracquadRow{"sin K2 zero has a constant denominator", "sin", -10, 10, 1, 0, 1, std::nullopt},
        // M is the double nearest pi: its zero lies within M's last place of 0.
        FracquadRow{"sin M nearest pi keeps the origin removable", "sin", -1, 1, 1, 1, kPi, std::nullopt},
        FracquadRow{"sin M pi to fourteen digits has a pole near 0", "sin", -1, 1, 1, 1, 3.1415926535898,
                    kPi - 3.1415926535898},
        FracquadRow{"sin shift cancels a large M", "sin", -1e6 + 3, -1e6 + 3.2, 1, 1, 1e6, kPi - 1e6},
        FracquadRow{"sin spanning 1e300 periods", "sin", -1e300, 3e300, 1, 1, 0, 1e300},
        FracquadRow{"sin tiny K2 over a huge interval", "sin", 1, 1e301, 1, 1e-300, 0, 2 * kPi * 1e300},
        FracquadRow{"sin single point interval", "sin", kPi, kPi, 1, 1, 0, std::nullopt},
        FracquadRow{"cos pole inside", "cos", 0, 2, 1, 1, 0, kHalfPi},
        FracquadRow{"cos M nearest half pi is removable at 0", "cos", -1, 1, 1, 1, kHalfPi, std::nullopt},
        FracquadRow{"tg pole inside", "tg", 0, 1, 1, 2, 0, kPi / 4},
        FracquadRow{"tg no zero of cos near the origin", "tg", -1, 1, 1, 1, 0, std::nullopt},
        FracquadRow{"tg negative K2", "tg", 0, 2, 1, -2, 1, (1 + kHalfPi) / 2},
        FracquadRow{"tg K1 zero", "tg", 0, 2, 0, 1, 0, std::nullopt}),
    RowName());

struct TrigquadRow {
  const char* name;
  const char* g;
  double A, B, K;
  std::optional<double> pole;
};

void PrintTo(const TrigquadRow& row, std::ostream* os) { *os << row.name; }

class TrigquadPoles : public testing::TestWithParam<TrigquadRow> {};

TEST_P(TrigquadPoles, AreFound) {
  const TrigquadRow& r = GetParam();
  // M plays no part in where a pole lies.
  ExpectPole(PoleOf(trigquad::kFamily, r.g, trigquad::Coefficients{r.K, 0.0}, r.A, r.B), r.pole);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TrigquadPoles,
    testing::Values(TrigquadRow{"tg pole inside", "tg", 0, 2, 1, kHalfPi},
                    TrigquadRow{"tg end at the double nearest half pi", "tg", 0, kHalfPi, 1, kHalfPi},
                    // One more unit in the last place away: the end can say so.
                    TrigquadRow{"tg end one place below that", "tg", 0, std::nextafter(kHalfPi, 0.0), 1,
                                std::nullopt},
                    TrigquadRow{"tg negative pole", "tg", -2, -1, 3, -kHalfPi},
                    TrigquadRow{"ctg pole at the origin", "ctg", -1, 1, 1, 0.0},
                    TrigquadRow{"ctg between poles", "ctg", 0.5, 3, 1, std::nullopt},
                    TrigquadRow{"ctg reversed limits nearest to the middle", "ctg", 7, -0.5, 1, kPi},
                    TrigquadRow{"ctg K zero", "ctg", -1, 1, 0, std::nullopt},
                    TrigquadRow{"sin has no pole", "sin", -10, 10, 1, std::nullopt},
                    TrigquadRow{"cos has no pole", "cos", -10, 10, 1, std::nullopt}),
    RowName());

struct PolesBetweenRow {
  const char* name;
  core::PoleRule rule;
  double A, B;
  int most;
  std::vector<double> poles;
};

void PrintTo(const PolesBetweenRow& row, std::ostream* os) { *os << row.name; }

class PolesBetween : public testing::TestWithParam<PolesBetweenRow> {};

TEST_P(PolesBetween, AreAllFound) {
  const PolesBetweenRow& r = GetParam();
  const std::vector<double> found = core::PolesBetween(r.rule, r.A, r.B, r.most);
  ASSERT_EQ(found.size(), r.poles.size());
  for (std::size_t i = 0; i < found.size(); ++i) ExpectPole(found[i], r.poles[i]);
}

using Zeros = core::PoleRule::Zeros;
INSTANTIATE_TEST_SUITE_P(
    Rows, PolesBetween,
    testing::Values(
        PolesBetweenRow{"tg over two poles", {.zeros = Zeros::OfCosine}, 0, 5, 10, {kHalfPi, 3 * kHalfPi}},
        PolesBetweenRow{"reversed limits ascending", {.zeros = Zeros::OfCosine}, 5, 0, 10, {kHalfPi, 3 * kHalfPi}},
        // x / sin x: the zero at 0 is removable, those at -pi and pi are not.
        PolesBetweenRow{"removable zero left out",
                        {.zeros = Zeros::OfSine, .removableAtOrigin = true, .typed = true}, -4, 4, 10, {-kPi, kPi}},
        PolesBetweenRow{"negative slope ascending",
                        {.zeros = Zeros::OfCosine, .slope = -2, .offset = 1, .typed = true}, 0, 2, 10,
                        {(1 + kHalfPi) / 2}},
        PolesBetweenRow{"an end at the pole", {.zeros = Zeros::OfCosine}, 0, kHalfPi, 10, {kHalfPi}},
        PolesBetweenRow{"more than asked for gives none", {.zeros = Zeros::OfSine}, 0.5, 100, 5, {}},
        PolesBetweenRow{"none inside", {.zeros = Zeros::OfSine}, 0.5, 3, 10, {}}),
    RowName());

}  // namespace
