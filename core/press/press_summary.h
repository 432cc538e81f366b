// What one press found, filled once by the press and read as it stands by
// everything that tells of it: the answer's tooltip (answer_hint.h), the
// readout (press_readout.h) and the history of presses.
#pragma once

#include <cstdint>
#include <optional>

#include "core/extended.h"
#include "core/sum/chunk_moments.h"  // kInterval95, for those who read the summary

namespace core {

struct PressSummary {
  // The interval of integration and the count, as the press read them.
  double A = 0.0;
  double B = 0.0;
  std::int32_t N = 0;

  // The seed the press drew from. False where it equalled the complement
  // of the last seed taken up (RandomSource::OldRandSeed), so that the
  // previous sequence went on: the seed alone then does not give these
  // samples.
  std::uint32_t seed = 0;
  bool freshSeed = true;

  // False when the function box matched no keyword and nothing was summed;
  // the estimate is then 0.
  bool summed = true;
  double estimate = 0.0;
  // Empty when unknown: fewer than two summands.
  std::optional<Extended> standardError;
  // The pole check's nearest pole in [A, B], for an integral that diverges.
  std::optional<double> pole;
};

}  // namespace core
