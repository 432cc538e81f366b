// Samples per second of a whole press (reseed, clear, draw, sum, scale) for
// every integrand of both programs:
//   bare/<f>       a bare reference loop: standard MT19937 draw, the same x87
//                  arithmetic without checks, one addition stored as a double;
//   seq/<f>        the press on the calling thread alone;
//   cores:<k>/<f>  the press on k cores (k = 2, 4, … and all of them);
//   bare_cores:<k>/<f>  the bare loop on k cores at once, each on its own
//                  share: the machine's own scaling, the ceiling of a press's;
// Every press gathers the spread of its summands, as the windows' does, and
// reads the standard error from it.
// Then the parallel threshold: one thread against all cores for small counts.
// Then the windows' recorder: a press of 10^8 samples on all cores with and
// without core::ConvergenceRecord.
// Then the one-thread floor of a parallel press: the in-order sum alone, in
// the plain x87 loop and in the guess-and-check coding.
// After the runs a table gives, per integrand, the press against its bare
// loop on one core, and on each core count the press against the machine;
// the best of the repetitions counts.
//
//   press_bench [--benchmark_repetitions=3] [Google Benchmark flags]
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

#include "core/estimator.h"
#include "core/extended.h"
#include "core/convergence_record.h"
#include "core/ordered_sum.h"
#include "core/worker_pool.h"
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

// One press as a window runs it, with the window's summand inlined and its
// standard error read; the buffers are made once, as a window's are a fixed
// local. With `kRecord`, the windows' recorder listens too.
template <typename Summand, bool kRecord = false>
void PressBench(benchmark::State& state, int threads, std::int32_t N) {
  core::RandomSource source;
  auto buffers = std::make_unique<core::SampleBuffers>(source);
  buffers->SetParallelism({.threads = threads, .threshold = 1});
  std::uint32_t tick = 1;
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
  state.SetItemsProcessed(state.iterations() * N);
}

struct Integrand {
  const char* name;
  void (*press)(benchmark::State&, int threads, std::int32_t N);
  Extended (*bare)(double);
};

Extended Argument(double x) { return static_cast<Extended>(K2) * x + M; }

const Integrand kIntegrands[] = {
    {"fracquad_sin", PressBench<fracquad::SinSummand>,
     [](double x) { return static_cast<Extended>(K1) * x / core::FpuSin(Argument(x)); }},
    {"fracquad_cos", PressBench<fracquad::CosSummand>,
     [](double x) { return static_cast<Extended>(K1) * x / core::FpuCos(Argument(x)); }},
    {"fracquad_tg", PressBench<fracquad::TgSummand>,
     [](double x) { return core::FpuSin(Argument(x)) * (static_cast<Extended>(K1) * x) / core::FpuCos(Argument(x)); }},
    {"trigquad_sin", PressBench<trigquad::SinSummand>, [](double x) { return K * core::FpuSin(x) + M; }},
    {"trigquad_cos", PressBench<trigquad::CosSummand>, [](double x) { return K * core::FpuCos(x) + M; }},
    {"trigquad_tg", PressBench<trigquad::TgSummand>, [](double x) { return K * core::FpuSin(x) / core::FpuCos(x) + M; }},
    {"trigquad_ctg", PressBench<trigquad::CtgSummand>, [](double x) { return K * core::FpuCos(x) / core::FpuSin(x) + M; }},
};

double BareLoop(Extended (*f)(double), std::uint32_t seed, std::int32_t N) {
  std::mt19937 generator(seed);
  const Extended width = static_cast<Extended>(kB) - kA;
  double S = 0.0;
  for (std::int32_t I = 0; I < N; ++I) {
    const double x = static_cast<double>(width * (static_cast<double>(generator()) * 0x1p-32) + kA);
    S = static_cast<double>(f(x) + S);
  }
  return S;
}

void BareBench(benchmark::State& state, const Integrand* integrand, std::int32_t N) {
  std::uint32_t tick = 1;
  for (auto _ : state) benchmark::DoNotOptimize(BareLoop(integrand->bare, tick++, N));
  state.SetItemsProcessed(state.iterations() * N);
}

// The bare loop on k cores at once, each on its own share of the samples
// with nothing shared: what the machine gives, before any press machinery.
struct BareShares {
  const Integrand* integrand;
  int threads;
  std::int32_t N;
  std::vector<double> sums;
};

void BareShare(void* context, int worker) {
  auto* shares = static_cast<BareShares*>(context);
  shares->sums[static_cast<std::size_t>(worker)] =
      BareLoop(shares->integrand->bare, static_cast<std::uint32_t>(worker) + 1, shares->N / shares->threads);
}

