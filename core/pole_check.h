// Poles of the two integrand families, found in closed form before any
// sample is drawn: does the integrand have a pole in the closed interval
// between A and B (in either order)?
//
// fracquad: K1*x / sin(K2*x + M), K1*x / cos(K2*x + M), K1*x * tg(K2*x + M).
// The denominator sin or cos vanishes where K2*x + M = k*pi (sin) or
// k*pi + pi/2 (cos, tg). Where the numerator K1*x vanishes too, the zero is
// removable: K1 = 0 makes the integrand 0 everywhere, and a zero at x = 0
// has a finite limit (x / sin x -> 1 at 0). K2 = 0 leaves a constant
// denominator and so no pole.
// trigquad: K*tg(x) + M and K*ctg(x) + M have poles where cos x = 0 or
// sin x = 0, unless K = 0; K*sin(x) + M and K*cos(x) + M have none.
//
// Each double typed into a box stands for every real within one unit in its
// last place: a pole is taken to lie at an end when the end is that close to
// it (no double is closer to pi/2 than the double nearest it), and M counts
// as a multiple of pi (making the zero at x = 0 removable) when it is that
// close to one. An interval of a single point has no pole: its integral is 0.
//
// Of several poles, the one nearest to the middle of the interval is given;
// one found just outside an end, within that tolerance, is given as the end.
//
//   fracquad sin, K1 = 1, K2 = 1, M = 0, A = -1, B = 1      -> none (x = 0 is removable)
//   fracquad sin, K1 = 1, K2 = 1, M = 0, A = 1, B = 4       -> pi
//   fracquad tg,  K1 = 1, K2 = 2, M = 0, A = 0, B = 1       -> pi / 4
//   trigquad tg,  K = 1, A = 0, B = 1.5707963267948966      -> that end (the double nearest pi/2)
//   trigquad ctg, K = 0, A = -1, B = 1                      -> none
#pragma once

#include <optional>

namespace core {

enum class FracquadFunction { Sin, Cos, Tg };
enum class TrigquadFunction { Sin, Cos, Tg, Ctg };

std::optional<double> FracquadPole(FracquadFunction g, double A, double B, double K1, double K2, double M);
std::optional<double> TrigquadPole(TrigquadFunction g, double A, double B, double K);

}  // namespace core
