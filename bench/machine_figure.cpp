/*
 * Runs work on several processes or threads from a common start and returns what it cost, and
 * spins processes as background load. RunProcesses holds its children at a pipe and sums the usage
 * wait4 gives for each; RunThreads holds its threads at an atomic flag and subtracts two
 * ProcessCost readings. Forked children, the busy loops included, are tied to the parent by
 * DieWithParent and ended through KillAll.
 */
#include "machine_figure.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/sum/ordered_sum.h"

namespace bench {

namespace {

// In a child just forked: dies with `parent`, even if the parent was gone
// before the request was made.
void DieWithParent(pid_t parent) {
  // The request must come before the check: a parent that dies later sends the signal, and one
  // already dead shows as a changed getppid.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(0);
}

void KillAll(const std::vector<pid_t>& children) {
  // All are signalled before the first wait, so none runs on while another is reaped; the waits
  // leave no zombies.
  for (const pid_t child : children) kill(child, SIGKILL);
  for (const pid_t child : children) waitpid(child, nullptr, 0);
}

}  // namespace

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

Cost RunProcesses(int processes, const std::function<void(int worker)>& share) {
  int gate[2];
  if (pipe(gate) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  const pid_t parent = getpid();
  std::vector<pid_t> children;
  for (int w = 0; w < processes; ++w) {
    const pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      KillAll(children);
      std::exit(1);
    }
    if (child == 0) {
      DieWithParent(parent);
      // read sees end of file only once every copy of the write end is closed, so a child keeping
      // its own would wait forever.
      close(gate[1]);
      char byte;
      while (read(gate[0], &byte, 1) < 0) {
      }  // the gate opens when the parent closes its end
      share(w);
      // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
      // otherwise be flushed twice.
      _exit(0);
    }
    children.push_back(child);
  }
  close(gate[0]);
  // Read before the gate opens, so that no child's work falls outside the time.
  const auto start = std::chrono::steady_clock::now();
  close(gate[1]);
  Cost cost;
  for (const pid_t child : children) {
    int status = 0;
    rusage usage{};
    // A child that ends early keeps its usage until it is waited for, so waiting in starting order
    // loses nothing.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "a process of the machine's figure failed\n");
      KillAll(children);
      std::exit(1);
    }
    cost.cpuSeconds += CpuSeconds(usage);
    cost.contextSwitches += usage.ru_nvcsw + usage.ru_nivcsw;
    cost.involuntary += usage.ru_nivcsw;
  }
  cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return cost;
}

Cost RunThreads(int threads, const std::function<void(int thread)>& share) {
  std::atomic<bool> go{false};
  std::vector<std::thread> running;
  running.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    running.emplace_back([&, t] {
      while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
      share(t);
    });
  }
  // Taken once the threads exist, so that creating them is not counted.
  const Cost before = ProcessCost();
  const auto start = std::chrono::steady_clock::now();
  go.store(true, std::memory_order_release);
  for (std::thread& thread : running) thread.join();
  const Cost after = ProcessCost();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          after.cpuSeconds - before.cpuSeconds, after.contextSwitches - before.contextSwitches,
          after.involuntary - before.involuntary};
}

std::string SimdPath() {
  std::string path = std::string(core::SumCodingName(core::BestSumCoding())) + " (the CPU has:";
  for (const core::SumCoding coding : core::FastSumCodings()) path += std::string(" ") + core::SumCodingName(coding);
  return path + ")";
}

Cost ProcessCost() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return {0.0, CpuSeconds(usage), usage.ru_nvcsw + usage.ru_nivcsw, usage.ru_nivcsw};
}

void Keep(double value) { asm volatile("" : : "m"(value) : "memory"); }

BusyLoops::BusyLoops(int count) {
  const pid_t parent = getpid();
  for (int i = 0; i < count; ++i) {
    const pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      // Fewer loops are accepted here, whereas RunProcesses ends the program when a fork fails.
      break;
    }
    if (child == 0) {
      DieWithParent(parent);  // never outlives the benchmark
      // Being volatile, the counter must really be written, so the endless loop cannot be removed.
      volatile std::uint64_t spin = 0;
      for (;;) spin = spin + 1;
    }
    children_.push_back(child);
  }
}

BusyLoops::~BusyLoops() { KillAll(children_); }

int TakeLoadOption(int& argc, char** argv) {
  int load = 0;
  // Kept arguments move down in place: {"p", "--load=4", "3"} becomes {"p", "3"} with argc 2, and
  // 4 is returned.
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

std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string line;
  std::getline(file, line);
  return line;
}

}  // namespace bench
