#include "core/parallel_sum.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/sample_draw.h"

namespace core::detail {

namespace {

void Pause() {
#if defined(__i386__) || defined(__x86_64__)
  __builtin_ia32_pause();
#endif
}

// Returns once `value` is no longer `old`: spinning first, as the wait is
// mostly short and a sleeping thread takes long to wake; then asleep. Longer
// spins measured worse: where cores share a physical core, a spinning thread
// slows the working ones (bench/press_bench.cpp).
template <typename T>
void AwaitChange(const std::atomic<T>& value, T old) {
  constexpr auto kSpinTime = std::chrono::microseconds(20);
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (value.load(std::memory_order_acquire) != old) return;
      Pause();
    }
    if (std::chrono::steady_clock::now() - start > kSpinTime) break;
  }
  value.wait(old, std::memory_order_acquire);
}

// Copies `bytes` (a multiple of 16, both ends 16-byte aligned) with stores
// that go around the caches: a line another core has read need not be taken
// back from it first, which would stall the writer line by line. The writer
// fences before it publishes what it wrote.
void Stream(void* to, const void* from, std::size_t bytes) {
#if defined(__SSE2__)
  auto* out = static_cast<__m128i*>(to);
  const auto* in = static_cast<const __m128i*>(from);
  for (std::size_t i = 0; i < bytes / 16; ++i) _mm_stream_si128(out + i, _mm_load_si128(in + i));
#else
  std::memcpy(to, from, bytes);
#endif
}

void FenceStreams() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace

ParallelSum::ParallelSum(const WorkerPool::Lease& lease, const ParallelSumJob& job)
    : pool_(lease.Pool()),
      source_(*job.source),
      A_(job.A),
      B_(job.B),
      N_(job.N),
      F_(job.F),
      E_(job.E),
      evaluate_(job.evaluate),
      integrand_(job.integrand),
      blocks_((job.N + kSampleCapacity - 1) / kSampleCapacity),
      chunks_((blocks_ - 1) * kChunksPerBlock + (BlockCount(blocks_ - 1) + kChunkSize - 1) / kChunkSize),
      slots_(lease.Ring().slot) {
  // Every worker takes over the caller's floating-point environment (x87
  // precision and rounding, SSE modes), so that f computes exactly alike.
  std::fegetenv(&environment_);
  BlockSlot& first = SlotOf(0);
  for (int c = 0; c < kChunksPerBlock; ++c) {
    first.done[c].store(0, std::memory_order_relaxed);
    first.error[c] = nullptr;
  }
  first.after = source_;
  pool_.Start(job.threads - 1, &ParallelSum::Work, this);
}

ParallelSum::~ParallelSum() {
  stop_.store(true, std::memory_order_release);
  // A drawer waits for the sum to free a slot, on summedBlocks_: a count
  // past every block wakes it whatever it waits for, and it then sees stop_.
  summedBlocks_.store(blocks_ + kRingSlots, std::memory_order_release);
  summedBlocks_.notify_all();
  workEpoch_.fetch_add(1, std::memory_order_release);
  workEpoch_.notify_all();
  pool_.Wait();
  Restore();
}

BlockSlot& ParallelSum::SlotOf(std::int64_t block) const {
  return slots_[static_cast<std::size_t>(block % kRingSlots)];
}

std::int32_t ParallelSum::BlockCount(std::int64_t block) const {
  return static_cast<std::int32_t>(std::min<std::int64_t>(kSampleCapacity, N_ - block * kSampleCapacity));
}

std::int32_t ParallelSum::ChunksIn(std::int64_t block) const {
  return (BlockCount(block) + kChunkSize - 1) / kChunkSize;
}

void ParallelSum::Work(void* self, int worker) {
  auto* sum = static_cast<ParallelSum*>(self);
  std::fesetenv(&sum->environment_);
  sum->Worker(worker);
}

void ParallelSum::Worker(int worker) {
  const bool drawer = worker == 0;
  for (;;) {
    if (stop_.load(std::memory_order_acquire)) return;
    if (drawer) {
      // The drawer may run ahead of the sum by the ring less two slots: the
      // block being added and the one before it stay, for Restore.
      const std::int64_t block = drawnBlocks_.load(std::memory_order_relaxed);
      const std::int64_t summed = summedBlocks_.load(std::memory_order_acquire);
      if (block < blocks_ && block <= summed + kRingSlots - 2) {
        Draw(block);
        drawnBlocks_.store(block + 1, std::memory_order_release);
        workEpoch_.fetch_add(1, std::memory_order_release);
        workEpoch_.notify_all();
        continue;
      }
      if (const std::int64_t g = Claim(); g >= 0) {
        Evaluate(g);
        continue;
      }
      if (block == blocks_) return;  // all drawn, all handed out
      AwaitChange(summedBlocks_, summed);
      continue;
    }
    const std::uint32_t epoch = workEpoch_.load(std::memory_order_acquire);
    if (const std::int64_t g = Claim(); g >= 0) {
      Evaluate(g);
      continue;
    }
    if (nextClaim_.load(std::memory_order_relaxed) >= chunks_) return;
    AwaitChange(workEpoch_, epoch);
  }
}

