// The drawing of one block of samples, shared by the buffers and by the
// drawer of a parallel sum so that both draw exactly alike.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/extended.h"
#include "core/random_source.h"

namespace core::detail {

// For i = 0 … count − 1: F[i] := Random, E[i] := (B − A) * F[i] + A.
inline void DrawInto(RandomSource& source, double A, double B, double* F, double* E, std::int32_t count) {
  const Extended width = static_cast<Extended>(B) - A;
  if (std::isfinite(A) && std::isfinite(B)) {
    // With finite limits no abscissa can fail: (B - A) * F + A stays within
    // a few extended ulps of [A, B], far inside the double range, and is never
    // NaN. So the stored value is the checked one without the check's cost.
    for (std::int32_t i = 0; i < count; ++i) {
      F[i] = source.Random();
      E[i] = static_cast<double>(width * F[i] + A);
    }
    return;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    F[i] = source.Random();
    E[i] = StoreDouble(width * F[i] + A);
  }
}

}  // namespace core::detail
