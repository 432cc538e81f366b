#include "core/parallel_press.h"

#include <algorithm>
#include <memory>

#include "core/sample_draw.h"

namespace core::detail {

// Only what crosses threads lives here: the words, from the drawer to the
// evaluators, and the summands, from the evaluators to the caller. F and E
// stay private to the thread that maps a chunk.
struct BlockSlot {
  std::int64_t block = -1;
  std::uint32_t words[kBlockSize];
  Extended Y[kBlockSize];
  bool done[kChunksPerBlock];
  std::int32_t valid[kChunksPerBlock];
  std::exception_ptr error[kChunksPerBlock];
  // The source as it was once this block was drawn.
  RandomSource after;
};

namespace {

// The ring is kept for the rest of the run: about 1.6 MB, of which a press
// touches only the slots it uses. The pool's lease guards it.
BlockSlot* Scratch() {
  static const std::unique_ptr<BlockSlot[]> slots(new BlockSlot[kRingSlots]);
  return slots.get();
}

}  // namespace

ParallelPress::ParallelPress(WorkerPool& pool, int threads, RandomSource& source, double A, double B, std::int64_t N,
                             double* F, double* E, EvaluateChunk evaluate, const void* integrand)
    : pool_(pool),
      source_(source),
      A_(A),
      B_(B),
      N_(N),
      F_(F),
      E_(E),
      evaluate_(evaluate),
      integrand_(integrand),
      blocks_((N + kBlockSize - 1) / kBlockSize),
      chunks_((blocks_ - 1) * kChunksPerBlock + (BlockCount(blocks_ - 1) + kChunkSize - 1) / kChunkSize),
      slots_(Scratch()) {
  // Every worker takes over the caller's floating-point environment (x87
  // precision and rounding, SSE modes), so that f computes exactly alike.
  std::fegetenv(&environment_);
  for (int s = 0; s < kRingSlots; ++s) slots_[s].block = -1;
  Reset(0);
  SlotOf(0).after = source_;
  pool_.Start(threads - 1, &ParallelPress::Work, this);
}

ParallelPress::~ParallelPress() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  workReady_.notify_all();
  drawerWake_.notify_all();
  pool_.Wait();
  Restore();
}

BlockSlot& ParallelPress::SlotOf(std::int64_t block) const {
  return slots_[static_cast<std::size_t>(block % kRingSlots)];
}

std::int32_t ParallelPress::BlockCount(std::int64_t block) const {
  return static_cast<std::int32_t>(std::min<std::int64_t>(kBlockSize, N_ - block * kBlockSize));
}

std::int32_t ParallelPress::ChunksIn(std::int64_t block) const {
  return (BlockCount(block) + kChunkSize - 1) / kChunkSize;
}

// A line is written by one thread and read by another. Asking for the lines
// ahead of time, for writing where the thread writes them, lets their
// transfers overlap instead of stalling one by one.
void PrefetchForWriting(const void* begin, std::size_t bytes) {
  const auto* p = static_cast<const char*>(begin);
  for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(p + offset, 1);
}

void ParallelPress::Reset(std::int64_t block) {
  BlockSlot& slot = SlotOf(block);
  slot.block = block;
  for (int c = 0; c < kChunksPerBlock; ++c) {
    slot.done[c] = false;
    slot.valid[c] = 0;
    slot.error[c] = nullptr;
  }
}

// The drawer may run ahead of the sum by the ring less two slots: the block
// being added and the one before it stay, for Restore.
bool ParallelPress::CanDraw() const {
  return drawnBlocks_ < blocks_ && drawnBlocks_ <= summedBlocks_ + kRingSlots - 2;
}

bool ParallelPress::CanClaim() const {
  return nextClaim_ < chunks_ && nextClaim_ / kChunksPerBlock < drawnBlocks_;
}

void ParallelPress::Work(void* self, int worker) {
  auto* press = static_cast<ParallelPress*>(self);
  std::fesetenv(&press->environment_);
  press->Worker(worker);
}

