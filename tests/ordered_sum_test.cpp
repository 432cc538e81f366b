// The fast in-order sum against the plain x87 loop, bit for bit: the same S,
// the same error at the same sample, in every coding the CPU runs.
#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "row_name.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/sum/ordered_sum.h"

#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

using core::Extended;
using core::SumCoding;
using core::SumError;

using Summands = std::vector<Extended>;

struct Outcome {
  double S = 0.0;
  std::int64_t steps = 0;
  SumError error = SumError::kNone;
  std::int64_t redone = 0;
  std::int64_t rechained = 0;
};

// The estimator's own loop, S = StoreDouble(summand + S), from S0.
Outcome PlainLoop(const Summands& Y, double S0 = 0.0) {
  Outcome outcome{S0};
  try {
    for (; outcome.steps < static_cast<std::int64_t>(Y.size()); ++outcome.steps)
      outcome.S = core::StoreDouble(Y[static_cast<std::size_t>(outcome.steps)] + outcome.S);
  } catch (const core::EOverflow&) {
    outcome.error = SumError::kOverflow;
  } catch (const core::EInvalidOp&) {
    outcome.error = SumError::kInvalidOp;
  }
  return outcome;
}

// The coding over the split summands, handed over in runs of uneven length
// (as chunks and their leftovers come), each run going on from the S before.
Outcome Fast(const Summands& Y, SumCoding coding, double S0 = 0.0) {
  std::vector<double> hi(Y.size()), lo(Y.size());
  core::SplitSummands(Y.data(), hi.data(), lo.data(), static_cast<std::int32_t>(Y.size()));
  static constexpr std::int32_t kRuns[] = {1000, 1, 7, 256, 257, 999, 3000};
  Outcome outcome{S0};
  std::size_t at = 0;
  for (std::size_t r = 0; at < Y.size(); ++r) {
    const auto run = static_cast<std::int32_t>(
        std::min(static_cast<std::size_t>(kRuns[r % std::size(kRuns)]), Y.size() - at));
    const core::InOrderSum sum = core::AddInOrder(outcome.S, hi.data() + at, lo.data() + at, run, coding);
    outcome.S = sum.S;
    outcome.steps += sum.steps;
    outcome.redone += sum.redone;
    outcome.rechained += sum.rechained;
    if (sum.error != SumError::kNone) {
      outcome.error = sum.error;
      break;
    }
    at += static_cast<std::size_t>(run);
  }
  return outcome;
}

std::vector<SumCoding> EveryCoding() {
  std::vector<SumCoding> codings{SumCoding::kPlain};
  for (const SumCoding coding : core::FastSumCodings()) codings.push_back(coding);
  return codings;
}

// Bit for bit, so that a −0 for a +0 shows.
void ExpectSame(const Outcome& fast, const Outcome& plain, SumCoding coding) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(fast.S), std::bit_cast<std::uint64_t>(plain.S))
      << core::SumCodingName(coding) << ": S " << fast.S << " against " << plain.S;
  EXPECT_EQ(fast.steps, plain.steps) << core::SumCodingName(coding);
  EXPECT_EQ(fast.error, plain.error) << core::SumCodingName(coding);
}

// The gaps to the doubles on either side of S (a power of two has the
// smaller one below).
double GapAbove(double S) { return std::nextafter(std::fabs(S), INFINITY) - std::fabs(S); }
double GapBelow(double S) { return std::fabs(S) - std::nextafter(std::fabs(S), 0.0); }

// A summand with a random 64-bit significand, of magnitude about 2^exponent.
Extended RandomSummand(std::mt19937_64& random, int exponent) {
  const auto significand = static_cast<Extended>(random() | (std::uint64_t{1} << 63));
  const Extended y = std::ldexp(significand, exponent - 63);
  return random() & 1 ? y : -y;
}

