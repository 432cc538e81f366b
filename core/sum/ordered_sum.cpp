#include "core/sum/ordered_sum.h"

// Why a step the screen passes is right. Let the step add y = hi + lo to the
// proved S, and let s = RN53(hi + S) be the chain's candidate.
//   1. TwoSum gives e with hi + S = s + e exactly, whenever none of its
//      additions overflows; one that does leaves e infinite or NaN. So the
//      exact sum is x = s + e + lo, and x − s = e + lo is a sum of two
//      doubles: an integer multiple of 2^-1074, the least subnormal.
//   2. Let g be the gap from |s| down to the next double (for a power of two
//      the gap below is half the one above, so g is the smaller of the two
//      gaps around s). Near s the extended grid is 2^11 times finer than the
//      double grid: steps of g/2^11 below s, G/2^11 above, G >= g being the
//      gap above. The midpoints s ± g/2 (resp. G/2) are on the extended
//      grid. If |x − s| < g/2 − g/2^12, x lies more than half an extended
//      step inside both midpoints, so RN64(x) lies strictly between them and
//      RN53(RN64(x)) = s: the double rounding and the chain's single rounding
//      agree. (Above DBL_MAX the next "double" is 2^1024, where a store
//      overflows; the same holds, so a passed step never overflows.)
//   3. The screen computes d = RN53(e + lo), g = |s| − RN53(|s|·(1 − 2^-53))
//      (exactly the gap below for a normal s other than 2^-1022, 0 for
//      smaller ones) and M = RN53(g·(1/2 − 2^-12)), and passes the step when
//      |d| < M or d = 0. Rounding is monotone and M is a double, so |d| < M
//      gives |e + lo| < M. For g >= 2^-1062 the product is exact (the
//      factor has 11 significant bits) and M is the bound of 2. Below, M may round up, but not past g/2; as e + lo
//      and M are multiples of 2^-1074, |e + lo| <= g/2 − 2^-1074, which is
//      below g/2 − g/2^12 there. d = 0 happens only when e + lo = 0 (a
//      nonzero multiple of 2^-1074 does not round to zero), so x = s and the
//      x87 store is s itself; for x = 0 both additions are IEEE additions of
//      the same operands (an exact split keeps y's zero and its sign in hi),
//      so they give the same signed zero.
//   4. A non-finite s, e or lo makes d NaN or infinite (for an infinite s
//      TwoSum gives a NaN e) and both comparisons false: such steps, every
//      overflow among them, are redone.
// By induction over the steps of a block, every passed step stores what the
// x87 loop stores from the same S. The first step the screen fails is redone
// from the proved S before it, in the x87 form, which raises what the plain
// loop raises there; when it stores the candidate bit for bit the chain from
// there on is the chain of the true S and is screened on, else it is redone.

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

#include <immintrin.h>

