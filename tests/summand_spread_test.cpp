#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "row_name.h"
#include "core/estimator.h"
#include "core/summand_spread.h"

namespace {

using core::Extended;
using core::SummandSpread;

using Integrand = Extended (*)(double);

Extended One(double) { return 1.0L; }
Extended Square(double x) { return static_cast<Extended>(x) * x; }
Extended Sine(double x) { return core::FpuSin(x); }
Extended Identity(double x) { return x; }
// A large offset over a small spread: sums of squares would cancel to noise.
Extended Offset(double x) { return 1e9L + x; }

// Sums f over N samples drawn with `seed`, handing each summand to `watch`.
template <typename Watcher>
double Sum(std::uint32_t seed, double A, double B, std::int32_t N, Integrand f, Watcher&& watch) {
  core::RandomSource source;
  source.Randomize(seed);
  auto buffers = std::make_unique<core::SampleBuffers>(source);
  buffers->ClearSampleBuffers();
  buffers->DrawSamples(A, B, N);
  return buffers->SumIntegrand(f, N, watch);
}

struct SpreadCase {
  const char* name;
  double A, B;
  std::int32_t N;
  Integrand f;
};

void PrintTo(const SpreadCase& row, std::ostream* os) { *os << row.name; }

class SpreadOfAPress : public testing::TestWithParam<SpreadCase> {};

// The running update against the textbook two passes over the same summands.
TEST_P(SpreadOfAPress, MatchesTwoPassesAndLeavesTheSumAlone) {
  const SpreadCase& c = GetParam();
  std::vector<Extended> summands;
  const double plain = Sum(99u, c.A, c.B, c.N, c.f, [&](Extended s) { summands.push_back(s); });
  SummandSpread spread;
  const double watched = Sum(99u, c.A, c.B, c.N, c.f, spread);

  EXPECT_EQ(watched, plain);  // bit for bit: watching changes nothing
  ASSERT_EQ(spread.Count(), c.N);
  Extended mean = 0.0L;
  for (Extended s : summands) mean += s;
  mean /= static_cast<Extended>(summands.size());
  Extended squares = 0.0L;
  for (Extended s : summands) squares += (s - mean) * (s - mean);
  const Extended deviation = std::sqrt(squares / static_cast<Extended>(summands.size() - 1));
  const Extended expected = std::fabs(static_cast<Extended>(c.B) - c.A) * deviation / std::sqrt(static_cast<Extended>(c.N));

  const Extended error = spread.StandardError(c.A, c.B).value();
  if (expected == 0.0L) {
    EXPECT_EQ(error, 0.0L);
  } else {
    // Both passes round; a sum of squares taken in one pass would be off by
    // far more than this on the large offset.
    EXPECT_NEAR(static_cast<double>(error / expected), 1.0, 1e-10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpreadOfAPress,
    testing::Values(SpreadCase{"constant integrand has no spread", 0.0, 2.0, 1000, One},
                    SpreadCase{"square on the unit interval", 0.0, 1.0, 500, Square},
                    SpreadCase{"two summands", 0.0, 3.0, 2, Sine},
                    SpreadCase{"reversed limits use the width", 3.0, -1.0, 300, Identity},
                    SpreadCase{"large offset small spread", 0.0, 1.0, 10000, Offset},
                    SpreadCase{"count streamed through the buffers", -1.0, 2.0, 25000, Square}),
    RowName());

TEST(SummandSpread, FewerThanTwoSummandsHaveNoKnownError) {
  SummandSpread none;
  EXPECT_FALSE(none.StandardError(0.0, 1.0));
  SummandSpread one;
  Sum(5u, 0.0, 1.0, 1, Square, one);
  EXPECT_EQ(one.Count(), 1);
  EXPECT_FALSE(one.Deviation());
  EXPECT_FALSE(one.StandardError(0.0, 1.0));
}

// x^2 on [0, 1]: s tends to sqrt(1/5 - 1/9), so the error shrinks as 1/sqrt(N).
TEST(SummandSpread, ErrorShrinksAsOneOverRootN) {
  const Extended sigma = std::sqrt(1.0L / 5 - 1.0L / 9);
  Extended previous = 0.0L;
  for (std::int32_t N : {100, 1000, 10000, 100000}) {
    SummandSpread spread;
    Sum(2024u, 0.0, 1.0, N, Square, spread);
    const Extended error = spread.StandardError(0.0, 1.0).value();
    EXPECT_NEAR(static_cast<double>(error * std::sqrt(static_cast<Extended>(N)) / sigma), 1.0, 0.1) << "N = " << N;
    if (previous != 0.0L) {
      EXPECT_NEAR(static_cast<double>(previous / error), std::sqrt(10.0), 0.5) << "N = " << N;
    }
    previous = error;
  }
}

}  // namespace
