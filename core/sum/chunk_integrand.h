// An integrand handed to the sum's machinery with its type erased, one chunk
// of samples at a time: the loop over a chunk is compiled for the
// integrand's own type where the caller names it (the summand's type is
// chosen once per press), and the machinery behind the boundary calls it
// once per chunk, never once per sample.
//
//   EvaluateChunkOf<F>(&f, E, hi, lo, moments, 3, error) with f throwing at E[1]
//     -> 1; hi[0], lo[0] the split of f(E[0]); moments of f(E[0]); error holds the throw
#pragma once

#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <type_traits>

#include "core/extended.h"
#include "core/sum/chunk_moments.h"
#include "core/sum/ordered_sum.h"

namespace core::detail {

// Evaluates f over E[0 … count − 1] into the split form hi, lo and the
// moments of the summands; returns the number of samples evaluated before
// the first one that threw (count when none did) and keeps that error.
using EvaluateChunk = std::int32_t (*)(const void* integrand, const double* E, double* hi, double* lo,
                                       Moments& moments, std::int32_t count, std::exception_ptr& error);

// A summand whose steps can be left to the x87 unit's flags
// (extended.h: LeaveToFlags).
template <typename Integrand>
concept StepsLeftToFlags = requires(const Integrand& f, double x) {
  { f.template Steps<LeaveToFlags>(x) } -> std::same_as<Extended>;
};

// The x87 status word's sticky flags for an invalid operation, a division
// by zero and an overflow; and the control word's masks for them, which
// must all be set for an unchecked step to give its result, not a trap.
inline constexpr unsigned kStepFlags = 0x01u | 0x04u | 0x08u;

inline bool StepFlagsMasked() noexcept {
  unsigned short control;
  asm volatile("fnstcw %0" : "=m"(control));
  return (control & kStepFlags) == kStepFlags;
}

inline void ClearStepFlags() noexcept { asm volatile("fnclex" ::: "memory"); }

// The flags raised since ClearStepFlags, once the results in `after` are
// computed.
inline unsigned StepFlags(const void* after) noexcept {
  unsigned short status;
  asm volatile("fnstsw %0" : "=am"(status) : "r"(after) : "memory");
  return status & kStepFlags;
}

// Y[i] := f(E[i]) for i = 0 … count − 1 with no check per operation;
// whether each result is what the checked steps give. They are when no flag
// is raised and every result is finite: the checked steps throw only for a
// NaN or an infinity, or a zero divisor, and on the finite abscissae these
// arise only through an invalid operation, an overflow or a division by
// zero, each of which sets its flag; or through a coefficient that is not
// finite, which leaves the result not finite (no summand divides by its
// coefficients or multiplies them by zero).
template <typename Integrand>
bool EvaluateLeftToFlags(const Integrand& f, const double* E, Extended* Y, std::int32_t count) noexcept {
  if (!StepFlagsMasked()) return false;
  ClearStepFlags();
  bool finite = true;
  for (std::int32_t i = 0; i < count; ++i) {
    Y[i] = f.template Steps<LeaveToFlags>(E[i]);
    finite &= std::fabs(Y[i]) <= LDBL_MAX;
  }
  return StepFlags(Y) == 0 && finite;
}

// The whole chunk in one pass, as EvaluateLeftToFlags, the split and the
// sums would compute it in three: each summand split and gathered as it is
// made, never stored in the extended format and loaded again. Whether it
// all stands: no flag raised, and every split exact (SplitSummandOf's own
// test, which also fails for a summand that is not finite: its hi + lo is
// then a NaN). Where it does not, nothing written here counts.
template <typename Integrand>
bool EvaluateSplitLeftToFlags(const Integrand& f, const double* E, double* hi, double* lo, ChunkSums& sums,
                              std::int32_t count) noexcept {
  if (count < 1 || !StepFlagsMasked()) return false;
  ClearStepFlags();
  ChunkSums gathered;
  bool exact = true;
  for (std::int32_t i = 0; i < count; ++i) {
    const Extended y = f.template Steps<LeaveToFlags>(E[i]);
    gathered.Add(y);
    hi[i] = static_cast<double>(y);
    lo[i] = static_cast<double>(y - hi[i]);
    exact &= static_cast<Extended>(hi[i]) + lo[i] == y;
  }
  sums = gathered;
  return StepFlags(&sums) == 0 && exact;
}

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
    if constexpr (StepsLeftToFlags<Integrand>) {
      // A chunk whose flags say nothing failed stands; one that raised any
      // is computed again step by step, so that the error raised, and at
      // which sample, is the checked steps' own. A chunk with a summand
      // whose split is not exact (beyond the double range, or far below
      // it) takes the separate passes.
      ChunkSums sums;
      if (EvaluateSplitLeftToFlags(f, E, hi, lo, sums, count)) {
        moments = sums.Close();
        return count;
      }
      if (EvaluateLeftToFlags(f, E, Y, count)) i = count;
    }
    for (; i < count; ++i) Y[i] = f(E[i]);
  } catch (...) {
    error = std::current_exception();
  }
  // The split and the sums of what was computed, in a pass of their own.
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
