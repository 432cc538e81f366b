/*
 * Adds summands, each split into a hi and a lo double, to a running sum S strictly in order, with
 * the result that an x87 addition and store per step gives. On x86-64 a coding the CPU has is
 * picked, and AddFast chains plain double additions of the hi parts as guesses. A vector screen
 * then finds the first guess it cannot prove, and that step is redone with AddStep. A wrong guess
 * restarts the chain from the redone sum. Other floating-point modes and other machines use
 * AddInOrderPlain.
 */
#include "core/ordered_sum.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace core {

// kNone returns normally, so a caller can pass on a sum's error without testing it first.
void ThrowSumError(SumError error) {
  switch (error) {
    case SumError::kNone:
      return;
    case SumError::kInvalidOp:
      ThrowInvalidOp();
    case SumError::kOverflow:
      ThrowOverflow();
  }
}

const char* SumCodingName(SumCoding coding) {
  switch (coding) {
    case SumCoding::kPlain:
      return "plain";
    case SumCoding::kSse2:
      return "sse2";
    case SumCoding::kAvx2:
      return "avx2";
    case SumCoding::kAvx512:
      return "avx512";
  }
  return "?";
}

#if defined(__x86_64__)

namespace {

constexpr double kBelow = 0x1.fffffffffffffp-1;  // 1 − 2^-53: |s| times it rounds to the double below
constexpr double kMargin = 0x1.ffcp-2;           // 1/2 − 2^-12
constexpr std::int64_t kMagnitudeBits = 0x7FFF'FFFF'FFFF'FFFF;

// Steps chained at a time: the candidates stay in the first-level cache, and
// a wrong guess costs at most the rest of one block.
constexpr std::int32_t kBlock = 256;

// The screen of one step (the header's proof): whether the chain's candidate
// s, after adding hi to S, is what the x87 store gives.
inline bool Proved(double S, double s, double hi, double lo) {
  // bb is the part of hi that reached s, and e is the rounding error of the addition: S + hi
  // equals s + e exactly unless something overflows. The order of these operations is the method;
  // regrouping them algebraically would make e zero.
  const double bb = s - S;
  const double e = (S - (s - bb)) + (hi - bb);
  const double d = e + lo;
  const double magnitude = std::fabs(s);
  // The bracket is the gap from |s| to the double below. For s = 1.5 the product rounds to 1.5 −
  // 2^-52, so M is 2^-52 × (1/2 − 2^-12), just under half a gap. At a power of two the gap below
  // is the smaller one, so M holds for both sides.
  const double M = (magnitude - magnitude * kBelow) * kMargin;
  // When s is zero M is zero too, and only the second test can prove an exact step. An infinite or
  // NaN s makes d NaN, both tests fail, and the step goes to AddStep, which reports errors.
  return std::fabs(d) < M || d == 0.0;
}

// The first step from `j` on of the block that the screen does not prove;
// `n` when it proves them all. chain[j] is S before step j, chain[j + 1] the
// candidate after it.
using FirstUnproved = std::int32_t (*)(const double* chain, const double* hi, const double* lo, std::int32_t j,
                                       std::int32_t n);

// Takes the steps left over when fewer than a full vector remain; with j equal to n it returns n
// at once.
std::int32_t ScreenTail(const double* chain, const double* hi, const double* lo, std::int32_t j, std::int32_t n) {
  for (; j < n; ++j)
    if (!Proved(chain[j], chain[j + 1], hi[j], lo[j])) return j;
  return n;
}

std::int32_t FirstUnprovedSse2(const double* chain, const double* hi, const double* lo, std::int32_t j,
                               std::int32_t n) {
  // Clears the sign bit when ANDed with a double, which gives its absolute value.
  const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(kMagnitudeBits));
  const __m128d below = _mm_set1_pd(kBelow);
  const __m128d margin = _mm_set1_pd(kMargin);
  const __m128d zero = _mm_setzero_pd();
  for (; j + 2 <= n; j += 2) {
    // The two loads overlap by one entry, so each lane holds the sum before and after its own
    // step. They must be unaligned loads, and chain needs n + 1 entries.
    const __m128d S = _mm_loadu_pd(chain + j);
    const __m128d s = _mm_loadu_pd(chain + j + 1);
    const __m128d bb = _mm_sub_pd(s, S);
    const __m128d e = _mm_add_pd(_mm_sub_pd(S, _mm_sub_pd(s, bb)), _mm_sub_pd(_mm_loadu_pd(hi + j), bb));
    const __m128d d = _mm_add_pd(e, _mm_loadu_pd(lo + j));
    const __m128d size = _mm_and_pd(s, magnitude);
    const __m128d M = _mm_mul_pd(_mm_sub_pd(size, _mm_mul_pd(size, below)), margin);
    const __m128d proved = _mm_or_pd(_mm_cmplt_pd(_mm_and_pd(d, magnitude), M), _mm_cmpeq_pd(d, zero));
    // A set bit in failed marks an unproved lane, and the lowest bit is the earliest step: proved
    // 01 gives failed 10, hence j + 1.
    if (const unsigned failed = ~static_cast<unsigned>(_mm_movemask_pd(proved)) & 0x3u; failed != 0)
      return j + std::countr_zero(failed);
  }
  return ScreenTail(chain, hi, lo, j, n);
}

