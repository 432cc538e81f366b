// The running sum of a press, added in sample order:
//
//   S := +0.0;  for each summand y in order:  S := double(extended(y + S))
//
// the addition rounded to nearest at extended precision (64-bit significand),
// its result rounded to nearest again as it is stored as a double; a stored
// value beyond the double range is an overflow at that sample, a NaN an
// invalid operation; underflow is silent.
//
// Two codings give those bits. The plain one is the x87 loop itself, some
// 15 to 20 cycles a step: the add, then the store to a double and its reload. The
// fast one guesses and checks: a chain of SSE double additions, one rounding
// a step, gives a candidate S for every step of a block; a screen of exact
// error-free operations, run over the block in vector registers, proves each
// candidate equal to what the x87 loop would store, and a step it cannot
// prove is redone in the x87 form. When the redone step stores what the
// chain guessed, the rest of the chain stands; when not, the block is
// chained anew from that step on.
//
// The summands come split (SplitSummandOf, by whoever computes them):
// hi = y rounded to double, lo = y − hi, both doubles, whenever that is exact
// (y = hi + lo). Where it is not (y beyond the double range, below it so that
// lo would be lost, or NaN) lo is a NaN that carries y's sign and exponent,
// and hi carries its significand: the screen fails on such a step and the
// redo rebuilds y from the two.
//
// Every step the screen passes stores what the x87 loop stores from the same
// S: the proof heads ordered_sum.cpp.
//
// The chain and the redo assume the default floating-point modes: SSE round
// to nearest without flush-to-zero, the x87 at extended precision, round to
// nearest. A call made in other modes runs the plain coding. Splitting and
// joining assume the x87 at extended precision, as all of the program's
// arithmetic does.
//
// The instruction set of the screen is picked at run time from the CPU: SSE2
// always, AVX2 and AVX-512 where present. The result does not depend on it.
//
//   AddInOrder(0.0, {1.0}, {0.0}, 1)                      -> S 1.0, 1 step
//   summands 1, 2^-53 + 2^-66 (rounded twice to 1)        -> S 1.0, not 1 + 2^-52
//   summands DBL_MAX, 2^970 − 2^958                       -> EOverflow at step 1, S DBL_MAX
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

#include "core/extended.h"

namespace core {

static_assert(sizeof(Extended) >= 10 && std::numeric_limits<Extended>::digits == 64,
              "the split form carries the x87 80-bit format");

// One summand as the fast sum takes it.
struct SplitSummand {
  double hi;
  double lo;
};

namespace detail {

// A quiet NaN; the low 16 bits take the sign and exponent of an extended
// value whose split is not exact.
inline constexpr std::uint64_t kOpaqueSummand = 0x7FF8'0000'0000'0000u;

}  // namespace detail

inline SplitSummand SplitSummandOf(Extended y) noexcept {
  const double hi = static_cast<double>(y);
  const double lo = static_cast<double>(y - hi);
  if (static_cast<Extended>(hi) + lo == y) return {hi, lo};
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, &y, sizeof significand);
  std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&y) + sizeof significand, sizeof signExponent);
  const std::uint64_t tagged = detail::kOpaqueSummand | signExponent;
  SplitSummand split;
  std::memcpy(&split.hi, &significand, sizeof split.hi);
  std::memcpy(&split.lo, &tagged, sizeof split.lo);
  return split;
}

// The summand a split stands for, bit for bit.
inline Extended JoinSummand(double hi, double lo) noexcept {
  if (std::isnan(lo)) {
    std::uint64_t significand;
    std::uint64_t tagged;
    std::memcpy(&significand, &hi, sizeof significand);
    std::memcpy(&tagged, &lo, sizeof tagged);
    const auto signExponent = static_cast<std::uint16_t>(tagged);
    Extended y = 0.0L;
    std::memcpy(&y, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&y) + sizeof significand, &signExponent, sizeof signExponent);
    return y;
  }
  // hi alone when lo is zero: hi + (+0) would turn a −0 into +0.
  return lo == 0.0 ? static_cast<Extended>(hi) : static_cast<Extended>(hi) + lo;
}

// Splits Y[0 … count − 1] into hi and lo.
inline void SplitSummands(const Extended* Y, double* hi, double* lo, std::int32_t count) noexcept {
  for (std::int32_t i = 0; i < count; ++i) {
    const SplitSummand split = SplitSummandOf(Y[i]);
    hi[i] = split.hi;
    lo[i] = split.lo;
  }
}

enum class SumError : std::uint8_t { kNone, kInvalidOp, kOverflow };

// Throws the error a sum ended with; nothing for kNone.
void ThrowSumError(SumError error);

// What adding a run of summands to S did.
struct InOrderSum {
  double S = 0.0;          // after the steps taken
  std::int32_t steps = 0;  // steps taken: all of them, or the index of the one that raised `error`
  SumError error = SumError::kNone;
  std::int32_t redone = 0;     // steps the screen did not prove, redone in the x87 form
  std::int32_t rechained = 0;  // of those, the ones where the chain had guessed wrong
};

// One step of the plain loop: S := double(y + S), or the error it raises
// (S then stays).
inline SumError AddStep(double& S, Extended y) noexcept {
  const Extended sum = y + S;
  if (std::isnan(sum)) return SumError::kInvalidOp;
  const double stored = static_cast<double>(sum);
  if (std::isinf(stored)) return SumError::kOverflow;
  S = stored;
  return SumError::kNone;
}

// The plain coding, the reference: the x87 loop over the summands.
inline InOrderSum AddInOrderPlain(double S, const Extended* Y, std::int32_t count) noexcept {
  for (std::int32_t i = 0; i < count; ++i) {
    if (const SumError error = AddStep(S, Y[i]); error != SumError::kNone) return {S, i, error};
  }
  return {S, count};
}

// The same over split summands.
inline InOrderSum AddInOrderPlain(double S, const double* hi, const double* lo, std::int32_t count) noexcept {
  for (std::int32_t i = 0; i < count; ++i) {
    if (const SumError error = AddStep(S, JoinSummand(hi[i], lo[i])); error != SumError::kNone) return {S, i, error};
  }
  return {S, count};
}

enum class SumCoding : std::uint8_t { kPlain, kSse2, kAvx2, kAvx512 };

const char* SumCodingName(SumCoding coding);

// The fast codings this CPU runs, narrowest first.
std::span<const SumCoding> FastSumCodings();

// The fastest of them, as measured.
SumCoding BestSumCoding();

// Adds hi[i] + lo[i] for i = 0 … count − 1 to S in order, with the best
// coding, or with the one given (which the CPU must have: see FastSumCodings;
// kPlain is always there). Same S, same steps, same error whatever the coding.
InOrderSum AddInOrder(double S, const double* hi, const double* lo, std::int32_t count);
InOrderSum AddInOrder(double S, const double* hi, const double* lo, std::int32_t count, SumCoding coding);

}  // namespace core
