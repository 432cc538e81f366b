#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <random>

#include <ostream>
#include <string_view>
#include <vector>

#include "core/integral/pole_check.h"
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
        // pi lies a tenth of a unit in the last place above the end, outside;
        // one place higher, the end is past it.
        FracquadRow{"sin end at the double below pi has none", "sin", 3, kPi, 1, 1, 0, std::nullopt},
        FracquadRow{"sin end at the double above pi has it", "sin", 3, std::nextafter(kPi, 4.0), 1, 1, 0, kPi},
        FracquadRow{"sin K1 zero is zero everywhere", "sin", 1, 4, 0, 1, 0, std::nullopt},
        FracquadRow{"sin K2 zero has a constant denominator", "sin", -10, 10, 1, 0, 1, std::nullopt},
        // M is the double below pi: its zero lies at pi - M = 1.2e-16, where
        // x is not 0; only M = 0 exactly keeps the origin removable.
        FracquadRow{"sin M the double below pi has a pole by 0", "sin", -1, 1, 1, 1, kPi, 1.2246467991473532e-16},
        FracquadRow{"sin M tiny has a pole by 0", "sin", -1, 1, 1, 1, 1e-300, -1e-300},
        FracquadRow{"sin M pi to fourteen digits has a pole near 0", "sin", -1, 1, 1, 1, 3.1415926535898,
                    kPi - 3.1415926535898},
        FracquadRow{"sin shift cancels a large M", "sin", -1e6 + 3, -1e6 + 3.2, 1, 1, 1e6, kPi - 1e6},
        FracquadRow{"sin spanning 1e300 periods", "sin", -1e300, 3e300, 1, 1, 0, 1e300},
        FracquadRow{"sin tiny K2 over a huge interval", "sin", 1, 1e301, 1, 1e-300, 0, 2 * kPi * 1e300},
        FracquadRow{"sin single point interval", "sin", kPi, kPi, 1, 1, 0, std::nullopt},
        FracquadRow{"cos pole inside", "cos", 0, 2, 1, 1, 0, kHalfPi},
        FracquadRow{"cos M the double below half pi has a pole by 0", "cos", -1, 1, 1, 1, kHalfPi,
                    6.123233995736766e-17},
        // sin(2^60 + x) lies in [-0.996, -0.830] on [0, 1].
        FracquadRow{"sin M 2^60 has none on 0 1", "sin", 0, 1, 1, 1, 0x1p60, std::nullopt},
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

class TrigquadPoles : public testing::TestWithParam<TrigquadRow> {};

TEST_P(TrigquadPoles, AreFound) {
  const TrigquadRow& r = GetParam();
  // M plays no part in where a pole lies.
  ExpectPole(PoleOf(trigquad::kFamily, r.g, trigquad::Coefficients{r.K, 0.0}, r.A, r.B), r.pole);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TrigquadPoles,
    testing::Values(TrigquadRow{"tg pole inside", "tg", 0, 2, 1, kHalfPi},
                    // pi/2 lies 6.1e-17 above the double below it.
                    TrigquadRow{"tg end at the double below half pi", "tg", 0, kHalfPi, 1, std::nullopt},
                    TrigquadRow{"tg end at the double above half pi", "tg", 0, std::nextafter(kHalfPi, 2.0), 1,
                                kHalfPi},
                    TrigquadRow{"ctg end at the least subnormal", "ctg", 0x1p-1074, 1, 1, std::nullopt},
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
        PolesBetweenRow{"an end a unit past the pole", {.zeros = Zeros::OfCosine}, 0, std::nextafter(kHalfPi, 2.0), 10,
                        {kHalfPi}},
        PolesBetweenRow{"an end at the pole", {.zeros = Zeros::OfSine}, 0, 1, 10, {0.0}},
        PolesBetweenRow{"more than asked for gives none", {.zeros = Zeros::OfSine}, 0.5, 100, 5, {}},
        PolesBetweenRow{"none inside", {.zeros = Zeros::OfSine}, 0.5, 3, 10, {}}),
    RowName());

