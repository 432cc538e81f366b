// A small set of threads kept for the rest of the run once first asked for
// (by a sum from the parallel threshold on, or by an experiment's presses
// side by side, whatever their count), and lent, with the block ring a sum
// works in, to one user at a time.
//
// Idle workers sleep on a condition variable: between sums the pool costs
// nothing but its threads' stacks and the ring.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace core {

namespace detail {
struct BlockRing;
}  // namespace detail

class WorkerPool {
 public:
  using Task = void (*)(void* context, int worker);

  // The pool and its ring for one sum: whoever holds it may Start and Wait
  // and write into the ring. Given back when it goes out of scope.
  class Lease {
   public:
    Lease(Lease&& other) noexcept : pool_(other.pool_) { other.pool_ = nullptr; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&&) = delete;
    ~Lease();

    WorkerPool& Pool() const { return *pool_; }
    detail::BlockRing& Ring() const { return *pool_->ring_; }

   private:
    friend class WorkerPool;
    explicit Lease(WorkerPool& pool) : pool_(&pool) {}
    WorkerPool* pool_;
  };

  explicit WorkerPool(int workers);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // The process's pool: one worker for every usable CPU but the caller's,
  // made at the first call: by a sum from the parallel threshold on, or by
  // an experiment running presses side by side, for small counts too.
  static WorkerPool& Shared();

  // Tells how many CPUs the process may run on (its affinity, its quota),
  // which the core cannot ask the system itself; before the pool is made,
  // else it has no effect. Untold, every core of the machine counts.
  static void SetUsableThreads(int threads);
  static int UsableThreads();

  // Whether Shared has made the pool yet.
  static bool Exists();

  // The cores of the machine, at least 1.
  static int MachineThreads();

  int Workers() const { return static_cast<int>(threads_.size()); }

  // The pool for one sum, or none while another sum holds it (one on
  // another thread, or the caller's own: a lease is not re-entrant). A sum
  // that gets none runs on its own thread instead.
  std::optional<Lease> TryLease();

  // Runs task(context, w) for w = 0 … count − 1, each on its own worker, and
  // returns at once. The task must not throw. At most one run at a time.
  void Start(int count, Task task, void* context);

  // Waits until every task of the last Start has returned.
  void Wait();

 private:
  void Loop(int worker);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::uint64_t generation_ = 0;
  int count_ = 0;
  int running_ = 0;
  Task task_ = nullptr;
  void* context_ = nullptr;
  bool quit_ = false;
  // A flag rather than a mutex: a second try from the holder's own thread
  // must fail, not deadlock or be undefined.
  std::atomic<bool> leased_{false};
  std::unique_ptr<detail::BlockRing> ring_;
  std::vector<std::thread> threads_;
};

// How often a fork-join's caller polls while its helpers still work.
inline constexpr auto kForkJoinPollStep = std::chrono::milliseconds(2);

// One job shared out among the calling thread and, where the shared pool
// can be leased, up to parties − 1 of its workers, as many as there are
// usable CPUs besides the caller's: helper(w) runs on each lent worker
// (w = 0 … helpers − 1) while caller() runs on the calling thread; once
// caller() returns, poll() runs on the calling thread every
// kForkJoinPollStep until every helper has returned (to tell an observer
// how far the job has come, or to stop it); then the pool is given back.
// Returns the number of helpers. None of the three may throw: each catches
// what it meets and tells the others through the job it shares. With
// parties <= 1, one usable CPU, or the pool held by someone else (a sum on
// another thread, or the caller's own lease), caller() runs alone.
//
//   parties 1                              -> 0 helpers; caller() once
//   parties 3, the pool free               -> 2 helpers, w = 0 and 1; caller() once
//   parties 1000                           -> a helper for each usable CPU but the caller's
//   parties 3, the pool leased elsewhere   -> 0 helpers
//   a helper that ends after three polls   -> returns, three polls or more made
int ForkJoin(int parties, const std::function<void(int worker)>& helper, const std::function<void()>& caller,
             const std::function<void()>& poll);

}  // namespace core
