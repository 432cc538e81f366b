// The experiment of many presses against the machine, for the same number
// of samples, M·N = 2·10^8:
//   M = 10,000 × N = 20,000   every repetition a one-thread press, side by side;
//   M = 20 × N = 10^7         whole rounds side by side, the rest through the
//                             parallel sum.
// The machine's figure: the bare loop (a standard MT19937 draw, the x87
// sine, one extended addition stored as a double, the integrand inlined, no
// checks) over the same samples shared among as many processes as the
// process may use CPUs, nothing shared between them. The integrand is
// trigquad's sin row, K·sin(x) + M. The best of the runs counts for each;
// the load of the machine is printed before and after, as other work on it
// slows both figures alike only when it is steady. Then the same again
// beside busy loops of its own on half the CPUs. Each experiment runs twice:
// as it is, and with what is done of its count handed out every 0.1 s, ten
// times as often as the window's tab takes it (the repetitions copied, then
// summarised, as the tab does): the runs here last about a second.
//
//   experiment_bench [runs, default 3]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/experiment/experiment.h"
#include "core/experiment/experiment_runner.h"
#include "core/sum/worker_pool.h"
#include "machine_figure.h"
#include "platform/usable_cpus.h"
#include "trigquad/integrand.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kA = 0.1, kB = 1.4;
constexpr double K = 2.0, M = 0.5;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The bare loop over `samples` in `processes` processes at once.
double MachineSeconds(std::int64_t samples, int processes) {
  return bench::MachineCost(bench::SinRow{K, M}, kA, kB, samples, processes).seconds;
}

double ExperimentSeconds(std::int32_t repetitions, std::int32_t N, std::uint32_t seed, bool handOuts = false) {
  const core::ExperimentIntegrand sine(trigquad::kFamily[0], trigquad::Coefficients{K, M});
  const core::ExperimentPlan plan{.A = kA, .B = kB, .ladder = {N}, .repetitions = repetitions, .seed = seed};
  std::int64_t heard = 0;
  core::ExperimentHandOut handOut;
  if (handOuts) {
    handOut.hear = [&heard, N](const core::ExperimentStep& soFar) {
      heard += core::Summarise(N, soFar.repetitions, 0.5L).repetitions;
    };
    handOut.every = std::chrono::milliseconds(100);
  }
  const Clock::time_point start = Clock::now();
  const core::ExperimentRun run = core::RunExperiment(plan, sine, {}, handOut);
  const double seconds = Seconds(start);
  const core::StepSummary summary = core::Summarise(N, run.steps.at(0).repetitions, std::nullopt);
  if (handOuts && heard == 0) std::fprintf(stderr, "no hand-out in %.3f s\n", seconds);
  if (summary.estimated != repetitions) {
    std::fprintf(stderr, "only %lld of %d repetitions estimated\n", static_cast<long long>(summary.estimated),
                 repetitions);
    std::exit(1);
  }
  return seconds;
}

struct Case {
  std::int32_t repetitions;
  std::int32_t N;
};

void RunCases(int runs, int cpus) {
  const Case cases[] = {{10000, 20000}, {20, 10000000}};
  std::printf("%-22s %9s %9s %7s %12s %-6s %10s %7s\n", "M x N", "machine", "experiment", "ratio", "goal", "",
              "hand-outs", "ratio");
  for (const Case& c : cases) {
    const std::int64_t samples = static_cast<std::int64_t>(c.repetitions) * c.N;
    double machine = 1e300;
    double experiment = 1e300;
    double handedOut = 1e300;
    // Alternated, so that a change of load meets all three.
    for (int run = 0; run < runs; ++run) {
      machine = std::min(machine, MachineSeconds(samples, cpus));
      experiment = std::min(experiment, ExperimentSeconds(c.repetitions, c.N, static_cast<std::uint32_t>(run) + 1));
      handedOut =
          std::min(handedOut, ExperimentSeconds(c.repetitions, c.N, static_cast<std::uint32_t>(run) + 1, true));
    }
    const double goal = 1.25 * machine + 0.2;
    const std::string name = std::to_string(c.repetitions) + " x " + std::to_string(c.N);
    std::printf("%-22s %8.3fs %8.3fs %6.2fx %11.3fs %-6s %9.3fs %6.2fx\n", name.c_str(), machine, experiment,
                experiment / machine, goal, experiment <= goal ? "met" : "MISSED", handedOut, handedOut / machine);
    // Where some repetitions go through the parallel sum, each part alone.
    const std::int32_t sideBySide = core::SideBySide(c.repetitions, c.N, cpus);
    if (sideBySide > 0 && sideBySide < c.repetitions) {
      double together = 1e300;
      double parallel = 1e300;
      for (int run = 0; run < runs; ++run) {
        together = std::min(together, ExperimentSeconds(sideBySide, c.N, 100u + static_cast<std::uint32_t>(run)));
        parallel = std::min(parallel,
                            ExperimentSeconds(c.repetitions - sideBySide, c.N, 200u + static_cast<std::uint32_t>(run)));
      }
      std::printf("  of which %d side by side %.3fs, %d through the parallel sum %.3fs (the machine's share %.3fs)\n",
                  sideBySide, together, c.repetitions - sideBySide, parallel,
                  machine * (c.repetitions - sideBySide) / c.repetitions);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  core::WorkerPool::SetUsableThreads(platform::UsableCpuCount());
  const int cpus = core::WorkerPool::UsableThreads();
  std::printf("usable CPUs %d (machine %d); load average before: %s\n", cpus, core::WorkerPool::MachineThreads(),
              bench::LoadAverage().c_str());
  RunCases(runs, cpus);
  // The same beside busy loops of our own on half the CPUs: the experiment
  // and the machine share what is left alike.
  const int busy = (cpus + 1) / 2;
  std::printf("\nbeside %d busy loops; load average: %s\n", busy, bench::LoadAverage().c_str());
  {
    const bench::BusyLoops loops(busy);
    RunCases(runs, cpus);
  }
  std::printf("load average after: %s\n", bench::LoadAverage().c_str());
  return 0;
}
