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
// by one thread at a time and S is added in sample order by the calling
// thread, so that S, the error raised and the summands the watcher sees are
// bit for bit those of the one-thread sum (parallel_sum.h). The memory
// this takes is bounded whatever N is.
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

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "core/chunk_moments.h"
#include "core/extended.h"
#include "core/ordered_sum.h"
#include "core/parallel_sum.h"
#include "core/random_source.h"
#include "core/sample_draw.h"
#include "core/sum_control.h"
#include "core/worker_pool.h"

namespace core {

// Watches the summands as they are added (e.g. for their spread); the
// default watches nothing.
struct IgnoreSummands {
  void operator()(Extended /*summand*/) const noexcept {}
};

namespace detail {

// Where the next sample a recorder wants to hear of lies, so that the sum's
// loops run untouched up to it.
class RecordCursor {
 public:
  static constexpr std::int64_t kNever = INT64_MAX;

  explicit RecordCursor(SumRecorder* recorder);

  // The next sample (1-based count) with something to record, or kNever.
  std::int64_t Next() const { return next_; }
  // Sample n (== Next()) was added: S includes it; x and summand are its,
  // firstN the moments of the summands up to it.
  void Reached(std::int64_t n, double S, double x, Extended summand, const Moments& firstN);

 private:
  void Advance();

  SumRecorder* recorder_;
  std::span<const std::int64_t> counts_;
  std::size_t nextCount_ = 0;
  std::int64_t stride_ = 0;
  std::int64_t nextDot_ = kNever;
  std::int64_t next_ = kNever;
};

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
  // once: it must be a function of its abscissa alone. The watcher and the
  // observer are called on the calling thread, in sample order.
  // Throws SumCancelled when the observer cancels.
  template <typename Integrand, typename SummandWatcher = IgnoreSummands>
  double SumIntegrand(Integrand&& f, std::int32_t N, SummandWatcher&& watch = {});

  // For the sums that follow. The defaults: every core from the threshold
  // on, no observer.
  void SetParallelism(Parallelism parallelism) { parallelism_ = parallelism; }
  void SetProgressObserver(SumObserver* observer) { observer_ = observer; }
  void SetRecorder(SumRecorder* recorder) { recorder_ = recorder; }

  // The spread of the summands of the last sum, of those added before it
  // ended when it raised an error or was cancelled.
  const ChunkedSpread& Spread() const { return spread_; }

  // 1-based, as the buffers are indexed: [0] is unused.
  double F[kSampleCapacity + 1];
  double E[kSampleCapacity + 1];

 private:
  // Draws the next `count` owed samples into entries 1 ... count.
  void DrawBlock(std::int32_t count);

  // The threads a sum of N samples uses: 1, or more with the pool made.
  int ThreadsFor(std::int32_t N) const;

