#include "core/estimator.h"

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
  DrawBlock(std::min(N, kSampleCapacity));
}

void SampleBuffers::DrawBlock(std::int32_t count) {
  const Extended width = static_cast<Extended>(drawnB_) - drawnA_;
  for (std::int32_t I = 1; I <= count; ++I) {
    F[I] = source_.Random();
    E[I] = StoreDouble(width * F[I] + drawnA_);
  }
}

double ScaleEstimate(double A, double B, double S, std::int32_t N) {
  const Extended product = CheckResult((static_cast<Extended>(B) - A) * S);
  return StoreDouble(CheckedDivide(product, static_cast<Extended>(N)));
}

}  // namespace core