// Compiled for AVX2 whatever the rest of the file targets, so it may run only after the CPU check
// in AvailableCodings.
[[gnu::target("avx2")]] std::int32_t FirstUnprovedAvx2(const double* chain, const double* hi, const double* lo,
                                                       std::int32_t j, std::int32_t n) {
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(kMagnitudeBits));
  const __m256d below = _mm256_set1_pd(kBelow);
  const __m256d margin = _mm256_set1_pd(kMargin);
  const __m256d zero = _mm256_setzero_pd();
  for (; j + 4 <= n; j += 4) {
    const __m256d S = _mm256_loadu_pd(chain + j);
    const __m256d s = _mm256_loadu_pd(chain + j + 1);
    const __m256d bb = _mm256_sub_pd(s, S);
    const __m256d e =
        _mm256_add_pd(_mm256_sub_pd(S, _mm256_sub_pd(s, bb)), _mm256_sub_pd(_mm256_loadu_pd(hi + j), bb));
    const __m256d d = _mm256_add_pd(e, _mm256_loadu_pd(lo + j));
    const __m256d size = _mm256_and_pd(s, magnitude);
    const __m256d M = _mm256_mul_pd(_mm256_sub_pd(size, _mm256_mul_pd(size, below)), margin);
    const __m256d proved = _mm256_or_pd(_mm256_cmp_pd(_mm256_and_pd(d, magnitude), M, _CMP_LT_OQ),
                                        _mm256_cmp_pd(d, zero, _CMP_EQ_OQ));
    if (const unsigned failed = ~static_cast<unsigned>(_mm256_movemask_pd(proved)) & 0xFu; failed != 0)
      return j + std::countr_zero(failed);
  }
  return ScreenTail(chain, hi, lo, j, n);
}

[[gnu::target("avx512f")]] std::int32_t FirstUnprovedAvx512(const double* chain, const double* hi,
                                                            const double* lo, std::int32_t j, std::int32_t n) {
  const __m512d below = _mm512_set1_pd(kBelow);
  const __m512d margin = _mm512_set1_pd(kMargin);
  const __m512d zero = _mm512_setzero_pd();
  for (; j + 8 <= n; j += 8) {
    const __m512d S = _mm512_loadu_pd(chain + j);
    const __m512d s = _mm512_loadu_pd(chain + j + 1);
    const __m512d bb = _mm512_sub_pd(s, S);
    const __m512d e =
        _mm512_add_pd(_mm512_sub_pd(S, _mm512_sub_pd(s, bb)), _mm512_sub_pd(_mm512_loadu_pd(hi + j), bb));
    const __m512d d = _mm512_add_pd(e, _mm512_loadu_pd(lo + j));
    const __m512d size = _mm512_abs_pd(s);
    const __m512d M = _mm512_mul_pd(_mm512_sub_pd(size, _mm512_mul_pd(size, below)), margin);
    // The comparisons yield one bit per lane directly, so no movemask is needed.
    const __mmask8 proved =
        _mm512_cmp_pd_mask(_mm512_abs_pd(d), M, _CMP_LT_OQ) | _mm512_cmp_pd_mask(d, zero, _CMP_EQ_OQ);
    if (const unsigned failed = ~static_cast<unsigned>(proved) & 0xFFu; failed != 0)
      return j + std::countr_zero(failed);
  }
  return ScreenTail(chain, hi, lo, j, n);
}

// The modes the chain and the screen assume: SSE with every exception
// masked, round to nearest, no flush-to-zero or denormals-are-zero; the x87
// likewise, at extended precision.
bool DefaultModes() {
  unsigned short control;
  asm volatile("fnstcw %0" : "=m"(control));
  // The low six bits of the SSE register are sticky exception flags. They are left out because
  // earlier arithmetic may have set them without changing how sums round.
  return (_mm_getcsr() & 0xFFC0u) == 0x1F80u && (control & 0x0F3Fu) == 0x033Fu;
}

