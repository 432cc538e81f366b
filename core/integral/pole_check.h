// Poles of an integrand, found in closed form before any sample is drawn:
// does the integrand have a pole in the closed interval between A and B (in
// either order)?
//
// A family of integrands describes, for given coefficients, where its
// denominator vanishes: at slope*x + offset = k*pi (the zeros of a sine) or
// k*pi + pi/2 (those of a cosine), and whether its numerator vanishes at
// x = 0 too, which makes a zero there removable (x / sin x -> 1 at 0). A
// family whose integrand cannot have a pole for those coefficients gives no
// rule at all.
//
// Coefficients the user typed stand for every real within one unit in their
// last place: a pole is taken to lie at an end when the end is that close to
// it (no double is closer to pi/2 than the double nearest it), and the offset
// counts as a multiple of pi (making the zero at x = 0 removable) when it is
// that close to one. An interval of a single point has no pole: its integral
// is 0.
//
// Of several poles, the one nearest to the middle of the interval is given;
// one found just outside an end, within that tolerance, is given as the end.
// Only the one zero nearest to x = 0 can be the removable one, also where a
// typed offset's last place spans many periods.
//
//   sine zeros, slope 1, removable at 0, typed, A = -1, B = 1   -> none
//   sine zeros, slope 1, removable at 0, typed, A = 1, B = 4    -> pi
//   cosine zeros, slope 2, removable at 0, typed, A = 0, B = 1  -> pi / 4
//   cosine zeros, slope 1, exact, A = 0, B = 1.5707963267948966 -> that end
//   slope 0                                                     -> none
#pragma once

#include <optional>
#include <vector>

namespace core {

// Where a denominator g(slope*x + offset) vanishes.
struct PoleRule {
  enum class Zeros {
    OfSine,    // slope*x + offset = k*pi
    OfCosine,  // slope*x + offset = k*pi + pi/2
  };
  Zeros zeros = Zeros::OfSine;
  double slope = 1.0;
  double offset = 0.0;
  // The numerator vanishes at x = 0 as well.
  bool removableAtOrigin = false;
  // slope and offset were typed, rather than fixed by the family.
  bool typed = false;
};

// The pole nearest to the middle of [min(A, B), max(A, B)], if any.
std::optional<double> NearestPole(const PoleRule& rule, double A, double B);

// Every pole in [min(A, B), max(A, B)], ascending, by the same tolerance as
// NearestPole, which gives one of them; none when there are more than `most`
// (an interval over that many periods is no curve to draw), and none where
// the zeros can no longer be told apart in extended precision, from
// |slope*x + offset| = 2^64 pi on (there NearestPole may still warn of one).
// Its time is bounded by `most`, whatever the values.
//
//   cosine zeros, slope 1, exact, A = 0, B = 5    -> {pi/2, 3pi/2}
//   sine zeros, slope 1, removable at 0, A = -4, B = 4 -> {-pi, pi}
//   cosine zeros, slope 10, typed, A = 0.2, B = 0.3 -> {}
//   sine zeros, slope 1, offset 1e20, typed, A = 0, B = 1 -> {} (past 2^64 pi)
std::vector<double> PolesBetween(const PoleRule& rule, double A, double B, int most);

// A family's rule for its coefficients, or none where they rule a pole out.
template <typename Coefficients>
using PoleRuleOf = std::optional<PoleRule> (*)(const Coefficients&);

}  // namespace core
