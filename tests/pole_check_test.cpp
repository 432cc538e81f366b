#include <gtest/gtest.h>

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

// An independent reference for PolesBetween, at binary128 precision (113
// bits): from the contract alone, every zero p_k = (k pi + phase - offset) /
// slope whose distance from [lo, hi] is within the typed coefficients'
// tolerance, but for the one zero nearest to x = 0 when that one is
// removable, listed as the end it lies beyond, ascending, without repeats.
__extension__ typedef __float128 Quad;
__extension__ typedef __int128 QuadInteger;

// pi to more than 113 bits, as the sum of three doubles.
const Quad kQuadPi = Quad{0x1.921fb54442d18p+1} + Quad{0x1.1a62633145c07p-53} + Quad{-0x1.f1976b7ed8fbcp-109};

Quad QuadAbs(Quad x) { return x < 0 ? -x : x; }
// Exact for |x| < 2^100, all the reference needs.
Quad QuadFloor(Quad x) {
  const Quad t = static_cast<Quad>(static_cast<QuadInteger>(x));
  return t > x ? t - 1 : t;
}
Quad QuadRound(Quad x) { return QuadFloor(x + Quad{0.5}); }

Quad UlpOf(double x) {
  if (x == 0.0) return Quad{std::numeric_limits<double>::denorm_min()};
  return Quad{std::nextafter(std::fabs(x), std::numeric_limits<double>::infinity()) - std::fabs(x)};
}

struct Reference {
  std::vector<double> poles;
  // The extended arithmetic may put a zero off by this much: the rows must
  // not hinge on it.
  double slack = 0.0;
  bool clear = true;
};

std::vector<double> ReferencePolesShifted(const core::PoleRule& rule, double A, double B, int most, Quad shift) {
  const Quad lo = std::min(A, B);
  const Quad hi = std::max(A, B);
  const Quad phase = rule.zeros == core::PoleRule::Zeros::OfSine ? Quad{0} : kQuadPi / 2;
  const Quad slope = rule.slope;
  const Quad steepness = QuadAbs(slope);
  const auto t = [&](Quad x) { return (slope * x + rule.offset - phase) / kQuadPi; };
  const Quad tMin = std::min(t(lo), t(hi));
  const Quad tMax = std::max(t(lo), t(hi));
  // The typed tolerance, at its widest over the interval's zeros.
  const Quad typedUlp = rule.typed ? UlpOf(rule.offset) / steepness : Quad{0};
  const Quad reach = typedUlp + QuadAbs(lo) + QuadAbs(hi) + 1;
  const Quad window = QuadFloor((typedUlp + 0x1p-52 * reach) * steepness / kQuadPi) + 2;
  const Quad originK = QuadRound((Quad{rule.offset} - phase) / kQuadPi);
  std::vector<double> poles;
  for (Quad k = QuadFloor(tMin) - window; k <= QuadFloor(tMax) + window + 1; k += 1) {
    const Quad exact = (k * kQuadPi + phase - rule.offset) / slope;
    if (rule.removableAtOrigin && k == originK &&
        QuadAbs(exact) <= typedUlp + (rule.typed ? 0x1p-52 * QuadAbs(exact) : Quad{0}))
      continue;
    const Quad p = exact + shift;
    const Quad tolerance = typedUlp + (rule.typed ? 0x1p-52 * QuadAbs(p) : Quad{0});
    if (p < lo - UlpOf(static_cast<double>(lo)) - tolerance || p > hi + UlpOf(static_cast<double>(hi)) + tolerance) continue;
    poles.push_back(static_cast<double>(std::clamp(p, lo, hi)));
  }
  std::sort(poles.begin(), poles.end());
  poles.erase(std::unique(poles.begin(), poles.end()), poles.end());
  if (static_cast<int>(poles.size()) > most) poles.clear();
  return poles;
}

