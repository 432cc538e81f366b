#include "core/sum/convergence_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "core/sum/sample_buffers.h"
#include "row_name.h"

namespace {

using core::ConvergenceRecord;
using core::Extended;

struct CountsRow {
  const char* name;
  std::int32_t N;
  std::vector<std::int64_t> firstCounts;  // the counts begin so
  std::size_t counts;
  std::int64_t stride;
};

class ConvergenceCounts : public testing::TestWithParam<CountsRow> {};

TEST_P(ConvergenceCounts, AreLogSpacedAndEndAtN) {
  const CountsRow& row = GetParam();
  const ConvergenceRecord record(0.0, 1.0, row.N);
  const auto counts = record.CheckpointCounts();
  ASSERT_EQ(counts.size(), row.counts);
  for (std::size_t k = 0; k < row.firstCounts.size(); ++k) EXPECT_EQ(counts[k], row.firstCounts[k]);
  if (!counts.empty()) {
    EXPECT_EQ(counts.back(), row.N);
  }
  for (std::size_t k = 1; k < counts.size(); ++k) {
    EXPECT_GT(counts[k], counts[k - 1]);
    // Ten to a decade, once the rounding to whole counts no longer shows.
    if (counts[k - 1] >= 100 && k + 1 < counts.size()) {
      EXPECT_NEAR(static_cast<double>(counts[k]) / static_cast<double>(counts[k - 1]), std::pow(10.0, 0.1), 0.01);
    }
  }
  EXPECT_EQ(record.DotStride(), row.stride);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConvergenceCounts,
    testing::Values(CountsRow{"a hundred", 100, {1, 2, 3, 4, 5, 6, 8, 10, 13, 16, 20, 25, 32, 40, 50, 63, 79, 100}, 18, 1},
                    CountsRow{"the largest count", 2147483647, {1, 2, 3}, 92, 536871},
                    CountsRow{"ten to the eighth", 100000000, {1, 2, 3}, 78, 25000},
                    CountsRow{"a dot every sample", 3000, {1}, 33, 1},
                    CountsRow{"one sample", 1, {1}, 1, 1},
                    // Nothing is summed.
                    CountsRow{"no samples", 0, {}, 0, 0}),
    RowName());

// A press of sin x over [0, pi] with the record: the running estimates are
// the sum scaled at each count, and the band narrows about as 1/sqrt(n).
TEST(ConvergenceRecord, FollowsTheRunningSumAndNarrows) {
  constexpr std::int32_t N = 200000;
  const double A = 0.0, B = 3.141592653589793;
  core::RandomSource source;
  source.Randomize(42u);
  auto buffers = std::make_unique<core::SampleBuffers>(source);
  ConvergenceRecord record(A, B, N);
  buffers->SetRecorder(&record);
  buffers->ClearSampleBuffers();
  buffers->DrawSamples(A, B, N);
  const double S = buffers->SumIntegrand([](double x) { return core::FpuSin(x); }, N);

  const auto& points = record.Checkpoints();
  ASSERT_EQ(points.size(), record.CheckpointCounts().size());
  EXPECT_EQ(points.back().n, N);
  EXPECT_EQ(points.back().estimate, core::ScaleEstimate(A, B, S, N));
  EXPECT_FALSE(points.front().halfWidth95.has_value());  // one sample shows no spread
  for (std::size_t k = 1; k < points.size(); ++k) {
    ASSERT_TRUE(points[k].halfWidth95.has_value());
    if (points[k].n >= 1000) {
      // sqrt(n) times the half width settles near 1.96 * |B - A| * s.
      const double scaled = *points[k].halfWidth95 * std::sqrt(static_cast<double>(points[k].n));
      EXPECT_NEAR(scaled, 1.96 * 3.141592653589793 * 0.3078, 0.1) << points[k].n;
    }
  }
  EXPECT_LT(*points.back().halfWidth95, *points[10].halfWidth95 / 50);
  // The last checkpoint's band is the whole sum's standard error.
  EXPECT_EQ(*points.back().halfWidth95, static_cast<double>(1.96L * *buffers->Spread().StandardError(A, B)));
  ASSERT_EQ(record.Dots().size(), static_cast<std::size_t>(N / record.DotStride()));
  for (const auto& dot : record.Dots()) EXPECT_EQ(dot.y, core::FpuSin(dot.x));
}

}  // namespace
