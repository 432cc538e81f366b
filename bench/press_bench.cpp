// Samples per second of a whole press (reseed, clear, draw, sum, scale) for
// every integrand of both programs, against the machine's own figures taken
// in the same run:
//   bare/<f>       the bare loop on this thread: standard MT19937 draw, the
//                  integrand's x87 arithmetic inlined and unchecked, one
//                  addition stored as a double;
//   seq/<f>        the press on the calling thread alone;
//   cores:<k>/<f>  the press on k cores (k = 2, 4, … and all of them);
//   machine:<k>/<f>  the machine: k processes of the bare loop started
//                  together, each on N/k samples, nothing shared;
// each with its CPU time and context switches. Every press gathers the
// spread of its summands, as the windows' does, and reads the standard
// error from it.
// Then the parallel threshold: one thread against all cores for small
// counts, with the windows' recorder off and on. Then the windows' recorder:
// a press of 10^8 samples on all cores with and without
// core::ConvergenceRecord. Then the one-thread floor of a parallel press: the
// in-order sum alone, in the plain x87 loop and in the guess-and-check coding.
// After the runs a table gives, per integrand, the press against its bare
// loop on one core, and on each core count the press against the machine;
// the best of the repetitions counts. --load runs it all beside 15 busy loops
// (--load=K: K of them).
//
//   press_bench [--load[=K]] [--benchmark_repetitions=3] [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "core/sum/sample_buffers.h"
#include "core/extended.h"
#include "core/sum/convergence_record.h"
#include "core/sum/ordered_sum.h"
#include "core/sum/worker_pool.h"
#include "machine_figure.h"
#include "fracquad/integrand.h"
#include "platform/usable_cpus.h"
#include "trigquad/integrand.h"