Reference ReferencePoles(const core::PoleRule& rule, double A, double B, int most) {
  Reference r;
  const Quad lo = std::min(A, B);
  const Quad hi = std::max(A, B);
  if (lo == hi || rule.slope == 0.0) return r;
  const Quad phase = rule.zeros == core::PoleRule::Zeros::OfSine ? Quad{0} : kQuadPi / 2;
  const auto t = [&](Quad x) { return QuadAbs((Quad{rule.slope} * x + rule.offset - phase) / kQuadPi); };
  // From 2^64 pi on, neighbouring zeros cannot be told apart in extended
  // precision: the contract lists none there.
  if (std::max(t(lo), t(hi)) >= 0x1p64) return r;
  // Too many to draw: none, with a margin either side of the count.
  const Quad periods = QuadAbs(Quad{rule.slope} * (hi - lo)) / kQuadPi;
  if (periods > most + 3) return r;
  r.clear = periods < most - 3 || periods > most + 3;
  const Quad magnitude = std::max(t(lo), t(hi)) * kQuadPi + QuadAbs(Quad{rule.offset});
  r.slack = static_cast<double>(0x1p-58 * magnitude / QuadAbs(Quad{rule.slope}) + 0x1p-58 * (QuadAbs(lo) + QuadAbs(hi)));
  r.poles = ReferencePolesShifted(rule, A, B, most, 0);
  // The same list with every zero moved by the slack either way, or the row
  // hinges on the rounding.
  for (const Quad shift : {Quad{-r.slack}, Quad{r.slack}}) {
    const std::vector<double> shifted = ReferencePolesShifted(rule, A, B, most, shift);
    r.clear = r.clear && shifted.size() == r.poles.size();
  }
  return r;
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
  const Reference expected = ReferencePoles(r.rule, r.A, r.B, r.most);
  ASSERT_TRUE(expected.clear) << "the row hinges on rounding";
  const std::vector<double> found = core::PolesBetween(r.rule, r.A, r.B, r.most);
  ASSERT_EQ(found.size(), expected.poles.size());
  for (std::size_t i = 0; i < found.size(); ++i)
    EXPECT_NEAR(found[i], expected.poles[i], std::max(expected.slack, 1e-15 * std::fabs(expected.poles[i])));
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
        // Beyond 2^64 pi (M = 5.8e19 on [0, 1]) the zeros cannot be told
        // apart; these once never returned.
        PoleListRow{"sin M 6e19 on 0 1", Fraction(Zeros::OfSine, 1, 6e19), 0, 1, 200},
        PoleListRow{"sin M 1e20 on 0 1", Fraction(Zeros::OfSine, 1, 1e20), 0, 1, 200},
        PoleListRow{"cos M 1e25 on 0 1", Fraction(Zeros::OfCosine, 1, 1e25), 0, 1, 200},
        PoleListRow{"sin M 1e300 on 0 1", Fraction(Zeros::OfSine, 1, 1e300), 0, 1, 200},
        PoleListRow{"sin M 6e19 on -1000 1000", Fraction(Zeros::OfSine, 1, 6e19), -1000, 1000, 200},
        PoleListRow{"cos M 1e20 on -1000 1000", Fraction(Zeros::OfCosine, 1, 1e20), -1000, 1000, 200},
        PoleListRow{"sin M 1e25 on -1000 1000", Fraction(Zeros::OfSine, 1, 1e25), -1000, 1000, 200},
        PoleListRow{"cos M 1e300 on -1000 1000", Fraction(Zeros::OfCosine, 1, 1e300), -1000, 1000, 200},
        PoleListRow{"sin M -1e300 K2 -1e300 on 0 1", Fraction(Zeros::OfSine, -1e300, -1e300), 0, 1, 200},
        // Large but still apart: M = 1e15 stands for every real within 1/8.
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

// Slope, offset and interval from the whole double range, by their bits: a
// list comes back at once, ascending, inside [A, B], and agrees with
// NearestPole: a list holds the pole NearestPole gives; an empty one means
// NearestPole finds none, unless the interval spans more than `most`
// periods or lies where the zeros cannot be told apart.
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
      const Quad phase = rule.zeros == Zeros::OfSine ? Quad{0} : kQuadPi / 2;
      const auto t = [&](double x) { return QuadAbs((Quad{rule.slope} * x + rule.offset - phase) / kQuadPi); };
      const Quad periods = QuadAbs(Quad{rule.slope} * (Quad{B} - A)) / kQuadPi;
      ASSERT_TRUE(periods > kMost - 3 || std::max(t(A), t(B)) >= 0x1p63) << "NearestPole gives " << *nearest;
    }
  }
  // The draws do reach poles.
  EXPECT_GT(withPoles, 1000);
}

}  // namespace
