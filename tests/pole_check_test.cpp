#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "row_name.h"
#include "core/pole_check.h"

namespace {

using core::FracquadFunction;
using core::TrigquadFunction;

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
  FracquadFunction g;
  double A, B, K1, K2, M;
  std::optional<double> pole;
};

void PrintTo(const FracquadRow& row, std::ostream* os) { *os << row.name; }

class FracquadPoles : public testing::TestWithParam<FracquadRow> {};

TEST_P(FracquadPoles, AreFound) {
  const FracquadRow& r = GetParam();
  ExpectPole(core::FracquadPole(r.g, r.A, r.B, r.K1, r.K2, r.M), r.pole);
}

using F = FracquadFunction;
INSTANTIATE_TEST_SUITE_P(
    Rows, FracquadPoles,
    testing::Values(
        FracquadRow{"sin zero at the origin is removable", F::Sin, -1, 1, 1, 1, 0, std::nullopt},
        FracquadRow{"sin pole inside", F::Sin, 1, 4, 1, 1, 0, kPi},
        FracquadRow{"sin pole inside reversed limits", F::Sin, 4, 1, 1, 1, 0, kPi},
        FracquadRow{"sin two poles nearest to the middle", F::Sin, -4, 3.5, 1, 1, 0, -kPi},
        FracquadRow{"sin between two poles", F::Sin, 3.2, 6.2, 1, 1, 0, std::nullopt},
        // pi lies one tenth of a unit in the last place above the end.
        FracquadRow{"sin pole at the end nearest pi", F::Sin, 3, kPi, 1, 1, 0, kPi},
        FracquadRow{"sin K1 zero is zero everywhere", F::Sin, 1, 4, 0, 1, 0, std::nullopt},
        FracquadRow{"sin K2 zero has a constant denominator", F::Sin, -10, 10, 1, 0, 1, std::nullopt},
        // M is the double nearest pi: its zero lies within M's last place of 0.
        FracquadRow{"sin M nearest pi keeps the origin removable", F::Sin, -1, 1, 1, 1, kPi, std::nullopt},
        FracquadRow{"sin M pi to fourteen digits has a pole near 0", F::Sin, -1, 1, 1, 1, 3.1415926535898,
                    kPi - 3.1415926535898},
        FracquadRow{"sin shift cancels a large M", F::Sin, -1e6 + 3, -1e6 + 3.2, 1, 1, 1e6, kPi - 1e6},
        FracquadRow{"sin spanning 1e300 periods", F::Sin, -1e300, 3e300, 1, 1, 0, 1e300},
        FracquadRow{"sin tiny K2 over a huge interval", F::Sin, 1, 1e301, 1, 1e-300, 0, 2 * kPi * 1e300},
        FracquadRow{"sin single point interval", F::Sin, kPi, kPi, 1, 1, 0, std::nullopt},
        FracquadRow{"cos pole inside", F::Cos, 0, 2, 1, 1, 0, kHalfPi},
        FracquadRow{"cos M nearest half pi is removable at 0", F::Cos, -1, 1, 1, 1, kHalfPi, std::nullopt},
        FracquadRow{"tg pole inside", F::Tg, 0, 1, 1, 2, 0, kPi / 4},
        FracquadRow{"tg no zero of cos near the origin", F::Tg, -1, 1, 1, 1, 0, std::nullopt},
        FracquadRow{"tg negative K2", F::Tg, 0, 2, 1, -2, 1, (1 + kHalfPi) / 2},
        FracquadRow{"tg K1 zero", F::Tg, 0, 2, 0, 1, 0, std::nullopt}),
    RowName());

struct TrigquadRow {
  const char* name;
  TrigquadFunction g;
  double A, B, K;
  std::optional<double> pole;
};

void PrintTo(const TrigquadRow& row, std::ostream* os) { *os << row.name; }

class TrigquadPoles : public testing::TestWithParam<TrigquadRow> {};

TEST_P(TrigquadPoles, AreFound) {
  const TrigquadRow& r = GetParam();
  ExpectPole(core::TrigquadPole(r.g, r.A, r.B, r.K), r.pole);
}

using T = TrigquadFunction;
INSTANTIATE_TEST_SUITE_P(
    Rows, TrigquadPoles,
    testing::Values(TrigquadRow{"tg pole inside", T::Tg, 0, 2, 1, kHalfPi},
                    TrigquadRow{"tg end at the double nearest half pi", T::Tg, 0, kHalfPi, 1, kHalfPi},
                    // One more unit in the last place away: the end can say so.
                    TrigquadRow{"tg end one place below that", T::Tg, 0, std::nextafter(kHalfPi, 0.0), 1,
                                std::nullopt},
                    TrigquadRow{"tg negative pole", T::Tg, -2, -1, 3, -kHalfPi},
                    TrigquadRow{"ctg pole at the origin", T::Ctg, -1, 1, 1, 0.0},
                    TrigquadRow{"ctg between poles", T::Ctg, 0.5, 3, 1, std::nullopt},
                    TrigquadRow{"ctg reversed limits nearest to the middle", T::Ctg, 7, -0.5, 1, kPi},
                    TrigquadRow{"ctg K zero", T::Ctg, -1, 1, 0, std::nullopt},
                    TrigquadRow{"sin has no pole", T::Sin, -10, 10, 1, std::nullopt},
                    TrigquadRow{"cos has no pole", T::Cos, -10, 10, 1, std::nullopt}),
    RowName());

}  // namespace
