/*
 * Checks an integral estimate made in three steps: draw N abscissae over [A, B], sum the integrand
 * over them, and scale the sum to (B - A) * S / N. Press ties the steps to one seeded source, and
 * the draw has to come before the sum. Expected values are recomputed from a second generator with
 * the same seed and compared exactly, so the order of draws, the order of additions and each
 * rounding to double all count. The remaining tests cover signed zeros, arithmetic errors raised
 * as exceptions, and counts larger than the buffers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "row_name.h"
#include "core/errors.h"
#include "core/sum/sample_buffers.h"

namespace {

using core::Extended;
using core::RandomSource;
using core::SampleBuffers;

// A press with its own random source, seeded as Randomize would.
struct Press {
  // The source is seeded before any draw, and being declared first it is destroyed after the
  // buffers built from it. Clearing gives every slot a known zero, which the check of F[51] below
  // relies on.
  explicit Press(std::uint32_t tick) {
    source.Randomize(tick);
    buffers = std::make_unique<SampleBuffers>(source);
    buffers->ClearSampleBuffers();
  }
  template <typename F>
  double Run(double A, double B, std::int32_t N, F f) {
    // Both calls need the same N. An exception from the sum or the scaling passes straight to the
    // caller, which the EXPECT_THROW tests depend on.
    buffers->DrawSamples(A, B, N);
    const double S = buffers->SumIntegrand(f, N);
    return core::ScaleEstimate(A, B, S, N);
  }
  RandomSource source;
  std::unique_ptr<SampleBuffers> buffers;
};

// With a constant integrand the sum is exactly N or -N whatever was drawn, so estimates can be
// compared without a tolerance.
const auto kOne = [](double) -> Extended { return 1.0L; };
const auto kMinusOne = [](double) -> Extended { return -1.0L; };

// Slots count from 1. F holds the raw 32-bit draw times 2^-32, and E maps it onto the interval: a
// draw of 0x80000000 would give F = 0.5 and E = 5 * 0.5 - 2 = 0.5.
TEST(Estimator, AbscissaeAreTheDrawsMappedOntoTheInterval) {
  Press press(7u);
  press.buffers->DrawSamples(-2.0, 3.0, 50);
  std::mt19937 reference(7u);
  for (int I = 1; I <= 50; ++I) {
    // Exact in double: 32 bits fit its mantissa, and a power of two changes only the exponent.
    const double expectedF = static_cast<double>(reference()) * 0x1p-32;
    EXPECT_EQ(press.buffers->F[I], expectedF);
    EXPECT_EQ(press.buffers->E[I], static_cast<double>((3.0L - -2.0L) * expectedF + -2.0L));
    EXPECT_GE(press.buffers->E[I], -2.0);
    EXPECT_LE(press.buffers->E[I], 3.0);
  }
  // Drawing 50 samples must not touch the slot after them, still zero from the clearing in Press.
  EXPECT_EQ(press.buffers->F[51], 0.0);
}

TEST(Estimator, ClearingEmptiesBothBuffersWhatever) {
  Press press(1u);
  press.buffers->DrawSamples(0.0, 1.0, core::kSampleCapacity);
  EXPECT_NE(press.buffers->F[core::kSampleCapacity], 0.0);  // a full count fills them
  press.buffers->ClearSampleBuffers();
  for (int I = 1; I <= core::kSampleCapacity; ++I) {
    // ASSERT ends the test at the first slot left over instead of reporting each one.
    ASSERT_EQ(press.buffers->F[I], 0.0);
    ASSERT_EQ(press.buffers->E[I], 0.0);
  }
}

// The name becomes part of the test's name with other characters turned into underscores, so names
// must still differ after that.
struct EstimateCase {
  const char* name;
  double A, B;
  std::int32_t N;
  bool negativeIntegrand;
  double expected;  // compared bit for bit, sign of zero included
};

class Estimates : public testing::TestWithParam<EstimateCase> {};

TEST_P(Estimates, GiveTheExpectedValue) {
  const EstimateCase& c = GetParam();
  Press press(12345u);
  const double estimate = c.negativeIntegrand ? press.Run(c.A, c.B, c.N, kMinusOne) : press.Run(c.A, c.B, c.N, kOne);
  EXPECT_EQ(estimate, c.expected);
  // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check.
  EXPECT_EQ(std::signbit(estimate), std::signbit(c.expected));
}

// Traced for equal limits and a negative sum: (3 - 3) * -100 / 100 is 0 * -100 / 100, which is
// -0.0. A negative count draws nothing, so its sum is +0.0.
INSTANTIATE_TEST_SUITE_P(
    Rows, Estimates,
    testing::Values(
        EstimateCase{"constant gives the width", 0.25, 2.75, 1000, false, 2.5},
        EstimateCase{"reversed limits give the oriented integral", 2.75, 0.25, 1000, false, -2.5},
        EstimateCase{"full buffers", -1.0, 1.0, core::kSampleCapacity, false, 2.0},
        // (B - A) * 0.0 / -5: the sign comes from the arithmetic alone.
        EstimateCase{"negative count, A below B, is minus zero", 0.0, 1.0, -5, false, -0.0},
        EstimateCase{"negative count, A above B, is plus zero", 1.0, 0.0, -5, false, 0.0},
        EstimateCase{"equal limits, positive sum, is plus zero", 3.0, 3.0, 100, false, 0.0},
        EstimateCase{"equal limits, negative sum, is minus zero", 3.0, 3.0, 100, true, -0.0},
        EstimateCase{"equal limits, no error", -7.5, -7.5, 1, false, 0.0}),
    RowName());

// The four values add up to S = 1, and 2e308 / 4 = 5e307 fits a double although the width itself
// does not.
TEST(Estimator, WidthBeyondDoubleRangeStaysFinite) {
  // B - A = 2e308 is carried in extended precision and never overflows on its own.
  Press press(3u);
  EXPECT_EQ(press.Run(-1e308, 1e308, 4, [](double) -> Extended { return 0.25L; }), static_cast<double>(2e308L * 1 / 4));
}

// The sum is 0, so the scaling computes 0 / 0, which is an invalid operation and not a division by
// zero.
TEST(Estimator, ZeroCountRaisesInvalidOperationInTheScaling) {
  Press press(1u);
  EXPECT_THROW(press.Run(0.0, 1.0, 0, kOne), core::EInvalidOp);
}

// The sum 2e308 fits Extended but not double. Scaled it would be 1e308 again, so only storing the
// sum can raise this.
TEST(Estimator, SumBeyondDoubleRangeOverflowsWhenStored) {
  Press press(1u);
  EXPECT_THROW(press.Run(0.0, 1.0, 2, [](double) -> Extended { return 1e308L; }), core::EOverflow);
}

TEST(Estimator, EstimateBeyondDoubleRangeOverflows) {
  EXPECT_THROW(core::ScaleEstimate(-1e308, 1e308, 1e308, 1), core::EOverflow);
}

// A count beyond the buffers streams through them in blocks and must give
// exactly what one long array would: same draws, same order, same sum.
TEST(Estimator, StreamedCountEqualsOneLongArray) {
  constexpr std::int32_t N = 25000;
  constexpr std::size_t kLength = N;  // two full blocks and a partial one
  const double A = -0.5, B = 2.0;
  const auto f = [](double x) -> Extended { return core::FpuSin(x) * x + 0.125L; };

  Press press(2024u);
  press.buffers->SetParallelism({.threads = 1});  // the integrand counts its calls: one thread only
  std::int32_t calls = 0;
  // The parentheses make this a comma operator: it draws the samples, then yields N as the
  // argument. Arguments are evaluated before the call's body, so the draws are ready when summing
  // starts.
  const double S = press.buffers->SumIntegrand(
      [&](double x) {
        ++calls;
        return f(x);
      },
      (press.buffers->DrawSamples(A, B, N), N));

  RandomSource reference;
  reference.Randomize(2024u);
  std::vector<double> E(static_cast<std::size_t>(N) + 1);
  for (std::size_t I = 1; I <= kLength; ++I) E[I] = static_cast<double>((static_cast<Extended>(B) - A) * reference.Random() + A);
  double expected = 0.0;
  // Each addition is done in Extended and rounded to double at once. A total kept in Extended
  // throughout could differ in the last bits and fail the exact comparison.
  for (std::size_t I = 1; I <= kLength; ++I) expected = static_cast<double>(f(E[I]) + expected);

  EXPECT_EQ(calls, N);
  EXPECT_EQ(S, expected);
  // Multiplies before dividing and rounds once at the end, as ScaleEstimate must for an exact
  // match.
  EXPECT_EQ(core::ScaleEstimate(A, B, S, N), static_cast<double>((static_cast<Extended>(B) - A) * expected / N));
}

// Keeps what a sum records: S at each count asked for, and every 997th sample.
class KeepRecord final : public core::SumRecorder {
 public:
  std::vector<std::int64_t> counts;
  std::vector<std::pair<std::int64_t, double>> checkpoints;
  struct Dot {
    std::int64_t I;
    double x;
    Extended y;
  };
  std::vector<Dot> dots;

  // A view of the vector, not a copy, so counts must not change while a sum is using it.
  std::span<const std::int64_t> CheckpointCounts() const override { return counts; }
  void Checkpoint(std::int64_t n, double S, const core::Moments& /*firstN*/) override { checkpoints.emplace_back(n, S); }
  // 997 does not divide 10000, so the samples kept fall at varying distances from the block edges.
  std::int64_t DotStride() const override { return 997; }
  void Dot(std::int64_t I, double x, Extended y) override { dots.push_back({I, x, y}); }
};

