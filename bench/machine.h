// What the machine gives, measured beside a press in the same run: k
// processes of a bare loop started together, each on its own share, nothing
// shared; and busy loops to load the machine while the figures are taken.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// Wall and CPU seconds and context switches of a piece of work.
struct Cost {
  double seconds = 0.0;
  double cpuSeconds = 0.0;
  long contextSwitches = 0;
};

inline double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// Runs share(worker) in `processes` child processes at once and waits for
// them all: the time from their common start (the forks done before it) to
// the last exit, and the CPU time and context switches of the children.
template <typename Share>
Cost RunProcesses(int processes, Share share) {
  int gate[2];
  if (pipe(gate) != 0) return {};
  std::vector<pid_t> children;
  for (int w = 0; w < processes; ++w) {
    const pid_t child = fork();
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      close(gate[1]);
      char byte;
      while (read(gate[0], &byte, 1) < 0) {
      }  // the gate opens when the parent closes its end
      share(w);
      _exit(0);
    }
    if (child > 0) children.push_back(child);
  }
  close(gate[0]);
  const auto start = std::chrono::steady_clock::now();
  close(gate[1]);
  Cost cost;
  for (const pid_t child : children) {
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) == child) {
      cost.cpuSeconds += CpuSeconds(usage);
      cost.contextSwitches += usage.ru_nvcsw + usage.ru_nivcsw;
    }
  }
  cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return cost;
}

// The calling process's own CPU time and context switches so far, every
// thread counted.
inline Cost ProcessCost() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return {0.0, CpuSeconds(usage), usage.ru_nvcsw + usage.ru_nivcsw};
}

// `count` processes that spin until this object goes away: the load of a
// busy desktop, made by the benchmark itself so that it is the same from
// run to run.
class BusyLoops {
 public:
  explicit BusyLoops(int count) {
    for (int i = 0; i < count; ++i) {
      const pid_t child = fork();
      if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the benchmark
        volatile std::uint64_t spin = 0;
        for (;;) spin = spin + 1;
      }
      if (child > 0) children_.push_back(child);
    }
  }
  BusyLoops(const BusyLoops&) = delete;
  BusyLoops& operator=(const BusyLoops&) = delete;
  ~BusyLoops() {
    for (const pid_t child : children_) kill(child, SIGKILL);
    for (const pid_t child : children_) waitpid(child, nullptr, 0);
  }

 private:
  std::vector<pid_t> children_;
};

// Takes "--load=K" (or "--load", 15 loops) out of the arguments; 0 without it.
inline int TakeLoadOption(int& argc, char** argv) {
  int load = 0;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--load") {
      load = 15;
    } else if (argument.rfind("--load=", 0) == 0) {
      load = std::atoi(argument.c_str() + 7);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return load;
}

inline std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string line;
  std::getline(file, line);
  return line;
}

}  // namespace bench
