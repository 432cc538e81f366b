// The machinery of a sum spread over several cores; SampleBuffers uses it,
// nothing else should.
//
// Three kinds of work make the sum, one block of samples at a time:
//   draw      the random words of the next block, in sample order, by one
//             thread at a time (the drawer of the moment, the caller
//             included), so the random source is advanced as by one thread;
//   evaluate  a chunk of a drawn block: its words mapped to F and E as
//             DrawSamples maps them, then f over E, each summand split for
//             the in-order sum (ordered_sum.h) and the chunk's moments
//             gathered on the way; by any thread, the caller included;
//   sum       S := summand + S over the chunks in sample order, by the caller
//             only, which also merges the chunks' moments in order and
//             hears the watcher and the progress observer.
// A ring of block slots lets the drawer and the evaluators run ahead of the
// sum while the caller adds. Any thread draws, one at a time, so that a
// drawer the system has switched out holds up no one. A chunk still not in
// when the caller has waited for it well past a chunk's time is computed
// anew by the caller into a buffer of its own: f is a function of its
// abscissa, so the bits are the same, and the late evaluator finds the
// chunk taken and drops what it computed. An integrand error is kept with its chunk and
// raised by the caller when the sum reaches that sample, so the first failing
// sample in order is the one reported, after every summand before it (and
// after an overflow of S at an earlier sample). The limits must be finite
// (with others the first draw fails, in DrawSamples): no draw fails then.
//
// With a ChunkAdder the sum is not the caller's alone: the thread that
// publishes a chunk, or finds the next one in order published, takes the
// baton (an atomic flag, held only while it adds chunks already there) and
// adds every chunk in order that is ready, then hands the baton back and
// looks once more, so that no published chunk waits for a thread the system
// has switched out. The caller is one worker among the others (RunWithBaton);
// an overdue chunk is computed anew by whichever thread finds it overdue,
// into its slot, as its evaluator would have. Added in the same order from
// the same summands, S and the spread are the same bits.
//
// When the sum ends early (an error, a cancel) the random source is set
// back to where the one-thread sum would have left it, and the buffers F
// and E hold what it would have left in them.
#pragma once

#include <atomic>
#include <cfenv>
#include <chrono>
#include <cstdint>
#include <exception>

#include "core/extended.h"
#include "core/sum/block_ring.h"
#include "core/sum/chunk_integrand.h"
#include "core/sum/chunk_moments.h"
#include "core/sum/ordered_sum.h"
#include "core/sum/random_source.h"
#include "core/sum/sum_control.h"
#include "core/sum/worker_pool.h"

namespace core::detail {

// What the caller sums next: `count` summands, of which the first `valid`
// are good; when valid < count, `error` is what sample `valid` raised.
// `moments` are those of the valid summands.
struct ChunkView {
  const double* hi = nullptr;
  const double* lo = nullptr;
  const Moments* moments = nullptr;
  std::int32_t count = 0;  // 0: every sample has been handed out
  std::int32_t valid = 0;
  std::exception_ptr error;
  bool endsBlock = false;
  std::int64_t done = 0;  // samples up to the end of this chunk
};

class ParallelSum;

// The in-order adding of one chunk, by whichever thread holds the baton;
// false stops the sum (the adder keeps why). One call at a time, in sample
// order, each seeing what the one before it wrote.
struct ChunkAdder {
  bool (*add)(void* adder, const ChunkView& chunk, const ParallelSum& sum) = nullptr;
  void* adder = nullptr;
};

// How a sum run with the baton ended.
enum class BatonEnd : std::uint8_t { kDone, kStopped, kCancelled };

// What one parallel sum works on.
struct ParallelSumJob {
  // The threads, the caller's counted: it takes threads − 1 workers.
  int threads = 2;
  RandomSource* source = nullptr;
  double A = 0.0;
  double B = 0.0;
  std::int64_t N = 0;
  // The buffers (1-based), with the first block already drawn from source.
  double* F = nullptr;
  double* E = nullptr;
  ChunkIntegrand integrand;
  // With it, any thread adds (RunWithBaton); without, the caller (Next).
  ChunkAdder adder;
};

class ParallelSum {
 public:
  ParallelSum(const WorkerPool::Lease& lease, const ParallelSumJob& job);
  ParallelSum(const ParallelSum&) = delete;
  ParallelSum& operator=(const ParallelSum&) = delete;
  // Stops the workers, waits for them, and leaves the random source and the
  // buffers as the one-thread sum would at the point the caller reached.
  ~ParallelSum();

  // The next chunk in sample order, once it is evaluated; the caller helps
  // with evaluating while it waits. Each view stays valid until the next call.
  ChunkView Next();

  // The abscissa of sample `index` (0-based), which must lie in the chunk
  // being added: the very bits its summand was computed from.
  double Abscissa(std::int64_t index) const;

  // For a job with an adder: works as one of the workers until the last
  // chunk is added or the adder stops. `hearWhenFree`, when given, hears the
  // samples added at the last block end whenever this thread is free, and
  // at the end; its false stops the sum at the next block end (kCancelled).
  BatonEnd RunWithBaton(SumObserver* hearWhenFree);

