// The mean-value estimate of an integral: the integrand's mean over uniform
// random abscissae in [A, B], times B − A. The buffers hold the uniform
// numbers (F) and the abscissae they map to (E); the sum runs over E in
// sample order, and ScaleEstimate turns it into the estimate.
//
// A caller owns one SampleBuffers (a local: the buffers are fixed arrays, no
// heap) and calls, in this order, ClearSampleBuffers, DrawSamples, then
// SumIntegrand and ScaleEstimate. It may read further input between
// DrawSamples and SumIntegrand.
//
// Counts above the buffers' capacity stream: DrawSamples draws the first
// block, and SumIntegrand sums it, draws the next block into the same
// buffers, and so on. The draws, the order of summation and the errors are
// exactly those of buffers with room for N entries, and so is where the
// random source ends, also when the sum stops short or never runs: the words
// of the later blocks are owed to the source (RandomSource::Owe).
//
// Counts from kParallelThreshold on are spread over the cores: f is
// evaluated on all of them, while the random source is drawn in sample order
// by one thread at a time and S is added in sample order, so that S, the
// error raised and the summands the watcher sees are bit for bit those of
// the one-thread sum (parallel_sum.h). S is added by the calling thread when
// a watcher listens, or a recorder or observer wants the caller's thread;
// else by whichever thread has the next chunk in order, one at a time, so
// that no one thread switched out holds the others up. The memory this takes
// is bounded whatever N is.
//
// Every sum also gathers the spread of its summands, chunk by chunk
// (chunk_moments.h): the one-thread sum cuts the same chunks by sample
// index as the evaluators of a parallel one, so Spread() is the same bits
// for any number of threads.
//
// A sum can be watched and cancelled at block boundaries through a
// SumObserver; SumIntegrand then throws SumCancelled, which is no error.
//
//   constant 1, A = 0, B = 2, N = 1000      -> ScaleEstimate(...) == 2.0
//   N = 0, any keyword                      -> ScaleEstimate throws EInvalidOp (0 / 0)
//   N = -5, A = 0, B = 1                    -> -0.0 (no error)
//   N = -5, A = 1, B = 0                    -> +0.0
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/extended.h"
#include "core/sum/chunk_integrand.h"
#include "core/sum/chunk_moments.h"
#include "core/sum/random_source.h"
#include "core/sum/sample_draw.h"
#include "core/sum/sum_control.h"

namespace core {

// Watches the summands as they are added (e.g. to check one sum against
// another); the default watches nothing.
struct IgnoreSummands {
  void operator()(Extended /*summand*/) const noexcept {}
};

namespace detail {

class ParallelSum;

// A watcher with its type erased: it hears each run of summands the sum
// added, in sample order, up to and with the one whose addition raised an
// error. Once a run, beside the loops that add, never inside them.
struct SummandTap {
  void (*hear)(void* watcher, const double* hi, const double* lo, std::int32_t count) = nullptr;
  void* watcher = nullptr;
};

template <typename Watcher>
void HearSummands(void* watcher, const double* hi, const double* lo, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) (*static_cast<Watcher*>(watcher))(JoinSummand(hi[i], lo[i]));
}

}  // namespace detail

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
  // returns its summand as Extended; it throws to end the sum. Returns 0.0
  // for N < 1. For N above the capacity, N must be the count last drawn.
  // From the parallel threshold on, f is called from several threads at
  // once: it must be a function of its abscissa alone. The watcher is
  // called on the calling thread, in sample order; the observer and the
  // recorder too, unless they say otherwise (SumObserver::Hears,
  // SumRecorder::AnyThread).
  // Throws SumCancelled when the observer cancels.
  template <typename Integrand, typename SummandWatcher = IgnoreSummands>
  double SumIntegrand(Integrand&& f, std::int32_t N, SummandWatcher&& watch = {});

  // For the sums that follow. The defaults: every core from the threshold
  // on, no observer.
  void SetParallelism(Parallelism parallelism) { parallelism_ = parallelism; }
  void SetProgressObserver(SumObserver* observer) { observer_ = observer; }
  void SetRecorder(SumRecorder* recorder) { recorder_ = recorder; }

  // The spread of the summands of the last sum; of the whole chunks added
  // before it ended when it raised an error or was cancelled.
  const ChunkedSpread& Spread() const { return spread_; }

  // 1-based, as the buffers are indexed: [0] is unused.
  double F[kSampleCapacity + 1];
  double E[kSampleCapacity + 1];

 private:
  // Draws the next `count` owed samples into entries 1 ... count.
  void DrawBlock(std::int32_t count);

  // The threads a sum of N samples uses: 1, or more with the pool made.
  int ThreadsFor(std::int32_t N) const;

  // The sum behind the boundary: f's chunk loop comes compiled for its type.
  double Sum(const detail::ChunkIntegrand& f, std::int32_t N, const detail::SummandTap* tap);
  double SumOnThisThread(const detail::ChunkIntegrand& f, std::int32_t N, const detail::SummandTap* tap);
  double SumOnPool(detail::ParallelSum& sum, std::int32_t N, const detail::SummandTap* tap);
  // Whether any thread may add the sum: no watcher, and a recorder and an
  // observer that allow it.
  bool AnyThreadMayAdd(const detail::SummandTap* tap) const;

  // Asks the observer whether to go on after `done` of N samples.
  void ReportProgress(std::int64_t done, std::int32_t N) const {
    if (observer_ != nullptr && !observer_->Progress(done, N)) throw SumCancelled();
  }

  RandomSource& source_;
  Parallelism parallelism_;
  SumObserver* observer_ = nullptr;
  SumRecorder* recorder_ = nullptr;
  ChunkedSpread spread_;
  double drawnA_ = 0.0;
  double drawnB_ = 0.0;
  std::int32_t drawnCount_ = 0;
  bool firstBlockPending_ = false;
};

// (B - A) * S / N at extended precision, stored as a double.
double ScaleEstimate(double A, double B, double S, std::int32_t N);

template <typename Integrand, typename SummandWatcher>
double SampleBuffers::SumIntegrand(Integrand&& f, std::int32_t N, SummandWatcher&& watch) {
  const detail::ChunkIntegrand erased = detail::ChunkIntegrandOf<std::remove_reference_t<Integrand>>(f);
  using Watcher = std::remove_reference_t<SummandWatcher>;
  if constexpr (std::is_same_v<std::remove_cv_t<Watcher>, IgnoreSummands>) {
    return Sum(erased, N, nullptr);
  } else {
    const detail::SummandTap tap{&detail::HearSummands<Watcher>, const_cast<void*>(static_cast<const void*>(&watch))};
    return Sum(erased, N, &tap);
  }
}

}  // namespace core
