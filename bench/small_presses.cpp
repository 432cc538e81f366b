// Many small presses through a program's terminal form, `PROGRAM --stdin`,
// one line a press, each with a seed of its own (so each a fresh sequence),
// the answers written to /dev/null; beside it, in the same run, the seeded
// bare loop on one thread: a fresh MT19937 for every press, then the same
// samples of the same row (machine_figure.h). Medians of the repetitions.
//
//   small_presses PROGRAM [presses = 100000] [N = 1000] [repetitions = 7]
//     -> 100,000 presses of N = 1,000 of 2·sin(x) + 1 over [0, 3]; the goal:
//        at least 0.9 of the seeded bare loop's speed
//   small_presses PROGRAM 200000 1-20
//     -> 200,000 presses, N going 1, 2, … 20 and round again; the goal: at
//        least 150,000 presses a second
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "machine_figure.h"

namespace {

constexpr double kA = 0.0, kB = 3.0, kK = 2.0, kM = 1.0;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The count of press p: N, or 1 … 20 in turn.
std::int64_t CountOf(std::int64_t p, std::int64_t N, bool cycle) { return cycle ? 1 + p % 20 : N; }

// Runs `program --stdin` over `input`, its output to /dev/null: the wall
// seconds, or a negative number when it fails.
double TimeProgram(const std::string& program, const std::string& input) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return -1.0;
  if (child == 0) {
    if (std::freopen(input.c_str(), "r", stdin) == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr)
      _exit(127);
    execl(program.c_str(), program.c_str(), "--stdin", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: small_presses PROGRAM [presses] [N | 1-20] [repetitions]\n");
    return 2;
  }
  const std::string program = argv[1];
  const std::int64_t presses = argc > 2 ? std::atoll(argv[2]) : 100000;
  const std::string count = argc > 3 ? argv[3] : "1000";
  const bool cycle = count == "1-20";
  const std::int64_t N = cycle ? 0 : std::atoll(count.c_str());
  const int repetitions = argc > 4 ? std::atoi(argv[4]) : 7;

  char path[] = "/tmp/small_presses_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    std::perror("mkstemp");
    return 1;
  }
  close(fd);
  std::int64_t samples = 0;
  {
    std::ofstream input(path);
    for (std::int64_t p = 0; p < presses; ++p) {
      const std::int64_t n = CountOf(p, N, cycle);
      samples += n;
      input << "A=" << kA << " B=" << kB << " K=" << kK << " M=" << kM << " function=sin N=" << n
            << " seed=" << (p + 1) << '\n';
    }
  }

  std::vector<double> runs, bare;
  for (int r = 0; r < repetitions; ++r) {
    const double seconds = TimeProgram(program, path);
    if (seconds < 0) {
      std::fprintf(stderr, "%s --stdin failed\n", program.c_str());
      std::remove(path);
      return 1;
    }
    runs.push_back(seconds);
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t p = 0; p < presses; ++p)
      bench::Keep(bench::BareLoop(bench::SinRow{kK, kM}, kA, kB, static_cast<std::uint32_t>(p + 1), CountOf(p, N, cycle)));
    bare.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::remove(path);

  const double pressSeconds = Median(runs);
  const double bareSeconds = Median(bare);
  std::printf("load average %s\n", bench::LoadAverage().c_str());
  std::printf("%lld presses of N = %s (%lld samples), median of %d: %s --stdin %.3f s (%.1f M samples/s, %.0f presses/s),"
              " the seeded bare loop %.3f s: %.2f of its speed\n",
              static_cast<long long>(presses), count.c_str(), static_cast<long long>(samples), repetitions,
              program.c_str(), pressSeconds, static_cast<double>(samples) / pressSeconds / 1e6,
              static_cast<double>(presses) / pressSeconds, bareSeconds, bareSeconds / pressSeconds);
  std::printf("the program, each:");
  for (const double s : runs) std::printf(" %.3f", s);
  std::printf("\nthe bare loop, each:");
  for (const double s : bare) std::printf(" %.3f", s);
  std::printf("\n");
  return 0;
}