namespace {

using core::Extended;

constexpr std::int32_t kPressCount = 1000000;
constexpr double kA = 0.1, kB = 1.4;  // clear of the poles of every integrand
constexpr double K1 = 1.25, K2 = 0.75, M = 0.5, K = 2.0;

// The windows' own summands, and the same arithmetic unchecked for the
// bare loops.
template <typename Summand>
Summand Make() {
  if constexpr (std::is_base_of_v<fracquad::Coefficients, Summand>) {
    return Summand{{K1, K2, M}};
  } else {
    return Summand{{K, M}};
  }
}

void SetCost(benchmark::State& state, const bench::Cost& cost, std::int64_t samples) {
  state.counters["cpu_ns"] = 1e9 * cost.cpuSeconds / static_cast<double>(samples);  // CPU time per sample
  state.counters["switches"] = static_cast<double>(cost.contextSwitches) / static_cast<double>(state.iterations());
}

// One press as a window runs it, with the window's summand inlined and its
// standard error read; the buffers are made once, as a window's are a fixed
// local. With `kRecord`, the windows' recorder listens too.
template <typename Summand, bool kRecord = false>
void PressBench(benchmark::State& state, int threads, std::int32_t N) {
  core::RandomSource source;
  auto buffers = std::make_unique<core::SampleBuffers>(source);
  buffers->SetParallelism({.threads = threads, .threshold = 1});
  std::uint32_t tick = 1;
  const bench::Cost before = bench::ProcessCost();
  for (auto _ : state) {
    source.Randomize(tick++);
    std::optional<core::ConvergenceRecord> record;
    if constexpr (kRecord) {
      record.emplace(kA, kB, N);
      buffers->SetRecorder(&*record);
    }
    buffers->ClearSampleBuffers();
    buffers->DrawSamples(kA, kB, N);
    const double S = buffers->SumIntegrand(Make<Summand>(), N);
    benchmark::DoNotOptimize(core::ScaleEstimate(kA, kB, S, N));
    benchmark::DoNotOptimize(buffers->Spread().StandardError(kA, kB));
    buffers->SetRecorder(nullptr);
  }
  const bench::Cost after = bench::ProcessCost();
  state.SetItemsProcessed(state.iterations() * N);
  SetCost(state, {0.0, after.cpuSeconds - before.cpuSeconds, after.contextSwitches - before.contextSwitches},
          state.iterations() * N);
}

Extended Argument(double x) { return static_cast<Extended>(K2) * x + M; }

// The integrands unchecked, each a type of its own so that the bare loop
// inlines it, as the press inlines the window's summand.
struct BareFracSin {
  Extended operator()(double x) const { return static_cast<Extended>(K1) * x / core::FpuSin(Argument(x)); }
};
struct BareFracCos {
  Extended operator()(double x) const { return static_cast<Extended>(K1) * x / core::FpuCos(Argument(x)); }
};
struct BareFracTg {
  Extended operator()(double x) const {
    return core::FpuSin(Argument(x)) * (static_cast<Extended>(K1) * x) / core::FpuCos(Argument(x));
  }
};
struct BareTrigSin {
  Extended operator()(double x) const { return K * core::FpuSin(x) + M; }
};
struct BareTrigCos {
  Extended operator()(double x) const { return K * core::FpuCos(x) + M; }
};
struct BareTrigTg {
  Extended operator()(double x) const { return K * core::FpuSin(x) / core::FpuCos(x) + M; }
};
struct BareTrigCtg {
  Extended operator()(double x) const { return K * core::FpuCos(x) / core::FpuSin(x) + M; }
};

template <typename F>
double Bare(std::uint32_t seed, std::int64_t N) {
  return bench::BareLoop(F{}, kA, kB, seed, N);
}

template <typename F>
bench::Cost Machine(std::int64_t N, int processes) {
  return bench::MachineCost(F{}, kA, kB, N, processes);
}

struct Integrand {
  const char* name;
  void (*press)(benchmark::State&, int threads, std::int32_t N);
  double (*bare)(std::uint32_t seed, std::int64_t N);
  bench::Cost (*machine)(std::int64_t N, int processes);
};

template <typename Summand, typename BareIntegrand>
constexpr Integrand Row(const char* name) {
  return {name, PressBench<Summand>, Bare<BareIntegrand>, Machine<BareIntegrand>};
}

const Integrand kIntegrands[] = {
    Row<fracquad::SinSummand, BareFracSin>("fracquad_sin"),
    Row<fracquad::CosSummand, BareFracCos>("fracquad_cos"),
    Row<fracquad::TgSummand, BareFracTg>("fracquad_tg"),
    Row<trigquad::SinSummand, BareTrigSin>("trigquad_sin"),
    Row<trigquad::CosSummand, BareTrigCos>("trigquad_cos"),
    Row<trigquad::TgSummand, BareTrigTg>("trigquad_tg"),
    Row<trigquad::CtgSummand, BareTrigCtg>("trigquad_ctg"),
};

void BareBench(benchmark::State& state, const Integrand* integrand, std::int32_t N) {
  std::uint32_t tick = 1;
  const bench::Cost before = bench::ProcessCost();
  for (auto _ : state) benchmark::DoNotOptimize(integrand->bare(tick++, N));
  const bench::Cost after = bench::ProcessCost();
  state.SetItemsProcessed(state.iterations() * N);
  SetCost(state, {0.0, after.cpuSeconds - before.cpuSeconds, after.contextSwitches - before.contextSwitches},
          state.iterations() * N);
}

// The machine: k processes of the bare loop at once, each on its own share.
void MachineBench(benchmark::State& state, const Integrand* integrand, int processes, std::int32_t N) {
  bench::Cost total;
  for (auto _ : state) {
    const bench::Cost cost = integrand->machine(N, processes);
    state.SetIterationTime(cost.seconds);
    total.cpuSeconds += cost.cpuSeconds;
    total.contextSwitches += cost.contextSwitches;
  }
  state.SetItemsProcessed(state.iterations() * N);
  SetCost(state, total, state.iterations() * N);
}

// A block of trigquad's sin summands, as a press makes them.
std::vector<Extended> FloorSummands() {
  std::vector<Extended> summands(core::kSampleCapacity);
  std::mt19937 generator(7u);
  for (Extended& y : summands) y = K * core::FpuSin(kA + (kB - kA) * (static_cast<double>(generator()) * 0x1p-32)) + M;
  return summands;
}

// What one thread of a parallel press must do alone, per sample: add the
// evaluated summands in order, each sum stored as a double.
void SerialFloorBench(benchmark::State& state) {
  const std::vector<Extended> summands = FloorSummands();
  for (auto _ : state) {
    double S = 0.0;
    for (const Extended y : summands) S = core::StoreDouble(y + S);
    benchmark::DoNotOptimize(S);
  }
  state.SetItemsProcessed(state.iterations() * core::kSampleCapacity);
}

// The same in the coding the parallel press runs, over the split summands.
void FastFloorBench(benchmark::State& state) {
  const std::vector<Extended> summands = FloorSummands();
  std::vector<double> hi(summands.size()), lo(summands.size());
  core::SplitSummands(summands.data(), hi.data(), lo.data(), core::kSampleCapacity);
  for (auto _ : state) {
    benchmark::DoNotOptimize(core::AddInOrder(0.0, hi.data(), lo.data(), core::kSampleCapacity).S);
  }
  state.SetItemsProcessed(state.iterations() * core::kSampleCapacity);
}

constexpr std::int32_t kRecordedCount = 100000000;

std::vector<int> CoreCounts() {
  std::vector<int> counts;
  const int all = core::WorkerPool::UsableThreads();
  for (int k = 2; k < all; k *= 2) counts.push_back(k);
  if (all > 1) counts.push_back(all);
  return counts;
}

// Keeps, of every benchmark, the figures of its best run, for the table.
struct Figures {
  double samplesPerSecond = 0.0;
  double cpuNanosPerSample = 0.0;
  double switches = 0.0;
};

class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      const auto it = run.counters.find("items_per_second");
      if (it == run.counters.end()) continue;
      Figures& best = best_[run.run_name.function_name];
      if (static_cast<double>(it->second) <= best.samplesPerSecond) continue;
      best.samplesPerSecond = it->second;
      const auto counter = [&](const char* name) {
        const auto found = run.counters.find(name);
        return found == run.counters.end() ? 0.0 : static_cast<double>(found->second);
      };
      best.cpuNanosPerSample = counter("cpu_ns");
      best.switches = counter("switches");
    }
    ConsoleReporter::ReportRuns(runs);
  }
  Figures Of(const std::string& name) const {
    const auto it = best_.find(name);
    return it == best_.end() ? Figures{} : it->second;
  }
  double SamplesPerSecond(const std::string& name) const { return Of(name).samplesPerSecond; }

 private:
  std::map<std::string, Figures> best_;
};

