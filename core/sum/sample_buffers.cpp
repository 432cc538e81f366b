#include "core/sum/sample_buffers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>

#include "core/sum/ordered_sum.h"
#include "core/sum/parallel_sum.h"
#include "core/sum/sample_draw.h"
#include "core/sum/worker_pool.h"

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

namespace {

// What a recorder wants to hear next: the next checkpoint's count and the
// next dot's, so that the sum's loops run untouched between them.
class RecordCursor {
 public:
  static constexpr std::int64_t kNever = INT64_MAX;

  explicit RecordCursor(SumRecorder* recorder) : recorder_(recorder) {
    if (recorder_ == nullptr) return;
    counts_ = recorder_->CheckpointCounts();
    stride_ = recorder_->DotStride();
    nextDot_ = stride_ > 0 ? stride_ : kNever;
    NextCount();
  }

  // The next sample (1-based count) whose running sum is recorded, or kNever.
  std::int64_t NextCheckpoint() const { return nextCount_; }

  // Samples first + 1 … last (1-based) were added: their dots. summandAt(n)
  // and abscissaAt(n) give sample n's.
  template <typename Summand, typename Abscissa>
  void Dots(std::int64_t first, std::int64_t last, Summand summandAt, Abscissa abscissaAt) {
    for (; nextDot_ <= last; nextDot_ = nextDot_ <= kNever - stride_ ? nextDot_ + stride_ : kNever) {
      if (nextDot_ > first) recorder_->Dot(nextDot_, abscissaAt(nextDot_), summandAt(nextDot_));
    }
  }

  // Sample NextCheckpoint() was added; S includes it.
  void Checkpoint(double S, const Moments& firstN) {
    recorder_->Checkpoint(nextCount_, S, firstN);
    NextCount();
  }

 private:
  // Counts repeated or out of order are passed over, not recorded twice.
  void NextCount() {
    const std::int64_t reached = nextCount_ == kNever ? 0 : nextCount_;
    while (at_ < counts_.size() && counts_[at_] <= reached) ++at_;
    nextCount_ = at_ < counts_.size() ? counts_[at_] : kNever;
  }

  SumRecorder* recorder_;
  std::span<const std::int64_t> counts_;
  std::size_t at_ = 0;
  std::int64_t stride_ = 0;
  std::int64_t nextDot_ = kNever;
  std::int64_t nextCount_ = kNever;
};

// Adds evaluated chunks to S in sample order, for the one-thread sum and
// the parallel one alike: the recorder, the watcher, the errors in sample
// order, and the spread merged chunk by chunk.
class InOrderAdder {
 public:
  InOrderAdder(SumRecorder* recorder, const detail::SummandTap* tap, ChunkedSpread& spread)
      : record_(recorder), tap_(tap), spread_(spread) {}

  double S() const { return S_; }

  // abscissaAt(n): sample n's abscissa (1-based), inside this chunk.
  template <typename Abscissa>
  void Add(const detail::ChunkView& chunk, Abscissa abscissaAt) {
    const std::int64_t before = chunk.done - chunk.count;  // samples of the earlier chunks
    const auto summandAt = [&](std::int64_t n) {
      const auto k = static_cast<std::size_t>(n - before - 1);
      return JoinSummand(chunk.hi[k], chunk.lo[k]);
    };
    ChunkSums prefix;
    std::int32_t prefixEnd = 0;
    for (std::int32_t i = 0; i < chunk.valid;) {
      const auto stop = static_cast<std::int32_t>(std::min<std::int64_t>(chunk.valid, record_.NextCheckpoint() - before));
      const InOrderSum added = plainFor_ > 0 ? AddInOrderPlain(S_, chunk.hi + i, chunk.lo + i, stop - i)
                                             : AddInOrder(S_, chunk.hi + i, chunk.lo + i, stop - i);
      if (added.redone * 8 > stop - i) plainFor_ = kPlainChunks + 1;
      // The watcher hears the summand that raised an error too, as a plain
      // loop hands it over before adding it.
      if (tap_ != nullptr) tap_->hear(tap_->watcher, chunk.hi + i, chunk.lo + i, added.steps + (added.error != SumError::kNone));
      record_.Dots(before + i, before + i + added.steps, summandAt, abscissaAt);
      S_ = added.S;
      ThrowSumError(added.error);
      i = stop;
      if (before + stop == record_.NextCheckpoint()) {
        // A count inside the chunk: its prefix's moments, gathered as the
        // evaluator gathered the whole chunk's, on from the last count's.
        for (; prefixEnd < stop; ++prefixEnd) prefix.Add(JoinSummand(chunk.hi[prefixEnd], chunk.lo[prefixEnd]));
        record_.Checkpoint(S_, Merge(spread_.Total(), prefix.Close()));
      }
    }
    if (chunk.valid < chunk.count) std::rethrow_exception(chunk.error);
    if (plainFor_ > 0) --plainFor_;
    spread_.AddChunk(*chunk.moments);
  }

 private:
  // Where S stays small beside its summands (a mean near zero), the screen
  // proves few steps and redoing them costs more than the plain loop: the
  // sum then runs plain for a while. Both give the same bits.
  static constexpr std::int32_t kPlainChunks = 16;

