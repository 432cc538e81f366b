// Peak resident memory of one press of N samples, as a window runs it
// (trigquad's "sin", every core from the parallel threshold on). Run it once
// per count, each in a process of its own:
//
//   press_memory 10000
//   press_memory 100000000
//   press_memory 2147483647
//
// prints the count, the estimate, the seconds taken and the peak resident set
// in KiB, from getrusage.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/sum/sample_buffers.h"
#include "trigquad/integrand.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: press_memory N\n");
    return 2;
  }
  const auto N = static_cast<std::int32_t>(std::strtol(argv[1], nullptr, 10));
  const auto start = std::chrono::steady_clock::now();
  core::RandomSource source;
  source.Randomize(12345u);
  // On the stack, as in the windows' Button1Click.
  core::SampleBuffers buffers(source);
  buffers.ClearSampleBuffers();
  buffers.DrawSamples(0.0, 3.14159, N);
  const double S = buffers.SumIntegrand(trigquad::SinSummand{{1.0, 0.0}}, N);
  const double estimate = core::ScaleEstimate(0.0, 3.14159, S, N);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("N = %d: estimate %.6f in %.2f s, peak resident %ld KiB\n", N, estimate, seconds.count(),
              usage.ru_maxrss);
  return 0;
}
