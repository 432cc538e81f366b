// The spread of a press's summands, gathered chunk by chunk, and from it the
// estimate's standard error.
//
// The samples of a press fall into chunks fixed by sample index: chunk c
// holds samples c·kMomentChunkSize … (c + 1)·kMomentChunkSize − 1, the last
// chunk what is left. Each chunk gathers, by whichever thread evaluates it,
// the sums of its summands less a shift (its first summand) and of their
// squares, at extended precision: two additions a summand, no division. At
// the chunk's end the sums become its moments (count, mean, sum of squared
// deviations); the chunks' moments are then merged in chunk order, by the
// pairwise update of Chan, Golub and LeVeque. Whichever thread computes a
// chunk and however the chunks and summands are handed over, the same
// operations run on the same values in the same order: the spread is a
// function of the summands alone, bit for bit the same on one thread or on
// many.
//
// The shift keeps the roundings at the scale of the spread, however far
// from zero the summands lie; and as the shift is one of the chunk's own
// summands, Σd² exceeds the chunk's sum of squared deviations by at most
// kMomentChunkSize times it, so the subtraction that forms the latter loses
// at most three of the extended format's nineteen digits.
//
//   summands 1, 1, 1                    -> Deviation() 0
//   summands 1, 2, 3, 4                 -> Deviation() sqrt(5/3)
//   summands 1, 2, 3, 4, A = 0, B = 2   -> StandardError 2 * sqrt(5/3) / 2
//   one summand                         -> Deviation() and StandardError empty
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "core/extended.h"

namespace core {

// The parallel press's chunk: the one-thread press cuts its summands at the
// same sample indices.
inline constexpr std::int32_t kMomentChunkSize = 1000;

// How many standard errors the 95 % interval of an estimate reaches either side.
inline constexpr Extended kInterval95 = 1.96L;

// Count, mean and sum of squared deviations from the mean, the mean taken
// less a shift.
struct Moments {
  std::int64_t count = 0;
  Extended shift = 0.0L;
  Extended mean = 0.0L;  // of the summands less the shift
  Extended m2 = 0.0L;

  // Welford's update with the next value, for a run of values of any
  // length (a press's chunks gather ChunkSums instead, with no division).
  void Add(Extended value) noexcept {
    if (count == 0) shift = value;
    ++count;
    const Extended x = value - shift;
    const Extended delta = x - mean;
    mean += delta / static_cast<Extended>(count);
    m2 += delta * (x - mean);
  }

  Extended Mean() const noexcept { return shift + mean; }
};

// The sums one chunk gathers of its summands y, with d = y − shift and the
// shift the chunk's first summand. The summands are finite and at most
// about twice the double range, so neither the differences nor their
// squares leave the extended range.
struct ChunkSums {
  std::int32_t count = 0;
  Extended shift = 0.0L;
  Extended sum = 0.0L;      // Σd
  Extended squares = 0.0L;  // Σd²

  void Add(Extended summand) noexcept {
    if (count == 0) shift = summand;
    ++count;
    const Extended d = summand - shift;
    sum += d;
    squares += d * d;
  }

  // The chunk's moments: mean Σd / n, and Σd² − Σd · mean, which rounding
  // may leave a hair below zero where every d is nearly alike.
  Moments Close() const noexcept {
    Moments moments;
    moments.count = count;
    moments.shift = shift;
    if (count == 0) return moments;
    moments.mean = sum / static_cast<Extended>(count);
    const Extended m2 = squares - sum * moments.mean;
    moments.m2 = m2 > 0.0L ? m2 : 0.0L;
    return moments;
  }
};

// The moments of the summands of `first` followed by those of `then`, on
// the shift of `first`.
inline Moments Merge(const Moments& first, const Moments& then) noexcept {
  if (then.count == 0) return first;
  if (first.count == 0) return then;
  const auto na = static_cast<Extended>(first.count);
  const auto nb = static_cast<Extended>(then.count);
  const Extended n = na + nb;
  // The shifts are summands of one press, mostly close together: their
  // difference is then exact.
  const Extended delta = (then.shift - first.shift + then.mean) - first.mean;
  Moments merged;
  merged.count = first.count + then.count;
  merged.shift = first.shift;
  merged.mean = first.mean + delta * (nb / n);
  merged.m2 = first.m2 + then.m2 + delta * delta * (na * nb / n);
  return merged;
}

// The sample standard deviation s (N − 1 in the denominator); empty below
// two summands, where no spread can be seen.
inline std::optional<Extended> DeviationOf(const Moments& moments) {
  if (moments.count < 2) return std::nullopt;
  return std::sqrt(moments.m2 / static_cast<Extended>(moments.count - 1));
}

// The standard error of (B − A) · mean: |B − A| · s / sqrt(N).
inline std::optional<Extended> StandardErrorOf(const Moments& moments, double A, double B) {
  const std::optional<Extended> s = DeviationOf(moments);
  if (!s) return std::nullopt;
  return std::fabs(static_cast<Extended>(B) - A) * *s / std::sqrt(static_cast<Extended>(moments.count));
}

// The spread of one press's summands, taken in sample order: one summand at
// a time (the one-thread press, as its watcher), runs of them, or the
// moments of whole chunks (from the evaluators of a parallel press).
class ChunkedSpread {
 public:
  void operator()(Extended summand) noexcept {
    open_.Add(summand);
    if (open_.count == kMomentChunkSize) CloseChunk();
  }

  // The moments of the next chunk, at a chunk boundary. A chunk short of
  // kMomentChunkSize is the press's last.
  void AddChunk(const Moments& chunk) {
    if (open_.count != 0 || chunk.count > kMomentChunkSize)
      throw std::logic_error("ChunkedSpread: a chunk must start and fit at a chunk boundary");
    merged_ = Merge(merged_, chunk);
  }

  // The moments so far: every closed chunk, then the open one.
  Moments Total() const noexcept { return Merge(merged_, open_.Close()); }

  // The standard error of (B − A) · mean: |B − A| · s / sqrt(N).
  std::optional<Extended> StandardError(double A, double B) const { return StandardErrorOf(Total(), A, B); }

 private:
  void CloseChunk() noexcept {
    merged_ = Merge(merged_, open_.Close());
    open_ = {};
  }

  Moments merged_;
  ChunkSums open_;
};

}  // namespace core