std::string Name(const char* kind, const char* integrand) { return std::string(kind) + "/" + integrand; }

std::string CoresName(const char* kind, int k, const char* integrand) {
  return std::string(kind) + ":" + std::to_string(k) + "/" + integrand;
}

const std::int32_t kThresholdCounts[] = {5000, 10000, 20000, 30000, 50000, 100000};

double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

void PrintTable(const Recorder& recorder, int load) {
  const std::vector<int> cores = CoreCounts();
  std::printf("\nload: %d busy loops of ours; load average at the end %s\n", load, bench::LoadAverage().c_str());
  std::printf("N = %d, million samples per second; press/bare: the press's speed over its bare loop's on one\n"
              "core (goal >= 0.9); on k cores: the press, the machine (k processes of the bare loop at once),\n"
              "speed: the press's over the machine's (goal >= 0.8), cpu: the press's CPU time over the\n"
              "machine's for the same samples (goal <= 1.15)\n",
              kPressCount);
  std::printf("%-13s %6s %6s %6s", "integrand", "bare", "seq", "p/bare");
  for (const int k : cores) std::printf(" | %2d: press mach speed  cpu", k);
  std::printf("\n");
  for (const Integrand& f : kIntegrands) {
    const double bare = recorder.SamplesPerSecond(Name("bare", f.name));
    const double seq = recorder.SamplesPerSecond(Name("seq", f.name));
    std::printf("%-13s %6.2f %6.2f %6.3f", f.name, bare / 1e6, seq / 1e6, Ratio(seq, bare));
    for (const int k : cores) {
      const Figures press = recorder.Of(CoresName("cores", k, f.name));
      const Figures machine = recorder.Of(CoresName("machine", k, f.name));
      std::printf(" | %8.1f %5.1f %5.2f %4.2f", press.samplesPerSecond / 1e6, machine.samplesPerSecond / 1e6,
                  Ratio(press.samplesPerSecond, machine.samplesPerSecond),
                  Ratio(press.cpuNanosPerSample, machine.cpuNanosPerSample));
    }
    std::printf("\n");
  }
  std::printf("\nparallel threshold (%s): all cores over one thread\n", kIntegrands[4].name);
  for (const std::int32_t N : kThresholdCounts) {
    const double one = recorder.SamplesPerSecond("threshold/seq/" + std::to_string(N));
    const double all = recorder.SamplesPerSecond("threshold/all/" + std::to_string(N));
    std::printf("  N = %6d: %5.2fx\n", N, Ratio(all, one));
  }
  const double below = recorder.SamplesPerSecond("recorded/seq/9999");
  const double at = recorder.SamplesPerSecond("recorded/all/10000");
  std::printf("with the recorder (%s): one thread at N = 9,999 %.3f ms, all cores at 10,000 %.3f ms: %.2fx the "
              "time (goal <= 2)\n",
              kIntegrands[3].name, 1e3 * Ratio(9999, below), 1e3 * Ratio(10000, at),
              Ratio(Ratio(10000, at), Ratio(9999, below)));
  const Figures without = recorder.Of("recorder/without");
  const Figures recorded = recorder.Of("recorder/with");
  std::printf("\nthe windows' recorder, N = %d on all cores: %.2f Ms/s without, %.2f with: %+.2f%% time; "
              "context switches a press: %.0f without, %.0f with\n",
              kRecordedCount, without.samplesPerSecond / 1e6, recorded.samplesPerSecond / 1e6,
              recorded.samplesPerSecond > 0 ? 100.0 * (without.samplesPerSecond / recorded.samplesPerSecond - 1.0) : 0.0,
              without.switches, recorded.switches);
  std::printf("\nin-order sum alone: %.2f million samples per second plain, %.2f guess-and-check (%s)\n",
              recorder.SamplesPerSecond("serial_floor") / 1e6, recorder.SamplesPerSecond("fast_floor") / 1e6,
              core::SumCodingName(core::BestSumCoding()));
}

}  // namespace

