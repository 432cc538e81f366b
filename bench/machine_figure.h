// What the machine gives, measured beside a press in the same run, the same
// way by every benchmark: the bare loop (a standard MT19937 draw, the
// integrand's x87 arithmetic inlined and unchecked, one extended addition
// stored as a double) in k processes started together, each on its own
// share of the samples, nothing shared; and busy loops to load the machine
// while the figures are taken.
//
//   MachineCost(SinRow{2.0, 0.5}, 0.1, 1.4, 1000000, 4)
//     -> 4 processes of 250,000 samples each; the time from their common
//        start to the last exit, their CPU time and context switches
//   MachineCost(f, A, B, 10, 4)  -> shares of 3, 3, 2, 2 (nothing dropped)
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/extended.h"

namespace bench {

// Wall and CPU seconds and context switches of a piece of work.
struct Cost {
  double seconds = 0.0;
  double cpuSeconds = 0.0;
  long contextSwitches = 0;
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
