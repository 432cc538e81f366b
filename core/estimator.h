// The Monte Carlo mean-value estimate of the integral of f from A to B:
// draw N uniform numbers F[I] in [0, 1), map them to abscissae
// E[I] = (B - A) * F[I] + A, sum S = f(E[1]) + ... + f(E[N]) in sample order
// and scale it to (B - A) * S / N.
//
// A press owns one SampleBuffers (a local: the buffers are fixed arrays, no
// heap) and calls, in this order, ClearSampleBuffers, DrawSamples, then
// SumIntegrand and ScaleEstimate for the keyword that matches. It may read
// further input between DrawSamples and SumIntegrand.
//
// Counts above the buffers' capacity stream: DrawSamples draws the first
// block, and SumIntegrand sums it, draws the next block into the same
// buffers, and so on. The draws, the order of summation and the errors are
// exactly those of buffers with room for N entries.
//
// Counts from kParallelThreshold on are spread over the cores: f is
// evaluated on all of them, while the random source is drawn in sample order
// by one thread at a time and S is added in sample order by the calling
// thread, so that S, the error raised and the summands the watcher sees are
// bit for bit those of the one-thread press (parallel_press.h). The memory
// this takes is bounded whatever N is.
//
// A press can be watched and cancelled at block boundaries through a
// PressObserver; SumIntegrand then throws PressCancelled, which is no error.
//
//   constant 1, A = 0, B = 2, N = 1000      -> ScaleEstimate(...) == 2.0
//   N = 0, any keyword                      -> ScaleEstimate throws EInvalidOp (0 / 0)
//   N = -5, A = 0, B = 1                    -> -0.0 (no error)
//   N = -5, A = 1, B = 0                    -> +0.0
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <type_traits>

#include "core/extended.h"
#include "core/parallel_press.h"
#include "core/press_control.h"
#include "core/random_source.h"
#include "core/worker_pool.h"

namespace core {

inline constexpr std::int32_t kSampleCapacity = 10000;
static_assert(kSampleCapacity == detail::kBlockSize);

// Watches the summands as they are added (e.g. for their spread); the
// default watches nothing.
struct IgnoreSummands {
  void operator()(Extended /*summand*/) const noexcept {}
};

class SampleBuffers {
 public:
  explicit SampleBuffers(RandomSource& source = ProcessRandomSource()) : source_(source) {}
  SampleBuffers(const SampleBuffers&) = delete;
  SampleBuffers& operator=(const SampleBuffers&) = delete;

  // E[I] := 0.0 and F[I] := 0.0 for every I of the buffers, whatever N is.
  void ClearSampleBuffers();

  // For I = 1 ... N: F[I] := Random, E[I] := (B - A) * F[I] + A.
  // Nothing for N < 1. Above the capacity, only the first block now.
  void DrawSamples(double A, double B, std::int32_t N);

  // S := 0.0, then S := f(E[I]) + S for I = 1 ... N, each addition at
  // extended precision and stored as a double. f takes the abscissa and
  // returns its summand as Extended; it throws to end the press. Returns 0.0
  // for N < 1. For N above the capacity, N must be the count last drawn.
  // From the parallel threshold on, f is called from several threads at
  // once: it must be a function of its abscissa alone. The watcher and the
  // observer are called on the calling thread, in sample order.
  // Throws PressCancelled when the observer cancels.
  template <typename Integrand, typename SummandWatcher = IgnoreSummands>
  double SumIntegrand(Integrand&& f, std::int32_t N, SummandWatcher&& watch = {});

  // The same, with a cancel as an outcome rather than an exception.
  template <typename Integrand, typename SummandWatcher = IgnoreSummands>
  SumOutcome TrySumIntegrand(Integrand&& f, std::int32_t N, SummandWatcher&& watch = {});