  template <typename Integrand, typename SummandWatcher>
  double SumOnPool(const WorkerPool::Lease& lease, int threads, Integrand& f, std::int32_t N, SummandWatcher& watch);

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
  double S = 0.0;
  spread_ = {};
  if (N < 1) return S;
  if (N > kSampleCapacity) {
    if (N != drawnCount_ || !firstBlockPending_) {
      throw std::logic_error("SumIntegrand: a streamed count must follow its own DrawSamples");
    }
    firstBlockPending_ = false;
  }
  if (const int threads = ThreadsFor(N); threads > 1) {
    if (const std::optional<WorkerPool::Lease> lease = WorkerPool::Shared().TryLease()) {
      return SumOnPool(*lease, threads, f, N, watch);
    }
  }
  detail::RecordCursor record(recorder_);
  std::int64_t remaining = N;
  for (;;) {
    const auto block = static_cast<std::int32_t>(std::min<std::int64_t>(remaining, kSampleCapacity));
    const std::int64_t before = N - remaining;  // samples of the earlier blocks
    for (std::int32_t I = 1; I <= block;) {
      // Up to the next sample to record or the end of the spread's chunk.
      const auto chunkEnd = std::min(block, ((I - 1) / kMomentChunkSize + 1) * kMomentChunkSize);
      const auto stop = static_cast<std::int32_t>(std::min<std::int64_t>(chunkEnd, record.Next() - before));
      Extended summand = 0.0L;
      for (; I <= stop; ++I) {
        summand = f(E[I]);
        watch(summand);
        spread_(summand);
        S = StoreDouble(summand + S);
      }
      if (before + stop == record.Next()) record.Reached(record.Next(), S, E[stop], summand, spread_.Total());
    }
    remaining -= block;
    ReportProgress(N - remaining, N);
    if (remaining == 0) return S;
    DrawBlock(static_cast<std::int32_t>(std::min<std::int64_t>(remaining, kSampleCapacity)));
  }
}

template <typename Integrand, typename SummandWatcher>
double SampleBuffers::SumOnPool(const WorkerPool::Lease& lease, int threads, Integrand& f, std::int32_t N,
                                SummandWatcher& watch) {
  using Function = std::remove_reference_t<Integrand>;
  constexpr bool kWatched = !std::is_same_v<std::remove_cvref_t<SummandWatcher>, IgnoreSummands>;
  detail::ParallelSum sum(lease, {.threads = threads,
                                  .source = &source_,
                                  .A = drawnA_,
                                  .B = drawnB_,
                                  .N = N,
                                  .F = F,
                                  .E = E,
                                  .evaluate = &detail::EvaluateChunkOf<Function>,
                                  .integrand = &f});
  detail::RecordCursor record(recorder_);
  double S = 0.0;
  // Where S stays small beside its summands (a mean near zero), the screen
  // proves few steps and redoing them costs more than the plain loop: the
  // sum then runs plain for a while. Both give the same bits.
  constexpr std::int32_t kPlainChunks = 16;
  std::int32_t plainFor = 0;
  for (;;) {
    const detail::ChunkView chunk = sum.Next();
    if (chunk.count == 0) return S;
    const std::int64_t before = chunk.done - chunk.count;  // samples of the earlier chunks
    for (std::int32_t i = 0; i < chunk.valid;) {
      const auto stop = static_cast<std::int32_t>(std::min<std::int64_t>(chunk.valid, record.Next() - before));
      const InOrderSum added = plainFor > 0 ? AddInOrderPlain(S, chunk.hi + i, chunk.lo + i, stop - i)
                                            : AddInOrder(S, chunk.hi + i, chunk.lo + i, stop - i);
      if (added.redone * 8 > stop - i) plainFor = kPlainChunks + 1;
      if constexpr (kWatched) {
        // The plain loop hands a summand to the watcher before adding it.
        const std::int32_t seen = added.error == SumError::kNone ? stop : i + added.steps + 1;
        for (std::int32_t k = i; k < seen; ++k) watch(JoinSummand(chunk.hi[k], chunk.lo[k]));
      }
      S = added.S;
      ThrowSumError(added.error);
      i = stop;
      if (before + stop == record.Next()) {
        // A count inside the chunk: its prefix's moments, gathered as the
        // evaluator gathered the whole chunk's.
        Moments prefix;
        for (std::int32_t k = 0; k < stop; ++k) prefix.Add(JoinSummand(chunk.hi[k], chunk.lo[k]));
        record.Reached(record.Next(), S, sum.Abscissa(record.Next() - 1),
                       JoinSummand(chunk.hi[stop - 1], chunk.lo[stop - 1]), Merge(spread_.Total(), prefix));
      }
    }
    if (chunk.valid < chunk.count) std::rethrow_exception(chunk.error);
    if (plainFor > 0) --plainFor;
    spread_.AddChunk(*chunk.moments);
    if (chunk.endsBlock) ReportProgress(chunk.done, N);
  }
}

}  // namespace core