void BareCoresBench(benchmark::State& state, const Integrand* integrand, int threads, std::int32_t N) {
  const std::optional<core::WorkerPool::Lease> lease = core::WorkerPool::Shared().TryLease();
  if (!lease) {
    state.SkipWithError("the pool is taken");
    return;
  }
  core::WorkerPool& pool = lease->Pool();
  BareShares shares{integrand, threads, N, std::vector<double>(static_cast<std::size_t>(threads))};
  for (auto _ : state) {
    pool.Start(threads - 1, BareShare, &shares);
    BareShare(&shares, threads - 1);
    pool.Wait();
    benchmark::DoNotOptimize(shares.sums.data());
  }
  state.SetItemsProcessed(state.iterations() * N);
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

// Keeps the best time per sample of every run, for the table.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      const auto it = run.counters.find("items_per_second");
      if (it == run.counters.end()) continue;
      double& best = best_[run.run_name.function_name];
      best = std::max(best, static_cast<double>(it->second));
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double SamplesPerSecond(const std::string& name) const {
    const auto it = best_.find(name);
    return it == best_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> best_;
};

std::string Name(const char* kind, const char* integrand) { return std::string(kind) + "/" + integrand; }

std::string CoresName(int k, const char* integrand) { return "cores:" + std::to_string(k) + "/" + integrand; }

const std::int32_t kThresholdCounts[] = {5000, 10000, 20000, 30000, 50000, 100000};

void PrintTable(const Recorder& recorder) {
  const std::vector<int> cores = CoreCounts();
  std::printf("\nN = %d, million samples per second; press/bare: time of the press over its bare loop;\n"
              "on k cores: the press, the machine (the bare loop run independently on k cores, nothing\n"
              "shared) and the press over the machine\n",
              kPressCount);
  std::printf("%-14s %6s %6s %10s", "integrand", "bare", "seq", "press/bare");
  for (const int k : cores) std::printf(" | %2d: press machine  ratio", k);
  std::printf("\n");
  for (const Integrand& f : kIntegrands) {
    const double bare = recorder.SamplesPerSecond(Name("bare", f.name));
    const double seq = recorder.SamplesPerSecond(Name("seq", f.name));
    std::printf("%-14s %6.2f %6.2f %10.3f", f.name, bare / 1e6, seq / 1e6, seq > 0 ? bare / seq : 0.0);
    for (const int k : cores) {
      const double parallel = recorder.SamplesPerSecond(CoresName(k, f.name));
      const double machine = recorder.SamplesPerSecond("bare_" + CoresName(k, f.name));
      std::printf(" | %9.1f %7.1f %5.0f%%", parallel / 1e6, machine / 1e6, machine > 0 ? 100.0 * parallel / machine : 0.0);
    }
    std::printf("\n");
  }
  std::printf("\nparallel threshold (%s): all cores over one thread\n", kIntegrands[4].name);
  for (const std::int32_t N : kThresholdCounts) {
    const double one = recorder.SamplesPerSecond("threshold/seq/" + std::to_string(N));
    const double all = recorder.SamplesPerSecond("threshold/all/" + std::to_string(N));
    std::printf("  N = %6d: %5.2fx\n", N, one > 0 ? all / one : 0.0);
  }
  const double bare = recorder.SamplesPerSecond("recorder/without");
  const double recorded = recorder.SamplesPerSecond("recorder/with");
  std::printf("\nthe windows' recorder, N = %d on all cores: %.2f Ms/s without, %.2f with: %+.2f%% time\n",
              kRecordedCount, bare / 1e6, recorded / 1e6, recorded > 0 ? 100.0 * (bare / recorded - 1.0) : 0.0);
  std::printf("\nin-order sum alone: %.2f million samples per second plain, %.2f guess-and-check (%s)\n",
              recorder.SamplesPerSecond("serial_floor") / 1e6, recorder.SamplesPerSecond("fast_floor") / 1e6,
              core::SumCodingName(core::BestSumCoding()));
}

}  // namespace

int main(int argc, char** argv) {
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
      benchmark::RegisterBenchmark(CoresName(k, f.name).c_str(), f.press, k, kPressCount)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      benchmark::RegisterBenchmark(("bare_" + CoresName(k, f.name)).c_str(), BareCoresBench, &f, k, kPressCount)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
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
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  PrintTable(recorder);
  benchmark::Shutdown();
  return 0;
}