  // For the sums that follow. The defaults: every core from the threshold
  // on, no observer.
  void SetParallelism(Parallelism parallelism) { parallelism_ = parallelism; }
  void SetProgressObserver(PressObserver* observer) { observer_ = observer; }

  // 1-based, as the buffers are indexed: [0] is unused.
  double F[kSampleCapacity + 1];
  double E[kSampleCapacity + 1];

 private:
  // Draws `count` samples into entries 1 ... count.
  void DrawBlock(std::int32_t count);

  // The threads a sum of N samples uses: 1, or more with the pool made.
  int ThreadsFor(std::int32_t N) const;

  template <typename Integrand, typename SummandWatcher>
  SumOutcome SumOnPool(WorkerPool& pool, int threads, Integrand& f, std::int32_t N, SummandWatcher& watch);

  RandomSource& source_;
  Parallelism parallelism_;
  PressObserver* observer_ = nullptr;
  double drawnA_ = 0.0;
  double drawnB_ = 0.0;
  std::int32_t drawnCount_ = 0;
  bool firstBlockPending_ = false;
};

// (B - A) * S / N at extended precision, stored as a double.
double ScaleEstimate(double A, double B, double S, std::int32_t N);

template <typename Integrand, typename SummandWatcher>
double SampleBuffers::SumIntegrand(Integrand&& f, std::int32_t N, SummandWatcher&& watch) {
  const SumOutcome outcome = TrySumIntegrand(f, N, watch);
  if (outcome.cancelled) throw PressCancelled();
  return outcome.S;
}

template <typename Integrand, typename SummandWatcher>
SumOutcome SampleBuffers::TrySumIntegrand(Integrand&& f, std::int32_t N, SummandWatcher&& watch) {
  double S = 0.0;
  if (N < 1) return {S, false};
  if (N > kSampleCapacity) {
    if (N != drawnCount_ || !firstBlockPending_) {
      throw std::logic_error("SumIntegrand: a streamed count must follow its own DrawSamples");
    }
    firstBlockPending_ = false;
  }
  if (const int threads = ThreadsFor(N); threads > 1) {
    WorkerPool& pool = WorkerPool::Shared();
    if (pool.TryAcquire()) {
      struct Lease {
        WorkerPool& pool;
        ~Lease() { pool.Release(); }
      } lease{pool};
      return SumOnPool(pool, threads, f, N, watch);
    }
  }
  std::int64_t remaining = N;
  for (;;) {
    const auto block = static_cast<std::int32_t>(std::min<std::int64_t>(remaining, kSampleCapacity));
    for (std::int32_t I = 1; I <= block; ++I) {
      const Extended summand = f(E[I]);
      watch(summand);
      S = StoreDouble(summand + S);
    }
    remaining -= block;
    if (observer_ != nullptr && !observer_->Progress(N - remaining, N)) return {S, true};
    if (remaining == 0) return {S, false};
    DrawBlock(static_cast<std::int32_t>(std::min<std::int64_t>(remaining, kSampleCapacity)));
  }
}

template <typename Integrand, typename SummandWatcher>
SumOutcome SampleBuffers::SumOnPool(WorkerPool& pool, int threads, Integrand& f, std::int32_t N,
                                    SummandWatcher& watch) {
  using Function = std::remove_reference_t<Integrand>;
  detail::ParallelPress press(pool, threads, source_, drawnA_, drawnB_, N, F, E, &detail::EvaluateChunkOf<Function>,
                              &f);
  double S = 0.0;
  for (;;) {
    const detail::ChunkView chunk = press.Next();
    if (chunk.count == 0) return {S, false};
    for (std::int32_t i = 0; i < chunk.valid; ++i) {
      watch(chunk.Y[i]);
      S = StoreDouble(chunk.Y[i] + S);
    }
    if (chunk.valid < chunk.count) std::rethrow_exception(chunk.error);
    if (chunk.endsBlock && observer_ != nullptr && !observer_->Progress(chunk.done, N)) return {S, true};
  }
}

}  // namespace core
