// A small set of threads kept for the rest of the run once a large press has
// asked for them, and lent to one press at a time.
//
// Idle workers sleep on a condition variable: between presses the pool
// costs nothing but its threads' stacks.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace core {

class WorkerPool {
 public:
  using Task = void (*)(void* context, int worker);

  explicit WorkerPool(int workers);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // The process's pool: one worker for every core but the caller's, made at
  // the first call. Only presses from the parallel threshold on call it.
  static WorkerPool& Shared();

  // Whether Shared has made the pool yet.
  static bool Exists();

  // The cores of the machine, at least 1.
  static int MachineThreads();

  int Workers() const { return static_cast<int>(threads_.size()); }

  // Runs task(context, w) for w = 0 … count − 1, each on its own worker, and
  // returns at once. The task must not throw. At most one run at a time.
  void Start(int count, Task task, void* context);

  // Waits until every task of the last Start has returned.
  void Wait();

  // The pool serves one press at a time; a press that finds it taken (a
  // press on another thread) runs on its own thread instead.
  bool TryAcquire() { return lease_.try_lock(); }
  void Release() { lease_.unlock(); }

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
  std::mutex lease_;
  std::vector<std::thread> threads_;
};

}  // namespace core
