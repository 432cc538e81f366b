#include "core/estimator.h"

#include <cmath>

#include "core/sample_draw.h"

namespace core {

void SampleBuffers::ClearSampleBuffers() {
  for (std::int32_t I = 1; I <= kSampleCapacity; ++I) {
    E[I] = 0.0;
    F[I] = 0.0;
  }
  F[0] = E[0] = 0.0;
}

void SampleBuffers::DrawSamples(double A, double B, std::int32_t N) {
  drawnA_ = A;
  drawnB_ = B;
  drawnCount_ = N;
  firstBlockPending_ = N > kSampleCapacity;
  if (N < 1) return;
  detail::DrawInto(source_, A, B, F + 1, E + 1, std::min(N, kSampleCapacity));
  // The words of the later blocks are owed from here on, so that a sum that
  // stops short (or never starts) still leaves the source after all N.
  if (N > kSampleCapacity) source_.Owe(static_cast<std::uint64_t>(N - kSampleCapacity));
}

void SampleBuffers::DrawBlock(std::int32_t count) {
  detail::DrawInto(source_, drawnA_, drawnB_, F + 1, E + 1, count, /*owed=*/true);
}

int SampleBuffers::ThreadsFor(std::int32_t N) const {
  if (N < parallelism_.threshold) return 1;
  // Limits that are not finite fail the first draw; a caller that went on
  // regardless gets the one-thread sum and its errors.
  if (N > kSampleCapacity && !(std::isfinite(drawnA_) && std::isfinite(drawnB_))) return 1;
  const int wanted = parallelism_.threads > 0 ? parallelism_.threads : WorkerPool::UsableThreads();
  if (wanted < 2) return 1;
  return std::min(wanted, WorkerPool::Shared().Workers() + 1);
}

namespace detail {

RecordCursor::RecordCursor(SumRecorder* recorder) : recorder_(recorder) {
  if (recorder_ == nullptr) return;
  counts_ = recorder_->CheckpointCounts();
  stride_ = recorder_->DotStride();
  nextDot_ = stride_ > 0 ? stride_ : kNever;
  Advance();
}

void RecordCursor::Advance() {
  const std::int64_t count = nextCount_ < counts_.size() ? counts_[nextCount_] : kNever;
  next_ = std::min(count, nextDot_);
}

void RecordCursor::Reached(std::int64_t n, double S, double x, Extended summand, const Moments& firstN) {
  if (n == nextDot_) {
    recorder_->Dot(n, x, summand);
    nextDot_ = n <= kNever - stride_ ? n + stride_ : kNever;
  }
  // Counts repeated or out of order are passed over, not recorded twice.
  bool recorded = false;
  while (nextCount_ < counts_.size() && counts_[nextCount_] <= n) {
    if (counts_[nextCount_] == n && !recorded) recorder_->Checkpoint(n, S, firstN);
    recorded = recorded || counts_[nextCount_] == n;
    ++nextCount_;
  }
  Advance();
}

}  // namespace detail

double ScaleEstimate(double A, double B, double S, std::int32_t N) {
  const Extended product = CheckResult((static_cast<Extended>(B) - A) * S);
  return StoreDouble(CheckedDivide(product, static_cast<Extended>(N)));
}

}  // namespace core