  RecordCursor record_;
  const detail::SummandTap* tap_;
  ChunkedSpread& spread_;
  double S_ = 0.0;
  std::int32_t plainFor_ = 0;
};

// The in-order adding of a sum any thread may add, with what stopped it.
struct BatonAdding {
  InOrderAdder adder;
  SumObserver* observer;  // heard by the adding thread after each block; null when not
  std::int32_t N;
  std::exception_ptr stopped;

  static bool Add(void* self, const detail::ChunkView& chunk, const detail::ParallelSum& sum) {
    auto& adding = *static_cast<BatonAdding*>(self);
    try {
      adding.adder.Add(chunk, [&](std::int64_t n) { return sum.Abscissa(n - 1); });
      if (chunk.endsBlock && adding.observer != nullptr && !adding.observer->Progress(chunk.done, adding.N))
        throw SumCancelled();
      return true;
    } catch (...) {
      adding.stopped = std::current_exception();
      return false;
    }
  }
};

}  // namespace

bool SampleBuffers::AnyThreadMayAdd(const detail::SummandTap* tap) const {
  return tap == nullptr && (recorder_ == nullptr || recorder_->AnyThread()) &&
         (observer_ == nullptr || observer_->Hears() != Hearing::kEachBlockOnCaller);
}

double SampleBuffers::Sum(const detail::ChunkIntegrand& f, std::int32_t N, const detail::SummandTap* tap) {
  spread_ = {};
  if (N < 1) return 0.0;
  if (N > kSampleCapacity) {
    if (N != drawnCount_ || !firstBlockPending_) {
      throw std::logic_error("SumIntegrand: a streamed count must follow its own DrawSamples");
    }
    firstBlockPending_ = false;
  }
  if (const int threads = ThreadsFor(N); threads > 1) {
    if (const std::optional<WorkerPool::Lease> lease = WorkerPool::Shared().TryLease()) {
      // The sum's job; who adds in order is the adder's (none: the caller).
      const auto job = [&](detail::ChunkAdder adder) {
        return detail::ParallelSumJob{.threads = threads,
                                      .source = &source_,
                                      .A = drawnA_,
                                      .B = drawnB_,
                                      .N = N,
                                      .F = F,
                                      .E = E,
                                      .integrand = f,
                                      .adder = adder};
      };
      if (AnyThreadMayAdd(tap)) {
        const bool heardWhenFree = observer_ != nullptr && observer_->Hears() == Hearing::kWhenFreeOnCaller;
        BatonAdding adding{InOrderAdder(recorder_, nullptr, spread_), heardWhenFree ? nullptr : observer_, N, nullptr};
        detail::ParallelSum sum(*lease, job({&BatonAdding::Add, &adding}));
        const detail::BatonEnd end = sum.RunWithBaton(heardWhenFree ? observer_ : nullptr);
        if (adding.stopped) std::rethrow_exception(adding.stopped);
        if (end == detail::BatonEnd::kCancelled) throw SumCancelled();
        return adding.adder.S();
      }
      detail::ParallelSum sum(*lease, job({}));
      return SumOnPool(sum, N, tap);
    }
  }
  return SumOnThisThread(f, N, tap);
}

double SampleBuffers::SumOnThisThread(const detail::ChunkIntegrand& f, std::int32_t N,
                                      const detail::SummandTap* tap) {
  InOrderAdder adder(recorder_, tap, spread_);
  alignas(64) double hi[kMomentChunkSize];
  alignas(64) double lo[kMomentChunkSize];
  std::int64_t remaining = N;
  for (;;) {
    const auto block = static_cast<std::int32_t>(std::min<std::int64_t>(remaining, kSampleCapacity));
    const std::int64_t before = N - remaining;  // samples of the earlier blocks
    for (std::int32_t first = 0; first < block; first += kMomentChunkSize) {
      Moments moments;
      detail::ChunkView chunk;
      chunk.hi = hi;
      chunk.lo = lo;
      chunk.moments = &moments;
      chunk.count = std::min(kMomentChunkSize, block - first);
      chunk.valid = f(E + 1 + first, hi, lo, moments, chunk.count, chunk.error);
      chunk.done = before + first + chunk.count;
      adder.Add(chunk, [&](std::int64_t n) { return E[n - before]; });
    }
    remaining -= block;
    ReportProgress(N - remaining, N);
    if (remaining == 0) return adder.S();
    DrawBlock(static_cast<std::int32_t>(std::min<std::int64_t>(remaining, kSampleCapacity)));
  }
}

double SampleBuffers::SumOnPool(detail::ParallelSum& sum, std::int32_t N, const detail::SummandTap* tap) {
  InOrderAdder adder(recorder_, tap, spread_);
  for (;;) {
    const detail::ChunkView chunk = sum.Next();
    if (chunk.count == 0) return adder.S();
    adder.Add(chunk, [&](std::int64_t n) { return sum.Abscissa(n - 1); });
    if (chunk.endsBlock) ReportProgress(chunk.done, N);
  }
}

double ScaleEstimate(double A, double B, double S, std::int32_t N) {
  const Extended product = CheckResult((static_cast<Extended>(B) - A) * S);
  return StoreDouble(CheckedDivide(product, static_cast<Extended>(N)));
}

}  // namespace core