InOrderSum AddFast(double S, const double* hi, const double* lo, std::int32_t count, FirstUnproved screen) {
  if (!DefaultModes()) return AddInOrderPlain(S, hi, lo, count);
  InOrderSum sum;
  alignas(64) double chain[kBlock + 1];
  std::int32_t i = 0;
  while (i < count) {
    const std::int32_t n = std::min(kBlock, count - i);
    const double* const h = hi + i;
    chain[0] = S;
    double candidate = S;
    for (std::int32_t j = 0; j < n; ++j) {
      candidate = h[j] + candidate;
      chain[j + 1] = candidate;
    }
    // Throughout this loop the steps before j are settled, so chain[j] is the true sum before step
    // j.
    for (std::int32_t j = 0;;) {
      j = screen(chain, h, lo + i, j, n);
      if (j == n) {
        S = chain[n];
        i += n;
        break;
      }
      ++sum.redone;
      double stored = chain[j];
      // The redone step starts from the settled sum and uses the whole summand. On an error, steps
      // counts the steps completed before the failing one.
      if (const SumError error = AddStep(stored, JoinSummand(h[j], lo[i + j])); error != SumError::kNone) {
        sum.S = stored;
        sum.steps = i + j;
        sum.error = error;
        return sum;
      }
      // Comparing bits tells -0.0 from 0.0, which == would not.
      if (std::bit_cast<std::uint64_t>(stored) == std::bit_cast<std::uint64_t>(chain[j + 1])) {
        ++j;  // the guess was right: the chain after it stands
        continue;
      }
      ++sum.rechained;
      S = stored;
      // The rest of the chain was built on a wrong sum and is dropped. With i = 0 and j = 9, the
      // next block starts at summand 10.
      i += j + 1;
      break;
    }
  }
  sum.S = S;
  sum.steps = count;
  return sum;
}

struct Codings {
  std::array<SumCoding, 3> list{};
  std::size_t size = 0;
};

const Codings& AvailableCodings() {
  static const Codings codings = [] {
    __builtin_cpu_init();
    Codings found;
    // SSE2 is part of every x86-64 CPU, so the list is never empty. Codings are added from
    // narrowest to widest, and the default AddInOrder relies on that by taking the last.
    found.list[found.size++] = SumCoding::kSse2;
    if (__builtin_cpu_supports("avx2")) found.list[found.size++] = SumCoding::kAvx2;
    if (__builtin_cpu_supports("avx512f")) found.list[found.size++] = SumCoding::kAvx512;
    return found;
  }();
  return codings;
}

}  // namespace

// The span views a function-local static, so it stays valid after the call. kPlain is not listed.
std::span<const SumCoding> FastSumCodings() {
  const Codings& codings = AvailableCodings();
  return {codings.list.data(), codings.size};
}

InOrderSum AddInOrder(double S, const double* hi, const double* lo, std::int32_t count, SumCoding coding) {
  // Handled before the lookup, which would reject it because the list holds only fast codings.
  if (coding == SumCoding::kPlain) return AddInOrderPlain(S, hi, lo, count);
  const std::span<const SumCoding> codings = FastSumCodings();
  if (std::find(codings.begin(), codings.end(), coding) == codings.end())
    throw std::invalid_argument("AddInOrder: the CPU lacks this coding");
  switch (coding) {
    case SumCoding::kAvx512:
      return AddFast(S, hi, lo, count, FirstUnprovedAvx512);
    case SumCoding::kAvx2:
      return AddFast(S, hi, lo, count, FirstUnprovedAvx2);
    // Only kSse2 gets here, since the lookup has refused everything unlisted.
    default:
      return AddFast(S, hi, lo, count, FirstUnprovedSse2);
  }
}

InOrderSum AddInOrder(double S, const double* hi, const double* lo, std::int32_t count) {
  return AddInOrder(S, hi, lo, count, FastSumCodings().back());
}

#else  // no fast coding on other machines: the plain loop

// Empty here, so callers must not take its last element without checking.
std::span<const SumCoding> FastSumCodings() { return {}; }

InOrderSum AddInOrder(double S, const double* hi, const double* lo, std::int32_t count, SumCoding coding) {
  if (coding != SumCoding::kPlain) throw std::invalid_argument("AddInOrder: the CPU lacks this coding");
  return AddInOrderPlain(S, hi, lo, count);
}

InOrderSum AddInOrder(double S, const double* hi, const double* lo, std::int32_t count) {
  return AddInOrderPlain(S, hi, lo, count);
}

#endif

}  // namespace core