// An independent reference for PolesBetween, from the contract alone: every
// zero x_k = (k pi + phase - offset) / slope in [lo, hi], placed in binary
// floating point of 3000 bits (every double sum and product exact), but for
// the zero at x = 0 when the numerator vanishes there, ascending, without
// repeats; none when more than `most`, which the zeros are walked one by
// one to find.
using Big = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<3000>,
                                          boost::multiprecision::et_off>;

std::vector<double> ReferencePoles(const core::PoleRule& rule, double A, double B, int most) {
  std::vector<double> poles;
  const Big lo = std::min(A, B);
  const Big hi = std::max(A, B);
  if (lo == hi || rule.slope == 0.0) return poles;
  const Big pi = boost::math::constants::pi<Big>();
  const Big phase = rule.zeros == core::PoleRule::Zeros::OfSine ? Big(0) : pi / 2;
  const Big slope = rule.slope;
  const Big offset = rule.offset;
  const auto k = [&](const Big& x) { return (slope * x + offset - phase) / pi; };
  const Big kMin = floor(std::min(k(lo), k(hi))) - 1;
  const Big kMax = ceil(std::max(k(lo), k(hi))) + 1;
  if (kMax - kMin > most + 4) return poles;  // more than `most`
  for (Big j = kMin; j <= kMax; j += 1) {
    if (rule.removableAtOrigin && rule.zeros == core::PoleRule::Zeros::OfSine && rule.offset == 0.0 && j == 0) continue;
    const Big x = (j * pi + phase - offset) / slope;
    if (x >= lo && x <= hi) poles.push_back(static_cast<double>(x));
  }
  std::sort(poles.begin(), poles.end());
  poles.erase(std::unique(poles.begin(), poles.end()), poles.end());
  if (static_cast<int>(poles.size()) > most) poles.clear();
  return poles;
}

struct PoleListRow {
  const char* name;
  core::PoleRule rule;
  double A, B;
  int most;
};

class PolesAgainstReference : public testing::TestWithParam<PoleListRow> {};

TEST_P(PolesAgainstReference, AreExactlyThoseInTheInterval) {
  const PoleListRow& r = GetParam();
  const std::vector<double> expected = ReferencePoles(r.rule, r.A, r.B, r.most);
  const std::vector<double> found = core::PolesBetween(r.rule, r.A, r.B, r.most);
  ASSERT_EQ(found.size(), expected.size());
  // Inside, a pole that rounds onto an end is moved off it by a unit.
  for (std::size_t i = 0; i < found.size(); ++i)
    EXPECT_NEAR(found[i], expected[i], 2 * std::fabs(std::nextafter(expected[i], 0.0) - expected[i]) + 1e-300);
  // One of them is the pole NearestPole gives, and none means none.
  const std::optional<double> nearest = core::NearestPole(r.rule, r.A, r.B);
  if (!found.empty()) {
    ASSERT_TRUE(nearest.has_value());
    EXPECT_NE(std::find(found.begin(), found.end(), *nearest), found.end()) << *nearest;
  }
}

