// What a sum shows of how its estimate settles: the running estimate
// (B − A)·S_n / n with the half width of its 95 % interval at log-spaced n,
// ten to a decade and the last at N, and a few thousand of the sum's own
// samples, evenly by sample index. It records from the sum itself (it is
// the sum's recorder), so it is the same for any number of threads, and so
// is its spread: the sum hands it the moments of exactly the first n
// summands at each checkpoint.
//
//   N = 100        -> checkpoints at n = 1, 2, 3, 4, 5, 6, 8, 10, 13, 16, 20, 25, 32, 40, 50, 63, 79, 100
//   N = 10^8       -> 78 checkpoints (small n coincide); dots at I = 25,000, 50,000, …, 10^8
//   N = 3000       -> a dot at every sample
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/extended.h"
#include "core/sum/chunk_moments.h"
#include "core/sum/sum_control.h"

namespace core {

class ConvergenceRecord final : public SumRecorder {
 public:
  static constexpr std::int64_t kMostDots = 4000;

  struct RunningEstimate {
    std::int64_t n = 0;
    double estimate = 0.0;
    // The standard error, and 1.96 of them as a double; empty below two
    // samples.
    std::optional<Extended> standardError;
    std::optional<double> halfWidth95;
  };
  struct SampleDot {
    double x = 0.0;
    Extended y = 0.0L;
  };

  ConvergenceRecord(double A, double B, std::int32_t N);

  std::span<const std::int64_t> CheckpointCounts() const override { return counts_; }
  void Checkpoint(std::int64_t n, double S, const Moments& firstN) override;
  std::int64_t DotStride() const override { return stride_; }
  void Dot(std::int64_t I, double x, Extended summand) override;
  // Written by one thread at a time in sample order, whichever adds.
  bool AnyThread() const override { return true; }

  // A running estimate beyond the double range is left out.
  // Once the sum is over.
  const std::vector<RunningEstimate>& Checkpoints() const { return checkpoints_; }
  // The last running estimate recorded so far, for any thread while the sum
  // goes on; empty before the first.
  std::optional<RunningEstimate> LatestCheckpoint() const;
  const std::vector<SampleDot>& Dots() const { return dots_; }

 private:
  double A_;
  double B_;
  std::vector<std::int64_t> counts_;
  std::int64_t stride_ = 0;
  std::vector<RunningEstimate> checkpoints_;  // room for every count made at once: never moved
  std::atomic<std::size_t> published_{0};      // of them, written out
  std::vector<SampleDot> dots_;
};

}  // namespace core
