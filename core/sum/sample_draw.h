// The drawing of samples, shared by the buffers and by a parallel sum so that
// both draw exactly alike.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/extended.h"
#include "core/sum/random_source.h"

namespace core {

// The entries of each sample buffer. A longer sum streams through them, one
// block of this many samples at a time.
inline constexpr std::int32_t kSampleCapacity = 10000;

}  // namespace core

namespace core::detail {

// For i = 0 … count − 1: F[i] := w[i] * 2^-32, E[i] := (B − A) * F[i] + A,
// for finite limits A and B. No abscissa can fail then: (B − A) * F + A stays
// within a few extended ulps of [A, B], far inside the double range, and is
// never NaN; so the stored value is the checked one without the check's cost.
// F is formed on the x87 unit, where the mapping runs: w * 2^-32 is exact
// either way, and no value crosses from SSE to x87 through memory.
inline void MapDraws(const std::uint32_t* words, double A, double B, double* F, double* E, std::int32_t count) {
  const Extended width = static_cast<Extended>(B) - A;
  for (std::int32_t i = 0; i < count; ++i) {
    const Extended draw = static_cast<Extended>(words[i]) * 0x1p-32L;
    F[i] = static_cast<double>(draw);
    E[i] = static_cast<double>(width * draw + A);
  }
}

// For i = 0 … count − 1: F[i] := Random, E[i] := (B − A) * F[i] + A. With
// `owed`, the words are those the source owes to a draw already begun
// (RandomSource::Owe).
inline void DrawInto(RandomSource& source, double A, double B, double* F, double* E, std::int32_t count,
                     bool owed = false) {
  const auto next = [&source, owed](std::uint32_t* words, std::size_t n) {
    if (owed) {
      source.NextOwedWords(words, n);
    } else {
      source.NextWords(words, n);
    }
  };
  if (std::isfinite(A) && std::isfinite(B)) {
    constexpr std::int32_t kRun = 1024;
    std::uint32_t words[kRun];
    for (std::int32_t start = 0; start < count; start += kRun) {
      const std::int32_t n = std::min(kRun, count - start);
      next(words, static_cast<std::size_t>(n));
      MapDraws(words, A, B, F + start, E + start, n);
    }
    return;
  }
  // Word by word: a failing abscissa leaves the source just after its draw.
  const Extended width = static_cast<Extended>(B) - A;
  for (std::int32_t i = 0; i < count; ++i) {
    std::uint32_t word = 0;
    next(&word, 1);
    F[i] = static_cast<double>(word) * 0x1p-32;
    E[i] = StoreDouble(width * F[i] + A);
  }
}

}  // namespace core::detail