// fracquad's rule for x / g(K2 x + M), K1 = 1.
constexpr core::PoleRule Fraction(Zeros zeros, double K2, double M) {
  return {.zeros = zeros, .slope = K2, .offset = M, .removableAtOrigin = true, .typed = true};
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PolesAgainstReference,
    testing::Values(
        // Beyond 2^64 pi (M = 5.8e19 on [0, 1]), past the reach of extended
        // precision, the zeros still lie where the doubles put them.
        PoleListRow{"sin M 6e19 on 0 1", Fraction(Zeros::OfSine, 1, 6e19), 0, 1, 200},
        PoleListRow{"sin M 1e20 on 0 1", Fraction(Zeros::OfSine, 1, 1e20), 0, 1, 200},
        PoleListRow{"cos M 1e25 on 0 1", Fraction(Zeros::OfCosine, 1, 1e25), 0, 1, 200},
        PoleListRow{"sin M 1e300 on 0 1", Fraction(Zeros::OfSine, 1, 1e300), 0, 1, 200},
        PoleListRow{"sin M 6e19 on -1000 1000", Fraction(Zeros::OfSine, 1, 6e19), -1000, 1000, 200},
        PoleListRow{"cos M 1e20 on -1000 1000", Fraction(Zeros::OfCosine, 1, 1e20), -1000, 1000, 200},
        PoleListRow{"sin M 1e25 on -1000 1000", Fraction(Zeros::OfSine, 1, 1e25), -1000, 1000, 200},
        PoleListRow{"cos M 1e300 on -1000 1000", Fraction(Zeros::OfCosine, 1, 1e300), -1000, 1000, 200},
        PoleListRow{"sin M -1e300 K2 -1e300 on 0 1", Fraction(Zeros::OfSine, -1e300, -1e300), 0, 1, 200},
        // M = 1e15: its zero lies 0.13 past 1e15 - pi k, inside [0, 1].
        PoleListRow{"sin M 1e15 on 0 1", Fraction(Zeros::OfSine, 1, 1e15), 0, 1, 200},
        PoleListRow{"cos M 1e15 on -1000 1000", Fraction(Zeros::OfCosine, 1, 1e15), -1000, 1000, 1000},
        // The zeros of cos 10x lie at 0.157, 0.471, 0.785, ...: none in
        // [0.2, 0.3], where the list once had the two around it.
        PoleListRow{"cos 10x on 0.2 0.3", Fraction(Zeros::OfCosine, 10, 0), 0.2, 0.3, 200},
        PoleListRow{"cos 10x on 0 1", Fraction(Zeros::OfCosine, 10, 0), 0, 1, 200},
        PoleListRow{"cos 10x on 1 0 reversed", Fraction(Zeros::OfCosine, 10, 0), 1, 0, 200},
        PoleListRow{"pole at an end", Fraction(Zeros::OfCosine, 1, 0), 0, kHalfPi, 200},
        PoleListRow{"removable point at 0 alone", Fraction(Zeros::OfSine, 1, 0), -1, 1, 200},
        PoleListRow{"removable point at 0 among poles", Fraction(Zeros::OfSine, 1, 0), -10, 10, 200},
        PoleListRow{"exact rule over many poles", {.zeros = Zeros::OfSine}, -100, 100, 200},
        PoleListRow{"more than most gives none", {.zeros = Zeros::OfSine}, -100, 100, 20}),
    RowName());

// Where a typed number's rounding would give the other verdict: the header's
// rows, and the far side of each.
struct RoundingRow {
  const char* name;
  core::PoleRule rule;
  double A, B;
  std::optional<core::RoundingNote::Kind> kind;
  double end = 0.0;
  double distance = 0.0;
};

void PrintTo(const RoundingRow& row, std::ostream* os) { *os << row.name; }

class RoundingDecides : public testing::TestWithParam<RoundingRow> {};

TEST_P(RoundingDecides, WhereItDoes) {
  const RoundingRow& r = GetParam();
  const std::optional<core::RoundingNote> note = core::WhereRoundingDecides(r.rule, r.A, r.B);
  ASSERT_EQ(note.has_value(), r.kind.has_value());
  if (!note) return;
  EXPECT_EQ(note->kind, *r.kind);
  if (note->kind == core::RoundingNote::Kind::OffsetDecides) return;
  EXPECT_EQ(note->end, r.end);
  EXPECT_NEAR(note->distance, r.distance, 1e-30);
}

