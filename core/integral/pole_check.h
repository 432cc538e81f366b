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
// The verdict is on the integrand the press samples: slope, offset and the
// ends are the doubles they are, and the zeros x_k = (k*pi + phase -
// offset) / slope are placed in exact arithmetic (binary floating point of
// enough bits for the magnitudes at hand: up to 2600, for a t = slope*x +
// offset near 2^2048), so that an end one unit in its last place short of a
// pole has none, one a unit past it has one, and a large offset's zeros lie
// where its double puts them. A zero is removable only where the numerator
// vanishes with it, at x = 0 exactly: with a sine denominator and an offset
// of exactly 0 (no other double offset puts a zero of sin or cos at x = 0).
// An interval of a single point has no pole: its integral is 0.
//
// Of several poles, the one nearest to the middle of the interval is given;
// one that lies strictly inside but rounds onto an end is given as the
// double next to that end inside.
//
//   sine zeros, slope 1, removable at 0, A = -1, B = 1          -> none
//   sine zeros, slope 1, removable at 0, A = 1, B = 4           -> pi
//   sine zeros, slope 1, offset 3.1415926535897931, A = -1, B = 1
//                                                               -> 1.2e-16 (pi minus the double)
//   cosine zeros, slope 2, A = 0, B = 1                         -> pi / 4
//   cosine zeros, slope 1, A = 0, B = 1.5707963267948966        -> none (the end is 6.1e-17 short of pi/2)
//   cosine zeros, slope 1, A = 0, B = 1.5707963267948968        -> 1.5707963267948966
//   sine zeros, slope 1, offset 2^60, A = 0, B = 1              -> none (sin lies in [-0.996, -0.830])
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
  // slope and offset were typed, rather than fixed by the family: their
  // rounding can decide a verdict (WhereRoundingDecides).
  bool typed = false;
};

// Where the rounding of a typed number decides the verdict on the stored
// doubles: a typed number stands for every real within half its last place,
// and one of those reals would give the other verdict.
struct RoundingNote {
  enum class Kind {
    EndShortOfPole,  // no pole: an end lies within half its last place short of one
    EndPastPole,     // the one pole lies within half an end's last place inside
    OffsetDecides,   // a typed offset within half its last place moves a zero across an end
  };
  Kind kind = Kind::EndShortOfPole;
  // The zero that decides; for the ends, the end and its distance from it;
  // for the offset, the offset.
  double pole = 0.0;
  double end = 0.0;
  double distance = 0.0;
  double offset = 0.0;
};

// The pole nearest to the middle of [min(A, B), max(A, B)], if any.
std::optional<double> NearestPole(const PoleRule& rule, double A, double B);

// Every pole in [min(A, B), max(A, B)], ascending, placed as NearestPole
// places them, which gives one of them; none when there are more than `most`
// (an interval over that many periods is no curve to draw). Its time is
// bounded by `most`, whatever the values.
//
//   cosine zeros, slope 1, A = 0, B = 5               -> {pi/2, 3pi/2}
//   sine zeros, slope 1, removable at 0, A = -4, B = 4 -> {-pi, pi}
//   cosine zeros, slope 10, A = 0.2, B = 0.3          -> {}
//   sine zeros, slope 1, offset 1e20, A = 0, B = 1    -> {0.70} (1e20 lies 2.44 past a zero of sin)
std::vector<double> PolesBetween(const PoleRule& rule, double A, double B, int most);

// Where the rounding of a typed number decides the verdict, if it does.
//
//   cosine zeros, A = 0, B = 1.5707963267948966 -> end short of pole pi/2, end B, 6.1e-17
//   cosine zeros, A = 0, B = 1.5707963267948968 -> none (1.6e-16 past pi/2, more than half its last place)
//   cosine zeros, A = 1.5707963267948966, B = 2 -> end past pole pi/2, end A, 6.1e-17
//   sine zeros, offset 2^60, typed, A = 0, B = 1 -> offset decides (its last place is 256)
//   sine zeros, A = 1, B = 4                    -> none
std::optional<RoundingNote> WhereRoundingDecides(const PoleRule& rule, double A, double B);

// A family's rule for its coefficients, or none where they rule a pole out.
template <typename Coefficients>
using PoleRuleOf = std::optional<PoleRule> (*)(const Coefficients&);

}  // namespace core
