// The cost per sample of the methods beside the mean-value repetitions
// (core/experiment/sampling_methods.h), against the machine in the same run:
//   one thread   20 repetitions of N = 10^6 of each method, and of the
//                mean-value press, against the bare loop (machine_figure.h)
//                over the same samples in one process;
//   every CPU    RunMethods over M = 60 × N = 10^6 (all three methods),
//                against the bare loop over as many samples shared among
//                as many processes as the process may use CPUs.
// A sample is one evaluation of f (hit-or-miss draws two words for it,
// antithetic one word for two samples). The integrand is trigquad's sin row,
// K·sin(x) + M, as the experiment sums it. The best of the runs counts; the
// load of the machine is printed before and after.
//
//   sampling_methods_bench [runs, default 3]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/experiment/experiment_runner.h"
#include "core/experiment/sampling_methods.h"
#include "core/sum/worker_pool.h"
#include "machine_figure.h"
#include "platform/usable_cpus.h"
#include "trigquad/integrand.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kA = 0.1, kB = 1.4;
constexpr double K = 2.0, M = 0.5;
constexpr std::int32_t kN = 1000000;
constexpr std::int32_t kRepetitions = 20;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

const core::ExperimentIntegrand& Sine() {
  static const core::ExperimentIntegrand sine(trigquad::kFamily[0], trigquad::Coefficients{K, M});
  return sine;
}

// kRepetitions of `method` on this thread.
double MethodSeconds(core::SamplingMethod method) {
  const core::BoundingBox box = core::BoundingBoxOf(Sine(), kA, kB);
  core::RandomSource source;
  const Clock::time_point start = Clock::now();
  double kept = 0.0;
  for (std::uint32_t r = 0; r < kRepetitions; ++r) {
    kept += core::RunMethodRepetition(method, source, Sine(), box, kA, kB, kN, r, core::MethodSeed(method, 1, kN, r))
                ->estimate;
  }
  const double seconds = Seconds(start);
  bench::Keep(kept);
  return seconds;
}

// kRepetitions of the mean-value press on this thread.
double MeanValueSeconds() {
  core::RandomSource source;
  const auto buffers = std::make_unique<core::SampleBuffers>(source);
  buffers->SetParallelism({.threads = 1});
  const Clock::time_point start = Clock::now();
  double kept = 0.0;
  for (std::uint32_t r = 0; r < kRepetitions; ++r)
    kept += core::RunRepetition(source, *buffers, Sine(), kA, kB, kN, r, core::RepetitionSeed(1, kN, r)).estimate;
  const double seconds = Seconds(start);
  bench::Keep(kept);
  return seconds;
}

template <typename F>
double Best(int runs, F f) {
  double best = 1e300;
  for (int run = 0; run < runs; ++run) best = std::min(best, f());
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  core::WorkerPool::SetUsableThreads(platform::UsableCpuCount());
  const int cpus = core::WorkerPool::UsableThreads();
  std::printf("usable CPUs %d (machine %d); load average before: %s\n", cpus, core::WorkerPool::MachineThreads(),
              bench::LoadAverage().c_str());

  const std::int64_t samples = static_cast<std::int64_t>(kRepetitions) * kN;
  const auto perSample = [samples](double seconds) { return seconds / static_cast<double>(samples) * 1e9; };
  const double machine =
      Best(runs, [&] { return bench::MachineCost(bench::SinRow{K, M}, kA, kB, samples, 1).seconds; });
  std::printf("one thread, %d x %d samples       ns/sample  x machine\n", kRepetitions, kN);
  std::printf("  %-28s %9.2f %9.2f\n", "machine (bare loop)", perSample(machine), 1.0);
  const double meanValue = Best(runs, MeanValueSeconds);
  std::printf("  %-28s %9.2f %9.2f\n", "mean-value press", perSample(meanValue), meanValue / machine);
  for (const core::SamplingMethod method : core::kSamplingMethods) {
    const double seconds = Best(runs, [method] { return MethodSeconds(method); });
    std::printf("  %-28s %9.2f %9.2f\n", std::string(core::MethodKey(method)).c_str(), perSample(seconds),
                seconds / machine);
  }

  // Every CPU: the three methods' 3·60 repetitions against the machine over
  // as many samples.
  const core::ExperimentPlan plan{.A = kA, .B = kB, .ladder = {kN}, .repetitions = 60, .seed = 1};
  const std::int64_t allSamples = 3LL * plan.repetitions * kN;
  const double allMachine =
      Best(runs, [&] { return bench::MachineCost(bench::SinRow{K, M}, kA, kB, allSamples, cpus).seconds; });
  const double allMethods = Best(runs, [&] {
    const Clock::time_point start = Clock::now();
    const core::MethodsRun run = core::RunMethods(plan, Sine());
    const double seconds = Seconds(start);
    for (const core::MethodRun& method : run.methods)
      if (method.steps.at(0).repetitions.size() != static_cast<std::size_t>(plan.repetitions)) std::exit(1);
    return seconds;
  });
  std::printf("every CPU, 3 x 60 x %d samples: machine %.3fs, RunMethods %.3fs (%.2fx), %.2f ns/sample/CPU\n", kN,
              allMachine, allMethods, allMethods / allMachine,
              allMethods * cpus / static_cast<double>(allSamples) * 1e9);
  std::printf("load average after: %s\n", bench::LoadAverage().c_str());
  return 0;
}