using Kind = core::RoundingNote::Kind;
INSTANTIATE_TEST_SUITE_P(
    Rows, RoundingDecides,
    testing::Values(
        RoundingRow{"end short of half pi", {.zeros = Zeros::OfCosine}, 0, kHalfPi, Kind::EndShortOfPole, kHalfPi,
                    6.123233995736766e-17},
        // 1.6e-16 past pi/2: more than half the end's last place.
        RoundingRow{"end a unit past half pi", {.zeros = Zeros::OfCosine}, 0, std::nextafter(kHalfPi, 2.0),
                    std::nullopt},
        RoundingRow{"start past half pi", {.zeros = Zeros::OfCosine}, kHalfPi, 2, Kind::EndPastPole, kHalfPi,
                    6.123233995736766e-17},
        RoundingRow{"ends well clear", {.zeros = Zeros::OfSine}, 1, 4, std::nullopt},
        RoundingRow{"least subnormal a whole unit from 0", {.zeros = Zeros::OfSine}, 0x1p-1074, 1, std::nullopt},
        RoundingRow{"typed offset 2^60", Fraction(Zeros::OfSine, 1, 0x1p60), 0, 1, Kind::OffsetDecides},
        RoundingRow{"untyped offset 2^60", {.zeros = Zeros::OfSine, .offset = 0x1p60}, 0, 1, std::nullopt},
        RoundingRow{"typed offset 1e3", Fraction(Zeros::OfSine, 1, 1e3), 0.1, 0.2, std::nullopt}),
    RowName());

// Slope, offset and interval from the whole double range, by their bits: a
// list comes back at once, ascending, inside [A, B], and agrees with
// NearestPole: a list holds the pole NearestPole gives; an empty one means
// NearestPole finds none, unless the interval spans more than `most`
// periods.
TEST(PolesBetween, ReturnSortedInsideAndAgreeWithNearestPole) {
  std::mt19937_64 random(20261221u);
  const auto anyDouble = [&random] {
    for (;;) {
      // Half of the draws of moderate size, where poles are likely.
      const std::uint64_t bits = random();
      const double x = (bits & 1) != 0 ? std::bit_cast<double>(bits)
                                        : std::ldexp(static_cast<double>(bits >> 11) * 0x1p-53 - 0.5,
                                                     static_cast<int>(random() % 40) - 10);
      if (std::isfinite(x)) return x;
    }
  };
  constexpr int kMost = 50;
  int withPoles = 0;
  for (int i = 0; i < 200000; ++i) {
    const core::PoleRule rule{.zeros = (i & 1) != 0 ? Zeros::OfSine : Zeros::OfCosine,
                              .slope = anyDouble(),
                              .offset = (i & 2) != 0 ? 0.0 : anyDouble(),
                              .removableAtOrigin = (i & 4) != 0,
                              .typed = (i & 8) != 0};
    const double A = anyDouble();
    const double B = (i & 16) != 0 ? A + anyDouble() : anyDouble();
    if (!std::isfinite(B)) continue;
    const std::vector<double> poles = core::PolesBetween(rule, A, B, kMost);
    const std::optional<double> nearest = core::NearestPole(rule, A, B);
    SCOPED_TRACE(testing::Message() << std::hexfloat << "slope " << rule.slope << " offset " << rule.offset << " A "
                                    << A << " B " << B);
    ASSERT_LE(poles.size(), static_cast<std::size_t>(kMost));
    ASSERT_TRUE(std::is_sorted(poles.begin(), poles.end()));
    ASSERT_EQ(std::adjacent_find(poles.begin(), poles.end()), poles.end());
    for (const double p : poles) ASSERT_TRUE(p >= std::min(A, B) && p <= std::max(A, B)) << p;
    if (!poles.empty()) {
      ++withPoles;
      ASSERT_TRUE(nearest.has_value());
      ASSERT_NE(std::find(poles.begin(), poles.end(), *nearest), poles.end()) << *nearest;
    } else if (nearest) {
      const Big periods = abs(Big(rule.slope) * (Big(B) - Big(A))) / boost::math::constants::pi<Big>();
      ASSERT_TRUE(periods > kMost - 3) << "NearestPole gives " << *nearest;
    }
  }
  // The draws do reach poles.
  EXPECT_GT(withPoles, 1000);
}

}  // namespace
