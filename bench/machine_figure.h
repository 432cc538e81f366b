// What the machine gives, measured beside a press in the same run, the same
// way by every benchmark, by two yardsticks over the bare loop (a standard
// MT19937 draw, the integrand's x87 arithmetic inlined and unchecked, one
// extended addition stored as a double):
//   processes  k processes started together, each on its own share of the
//              samples, nothing shared: the slowest of them sets the time;
//   threads    k threads of one process taking chunks of 1,000 samples from
//              one atomic counter: the load-balanced machine, which a thread
//              switched out holds up by one chunk at most.
// The machine's figure is the stricter of the two (the shorter time); both
// are reported. And busy loops to load the machine while the figures are
// taken, and the in-order sum's SIMD path the run used.
//
//   MachineCost(SinRow{2.0, 0.5}, 0.1, 1.4, 1000000, 4)
//     -> 4 processes of 250,000 samples each; the time from their common
//        start to the last exit, their CPU time and context switches
//   MachineCost(f, A, B, 10, 4)  -> shares of 3, 3, 2, 2 (nothing dropped)
//   BalancedCost(f, A, B, 2500, 2) -> chunks of 1,000, 1,000 and 500 samples
//                                     taken by whichever of 2 threads is free
//   Stricter({1.2 s processes}, {0.9 s threads}) -> the threads' 0.9 s
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/extended.h"

namespace bench {

// Wall and CPU seconds and context switches of a piece of work.
struct Cost {
  double seconds = 0.0;
  double cpuSeconds = 0.0;
  long contextSwitches = 0;
  long involuntary = 0;  // of them, switched out rather than gone to sleep
};

double CpuSeconds(const rusage& usage);

// Runs share(worker) in `processes` child processes at once and waits for
// them all: the time from their common start (the forks done before it) to
// the last exit, and the CPU time and context switches of the children. A
// fork that fails, or a child that does not finish its share, ends the
// benchmark: the machine's figure would be wrong.
Cost RunProcesses(int processes, const std::function<void(int worker)>& share);

// The calling process's own CPU time and context switches so far, every
// thread counted.
Cost ProcessCost();

// Keeps a result alive, so that the loop that made it is not optimised away.
void Keep(double value);

// The bare loop over `count` samples of [A, B]. The integrand is a type of
// its own, so that it is inlined here as a press inlines the window's
// summand: a call through a pointer would handicap the reference.
template <typename Integrand>
double BareLoop(Integrand f, double A, double B, std::uint32_t seed, std::int64_t count) {
  std::mt19937 generator(seed);
  const core::Extended width = static_cast<core::Extended>(B) - A;
  double S = 0.0;
  for (std::int64_t I = 0; I < count; ++I) {
    const double x = static_cast<double>(width * (static_cast<double>(generator()) * 0x1p-32) + A);
    S = static_cast<double>(f(x) + S);
  }
  return S;
}

// The machine: the bare loop over `samples` shared among `processes`
// processes started together, the remainder spread over the first ones.
template <typename Integrand>
Cost MachineCost(Integrand f, double A, double B, std::int64_t samples, int processes) {
  return RunProcesses(processes, [&](int worker) {
    const std::int64_t share = samples / processes + (worker < samples % processes ? 1 : 0);
    Keep(BareLoop(f, A, B, static_cast<std::uint32_t>(worker) + 1, share));
  });
}

// Runs share(thread) on `threads` threads of this process at once: the time
// from their common start to the last one's end, and this process's CPU time
// and context switches over it.
Cost RunThreads(int threads, const std::function<void(int thread)>& share);

// The chunk the load-balanced machine hands out at a time.
inline constexpr std::int64_t kBalancedChunk = 1000;

// The load-balanced machine: the bare loop over `samples` on `threads`
// threads, each with its own generator, taking chunks of kBalancedChunk
// samples from one atomic counter until none is left.
template <typename Integrand>
Cost BalancedCost(Integrand f, double A, double B, std::int64_t samples, int threads) {
  std::atomic<std::int64_t> next{0};
  return RunThreads(threads, [&](int thread) {
    std::mt19937 generator(static_cast<std::uint32_t>(thread) + 1);
    const core::Extended width = static_cast<core::Extended>(B) - A;
    double S = 0.0;
    for (;;) {
      const std::int64_t first = next.fetch_add(kBalancedChunk, std::memory_order_relaxed);
      if (first >= samples) break;
      const std::int64_t count = std::min(kBalancedChunk, samples - first);
      for (std::int64_t I = 0; I < count; ++I) {
        const double x = static_cast<double>(width * (static_cast<double>(generator()) * 0x1p-32) + A);
        S = static_cast<double>(f(x) + S);
      }
    }
    Keep(S);
  });
}

// Both yardsticks, taken one after the other in the same run.
struct MachineFigure {
  Cost processes;
  Cost threads;
  // The stricter of the two: the shorter time.
  const Cost& Stricter() const { return threads.seconds < processes.seconds ? threads : processes; }
};

template <typename Integrand>
MachineFigure MeasureMachine(Integrand f, double A, double B, std::int64_t samples, int workers) {
  MachineFigure figure;
  figure.processes = MachineCost(f, A, B, samples, workers);
  figure.threads = BalancedCost(f, A, B, samples, workers);
  return figure;
}

// The hardware the run saw, as the press uses it: the in-order sum's SIMD
// coding picked ("avx2"), beside every one the CPU has ("sse2 avx2 avx512").
std::string SimdPath();

// K·sin(x) + M unchecked: trigquad's sin row, which the window and the
// experiment press.
struct SinRow {
  double K;
  double M;
  core::Extended operator()(double x) const { return K * core::FpuSin(x) + M; }
};

// `count` processes that spin until this object goes away: the load of a
// busy desktop, made by the benchmark itself so that it is the same from
// run to run.
class BusyLoops {
 public:
  explicit BusyLoops(int count);
  BusyLoops(const BusyLoops&) = delete;
  BusyLoops& operator=(const BusyLoops&) = delete;
  ~BusyLoops();

 private:
  std::vector<pid_t> children_;
};

// Takes "--load=K" (or "--load", 15 loops) out of the arguments; 0 without it.
int TakeLoadOption(int& argc, char** argv);

// The line of /proc/loadavg.
std::string LoadAverage();

}  // namespace bench