void ParallelPress::Worker(int worker) {
  const bool drawer = worker == 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (stop_) return;
    if (drawer && CanDraw()) {
      const std::int64_t block = drawnBlocks_;
      Reset(block);
      BlockSlot& slot = SlotOf(block);
      lock.unlock();
      const std::int32_t count = BlockCount(block);
      constexpr std::int32_t kRun = 256;
      for (std::int32_t start = 0; start < count; start += kRun) {
        const std::int32_t n = std::min(kRun, count - start);
        PrefetchForWriting(slot.words + start, sizeof slot.words[0] * static_cast<std::size_t>(n));
        source_.NextWords(slot.words + start, static_cast<std::size_t>(n));
      }
      slot.after = source_;
      lock.lock();
      ++drawnBlocks_;
      if (idleWorkers_ > 0) workReady_.notify_all();
      if (callerWaiting_) chunkDone_.notify_one();
      continue;
    }
    if (CanClaim()) {
      Evaluate(nextClaim_++, lock);
      continue;
    }
    if (nextClaim_ == chunks_) return;  // every chunk is someone's already
    if (drawer) {
      drawerIdle_ = true;
      drawerWake_.wait(lock);
      drawerIdle_ = false;
    } else {
      ++idleWorkers_;
      workReady_.wait(lock);
      --idleWorkers_;
    }
  }
}

void ParallelPress::Evaluate(std::int64_t g, std::unique_lock<std::mutex>& lock) {
  const std::int64_t block = g / kChunksPerBlock;
  const auto c = static_cast<std::int32_t>(g % kChunksPerBlock);
  BlockSlot& slot = SlotOf(block);
  const std::int32_t first = c * kChunkSize;
  const std::int32_t count = std::min(kChunkSize, BlockCount(block) - first);
  lock.unlock();
  const double* E = E_ + 1 + first;
  double mappedF[kChunkSize];
  double mappedE[kChunkSize];
  if (block > 0) {
    MapDraws(slot.words + first, A_, B_, mappedF, mappedE, count);
    E = mappedE;
  }
  std::exception_ptr error;
  const std::int32_t valid = evaluate_(integrand_, E, slot.Y + first, count, error);
  lock.lock();
  slot.valid[c] = valid;
  slot.error[c] = std::move(error);
  slot.done[c] = true;
  if (callerWaiting_) chunkDone_.notify_one();
}

ChunkView ParallelPress::Next() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (nextChunk_ == chunks_) return {};
  const std::int64_t g = nextChunk_++;
  const std::int64_t block = g / kChunksPerBlock;
  const auto c = static_cast<std::int32_t>(g % kChunksPerBlock);
  if (block != callerBlock_) {
    // The block before is added up: its slot may take a new block.
    callerBlock_ = block;
    summedBlocks_ = block;
    if (drawerIdle_) drawerWake_.notify_one();
  }
  BlockSlot& slot = SlotOf(block);
  for (;;) {
    if (block < drawnBlocks_ && slot.done[c]) break;
    if (CanClaim()) {
      Evaluate(nextClaim_++, lock);
      continue;
    }
    callerWaiting_ = true;
    chunkDone_.wait(lock);
    callerWaiting_ = false;
  }
  ChunkView view;
  const std::int32_t first = c * kChunkSize;
  view.Y = slot.Y + first;
  view.count = std::min(kChunkSize, BlockCount(block) - first);
  view.valid = slot.valid[c];
  view.error = slot.error[c];
  view.endsBlock = c == ChunksIn(block) - 1;
  view.done = block * kBlockSize + first + view.count;
  return view;
}

void ParallelPress::Restore() {
  const std::int64_t block = callerBlock_;
  source_ = SlotOf(block).after;
  if (block == 0) return;  // the buffers hold block 0 as drawn
  const std::int32_t count = BlockCount(block);
  MapDraws(SlotOf(block).words, A_, B_, F_ + 1, E_ + 1, count);
  if (count < kBlockSize && block >= 2) {
    // A short last block leaves the tail of the block before it.
    MapDraws(SlotOf(block - 1).words + count, A_, B_, F_ + 1 + count, E_ + 1 + count, kBlockSize - count);
  }
}

}  // namespace core::detail
