// The spread a sum gathers of its summands: the two-pass figure to the last
// digits that matter, and the same bits whatever the number of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "row_name.h"
#include "core/sum/sample_buffers.h"

namespace {

using core::Extended;

using Integrand = Extended (*)(double);

Extended One(double) { return 1.0L; }
Extended Square(double x) { return static_cast<Extended>(x) * x; }
Extended Sine(double x) { return core::FpuSin(x); }
Extended Identity(double x) { return x; }
// A large offset over a small spread: sums of squares would cancel to noise.
Extended Offset(double x) { return 1e9L + x; }

struct Summed {
  double S = 0.0;
  std::vector<Extended> summands;
  core::Moments spread;
  std::optional<Extended> standardError;
};

// Sums f over N samples drawn with `seed` on `threads` threads (0: all),
// from the first sample on.
Summed Sum(std::uint32_t seed, double A, double B, std::int32_t N, Integrand f, int threads) {
  core::RandomSource source;
  source.Randomize(seed);
  auto buffers = std::make_unique<core::SampleBuffers>(source);
  buffers->SetParallelism({.threads = threads, .threshold = 1});
  buffers->ClearSampleBuffers();
  buffers->DrawSamples(A, B, N);
  Summed summed;
  summed.S = buffers->SumIntegrand(f, N, [&](Extended y) { summed.summands.push_back(y); });
  summed.spread = buffers->Spread().Total();
  summed.standardError = buffers->Spread().StandardError(A, B);
  return summed;
}

bool SameBits(const core::Moments& a, const core::Moments& b) {
  return a.count == b.count && std::memcmp(&a.shift, &b.shift, 10) == 0 && std::memcmp(&a.mean, &b.mean, 10) == 0 &&
         std::memcmp(&a.m2, &b.m2, 10) == 0;
}

struct SpreadCase {
  const char* name;
  double A, B;
  std::int32_t N;
  Integrand f;
};

class SpreadOfASum : public testing::TestWithParam<SpreadCase> {};

// Against the textbook two passes over the same summands, on one thread;
// then the same bits on 2, 3 and every core.
TEST_P(SpreadOfASum, IsTwoPassesAndTheSameOnAnyThreads) {
  const SpreadCase& c = GetParam();
  const Summed one = Sum(99u, c.A, c.B, c.N, c.f, 1);
  ASSERT_EQ(one.spread.count, c.N);
  Extended mean = 0.0L;
  for (Extended s : one.summands) mean += s;
  mean /= static_cast<Extended>(one.summands.size());
  Extended squares = 0.0L;
  for (Extended s : one.summands) squares += (s - mean) * (s - mean);
  const Extended deviation = std::sqrt(squares / static_cast<Extended>(one.summands.size() - 1));
  const Extended expected =
      std::fabs(static_cast<Extended>(c.B) - c.A) * deviation / std::sqrt(static_cast<Extended>(c.N));
  const Extended error = one.standardError.value();
  if (expected == 0.0L) {
    EXPECT_EQ(error, 0.0L);
  } else {
    // A sum of squares taken in one pass would be off by far more than
    // this on the large offset.
    EXPECT_NEAR(static_cast<double>(error / expected), 1.0, 1e-12);
  }
  for (const int threads : {2, 3, 0}) {
    const Summed many = Sum(99u, c.A, c.B, c.N, c.f, threads);
    EXPECT_EQ(std::memcmp(&many.S, &one.S, sizeof one.S), 0) << threads << " threads";
    EXPECT_TRUE(SameBits(many.spread, one.spread)) << threads << " threads";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpreadOfASum,
    testing::Values(SpreadCase{"constant summands have no spread", 0.0, 2.0, 30000, One},
                    SpreadCase{"square on the unit interval", 0.0, 1.0, 500, Square},
                    SpreadCase{"two summands", 0.0, 3.0, 2, Sine},
                    SpreadCase{"reversed limits use the width", 3.0, -1.0, 300, Identity},
                    SpreadCase{"large offset small spread", 0.0, 1.0, 40000, Offset},
                    // Above a block and off the chunks: the last chunk is short.
                    SpreadCase{"count streamed and not a multiple of the chunk", -1.0, 2.0, 25321, Square}),
    RowName());

TEST(SpreadOfASum, FewerThanTwoSummandsHaveNoKnownError) {
  EXPECT_FALSE(core::ChunkedSpread().StandardError(0.0, 1.0));
  const Summed one = Sum(5u, 0.0, 1.0, 1, Square, 1);
  EXPECT_EQ(one.spread.count, 1);
  EXPECT_FALSE(one.standardError);
}

// x^2 on [0, 1]: s tends to sqrt(1/5 - 1/9), so the error shrinks as 1/sqrt(N).
TEST(SpreadOfASum, ErrorShrinksAsOneOverRootN) {
  const Extended sigma = std::sqrt(1.0L / 5 - 1.0L / 9);
  Extended previous = 0.0L;
  for (std::int32_t N : {100, 1000, 10000, 100000}) {
    const Extended error = Sum(2024u, 0.0, 1.0, N, Square, 0).standardError.value();
    EXPECT_NEAR(static_cast<double>(error * std::sqrt(static_cast<Extended>(N)) / sigma), 1.0, 0.1) << "N = " << N;
    if (previous != 0.0L) {
      EXPECT_NEAR(static_cast<double>(previous / error), std::sqrt(10.0), 0.5) << "N = " << N;
    }
    previous = error;
  }
}

}  // namespace