// Summands that take S, as the plain loop holds it, to within a few
// extended steps of a midpoint between two doubles: right on it, on the
// extended tie just beside it, or anywhere in the band where the double
// rounding of the x87 store and one rounding part. Every fourth summand
// first takes S to a power of two, whose midpoint below is nearer.
Summands NearMidpoints(std::mt19937_64& random, std::size_t count, double S = 0.0) {
  Summands Y;
  Y.reserve(count);
  while (Y.size() < count) {
    Extended y;
    if (S == 0.0 || !std::isfinite(S) || std::fabs(S) > 0x1p1000 || std::fabs(S) < 0x1p-960) {
      y = RandomSummand(random, static_cast<int>(random() % 40) - 20);
    } else if (random() % 4 == 0) {
      y = static_cast<Extended>(std::copysign(std::exp2(std::round(std::log2(std::fabs(S)))), S)) - S;
    } else {
      const bool up = random() & 1;
      const double gap = up ? GapAbove(S) : GapBelow(S);
      // r in units of 2^-24 of the gap: ±2^12 is half an extended step
      // from the midpoint, 0 the midpoint itself.
      const auto r = static_cast<std::int64_t>(random() % (1u << 14)) - (1 << 13);
      const Extended offset = std::ldexp(static_cast<Extended>(r), std::ilogb(gap) - 24);
      y = (up == (S > 0) ? 1 : -1) * (static_cast<Extended>(gap) / 2 + offset);
    }
    Y.push_back(y);
    if (core::AddStep(S, y) != SumError::kNone) S = 0.0;
  }
  return Y;
}

// Summands as large as S whose last bits, lo, decide the rounding: hi + S
// is exact or nearly so, and lo sits near half the gap of S.
Summands LoDecides(std::mt19937_64& random, std::size_t count, double S = 1.0) {
  Summands Y;
  Y.reserve(count);
  while (Y.size() < count) {
    if (S == 0.0 || std::fabs(S) > 0x1p1000 || std::fabs(S) < 0x1p-960) S = 1.0;
    const int exponent = std::ilogb(S);
    const auto r = static_cast<std::int64_t>(random() % 16) - 8 + ((random() & 1) ? 1024 : -1024);
    const Extended h = std::ldexp(static_cast<Extended>(random() >> 11), exponent - 52);
    const Extended y = h + std::ldexp(static_cast<Extended>(r), exponent - 52 - 11);
    Y.push_back(random() & 1 ? y : -y);
    if (core::AddStep(S, Y.back()) != SumError::kNone) S = 1.0;
  }
  return Y;
}

struct SumRow {
  const char* name;
  Summands (*make)();
  bool needsRechain;  // a row built so that the chain must guess wrong somewhere
};

const Extended kMax = DBL_MAX;
const Extended kMaxGap = 0x1p971L;  // between the two largest doubles

