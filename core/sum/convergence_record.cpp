/*
 * Fixes the checkpoint counts and dot spacing for N samples, then stores running estimates and
 * dots as the sum delivers them. The constructor reserves room for every checkpoint, so one thread
 * can append while others read: Checkpoint writes an entry, then publishes the new size, and
 * LatestCheckpoint reads only below that size.
 */
#include "core/sum/convergence_record.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/sum/chunk_moments.h"

namespace core {

namespace {

// Ten to a decade: 10^(k/10) rounded, each count once, up to the largest
// count a press takes. Made once, not a power a press.
struct LogCounts {
  // k gets no further than 93, as 10^9.4 exceeds the int32 limit, so 100 places suffice.
  std::array<std::int64_t, 100> count{};
  std::size_t size = 0;
};

const LogCounts& TenToADecade() {
  static const LogCounts counts = [] {
    LogCounts made;
    for (int k = 0;; ++k) {
      const auto n = static_cast<std::int64_t>(std::llround(std::pow(10.0L, k / 10.0L)));
      if (n >= std::numeric_limits<std::int32_t>::max()) break;
      if (made.size == 0 || n > made.count[made.size - 1]) made.count[made.size++] = n;
    }
    return made;
  }();
  return counts;
}

}  // namespace

ConvergenceRecord::ConvergenceRecord(double A, double B, std::int32_t N) : A_(A), B_(B) {
  if (N < 1) return;
  const LogCounts& below = TenToADecade();
  // Only counts strictly below N are taken, so N, appended last, appears once.
  std::size_t taken = 0;
  while (taken < below.size && below.count[taken] < N) ++taken;
  counts_.reserve(taken + 1);
  counts_.assign(below.count.begin(), below.count.begin() + static_cast<std::ptrdiff_t>(taken));
  counts_.push_back(N);
  // Rounded up to keep within kMostDots: N = 4001 gives stride 2 and 2000 dots.
  stride_ = (N + kMostDots - 1) / kMostDots;
  checkpoints_.reserve(counts_.size());
  dots_.reserve(static_cast<std::size_t>(N / stride_));
}

void ConvergenceRecord::Checkpoint(std::int64_t n, double S, const Moments& firstN) {
  const Extended estimate = (static_cast<Extended>(B_) - A_) * S / static_cast<Extended>(n);
  // Negated so that a NaN is dropped as well as an overflow.
  if (!(std::fabs(estimate) <= std::numeric_limits<double>::max())) return;
  RunningEstimate point{n, static_cast<double>(estimate), StandardErrorOf(firstN, A_, B_), std::nullopt};
  if (point.standardError) {
    const Extended half = kInterval95 * *point.standardError;
    if (half <= std::numeric_limits<double>::max()) point.halfWidth95 = static_cast<double>(half);
  }
  checkpoints_.push_back(point);
  published_.store(checkpoints_.size(), std::memory_order_release);
}

std::optional<ConvergenceRecord::RunningEstimate> ConvergenceRecord::LatestCheckpoint() const {
  const std::size_t published = published_.load(std::memory_order_acquire);
  if (published == 0) return std::nullopt;
  // Indexed through data(), since back() would read the end pointer that Checkpoint may be moving.
  return checkpoints_.data()[published - 1];
}

void ConvergenceRecord::Dot(std::int64_t /*I*/, double x, Extended summand) { dots_.push_back({x, summand}); }

}  // namespace core