int main(int argc, char** argv) {
  const int load = bench::TakeLoadOption(argc, argv);
  benchmark::Initialize(&argc, argv);
  // As the windows do: as many threads as the process may use.
  core::WorkerPool::SetUsableThreads(platform::UsableCpuCount());
  for (const Integrand& f : kIntegrands) {
    benchmark::RegisterBenchmark(Name("bare", f.name).c_str(), BareBench, &f, kPressCount)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(Name("seq", f.name).c_str(), f.press, 1, kPressCount)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (const int k : CoreCounts()) {
      benchmark::RegisterBenchmark(CoresName("cores", k, f.name).c_str(), f.press, k, kPressCount)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      benchmark::RegisterBenchmark(CoresName("machine", k, f.name).c_str(), MachineBench, &f, k, kPressCount)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime();
    }
  }
  for (const std::int32_t N : kThresholdCounts) {
    benchmark::RegisterBenchmark(("threshold/seq/" + std::to_string(N)).c_str(), kIntegrands[4].press, 1, N)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("threshold/all/" + std::to_string(N)).c_str(), kIntegrands[4].press, 0, N)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
  }
  // Each side of the threshold with the windows' recorder on, as the windows press.
  benchmark::RegisterBenchmark("recorded/seq/9999", PressBench<trigquad::SinSummand, true>, 1, 9999)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("recorded/all/10000", PressBench<trigquad::SinSummand, true>, 0, 10000)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
  // Taken in turns, the best of nine each: other work on the machine moves a
  // single press by more than the recorder costs.
  for (int turn = 0; turn < 9; ++turn) {
    benchmark::RegisterBenchmark("recorder/without", PressBench<trigquad::SinSummand>, 0, kRecordedCount)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::RegisterBenchmark("recorder/with", PressBench<trigquad::SinSummand, true>, 0, kRecordedCount)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
  }
  benchmark::RegisterBenchmark("serial_floor", SerialFloorBench)->UseRealTime();
  benchmark::RegisterBenchmark("fast_floor", FastFloorBench)->UseRealTime();
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const bench::BusyLoops busy(load);
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  PrintTable(recorder, load);
  benchmark::Shutdown();
  return 0;
}