TEST(Estimator, RecordsTheRunningSumAndSamplesOfAStreamedCount) {
  constexpr std::int32_t N = 25000;
  constexpr std::size_t kLength = N;
  const double A = -0.5, B = 2.0;
  const auto f = [](double x) -> Extended { return core::FpuSin(x) * x + 0.125L; };
  KeepRecord record;
  // The first and last sample, block edges, a repeated and a misplaced count.
  record.counts = {1, 2, 997, 9999, 10000, 10001, 10001, 20000, 12, 24999, 25000};
  Press press(77u);
  // The recorder is passed by address and must outlive the sum; record is declared before press,
  // so it is destroyed later.
  press.buffers->SetRecorder(&record);
  const double S = (press.buffers->DrawSamples(A, B, N), press.buffers->SumIntegrand(f, N));

  RandomSource reference;
  reference.Randomize(77u);
  std::vector<double> running(kLength + 1), E(kLength + 1);
  for (std::size_t I = 1; I <= kLength; ++I) {
    E[I] = static_cast<double>((static_cast<Extended>(B) - A) * reference.Random() + A);
    running[I] = static_cast<double>(f(E[I]) + running[I - 1]);
  }
  EXPECT_EQ(S, running[kLength]);
  // Nine of the eleven counts: the second 10001 is recorded once only, and 12, which comes after
  // 20000, is passed over.
  const std::vector<std::int64_t> recorded{1, 2, 997, 9999, 10000, 10001, 20000, 24999, 25000};
  ASSERT_EQ(record.checkpoints.size(), recorded.size());
  for (std::size_t k = 0; k < recorded.size(); ++k) {
    EXPECT_EQ(record.checkpoints[k].first, recorded[k]);
    EXPECT_EQ(record.checkpoints[k].second, running[static_cast<std::size_t>(recorded[k])]);
  }
  // 25000 / 997 is 25 in whole numbers, so the last sample kept is number 24925.
  ASSERT_EQ(record.dots.size(), static_cast<std::size_t>(N / 997));
  for (std::size_t k = 0; k < record.dots.size(); ++k) {
    const std::int64_t I = 997 * static_cast<std::int64_t>(k + 1);
    EXPECT_EQ(record.dots[k].I, I);
    EXPECT_EQ(record.dots[k].x, E[static_cast<std::size_t>(I)]);
    EXPECT_EQ(record.dots[k].y, f(E[static_cast<std::size_t>(I)]));
  }
}

TEST(Estimator, StreamedCountRaisesAtTheSameSample) {
  constexpr std::int32_t N = 30000;
  Press press(5u);
  press.buffers->SetParallelism({.threads = 1});  // the integrand counts its calls: one thread only
  press.buffers->DrawSamples(0.0, 1.0, N);
  std::int32_t calls = 0;
  EXPECT_THROW(press.buffers->SumIntegrand(
                   [&](double) -> Extended {
                     if (++calls == 23456) throw core::EDivByZero();
                     return 1.0L;
                   },
                   N),
               core::EDivByZero);
  // Summing stops at the sample that raised: no later sample is evaluated, though 30000 were asked
  // for, and no earlier one is evaluated twice.
  EXPECT_EQ(calls, 23456);
}

}  // namespace