 private:
  // Where an idle thread watches the next chunk in order for being overdue.
  struct OverdueWatch {
    std::int64_t chunk = -1;
    std::chrono::steady_clock::time_point since;
  };
  static void Work(void* self, int worker);
  void Worker();
  // Draws the next block when the ring has room and no other thread is
  // drawing; whether it did.
  bool TryDraw();
  void Draw(std::int64_t block);
  // Claims the next chunk when its block is drawn; -1 when there is none.
  std::int64_t Claim();
  void Evaluate(std::int64_t g);
  // Writes chunk g's results into its slot and marks them in.
  void Publish(std::int64_t g, const double* hi, const double* lo, const Moments& moments, std::int32_t valid,
               std::exception_ptr error);
  // Whether chunk g is drawn and its results are in.
  bool ChunkReady(std::int64_t g) const;
  // With the baton, when it is free: adds every chunk in order that is ready.
  void TrySum();
  // The baton holder's step: adds chunk g; false ends the sum.
  bool AddWithBaton(std::int64_t g);
  // Computes the next chunk in order anew, into its slot, once its evaluator
  // is overdue with it; whether it did.
  bool TryRescue(OverdueWatch& watch);
  // The abscissae of chunk g's `count` samples: block 0's as drawn into E,
  // a later block's mapped from its words as DrawSamples maps them, into
  // `mapped`. Null when chunk g's slot no longer has `owner` for it (it
  // holds a later block).
  const double* AbscissaeOf(std::int64_t g, std::int64_t owner, std::int32_t count, double* mapped);
  // Waits for chunk g, helping meanwhile; once it is overdue, computes it
  // into the caller's own buffers instead. Whether the slot holds it.
  bool AwaitChunk(std::int64_t g);
  // Whether a thread has anything to do: a chunk to claim, a block to draw,
  // or the sum is over.
  bool WorkWaiting() const;
  bool CanDraw(std::int64_t block) const;
  // Sleeps until someone announces work, unless there is some already or
  // `awaitedBlock` (the summing thread's; −1 for an evaluator) is drawn.
  void Sleep(std::int64_t awaitedBlock);
  // Wakes the sleepers, if there are any: a thread made work for them.
  void Announce();
  BlockSlot& SlotOf(std::int64_t block) const;
  std::int32_t BlockCount(std::int64_t block) const;
  std::int32_t ChunksIn(std::int64_t block) const;
  void Restore();

  WorkerPool& pool_;
  RandomSource& source_;
  const double A_;
  const double B_;
  const std::int64_t N_;
  double* const F_;
  double* const E_;
  const ChunkIntegrand integrand_;
  const std::int64_t blocks_;
  const std::int64_t chunks_;
  BlockSlot* const slots_;
  std::fenv_t environment_;

  // Shared without a lock: each is written by one side and read with
  // acquire by the others. Evaluators claim chunks from nextClaim_; a thread
  // with nothing to do spins a while, then sleeps on workEpoch_, counted in
  // sleepers_. Only a thread that sees a sleeper wakes anyone, so in the
  // steady state, where the evaluators find work before their spin ends,
  // no one is woken at all.
  std::atomic<std::int64_t> drawnBlocks_{1};   // by the drawer of the moment; block 0 came drawn
  std::atomic<bool> drawing_{false};           // held by the one thread drawing
  std::atomic<std::int64_t> chunkNanos_{0};    // a chunk's evaluation, typically; 0 before any
  std::atomic<std::int64_t> summedBlocks_{0};  // by the caller: blocks it is done with
  std::atomic<std::int64_t> nextClaim_{0};     // chunks handed to evaluators
  std::atomic<std::uint32_t> workEpoch_{0};    // bumped to wake the sleepers
  std::atomic<int> sleepers_{0};
  std::atomic<bool> stop_{false};
  // The baton's: the holder, the next chunk to add, whether the adding is
  // over, and the samples added at the last block end; the caller's ask to
  // stop at the next block end.
  const ChunkAdder adder_;
  std::atomic<bool> summing_{false};
  std::atomic<std::int64_t> nextSum_{0};
  std::atomic<bool> sumOver_{false};
  std::atomic<std::int64_t> reached_{0};
  std::atomic<bool> cancelAsked_{false};
  bool cancelled_ = false;  // by the holder that stopped for the ask
  bool stopped_ = false;    // by the holder whose adder said stop
  // The caller's own (with the baton, the holder's: the block being added),
  // with the buffers of a chunk it computed anew.
  std::int64_t nextChunk_ = 0;
  std::int64_t callerBlock_ = 0;
  alignas(64) double ownHi_[kMomentChunkSize];
  alignas(64) double ownLo_[kMomentChunkSize];
  Moments ownMoments_;
  std::int32_t ownValid_ = 0;
  std::exception_ptr ownError_;
};

}  // namespace core::detail
