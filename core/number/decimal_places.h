// Rounding a value to a decimal place, for texts that show a number only to
// the digits its standard error leaves meaningful. Extended arithmetic; the
// places are those of 10^place.
#pragma once

#include <cmath>
#include <limits>

#include "core/extended.h"

namespace core::decimal {

inline Extended PowerOfTen(int n) { return std::pow(10.0L, static_cast<Extended>(n)); }

// v rounded to a multiple of 10^place. Dividing by an exact power of ten,
// rather than multiplying by an inexact one, keeps 0.015 the double nearest
// to 0.015. Adding 0 turns a negative zero into a positive one.
inline Extended RoundAtPlace(Extended v, int place) {
  if (place >= 0) return std::round(v / PowerOfTen(place)) * PowerOfTen(place) + 0.0L;
  return std::round(v * PowerOfTen(-place)) / PowerOfTen(-place) + 0.0L;
}

// The place of the last of two significant digits of v > 0.
inline int SecondDigitPlace(Extended v) {
  int place = static_cast<int>(std::floor(std::log10(v))) - 1;
  // log10 may land a hair off at powers of ten; a rounding that carries
  // into a third digit moves the place up.
  if (std::fabs(RoundAtPlace(v, place)) >= PowerOfTen(place + 2)) ++place;
  return place;
}

inline bool FitsDouble(Extended v) { return std::fabs(v) <= std::numeric_limits<double>::max(); }

// Whether an error shows as no error at all: zero, or too small for a double.
inline bool ShowsAsZero(Extended error) { return static_cast<double>(error) == 0.0; }

}  // namespace core::decimal