const SumRow kRows[] = {
    {"random summands of every sign and size",
     [] {
       std::mt19937_64 random(1);
       Summands Y;
       for (int i = 0; i < 20000; ++i) Y.push_back(RandomSummand(random, static_cast<int>(random() % 80) - 40));
       return Y;
     },
     true},
    {"summands of sin on the unit interval",
     [] {
       Summands Y;
       for (int i = 0; i < 20000; ++i) Y.push_back(core::FpuSin(3.14159 * i / 20000.0));
       return Y;
     },
     false},
    // Hard: where RN53(RN64(x)) and RN53(x) part, the chain's one rounding
    // guesses wrong, and the screen must see it.
    {"S brought to the midpoints of both roundings",
     [] {
       std::mt19937_64 random(2);
       return NearMidpoints(random, 50000);
     },
     true},
    {"lo of a summand decides the rounding",
     [] {
       std::mt19937_64 random(3);
       return LoDecides(random, 50000);
     },
     true},
    {"one plus a summand rounded twice lands on the even one", [] { return Summands{1.0L, 0x1p-53L + 0x1p-66L}; },
     true},
    {"an odd S rounded twice rounds up past the chain's guess",
     [] { return Summands{1.0L + 0x1p-52L, 0x1p-53L - 0x1p-66L}; }, true},
    {"S climbs past the double range", [] { return Summands(20, kMax / 3 * 1.0001L); }, false},
    // Hard: one rounding stays at DBL_MAX, the double rounding reaches the
    // threshold, whose tie goes to 2^1024.
    {"the double rounding overflows where one rounding does not",
     [] { return Summands{kMax, kMaxGap / 2 - 0x1p958L}; }, false},
    {"just inside the overflow threshold by an extended step",
     [] { return Summands{kMax, kMaxGap / 2 - 0x1p960L - 0x1p958L}; }, false},
    {"negative S overflows", [] { return Summands{-kMax, -kMaxGap / 2}; }, false},
    {"a summand beyond the double range overflows at once", [] { return Summands{1.0L, 1.5L * kMax}; }, false},
    {"a summand beyond the double range cancelled by S",
     [] { return Summands{-kMax, 1.9L * kMax, -1.8L * kMax}; }, false},
    {"a summand far beyond the double range", [] { return Summands{0x1p2000L}; }, false},
    {"denormal and tiny summands",
     [] {
       Summands Y{0x1p-1074L, 0x1p-1075L, 0x1p-1076L, 0x3p-1076L, -0x1p-1080L, 0x1p-16000L, -0x1p-1074L,
                  0x1p-1022L, -0x1p-1075L, 0x1p-1023L + 0x1p-1080L};
       std::mt19937_64 random(4);
       for (int i = 0; i < 5000; ++i) Y.push_back(RandomSummand(random, -1000 - static_cast<int>(random() % 100)));
       return Y;
     },
     false},
    {"S near the least normal double",
     [] {
       std::mt19937_64 random(5);
       return NearMidpoints(random, 20000, 0x1p-1021);
     },
     false},
    {"minus zero plus minus zero stays minus zero", [] { return Summands{-0.0L, -0.0L, -0.0L}; }, false},
    {"plus zero after minus zeros gives plus zero", [] { return Summands{-0.0L, -0.0L, 0.0L}; }, false},
    {"a tiny negative summand stores minus zero", [] { return Summands{-0x1p-1080L, -0.0L}; }, false},
    {"a summand and its negation cancel to plus zero", [] { return Summands{-0.0L, 1.5L, -1.5L, -0.0L}; }, false},
    {"a NaN summand is an invalid operation at its sample",
     [] { return Summands{1.0L, 2.0L, std::numeric_limits<Extended>::quiet_NaN(), 3.0L}; }, false},
    {"an infinite summand overflows at its sample",
     [] { return Summands{1.0L, std::numeric_limits<Extended>::infinity()}; }, false},
};

class FastSumRow : public testing::TestWithParam<SumRow> {};

