#include "core/sum/parallel_sum.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/sum/sample_draw.h"

namespace core::detail {

namespace {

void Pause() {
#if defined(__i386__) || defined(__x86_64__)
  __builtin_ia32_pause();
#endif
}

// How long a thread with nothing to do spins before it sleeps: longer than
// the draw of a block, which is what an idle evaluator mostly waits for, so
// that in the steady state no one sleeps and no one need be woken.
constexpr auto kSpinTime = std::chrono::microseconds(100);

// Returns once `value` is no longer `old`: spinning first, as the wait is
// mostly short and a sleeping thread takes long to wake; then asleep.
template <typename T>
void AwaitChange(const std::atomic<T>& value, T old) {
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
      integrand_(job.integrand),
      blocks_((job.N + kSampleCapacity - 1) / kSampleCapacity),
      chunks_((blocks_ - 1) * kChunksPerBlock + (BlockCount(blocks_ - 1) + kMomentChunkSize - 1) / kMomentChunkSize),
      slots_(lease.Ring().slot),
      adder_(job.adder) {
  // Every worker takes over the caller's floating-point environment (x87
  // precision and rounding, SSE modes), so that f computes exactly alike.
  std::fegetenv(&environment_);
  BlockSlot& first = SlotOf(0);
  for (int c = 0; c < kChunksPerBlock; ++c) {
    first.done[c].store(0, std::memory_order_relaxed);
    first.owner[c].store(c, std::memory_order_relaxed);
    first.error[c] = nullptr;
  }
  first.after = source_;
  pool_.Start(job.threads - 1, &ParallelSum::Work, this);
}

ParallelSum::~ParallelSum() {
  stop_.store(true, std::memory_order_release);
  Announce();
  pool_.Wait();
  Restore();
}

bool ParallelSum::WorkWaiting() const {
  if (stop_.load(std::memory_order_relaxed) || sumOver_.load(std::memory_order_relaxed)) return true;
  const std::int64_t drawn = drawnBlocks_.load(std::memory_order_relaxed);
  const std::int64_t claim = nextClaim_.load(std::memory_order_relaxed);
  if (claim < chunks_ && claim / kChunksPerBlock < drawn) return true;
  return CanDraw(drawn) && !drawing_.load(std::memory_order_relaxed);
}

bool ParallelSum::CanDraw(std::int64_t block) const {
  // The ring may run ahead of the sum by its size less two slots: the block
  // being added and the one before it stay, for Restore.
  return block < blocks_ && block <= summedBlocks_.load(std::memory_order_acquire) + kRingSlots - 2;
}

void ParallelSum::Sleep(std::int64_t awaitedBlock) {
  const std::uint32_t epoch = workEpoch_.load(std::memory_order_relaxed);
  sleepers_.fetch_add(1, std::memory_order_seq_cst);
  // Whoever makes work after this fence sees the sleeper and wakes it;
  // work made before it is seen here.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  const bool drawn = awaitedBlock >= 0 && awaitedBlock < drawnBlocks_.load(std::memory_order_relaxed);
  if (!drawn && !WorkWaiting()) workEpoch_.wait(epoch, std::memory_order_acquire);
  sleepers_.fetch_sub(1, std::memory_order_relaxed);
}

void ParallelSum::Announce() {
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (sleepers_.load(std::memory_order_relaxed) == 0) return;
  workEpoch_.fetch_add(1, std::memory_order_release);
  workEpoch_.notify_all();
}

BlockSlot& ParallelSum::SlotOf(std::int64_t block) const {
  return slots_[static_cast<std::size_t>(block % kRingSlots)];
}

std::int32_t ParallelSum::BlockCount(std::int64_t block) const {
  return static_cast<std::int32_t>(std::min<std::int64_t>(kSampleCapacity, N_ - block * kSampleCapacity));
}

std::int32_t ParallelSum::ChunksIn(std::int64_t block) const {
  return (BlockCount(block) + kMomentChunkSize - 1) / kMomentChunkSize;
}

void ParallelSum::Work(void* self, int /*worker*/) {
  auto* sum = static_cast<ParallelSum*>(self);
  std::fesetenv(&sum->environment_);
  sum->Worker();
}

void ParallelSum::Worker() {
  const bool baton = adder_.add != nullptr;
  auto idleSince = std::chrono::steady_clock::time_point::max();
  OverdueWatch watch;
  for (;;) {
    if (stop_.load(std::memory_order_acquire) || sumOver_.load(std::memory_order_acquire)) return;
    if (TryDraw()) {
      idleSince = std::chrono::steady_clock::time_point::max();
      continue;
    }
    if (const std::int64_t g = Claim(); g >= 0) {
      Evaluate(g);
      if (baton) TrySum();
      idleSince = std::chrono::steady_clock::time_point::max();
      continue;
    }
    if (baton) {
      TrySum();
      if (TryRescue(watch)) {
        TrySum();
        continue;
      }
    }
    if (nextClaim_.load(std::memory_order_relaxed) >= chunks_) return;  // all handed out
    // Nothing to do: the next block is being drawn, or the ring is full.
    for (int i = 0; i < 64; ++i) Pause();
    const auto now = std::chrono::steady_clock::now();
    if (idleSince == std::chrono::steady_clock::time_point::max()) idleSince = now;
    if (now - idleSince < kSpinTime) continue;
    Sleep(-1);
    idleSince = std::chrono::steady_clock::time_point::max();
  }
}

bool ParallelSum::TryDraw() {
  const std::int64_t block = drawnBlocks_.load(std::memory_order_acquire);
  if (!CanDraw(block)) return false;
  if (drawing_.exchange(true, std::memory_order_acquire)) return false;
  // Another thread may have drawn it meanwhile.
  const bool drawn = block == drawnBlocks_.load(std::memory_order_relaxed);
  if (drawn) {
    Draw(block);
    drawnBlocks_.store(block + 1, std::memory_order_release);
  }
  drawing_.store(false, std::memory_order_release);
  if (drawn) Announce();
  return drawn;
}

void ParallelSum::Draw(std::int64_t block) {
  BlockSlot& slot = SlotOf(block);
  // New owners first: an evaluator late with the block this slot held sees
  // them before it reads the words, or the readers count tells of it.
  for (int c = 0; c < kChunksPerBlock; ++c) {
    slot.done[c].store(0, std::memory_order_relaxed);
    slot.owner[c].store(block * kChunksPerBlock + c, std::memory_order_seq_cst);
  }
  while (slot.readers.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
  for (int c = 0; c < kChunksPerBlock; ++c) slot.error[c] = nullptr;
  const std::int32_t count = BlockCount(block);
  constexpr std::int32_t kRun = 512;
  alignas(64) std::uint32_t run[kRun];
  for (std::int32_t start = 0; start < count; start += kRun) {
    const auto n = static_cast<std::size_t>(std::min(kRun, count - start));
    source_.NextOwedWords(run, n);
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
  const auto start = std::chrono::steady_clock::now();
  const std::int64_t block = g / kChunksPerBlock;
  const auto c = static_cast<std::int32_t>(g % kChunksPerBlock);
  BlockSlot& slot = SlotOf(block);
  const std::int32_t first = c * kMomentChunkSize;
  const std::int32_t count = std::min(kMomentChunkSize, BlockCount(block) - first);
  double mapped[kMomentChunkSize];
  const double* const E = AbscissaeOf(g, g, count, mapped);
  if (E == nullptr) return;  // the slot holds a later block: this chunk was computed anew
  // f writes into private buffers: stores from a long computation to lines
  // the caller holds would stall it line by line. The results then go out
  // in one stream, if the chunk is still this evaluator's to publish.
  alignas(64) double hi[kMomentChunkSize];
  alignas(64) double lo[kMomentChunkSize];
  Moments moments;
  std::exception_ptr error;
  const std::int32_t valid = integrand_(E, hi, lo, moments, count, error);
  // A running mean of the chunks' times, each taken at no more than twice
  // the mean: a chunk whose evaluator was switched out on the way took
  // milliseconds longer, and one such must not stretch the patience, while
  // a machine that has grown slower moves the mean along within a few
  // chunks. Threads that update it at once may lose an update, which does
  // no harm.
  const std::int64_t took =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
  const std::int64_t typical = chunkNanos_.load(std::memory_order_relaxed);
  chunkNanos_.store(typical == 0 ? took : typical + (std::min(took, 2 * typical) - typical) / 8,
                    std::memory_order_relaxed);
  std::int64_t open = g;
  if (!slot.owner[c].compare_exchange_strong(open, g | kChunkTaken, std::memory_order_acq_rel)) return;
  Publish(g, hi, lo, moments, valid, std::move(error));
}

void ParallelSum::Publish(std::int64_t g, const double* hi, const double* lo, const Moments& moments,
                          std::int32_t valid, std::exception_ptr error) {
  const auto c = static_cast<std::int32_t>(g % kChunksPerBlock);
  BlockSlot& slot = SlotOf(g / kChunksPerBlock);
  const std::int32_t first = c * kMomentChunkSize;
  slot.valid[c] = valid;
  slot.error[c] = std::move(error);
  slot.moments[c] = moments;
  const auto bytes = sizeof hi[0] * static_cast<std::size_t>((valid + 1) / 2 * 2);
  Stream(slot.hi + first, hi, bytes);
  Stream(slot.lo + first, lo, bytes);
  FenceStreams();
  // Sequentially consistent, as is the baton's exchange: either the holder
  // of the moment sees this chunk in when it looks once more after handing
  // the baton back, or the publisher finds the baton free (TrySum).
  slot.done[c].store(1, std::memory_order_seq_cst);
  slot.done[c].notify_one();
}

bool ParallelSum::ChunkReady(std::int64_t g) const {
  const std::int64_t block = g / kChunksPerBlock;
  if (block >= drawnBlocks_.load(std::memory_order_acquire)) return false;
  return SlotOf(block).done[g % kChunksPerBlock].load(std::memory_order_seq_cst) != 0;
}

void ParallelSum::TrySum() {
  for (;;) {
    if (sumOver_.load(std::memory_order_acquire)) return;
    const std::int64_t next = nextSum_.load(std::memory_order_acquire);
    if (next >= chunks_ || !ChunkReady(next)) return;
    if (summing_.exchange(true, std::memory_order_seq_cst)) return;  // the holder looks again before it lets go
    std::int64_t g = nextSum_.load(std::memory_order_relaxed);
    bool over = sumOver_.load(std::memory_order_relaxed);
    while (!over && ChunkReady(g)) {
      over = !AddWithBaton(g);
      ++g;
      nextSum_.store(g, std::memory_order_release);
      if (g == chunks_) over = true;
    }
    if (over) sumOver_.store(true, std::memory_order_release);
    summing_.store(false, std::memory_order_seq_cst);
    if (over) {
      Announce();
      return;
    }
  }
}

bool ParallelSum::AddWithBaton(std::int64_t g) {
  const std::int64_t block = g / kChunksPerBlock;
  const auto c = static_cast<std::int32_t>(g % kChunksPerBlock);
  if (block != callerBlock_) {
    // The block before is added up: its slot may take a new block.
    callerBlock_ = block;
    summedBlocks_.store(block, std::memory_order_release);
    Announce();
  }
  BlockSlot& slot = SlotOf(block);
  ChunkView view;
  const std::int32_t first = c * kMomentChunkSize;
  view.count = std::min(kMomentChunkSize, BlockCount(block) - first);
  view.hi = slot.hi + first;
  view.lo = slot.lo + first;
  view.moments = &slot.moments[c];
  view.valid = slot.valid[c];
  view.error = slot.error[c];
  view.endsBlock = c == ChunksIn(block) - 1;
  view.done = block * kSampleCapacity + first + view.count;
  if (!adder_.add(adder_.adder, view, *this)) {
    stopped_ = true;
    return false;
  }
  if (view.endsBlock) {
    reached_.store(view.done, std::memory_order_release);
    if (cancelAsked_.load(std::memory_order_acquire)) {
      cancelled_ = true;
      return false;
    }
  }
  return true;
}

bool ParallelSum::TryRescue(OverdueWatch& watch) {
  const std::int64_t g = nextSum_.load(std::memory_order_acquire);
  if (g >= chunks_ || sumOver_.load(std::memory_order_relaxed)) return false;
  // Not yet claimed: an evaluator takes it in a moment.
  if (nextClaim_.load(std::memory_order_acquire) <= g) return false;
  const std::int64_t block = g / kChunksPerBlock;
  const auto c = static_cast<std::int32_t>(g % kChunksPerBlock);
  if (block >= drawnBlocks_.load(std::memory_order_acquire)) return false;
  BlockSlot& slot = SlotOf(block);
  if (slot.done[c].load(std::memory_order_acquire) != 0) return false;
  const auto now = std::chrono::steady_clock::now();
  if (watch.chunk != g) {
    watch.chunk = g;
    watch.since = now;
    return false;
  }
  // Overdue as for the caller's own wait (AwaitChunk).
  const auto patience = std::chrono::nanoseconds(3 * chunkNanos_.load(std::memory_order_relaxed)) +
                        std::chrono::microseconds(50);
  if (now - watch.since < patience) return false;
  std::int64_t open = g;
  if (!slot.owner[c].compare_exchange_strong(open, g | kChunkTaken, std::memory_order_acq_rel)) return false;
  const std::int32_t count = std::min(kMomentChunkSize, BlockCount(block) - c * kMomentChunkSize);
  double mapped[kMomentChunkSize];
  alignas(64) double hi[kMomentChunkSize];
  alignas(64) double lo[kMomentChunkSize];
  Moments moments;
  std::exception_ptr error;
  const std::int32_t valid =
      integrand_(AbscissaeOf(g, g | kChunkTaken, count, mapped), hi, lo, moments, count, error);
  Publish(g, hi, lo, moments, valid, std::move(error));
  return true;
}

BatonEnd ParallelSum::RunWithBaton(SumObserver* hearWhenFree) {
  OverdueWatch watch;
  std::int64_t heard = 0;
  bool asked = false;
  const auto hear = [&] {
    const std::int64_t reached = reached_.load(std::memory_order_acquire);
    if (hearWhenFree == nullptr || asked || reached <= heard) return;
    heard = reached;
    if (!hearWhenFree->Progress(reached, N_)) {
      asked = true;
      cancelAsked_.store(true, std::memory_order_release);
    }
  };
  while (!sumOver_.load(std::memory_order_acquire)) {
    hear();
    if (TryDraw()) continue;
    if (const std::int64_t g = Claim(); g >= 0) {
      Evaluate(g);
      TrySum();
      continue;
    }
    TrySum();
    if (TryRescue(watch)) {
      TrySum();
      continue;
    }
    // Spinning, not sleeping: the sum may need this thread for an overdue
    // chunk at any moment, and on a busy machine a sleeper wakes late.
    for (int i = 0; i < 64; ++i) Pause();
  }
  if (stopped_) return BatonEnd::kStopped;
  if (cancelled_) return BatonEnd::kCancelled;
  // The last block is heard too, as the one-thread sum reports it.
  hear();
  return asked ? BatonEnd::kCancelled : BatonEnd::kDone;
}

const double* ParallelSum::AbscissaeOf(std::int64_t g, std::int64_t owner, std::int32_t count, double* mapped) {
  const std::int64_t block = g / kChunksPerBlock;
  const auto c = static_cast<std::int32_t>(g % kChunksPerBlock);
  const std::int32_t first = c * kMomentChunkSize;
  if (block == 0) return E_ + 1 + first;
  BlockSlot& slot = SlotOf(block);
  // The drawer waits for the readers before it writes new words.
  slot.readers.fetch_add(1, std::memory_order_seq_cst);
  const bool current = slot.owner[c].load(std::memory_order_seq_cst) == owner;
  if (current) {
    double F[kMomentChunkSize];
    MapDraws(slot.words + first, A_, B_, F, mapped, count);
  }
  slot.readers.fetch_sub(1, std::memory_order_release);
  return current ? mapped : nullptr;
}

bool ParallelSum::AwaitChunk(std::int64_t g) {
  const std::int64_t block = g / kChunksPerBlock;
  const auto c = static_cast<std::int32_t>(g % kChunksPerBlock);
  BlockSlot& slot = SlotOf(block);
  const auto start = std::chrono::steady_clock::now();
  // Overdue: an evaluator that runs takes about a chunk's time from its
  // claim, which came before this wait; a few times that, and a few
  // microseconds for the clock's grain, mean it is not running.
  const auto patience = std::chrono::nanoseconds(3 * chunkNanos_.load(std::memory_order_relaxed)) +
                        std::chrono::microseconds(50);
  int spins = 0;
  while (slot.done[c].load(std::memory_order_acquire) == 0) {
    // Help while the chunk is on its way, as long as there is work no one
    // has taken.
    if (TryDraw()) continue;
    if (const std::int64_t h = Claim(); h >= 0) {
      Evaluate(h);
      continue;
    }
    if (++spins < 64) {
      Pause();
      continue;
    }
    spins = 0;
    // Spinning, not yielding: on a busy machine a yield gives the rest of a
    // time slice away.
    if (std::chrono::steady_clock::now() - start < patience) continue;
    std::int64_t open = g;
    if (slot.owner[c].compare_exchange_strong(open, g | kChunkTaken, std::memory_order_acq_rel)) {
      const std::int32_t count = std::min(kMomentChunkSize, BlockCount(block) - c * kMomentChunkSize);
      double mapped[kMomentChunkSize];
      ownMoments_ = {};
      ownError_ = nullptr;
      ownValid_ = integrand_(AbscissaeOf(g, g | kChunkTaken, count, mapped), ownHi_, ownLo_, ownMoments_, count,
                             ownError_);
      return false;
    }
    // An evaluator is writing the chunk out: it is there in a moment.
    AwaitChange(slot.done[c], 0u);
  }
  return true;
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
    Announce();
  }
  const auto start = std::chrono::steady_clock::now();
  while (block >= drawnBlocks_.load(std::memory_order_acquire)) {
    if (TryDraw()) continue;
    Pause();
    if (std::chrono::steady_clock::now() - start > kSpinTime) Sleep(block);
  }
  const bool inSlot = AwaitChunk(g);
  BlockSlot& slot = SlotOf(block);
  ChunkView view;
  const std::int32_t first = c * kMomentChunkSize;
  view.count = std::min(kMomentChunkSize, BlockCount(block) - first);
  if (inSlot) {
    view.hi = slot.hi + first;
    view.lo = slot.lo + first;
    view.moments = &slot.moments[c];
    view.valid = slot.valid[c];
    view.error = slot.error[c];
  } else {
    view.hi = ownHi_;
    view.lo = ownLo_;
    view.moments = &ownMoments_;
    view.valid = ownValid_;
    view.error = ownError_;
  }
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