void ParallelSum::Draw(std::int64_t block) {
  BlockSlot& slot = SlotOf(block);
  for (int c = 0; c < kChunksPerBlock; ++c) {
    slot.done[c].store(0, std::memory_order_relaxed);
    slot.error[c] = nullptr;
  }
  const std::int32_t count = BlockCount(block);
  constexpr std::int32_t kRun = 512;
  alignas(64) std::uint32_t run[kRun];
  for (std::int32_t start = 0; start < count; start += kRun) {
    const auto n = static_cast<std::size_t>(std::min(kRun, count - start));
    source_.NextWords(run, n);
    const std::size_t streamed = n / 4 * 4;
    Stream(slot.words + start, run, streamed * sizeof run[0]);
    std::copy(run + streamed, run + n, slot.words + static_cast<std::size_t>(start) + streamed);
  }
  FenceStreams();
  slot.after = source_;
}

std::int64_t ParallelSum::Claim() {
  std::int64_t g = nextClaim_.load(std::memory_order_relaxed);
  for (;;) {
    if (g >= chunks_ || g / kChunksPerBlock >= drawnBlocks_.load(std::memory_order_acquire)) return -1;
    if (nextClaim_.compare_exchange_weak(g, g + 1, std::memory_order_acq_rel, std::memory_order_relaxed)) return g;
  }
}

void ParallelSum::Evaluate(std::int64_t g) {
  const std::int64_t block = g / kChunksPerBlock;
  const auto c = static_cast<std::int32_t>(g % kChunksPerBlock);
  BlockSlot& slot = SlotOf(block);
  const std::int32_t first = c * kChunkSize;
  const std::int32_t count = std::min(kChunkSize, BlockCount(block) - first);
  const double* E = E_ + 1 + first;
  double mappedF[kChunkSize];
  double mappedE[kChunkSize];
  if (block > 0) {
    MapDraws(slot.words + first, A_, B_, mappedF, mappedE, count);
    E = mappedE;
  }
  // f writes into a private buffer: stores from a long computation to lines
  // the caller holds would stall it line by line. The summands then go out
  // in one stream.
  alignas(64) Extended summands[kChunkSize];
  slot.valid[c] = evaluate_(integrand_, E, summands, count, slot.error[c]);
  Stream(slot.Y + first, summands, sizeof summands[0] * static_cast<std::size_t>(slot.valid[c]));
  FenceStreams();
  slot.done[c].store(1, std::memory_order_release);
  slot.done[c].notify_one();
}

ChunkView ParallelSum::Next() {
  if (nextChunk_ == chunks_) return {};
  const std::int64_t g = nextChunk_++;
  const std::int64_t block = g / kChunksPerBlock;
  const auto c = static_cast<std::int32_t>(g % kChunksPerBlock);
  if (block != callerBlock_) {
    // The block before is added up: its slot may take a new block.
    callerBlock_ = block;
    summedBlocks_.store(block, std::memory_order_release);
    summedBlocks_.notify_one();
  }
  for (;;) {
    const std::uint32_t epoch = workEpoch_.load(std::memory_order_acquire);
    if (block < drawnBlocks_.load(std::memory_order_acquire)) break;
    AwaitChange(workEpoch_, epoch);
  }
  BlockSlot& slot = SlotOf(block);
  while (slot.done[c].load(std::memory_order_acquire) == 0) {
    // Help while the chunk is on its way, as long as there is work no one
    // has taken; else wait for it.
    if (const std::int64_t h = Claim(); h >= 0) {
      Evaluate(h);
      continue;
    }
    AwaitChange(slot.done[c], 0u);
  }
  ChunkView view;
  const std::int32_t first = c * kChunkSize;
  view.Y = slot.Y + first;
  view.count = std::min(kChunkSize, BlockCount(block) - first);
  view.valid = slot.valid[c];
  view.error = slot.error[c];
  view.endsBlock = c == ChunksIn(block) - 1;
  view.done = block * kSampleCapacity + first + view.count;
  return view;
}

double ParallelSum::Abscissa(std::int64_t index) const {
  const std::int64_t block = index / kSampleCapacity;
  const auto at = static_cast<std::int32_t>(index % kSampleCapacity);
  // Block 0 came drawn into the buffers; the others are mapped from their
  // words exactly as the evaluators mapped them.
  if (block == 0) return E_[1 + at];
  double F = 0.0;
  double E = 0.0;
  MapDraws(SlotOf(block).words + at, A_, B_, &F, &E, 1);
  return E;
}

void ParallelSum::Restore() {
  const std::int64_t block = callerBlock_;
  source_ = SlotOf(block).after;
  if (block == 0) return;  // the buffers hold block 0 as drawn
  const std::int32_t count = BlockCount(block);
  MapDraws(SlotOf(block).words, A_, B_, F_ + 1, E_ + 1, count);
  if (count < kSampleCapacity && block >= 2) {
    // A short last block leaves the tail of the block before it.
    MapDraws(SlotOf(block - 1).words + count, A_, B_, F_ + 1 + count, E_ + 1 + count, kSampleCapacity - count);
  }
}

}  // namespace core::detail
