#include "core/sum/worker_pool.h"

#include <algorithm>
#include <thread>

#include "core/sum/block_ring.h"

namespace core {

// The ring is cleared as it is made, its pages taken once, here: taken during
// the first long sum, they slowed its summing thread (by more than a held-up
// evaluator's chunk may wait, under a sanitizer on a loaded machine).
WorkerPool::WorkerPool(int workers) : ring_(std::make_unique<detail::BlockRing>()) {
  threads_.reserve(static_cast<std::size_t>(std::max(workers, 0)));
  for (int w = 0; w < workers; ++w) threads_.emplace_back([this, w] { Loop(w); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

WorkerPool::Lease::~Lease() {
  if (pool_ != nullptr) pool_->leased_.store(false, std::memory_order_release);
}

std::optional<WorkerPool::Lease> WorkerPool::TryLease() {
  if (leased_.exchange(true, std::memory_order_acquire)) return std::nullopt;
  return Lease(*this);
}

namespace {
std::atomic<bool> poolMade{false};
std::atomic<int> usableThreads{0};
}  // namespace

void WorkerPool::SetUsableThreads(int threads) { usableThreads.store(threads, std::memory_order_relaxed); }

int WorkerPool::UsableThreads() {
  const int told = usableThreads.load(std::memory_order_relaxed);
  return told > 0 ? std::min(told, MachineThreads()) : MachineThreads();
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(UsableThreads() - 1);
  poolMade.store(true, std::memory_order_relaxed);
  return pool;
}

bool WorkerPool::Exists() { return poolMade.load(std::memory_order_relaxed); }

int WorkerPool::MachineThreads() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void WorkerPool::Start(int count, Task task, void* context) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    count_ = std::clamp(count, 0, Workers());
    running_ = count_;
    task_ = task;
    context_ = context;
    ++generation_;
  }
  wake_.notify_all();
}

void WorkerPool::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [this] { return running_ == 0; });
}

void WorkerPool::Loop(int worker) {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return quit_ || (generation_ != seen && worker < count_); });
    if (quit_) return;
    seen = generation_;
    const Task task = task_;
    void* const context = context_;
    lock.unlock();
    task(context, worker);
    lock.lock();
    if (--running_ == 0) finished_.notify_all();
  }
}

int ForkJoin(int parties, const std::function<void(int worker)>& helper, const std::function<void()>& caller,
             const std::function<void()>& poll) {
  const int threads = std::max(1, WorkerPool::UsableThreads());
  const std::optional<WorkerPool::Lease> lease =
      threads > 1 && parties > 1 ? WorkerPool::Shared().TryLease() : std::nullopt;
  const int helpers = lease ? std::min({threads, lease->Pool().Workers() + 1, parties}) - 1 : 0;
  // The workers still in helper(): the caller polls until none is, then
  // waits for the pool's run, which has nothing left to do by then.
  struct Join {
    const std::function<void(int)>& helper;
    std::atomic<int> running;
  } join{helper, helpers};
  if (helpers > 0) {
    lease->Pool().Start(helpers, [](void* context, int worker) {
      auto& shared = *static_cast<Join*>(context);
      shared.helper(worker);
      shared.running.fetch_sub(1);
    }, &join);
  }
  caller();
  while (join.running.load() > 0) {
    std::this_thread::sleep_for(kForkJoinPollStep);
    poll();
  }
  if (helpers > 0) lease->Pool().Wait();
  return helpers;
}

}  // namespace core
