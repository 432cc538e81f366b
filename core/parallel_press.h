// The machinery of a sum spread over several cores; SampleBuffers uses it,
// nothing else should.
//
// Three kinds of work make a press, one block of samples at a time:
//   draw      the random words of the next block, in sample order, by one
//             worker (the drawer) only, so the random source is advanced as
//             by one thread;
//   evaluate  a chunk of a drawn block: its words mapped to F and E as
//             DrawSamples maps them, then f over E into a summand scratch;
//             by any thread, the caller included;
//   sum       S := summand + S over the chunks in sample order, by the caller
//             only, which also hears the watcher and the progress observer.
// A ring of block slots lets the drawer and the evaluators run ahead of the
// sum while the caller adds. An integrand error is kept with its chunk and
// raised by the caller when the sum reaches that sample, so the first failing
// sample in order is the one reported, after every summand before it (and
// after an overflow of S at an earlier sample). The limits must be finite
// (with others the first draw fails, in DrawSamples): no draw fails then.
//
// When the press ends early (an error, a cancel) the random source is set
// back to where the one-thread press would have left it, and the buffers F
// and E hold what it would have left in them.
#pragma once

#include <cfenv>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>

#include "core/extended.h"
#include "core/random_source.h"
#include "core/worker_pool.h"

namespace core::detail {

inline constexpr std::int32_t kBlockSize = 10000;
inline constexpr std::int32_t kChunkSize = 1000;
inline constexpr std::int32_t kChunksPerBlock = kBlockSize / kChunkSize;
inline constexpr int kRingSlots = 8;

// Evaluates f over E[0 … count − 1] into Y; returns the number of samples
// evaluated before the first one that threw (count when none did) and keeps
// that error.
using EvaluateChunk = std::int32_t (*)(const void* integrand, const double* E, Extended* Y, std::int32_t count,
                                       std::exception_ptr& error);

template <typename Integrand>
std::int32_t EvaluateChunkOf(const void* integrand, const double* E, Extended* Y, std::int32_t count,
                             std::exception_ptr& error) noexcept {
  const Integrand& f = *static_cast<const Integrand*>(integrand);
  std::int32_t i = 0;
  try {
    for (; i < count; ++i) {
    __builtin_prefetch(Y + i + 32, 1);  // Y goes to the caller: see PrefetchForWriting
    Y[i] = f(E[i]);
  }
  } catch (...) {
    error = std::current_exception();
  }
  return i;
}

// What the caller sums next: `count` summands, of which the first `valid`
// are good; when valid < count, `error` is what sample `valid` raised.
struct ChunkView {
  const Extended* Y = nullptr;
  std::int32_t count = 0;  // 0: every sample has been handed out
  std::int32_t valid = 0;
  std::exception_ptr error;
  bool endsBlock = false;
  std::int64_t done = 0;  // samples up to the end of this chunk
};

struct BlockSlot;

class ParallelPress {
 public:
  // `F` and `E` are the buffers (1-based) with the first block already drawn
  // from `source` for limits A, B; `threads` counts the caller, so it takes
  // threads − 1 workers of `pool`, which the caller must have acquired.
  ParallelPress(WorkerPool& pool, int threads, RandomSource& source, double A, double B, std::int64_t N, double* F,
                double* E, EvaluateChunk evaluate, const void* integrand);
  ParallelPress(const ParallelPress&) = delete;
  ParallelPress& operator=(const ParallelPress&) = delete;
  // Stops the workers, waits for them, and leaves the random source and the
  // buffers as the one-thread press would at the point the caller reached.
  ~ParallelPress();

  // The next chunk in sample order, once it is evaluated; the caller helps
  // with evaluating while it waits. Each view stays valid until the next call.
  ChunkView Next();

 private:
  static void Work(void* self, int worker);
  void Worker(int worker);
  bool CanDraw() const;
  bool CanClaim() const;
  // Evaluates global chunk g; called without the lock, returns with it.
  void Evaluate(std::int64_t g, std::unique_lock<std::mutex>& lock);
  BlockSlot& SlotOf(std::int64_t block) const;
  std::int32_t BlockCount(std::int64_t block) const;
  std::int32_t ChunksIn(std::int64_t block) const;
  void Reset(std::int64_t block);
  void Restore();

  WorkerPool& pool_;
  RandomSource& source_;
  const double A_;
  const double B_;
  const std::int64_t N_;
  double* const F_;
  double* const E_;
  const EvaluateChunk evaluate_;
  const void* const integrand_;
  const std::int64_t blocks_;
  const std::int64_t chunks_;
  BlockSlot* const slots_;
  std::fenv_t environment_;

  std::mutex mutex_;
  std::condition_variable workReady_;    // workers: a block drawn, or stop
  std::condition_variable drawerWake_;   // the drawer: a slot freed, or stop
  std::condition_variable chunkDone_;    // the caller: a chunk evaluated
  int idleWorkers_ = 0;
  bool drawerIdle_ = false;
  bool callerWaiting_ = false;
  std::int64_t drawnBlocks_ = 1;   // blocks whose draw is complete; block 0 came drawn
  std::int64_t nextClaim_ = 0;     // chunks handed to evaluators so far
  std::int64_t summedBlocks_ = 0;  // blocks the caller has finished adding
  std::int64_t nextChunk_ = 0;     // the next chunk the caller adds
  std::int64_t callerBlock_ = 0;   // the block of the chunk the caller has
  bool stop_ = false;
};

}  // namespace core::detail