namespace core {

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

// Built for x86-64 alone (the top-level CMakeLists.txt refuses any other
// machine): SSE2 always, AVX2 and AVX-512 where the CPU has them.
namespace {

constexpr double kBelow = 0x1.fffffffffffffp-1;  // 1 − 2^-53: |s| times it rounds to the double below
constexpr double kMargin = 0x1.ffcp-2;           // 1/2 − 2^-12
constexpr std::int64_t kMagnitudeBits = 0x7FFF'FFFF'FFFF'FFFF;

// Steps chained at a time: the candidates stay in the first-level cache, and
// a wrong guess costs at most the rest of one block.
constexpr std::int32_t kBlock = 256;
// Steps screened at a time, in vector registers. The chain runs one group
// ahead of the screen, so that the screen's work fills the time the chain's
// additions wait for each other.
constexpr std::int32_t kGroup = 32;
static_assert(kBlock % kGroup == 0);

// The screen of one step (the header's proof): whether the chain's candidate
// s, after adding hi to S, is what the x87 store gives.
inline bool Proved(double S, double s, double hi, double lo) {
  const double bb = s - S;
  const double e = (S - (s - bb)) + (hi - bb);
  const double d = e + lo;
  const double magnitude = std::fabs(s);
  const double M = (magnitude - magnitude * kBelow) * kMargin;
  return std::fabs(d) < M || d == 0.0;
}

// The steps of a group the screen does not prove, one bit each. chain[k] is
// S before step k of the group, chain[k + 1] the candidate after it.
using ScreenGroup = std::uint32_t (*)(const double* chain, const double* hi, const double* lo);

std::uint32_t ScreenGroupSse2(const double* chain, const double* hi, const double* lo) {
  const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(kMagnitudeBits));
  const __m128d below = _mm_set1_pd(kBelow);
  const __m128d margin = _mm_set1_pd(kMargin);
  const __m128d zero = _mm_setzero_pd();
  std::uint32_t proved = 0;
  for (int k = 0; k < kGroup; k += 2) {
    const __m128d S = _mm_loadu_pd(chain + k);
    const __m128d s = _mm_loadu_pd(chain + k + 1);
    const __m128d bb = _mm_sub_pd(s, S);
    const __m128d e = _mm_add_pd(_mm_sub_pd(S, _mm_sub_pd(s, bb)), _mm_sub_pd(_mm_loadu_pd(hi + k), bb));
    const __m128d d = _mm_add_pd(e, _mm_loadu_pd(lo + k));
    const __m128d size = _mm_and_pd(s, magnitude);
    const __m128d M = _mm_mul_pd(_mm_sub_pd(size, _mm_mul_pd(size, below)), margin);
    const __m128d passed = _mm_or_pd(_mm_cmplt_pd(_mm_and_pd(d, magnitude), M), _mm_cmpeq_pd(d, zero));
    proved |= static_cast<std::uint32_t>(_mm_movemask_pd(passed)) << k;
  }
  return ~proved;
}

[[gnu::target("avx2")]] std::uint32_t ScreenGroupAvx2(const double* chain, const double* hi, const double* lo) {
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(kMagnitudeBits));
  const __m256d below = _mm256_set1_pd(kBelow);
  const __m256d margin = _mm256_set1_pd(kMargin);
  const __m256d zero = _mm256_setzero_pd();
  std::uint32_t proved = 0;
  for (int k = 0; k < kGroup; k += 4) {
    const __m256d S = _mm256_loadu_pd(chain + k);
    const __m256d s = _mm256_loadu_pd(chain + k + 1);
    const __m256d bb = _mm256_sub_pd(s, S);
    const __m256d e =
        _mm256_add_pd(_mm256_sub_pd(S, _mm256_sub_pd(s, bb)), _mm256_sub_pd(_mm256_loadu_pd(hi + k), bb));
    const __m256d d = _mm256_add_pd(e, _mm256_loadu_pd(lo + k));
    const __m256d size = _mm256_and_pd(s, magnitude);
    const __m256d M = _mm256_mul_pd(_mm256_sub_pd(size, _mm256_mul_pd(size, below)), margin);
    const __m256d passed = _mm256_or_pd(_mm256_cmp_pd(_mm256_and_pd(d, magnitude), M, _CMP_LT_OQ),
                                        _mm256_cmp_pd(d, zero, _CMP_EQ_OQ));
    proved |= static_cast<std::uint32_t>(_mm256_movemask_pd(passed)) << k;
  }
  return ~proved;
}

[[gnu::target("avx512f")]] std::uint32_t ScreenGroupAvx512(const double* chain, const double* hi,
                                                          const double* lo) {
  const __m512d below = _mm512_set1_pd(kBelow);
  const __m512d margin = _mm512_set1_pd(kMargin);
  const __m512d zero = _mm512_setzero_pd();
  std::uint32_t proved = 0;
  for (int k = 0; k < kGroup; k += 8) {
    const __m512d S = _mm512_loadu_pd(chain + k);
    const __m512d s = _mm512_loadu_pd(chain + k + 1);
    const __m512d bb = _mm512_sub_pd(s, S);
    const __m512d e =
        _mm512_add_pd(_mm512_sub_pd(S, _mm512_sub_pd(s, bb)), _mm512_sub_pd(_mm512_loadu_pd(hi + k), bb));
    const __m512d d = _mm512_add_pd(e, _mm512_loadu_pd(lo + k));
    const __m512d size = _mm512_abs_pd(s);
    const __m512d M = _mm512_mul_pd(_mm512_sub_pd(size, _mm512_mul_pd(size, below)), margin);
    const __mmask8 passed =
        _mm512_cmp_pd_mask(_mm512_abs_pd(d), M, _CMP_LT_OQ) | _mm512_cmp_pd_mask(d, zero, _CMP_EQ_OQ);
    proved |= static_cast<std::uint32_t>(passed) << k;
  }
  return ~proved;
}

// The modes the chain and the screen assume: SSE with every exception
// masked, round to nearest, no flush-to-zero or denormals-are-zero; the x87
// likewise, at extended precision.
bool DefaultModes() {
  unsigned short control;
  asm volatile("fnstcw %0" : "=m"(control));
  return (_mm_getcsr() & 0xFFC0u) == 0x1F80u && (control & 0x0F3Fu) == 0x033Fu;
}

