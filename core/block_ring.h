// The ring of block slots through which a parallel sum hands its work from
// thread to thread. It belongs to the worker pool and is lent with it: one
// sum at a time writes into it.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

#include "core/extended.h"
#include "core/random_source.h"
#include "core/sample_draw.h"

namespace core::detail {

inline constexpr std::int32_t kChunkSize = 1000;
inline constexpr std::int32_t kChunksPerBlock = kSampleCapacity / kChunkSize;
inline constexpr int kRingSlots = 8;
static_assert(kSampleCapacity % kChunkSize == 0);

// One drawn block on its way through a sum. Only what crosses threads lives
// here: the words, from the drawer to the evaluators, and the summands, from
// the evaluators to the summing thread. F and E stay private to the thread
// that maps a chunk.
struct BlockSlot {
  alignas(64) std::uint32_t words[kSampleCapacity];
  // Chunks of Y start on a cache line of their own (kChunkSize * 16 bytes
  // is a whole number of lines), so two evaluators never write one line.
  alignas(64) Extended Y[kSampleCapacity];
  std::atomic<std::uint32_t> done[kChunksPerBlock];  // 1 once the chunk is evaluated
  std::int32_t valid[kChunksPerBlock];
  std::exception_ptr error[kChunksPerBlock];
  // The source as it was once this block was drawn.
  RandomSource after;
};
static_assert(kChunkSize * sizeof(Extended) % 64 == 0);

// About 1.6 MB, of which a sum touches only the slots it uses.
struct BlockRing {
  BlockSlot slot[kRingSlots];
};

}  // namespace core::detail
