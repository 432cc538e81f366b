// A table of integrals of both families, for the reference value's tests:
// each keyword, removable points, intervals next to a pole and across one,
// large coefficients; and by class, the first words of a row's name: large
// M, ends within an ulp of a pole on either side, tiny residues (a zero of
// the denominator strictly inside, by 0), zero and constant integrands and
// lines, large x, ends 1e-12 from a pole, subnormal ends. The test against an independent value
// (reference_vs_mpmath.py) and the closed forms' check by quadrature both
// read it.
#pragma once

#include <stdexcept>
#include <numbers>
#include <string_view>

#include "core/integral/integrand_family.h"
#include "core/integral/reference_value.h"
#include "fracquad/integrand.h"
#include "trigquad/integrand.h"

namespace reference_rows {

struct Row {
  const char* name;
  std::string_view program;  // "fracquad": K1, K2, M; "trigquad": K, M (c3 unused)
  std::string_view g;
  double c1, c2, c3;
  double A, B;
  // The closed form is held against extended-precision quadrature as well
  // (reference_value_test.cpp); not where an end lies within an ulp of a
  // pole, where that quadrature cannot reach the tolerance.
  bool quadratureChecks = true;
};

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2;

inline constexpr Row kRows[] = {
    // fracquad: K1·x / g(K2·x + M), and K1·x·tg(K2·x + M)
    {"frac sin removable point at 0", "fracquad", "sin", 1, 1, 0, -1, 1},
    {"frac sin removable point at an end", "fracquad", "sin", 2, 1, 0, 0, 3},
    {"frac sin shifted", "fracquad", "sin", 2, 0.5, 1, 0.2, 2.5},
    {"frac sin next to pi", "fracquad", "sin", 1, 1, 0, 1, 3.14159},
    {"frac sin reversed limits", "fracquad", "sin", 1, 1, 0, 2, -1.5},
    {"frac sin constant denominator", "fracquad", "sin", 3, 0, 1, -2, 5},
    {"frac sin large K2", "fracquad", "sin", 1e6, 1000, 0, 0.0005, 0.003},
    {"frac cos plain", "fracquad", "cos", 1, 1, 0, 0, 1},
    {"frac cos next to half pi", "fracquad", "cos", 1, 1, 0, 0, 1.5707},
    {"frac cos large K2 next to a pole", "fracquad", "cos", 1, 1000, 0, 0, 0.0015707963},
    {"frac cos negative slope", "fracquad", "cos", -2.5, -3, 0.25, -0.4, 0.5},
    {"frac tg plain", "fracquad", "tg", 1, 1, 0, 0, 1},
    {"frac tg next to a pole", "fracquad", "tg", 1, 1, 0, -1.5, 1.5707},
    {"frac tg shifted", "fracquad", "tg", 4, 2, -1, -0.2, 1.2},
    {"frac K1 zero", "fracquad", "sin", 0, 1, 0, 1, 4},
    {"frac sin pole inside", "fracquad", "sin", 1, 1, 0, 1, 4},
    {"frac cos pole at an end", "fracquad", "cos", 1, 1, 0, 0, kHalfPi},
    {"frac tg pole inside", "fracquad", "tg", 1, 2, 0, 0, 1},
    // trigquad: K·g(x) + M
    {"trig sin over pi", "trigquad", "sin", 1, 0, 0, 0, 3.14159},
    {"trig sin close limits", "trigquad", "sin", 1, 0, 0, 1, 1.000001},
    {"trig sin long interval", "trigquad", "sin", 2, 0.5, 0, -30, 100},
    {"trig cos", "trigquad", "cos", 2, 1, 0, -1, 2},
    {"trig cos reversed", "trigquad", "cos", -3, 0.25, 0, 2, -1},
    {"trig tg", "trigquad", "tg", 1, 0, 0, -1, 1.3},
    {"trig tg next to half pi", "trigquad", "tg", 1, 0, 0, 0, 1.5707},
    {"trig tg large K", "trigquad", "tg", 1e12, -3, 0, 0, 1},
    {"trig ctg next to 0", "trigquad", "ctg", 1, 0.5, 0, 0.001, 3},
    {"trig ctg negative", "trigquad", "ctg", 2, 0, 0, -3, -0.5},
    {"trig tg pole inside", "trigquad", "tg", 1, 0, 0, 1, 2},
    {"trig ctg pole at an end", "trigquad", "ctg", 1, 0, 0, 0, 1},

    // Large M: sin(M + x) with M as stored.
    {"large M frac sin 2^60", "fracquad", "sin", 1, 1, 0x1p60, 0, 1},
    {"large M frac sin 1e10", "fracquad", "sin", 1, 1, 1e10, 0.25, 0.5},
    {"large M frac sin 2e15", "fracquad", "sin", 1, 1, 2e15, 0.25, 0.5},
    {"large M frac sin 4e15", "fracquad", "sin", 1, 1, 4e15, 0.25, 0.5},
    {"large M frac sin 2^53", "fracquad", "sin", 1, 1, 9007199254740992, 0.25, 0.5},
    {"large M frac sin 3e16", "fracquad", "sin", 1, 1, 3e16, 0.25, 0.5},
    {"large M frac sin 1e17", "fracquad", "sin", 1, 1, 1e17, 0.25, 0.5},
    {"large M frac sin 1e18", "fracquad", "sin", 1, 1, 1e18, 0.25, 0.5},
    {"large M frac cos 1e18", "fracquad", "cos", 1, 1, 1e18, 0, 1},
    // Ends within an ulp of a pole, on either side.
    {"ulp end frac cos short of half pi", "fracquad", "cos", 1, 1, 0, 0, kHalfPi},
    {"ulp end frac tg short of half pi", "fracquad", "tg", 1, 1, 0, 0, kHalfPi},
    {"ulp end frac sin short of pi", "fracquad", "sin", 1, 1, 0, 1, kPi},
    {"ulp end frac cos past half pi", "fracquad", "cos", 1, 1, 0, 0, 0x1.921fb54442d19p+0},
    {"ulp end frac sin past pi", "fracquad", "sin", 1, 1, 0, 1, 0x1.921fb54442d19p+1},
    {"ulp end trig tg short of half pi", "trigquad", "tg", 1, 0, 0, 0, kHalfPi, false},
    {"ulp end trig ctg short of pi", "trigquad", "ctg", 1, 0, 0, 1, kPi, false},
    {"ulp end trig tg past half pi", "trigquad", "tg", 1, 0, 0, 0, 0x1.921fb54442d19p+0},
    {"ulp end trig tg start past half pi", "trigquad", "tg", 1, 0, 0, kHalfPi, 2},
    {"ulp end trig ctg large ends", "trigquad", "ctg", 1, 0, 0, 11841574457484786, 11841574457484788, false},
    // Tiny residues: a zero of the denominator strictly inside, by 0.
    {"tiny residue frac cos M half pi", "fracquad", "cos", 1, 1, kHalfPi, -1, 1},
    {"tiny residue frac sin M pi", "fracquad", "sin", 1, 1, kPi, -0.5, 0.5},
    {"tiny residue frac tg M half pi", "fracquad", "tg", 1, 1, kHalfPi, -0.5, 0.5},
    {"tiny residue frac sin M 1e-300", "fracquad", "sin", 1, 1, 1e-300, -1, 1},
    // Zero and constant integrands.
    {"zero frac tg K2 0 M 0", "fracquad", "tg", 1, 0, 0, -1, 1},
    {"zero frac cos K1 0", "fracquad", "cos", 0, 1, 0, 0, 3},
    {"constant trig ctg K 0", "trigquad", "ctg", 0, 2.5, 0, 0, 10},
    {"constant trig tg K 0 across a pole", "trigquad", "tg", 0, -1.5, 0, 1, 2},
    {"line frac cos K2 0", "fracquad", "cos", 2, 0, 0, 0, 3},
    {"line frac tg K2 0", "fracquad", "tg", 1, 0, 1, -1, 2},
    // Large x.
    {"large x frac cos 1e10", "fracquad", "cos", 1, 1, 0, 1e10, 1e10 + 1},
    {"large x frac cos 1e8", "fracquad", "cos", 1, 1, 0, 1e8, 1e8 + 0.25},
    {"large x frac sin 1e12", "fracquad", "sin", 1, 1, 0, 1e12, 1e12 + 0.5},
    // 1e-12 before a pole.
    {"near pole frac cos 1e-12 before half pi", "fracquad", "cos", 1, 1, 0, 0, kHalfPi - 1e-12},
    {"near pole frac tg 1e-12 before half pi", "fracquad", "tg", 1, 1, 0, 0.5, kHalfPi - 1e-12},
    {"near pole frac sin 1e-12 after pi", "fracquad", "sin", 1, 1, 0, kPi + 1e-12, 4},
    {"near pole trig tg 1e-12 before half pi", "trigquad", "tg", 1, 0, 0, 0, kHalfPi - 1e-12, false},
    // Subnormal ends.
    {"subnormal trig ctg from the least subnormal", "trigquad", "ctg", 1, 0, 0, 0x1p-1074, 1, false},
    {"subnormal frac sin from the least subnormal", "fracquad", "sin", 1, 1, 0, 0x1p-1074, 1},
    {"subnormal trig sin over subnormals", "trigquad", "sin", 1, 0, 0, 0x1p-1074, 0x1p-1030},
};

// The row's family, found by its program and keyword, with its coefficients.
template <typename Visit>
auto WithFamilyRow(const Row& r, Visit&& visit) {
  if (r.program == "fracquad") {
    for (const fracquad::Row& row : fracquad::kFamily)
      if (row.keyword == r.g) return visit(row, fracquad::Coefficients{r.c1, r.c2, r.c3});
  } else {
    for (const trigquad::Row& row : trigquad::kFamily)
      if (row.keyword == r.g) return visit(row, trigquad::Coefficients{r.c1, r.c2});
  }
  throw std::invalid_argument(r.name);
}

inline core::ReferenceValue Reference(const Row& r) {
  return WithFamilyRow(r, [&](const auto& row, const auto& c) { return core::RowReference(row, c, r.A, r.B); });
}

// By quadrature, closed form or not.
inline core::ReferenceValue Quadrature(const Row& r) {
  return WithFamilyRow(r, [&](const auto& row, const auto& c) {
    return core::QuadratureIntegral(row.reference(c), core::PoleRuleOfRow(row, c), r.A, r.B);
  });
}

}  // namespace reference_rows