// The first step in [j, end) the screen does not prove; `end` when it
// proves them all.
std::int32_t FirstUnproved(const double* chain, const double* hi, const double* lo, std::int32_t j,
                           std::int32_t end, ScreenGroup screen) {
  for (; j + kGroup <= end; j += kGroup) {
    if (const std::uint32_t failed = screen(chain + j, hi + j, lo + j); failed != 0) return j + std::countr_zero(failed);
  }
  for (; j < end; ++j)
    if (!Proved(chain[j], chain[j + 1], hi[j], lo[j])) return j;
  return end;
}

InOrderSum AddFast(double S, const double* hi, const double* lo, std::int32_t count, ScreenGroup screen) {
  if (!DefaultModes()) return AddInOrderPlain(S, hi, lo, count);
  InOrderSum sum;
  alignas(64) double chain[kBlock + 1];
  std::int32_t i = 0;
  while (i < count) {
    const std::int32_t n = std::min(kBlock, count - i);
    const double* const h = hi + i;
    const double* const l = lo + i;
    chain[0] = S;
    double candidate = S;
    std::int32_t chained = 0;
    std::int32_t proved = 0;
    bool guessedWrong = false;
    while (proved < n) {
      if (chained < n) {
        for (const std::int32_t end = std::min(chained + kGroup, n); chained < end; ++chained) {
          candidate = h[chained] + candidate;
          chain[chained + 1] = candidate;
        }
      }
      // The group behind the chain, or the rest once the block is chained.
      const std::int32_t ready = chained == n ? n : chained - kGroup;
      const std::int32_t j = FirstUnproved(chain, h, l, proved, ready, screen);
      proved = std::max(proved, j);
      if (j == ready) continue;
      ++sum.redone;
      double stored = chain[j];
      if (const SumError error = AddStep(stored, JoinSummand(h[j], l[j])); error != SumError::kNone) {
        sum.S = stored;
        sum.steps = i + j;
        sum.error = error;
        return sum;
      }
      if (std::bit_cast<std::uint64_t>(stored) == std::bit_cast<std::uint64_t>(chain[j + 1])) {
        proved = j + 1;  // the guess was right: the chain after it stands
        continue;
      }
      ++sum.rechained;
      S = stored;
      i += j + 1;
      guessedWrong = true;
      break;
    }
    if (!guessedWrong) {
      S = chain[n];
      i += n;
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
    found.list[found.size++] = SumCoding::kSse2;
    if (__builtin_cpu_supports("avx2")) found.list[found.size++] = SumCoding::kAvx2;
    if (__builtin_cpu_supports("avx512f")) found.list[found.size++] = SumCoding::kAvx512;
    return found;
  }();
  return codings;
}

}  // namespace

std::span<const SumCoding> FastSumCodings() {
  const Codings& codings = AvailableCodings();
  return {codings.list.data(), codings.size};
}

InOrderSum AddInOrder(double S, const double* hi, const double* lo, std::int32_t count, SumCoding coding) {
  if (coding == SumCoding::kPlain) return AddInOrderPlain(S, hi, lo, count);
  const std::span<const SumCoding> codings = FastSumCodings();
  if (std::find(codings.begin(), codings.end(), coding) == codings.end())
    throw std::invalid_argument("AddInOrder: the CPU lacks this coding");
  switch (coding) {
    case SumCoding::kAvx512:
      return AddFast(S, hi, lo, count, ScreenGroupAvx512);
    case SumCoding::kAvx2:
      return AddFast(S, hi, lo, count, ScreenGroupAvx2);
    default:
      return AddFast(S, hi, lo, count, ScreenGroupSse2);
  }
}

SumCoding BestSumCoding() {
  // AVX2 before AVX-512: 512-bit operations slow the scalar chain running
  // beside them on the same core (1.15 against 0.92 G steps/s measured,
  // bench/ordered_sum_bench.cpp), while the screen is no bottleneck at 256.
  static const SumCoding best = [] {
    const std::span<const SumCoding> codings = FastSumCodings();
    return std::find(codings.begin(), codings.end(), SumCoding::kAvx2) != codings.end() ? SumCoding::kAvx2
                                                                                       : codings.back();
  }();
  return best;
}

InOrderSum AddInOrder(double S, const double* hi, const double* lo, std::int32_t count) {
  return AddInOrder(S, hi, lo, count, BestSumCoding());
}

}  // namespace core
