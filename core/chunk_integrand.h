// An integrand handed to the sum's machinery with its type erased, one chunk
// of samples at a time: the loop over a chunk is compiled for the
// integrand's own type where the caller names it (the summand's type is
// chosen once per press), and the machinery behind the boundary calls it
// once per chunk, never once per sample.
//
//   EvaluateChunkOf<F>(&f, E, hi, lo, moments, 3, error) with f throwing at E[1]
//     -> 1; hi[0], lo[0] the split of f(E[0]); moments of f(E[0]); error holds the throw
#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>

#include "core/chunk_moments.h"
#include "core/extended.h"
#include "core/ordered_sum.h"

namespace core::detail {

// Evaluates f over E[0 … count − 1] into the split form hi, lo and the
// moments of the summands; returns the number of samples evaluated before
// the first one that threw (count when none did) and keeps that error.
using EvaluateChunk = std::int32_t (*)(const void* integrand, const double* E, double* hi, double* lo,
                                       Moments& moments, std::int32_t count, std::exception_ptr& error);

template <typename Integrand>
std::int32_t EvaluateChunkOf(const void* integrand, const double* E, double* hi, double* lo, Moments& moments,
                             std::int32_t count, std::exception_ptr& error) noexcept {
  // A copy of its own: the caller's f sits on the caller's stack, likely on
  // a cache line the caller writes as it adds, and every read of it from
  // another core would wait for that line.
  using Own = std::conditional_t<std::is_copy_constructible_v<Integrand>, const Integrand, const Integrand&>;
  std::int32_t i = 0;
  Extended Y[kMomentChunkSize];
  try {
    Own f = *static_cast<const Integrand*>(integrand);
    for (; i < count; ++i) Y[i] = f(E[i]);
  } catch (...) {
    error = std::current_exception();
  }
  // The split and the sums in a pass of their own: beside f, whose
  // arithmetic fills the x87 stack, the sums would live in memory, a store
  // and a reload a step.
  ChunkSums sums;
  for (std::int32_t k = 0; k < i; ++k) {
    sums.Add(Y[k]);
    const SplitSummand split = SplitSummandOf(Y[k]);
    hi[k] = split.hi;
    lo[k] = split.lo;
  }
  moments = sums.Close();
  return i;
}

// The integrand as the sum takes it: its chunk loop and the object itself.
struct ChunkIntegrand {
  EvaluateChunk evaluate = nullptr;
  const void* integrand = nullptr;

  std::int32_t operator()(const double* E, double* hi, double* lo, Moments& moments, std::int32_t count,
                          std::exception_ptr& error) const {
    return evaluate(integrand, E, hi, lo, moments, count, error);
  }
};

template <typename Integrand>
ChunkIntegrand ChunkIntegrandOf(const Integrand& f) {
  return {&EvaluateChunkOf<Integrand>, &f};
}

}  // namespace core::detail