TEST_P(FastSumRow, IsThePlainLoopInEveryCoding) {
  const SumRow& row = GetParam();
  const Summands Y = row.make();
  const Outcome plain = PlainLoop(Y);
  const core::InOrderSum reference = core::AddInOrderPlain(0.0, Y.data(), static_cast<std::int32_t>(Y.size()));
  ExpectSame({reference.S, reference.steps, reference.error}, plain, SumCoding::kPlain);
  for (const SumCoding coding : EveryCoding()) {
    const Outcome fast = Fast(Y, coding);
    ExpectSame(fast, plain, coding);
    // The row reaches what it was built for: a redo whose x87 store is not
    // the chain's guess.
    if (row.needsRechain && coding != SumCoding::kPlain) {
      EXPECT_GT(fast.rechained, 0) << core::SumCodingName(coding);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, FastSumRow, testing::ValuesIn(kRows), RowName());

TEST(FastSum, SplitSummandsJoinBitForBit) {
  const Extended kTable[] = {0.0L,       -0.0L,          1.0L,          0x1p-53L + 0x1p-66L, 1.5L * kMax, -0x1p2000L,
                             0x1p-1080L, -0x1p-16000L,   0x1p-16445L,   kMax + kMaxGap / 4,  kMax + kMaxGap / 2,
                             0x1p-1074L, 0x1.8p-1074L,   -0x1p-1022L,   std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::quiet_NaN(), std::numeric_limits<Extended>::max()};
  for (const Extended y : kTable) {
    const core::SplitSummand split = core::SplitSummandOf(y);
    const Extended back = core::JoinSummand(split.hi, split.lo);
    EXPECT_EQ(std::memcmp(&back, &y, 10), 0) << static_cast<double>(y);
    // Exact splits keep hi + lo = y; the others always fail the screen.
    if (!std::isnan(split.lo)) {
      EXPECT_EQ(static_cast<Extended>(split.hi) + split.lo, y);
    }
  }
}

// The fast coding reads the modes it needs; in others it must still be the
// plain loop of those modes.
#ifdef __x86_64__
struct ModeRow {
  const char* name;
  unsigned mxcsrSet;
  unsigned short x87Control;
};

class FastSumInOtherModes : public testing::TestWithParam<ModeRow> {};

TEST_P(FastSumInOtherModes, FollowsThePlainLoop) {
  const ModeRow& row = GetParam();
  std::mt19937_64 random(6);
  // Subnormal doubles, which split exactly, so that the chain and the screen
  // see them and S stays subnormal; and the midpoints. Apart: a large
  // summand would hide a wrong subnormal S.
  Summands subnormals;
  for (int i = 0; i < 5000; ++i) {
    const auto k = static_cast<Extended>(random() >> 34);
    subnormals.push_back(std::ldexp(random() & 1 ? k : -k, -1074));
  }
  const Summands sequences[] = {subnormals, NearMidpoints(random, 5000)};
  const unsigned savedCsr = _mm_getcsr();
  unsigned short savedControl;
  asm volatile("fnstcw %0" : "=m"(savedControl));
  _mm_setcsr(savedCsr | row.mxcsrSet);
  asm volatile("fldcw %0" : : "m"(row.x87Control));
  std::vector<Outcome> plain, fast;
  for (const Summands& Y : sequences) {
    plain.push_back(PlainLoop(Y));
    for (const SumCoding coding : EveryCoding()) fast.push_back(Fast(Y, coding));
  }
  asm volatile("fldcw %0" : : "m"(savedControl));
  _mm_setcsr(savedCsr);
  const std::vector<SumCoding> codings = EveryCoding();
  for (std::size_t i = 0; i < fast.size(); ++i)
    ExpectSame(fast[i], plain[i / codings.size()], codings[i % codings.size()]);
}

INSTANTIATE_TEST_SUITE_P(Rows, FastSumInOtherModes,
                         testing::Values(ModeRow{"flush to zero and denormals are zero", 0x8040u, 0x037Fu},
                                         ModeRow{"x87 rounding toward zero", 0u, 0x0F7Fu}),
                         RowName());
#endif

// A long run over every kind of summand above, from starting sums of every
// size, against the plain loop.
TEST(FastSum, LongRandomRunIsThePlainLoop) {
  constexpr std::size_t kSteps = 20'000'000;
  constexpr std::size_t kRun = 100'000;
  std::mt19937_64 random(7);
  const std::vector<SumCoding> codings = EveryCoding();
  std::vector<std::int64_t> rechained(codings.size());
  std::int64_t mismatches = 0;
  for (std::size_t done = 0; done < kSteps; done += kRun) {
    const double S0 = static_cast<double>(RandomSummand(random, static_cast<int>(random() % 200) - 100));
    Summands Y;
    switch (done / kRun % 3) {
      case 0:
        Y = NearMidpoints(random, kRun, S0);
        break;
      case 1:
        Y = LoDecides(random, kRun, S0);
        break;
      default:
        for (std::size_t i = 0; i < kRun; ++i) Y.push_back(RandomSummand(random, static_cast<int>(random() % 60) - 30));
    }
    const Outcome plain = PlainLoop(Y, S0);
    for (std::size_t c = 0; c < codings.size(); ++c) {
      const Outcome fast = Fast(Y, codings[c], S0);
      rechained[c] += fast.rechained;
      if (std::bit_cast<std::uint64_t>(fast.S) != std::bit_cast<std::uint64_t>(plain.S) ||
          fast.steps != plain.steps || fast.error != plain.error) {
        if (++mismatches < 5) ExpectSame(fast, plain, codings[c]);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  for (std::size_t c = 1; c < codings.size(); ++c) EXPECT_GT(rechained[c], 0) << core::SumCodingName(codings[c]);
}

}  // namespace
