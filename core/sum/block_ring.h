// The ring of block slots through which a parallel sum hands its work from
// thread to thread. It belongs to the worker pool and is lent with it: one
// sum at a time writes into it.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

#include "core/extended.h"
#include "core/sum/chunk_moments.h"
#include "core/sum/random_source.h"
#include "core/sum/sample_draw.h"

namespace core::detail {

// The evaluators' unit of work is the spread's chunk (kMomentChunkSize
// samples): each chunk's moments are computed where its summands are.
inline constexpr std::int32_t kChunksPerBlock = kSampleCapacity / kMomentChunkSize;
// Deep enough that the evaluators run on, and need not sleep, while the
// summing thread is switched out for a scheduler slice or handles its
// window's events: 640,000 samples, about 4.5 ms of a 15-core press beside
// as many busy threads, where the summing thread is out for 3 ms at a time
// (32 blocks had the evaluators asleep a third of such a press).
inline constexpr int kRingSlots = 64;
static_assert(kSampleCapacity % kMomentChunkSize == 0);

// The owner tag of a chunk whose results someone has taken to publish (an
// evaluator) or to compute anew (the summing thread, for an overdue chunk).
inline constexpr std::int64_t kChunkTaken = std::int64_t{1} << 62;

// One drawn block on its way through a sum. Only what crosses threads lives
// here: the words, from the drawer to the evaluators, and the summands in
// their split form with each chunk's moments, from the evaluators to the
// summing thread. F and E stay private to the thread that maps a chunk.
struct BlockSlot {
  alignas(64) std::uint32_t words[kSampleCapacity];
  // Chunks start on a cache line of their own (kMomentChunkSize * 8 bytes is a
  // whole number of lines), so two evaluators never write one line.
  alignas(64) double hi[kSampleCapacity];
  alignas(64) double lo[kSampleCapacity];
  std::atomic<std::uint32_t> done[kChunksPerBlock];  // 1 once the chunk's results are in
  // The chunk's sample-order index g while its results are open to be
  // published; g | kChunkTaken once someone took them. A worker that is
  // late with a chunk of an earlier block finds another g and drops its
  // results instead of writing into the slot.
  std::atomic<std::int64_t> owner[kChunksPerBlock];
  // Evaluators reading the words; the drawer waits for none before it
  // writes a new block over them.
  std::atomic<std::int32_t> readers{0};
  std::int32_t valid[kChunksPerBlock];
  std::exception_ptr error[kChunksPerBlock];
  Moments moments[kChunksPerBlock];
  // The source as it was once this block was drawn.
  RandomSource after;
};
static_assert(kMomentChunkSize * sizeof(double) % 64 == 0);

// About 13 MB.
struct BlockRing {
  BlockSlot slot[kRingSlots];
};

}  // namespace core::detail
