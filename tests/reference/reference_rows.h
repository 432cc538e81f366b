// A table of integrals of both families, for the reference value's tests:
// each keyword, removable points, intervals next to a pole and across one,
// large coefficients. The test against an independent value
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
