// The in-order sum alone, summands given: steps per second of the plain x87
// loop and of the fast sum in each coding the CPU has, over the summands of
// every integrand of both programs (and sin x over [0, π]), handed over in
// chunks of 1000 as a press hands them. `unproved` is the share of steps the
// screen could not prove, redone in the x87 form; `rechained` the share where
// the chain had also guessed wrong.
//   sum/<coding>/<integrand>/cached   one block of 10,000 summands, cycled
//                                     (in the core's caches)
//   sum/<coding>/<integrand>/memory   10^6 distinct summands (from memory)
//   split/sin_0_pi                    the evaluators' share: summands split
//                                     into hi and lo
//
//   ordered_sum_bench [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "core/extended.h"
#include "core/sum/ordered_sum.h"
#include "fracquad/integrand.h"
#include "trigquad/integrand.h"

namespace {

using core::Extended;

constexpr std::int32_t kPressCount = 1000000;
constexpr std::int32_t kChunk = 1000;
constexpr std::int32_t kCachedCount = 10000;

struct Summands {
  std::vector<Extended> Y;
  std::vector<double> hi, lo;
};

template <typename Integrand>
Summands Draw(Integrand f, double A, double B, std::int32_t count) {
  std::mt19937 generator(1);
  Summands s;
  for (std::int32_t i = 0; i < count; ++i) {
    const double x = static_cast<double>((static_cast<Extended>(B) - A) * (static_cast<double>(generator()) * 0x1p-32) + A);
    s.Y.push_back(f(x));
  }
  s.hi.resize(s.Y.size());
  s.lo.resize(s.Y.size());
  core::SplitSummands(s.Y.data(), s.hi.data(), s.lo.data(), count);
  return s;
}

// press_bench's limits and coefficients, clear of every pole.
constexpr double kA = 0.1, kB = 1.4;
constexpr double K1 = 1.25, K2 = 0.75, M = 0.5, K = 2.0;

struct Integrand {
  const char* name;
  Summands (*draw)(std::int32_t count);
};

const Integrand kIntegrands[] = {
    {"sin_0_pi", [](std::int32_t n) { return Draw(trigquad::SinSummand{{1.0, 0.0}}, 0.0, 3.141592653589793, n); }},
    {"fracquad_sin", [](std::int32_t n) { return Draw(fracquad::SinSummand{{K1, K2, M}}, kA, kB, n); }},
    {"fracquad_cos", [](std::int32_t n) { return Draw(fracquad::CosSummand{{K1, K2, M}}, kA, kB, n); }},
    {"fracquad_tg", [](std::int32_t n) { return Draw(fracquad::TgSummand{{K1, K2, M}}, kA, kB, n); }},
    {"trigquad_sin", [](std::int32_t n) { return Draw(trigquad::SinSummand{{K, M}}, kA, kB, n); }},
    {"trigquad_cos", [](std::int32_t n) { return Draw(trigquad::CosSummand{{K, M}}, kA, kB, n); }},
    {"trigquad_tg", [](std::int32_t n) { return Draw(trigquad::TgSummand{{K, M}}, kA, kB, n); }},
    {"trigquad_ctg", [](std::int32_t n) { return Draw(trigquad::CtgSummand{{K, M}}, kA, kB, n); }},
};

void SumBench(benchmark::State& state, const Integrand* integrand, core::SumCoding coding, bool cached) {
  const Summands s = integrand->draw(cached ? kCachedCount : kPressCount);
  const auto count = static_cast<std::int32_t>(s.Y.size());
  std::int64_t redone = 0, rechained = 0;
  for (auto _ : state) {
    double S = 0.0;
    for (std::int32_t done = 0; done < kPressCount; done += kChunk) {
      const std::int32_t at = done % count;
      if (coding == core::SumCoding::kPlain) {
        S = core::AddInOrderPlain(S, s.Y.data() + at, kChunk).S;
      } else {
        const core::InOrderSum sum = core::AddInOrder(S, s.hi.data() + at, s.lo.data() + at, kChunk, coding);
        S = sum.S;
        redone += sum.redone;
        rechained += sum.rechained;
      }
    }
    benchmark::DoNotOptimize(S);
  }
  const auto steps = static_cast<double>(state.iterations()) * kPressCount;
  state.SetItemsProcessed(state.iterations() * kPressCount);
  state.counters["unproved_%"] = 100.0 * static_cast<double>(redone) / steps;
  state.counters["rechained_%"] = 100.0 * static_cast<double>(rechained) / steps;
}

// The evaluators' share: splitting each summand into hi and lo.
void SplitBench(benchmark::State& state) {
  Summands s = kIntegrands[0].draw(kCachedCount);
  for (auto _ : state) {
    core::SplitSummands(s.Y.data(), s.hi.data(), s.lo.data(), kCachedCount);
    benchmark::DoNotOptimize(s.lo.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCachedCount);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<core::SumCoding> codings{core::SumCoding::kPlain};
  for (const core::SumCoding coding : core::FastSumCodings()) codings.push_back(coding);
  for (const bool cached : {true, false}) {
    for (const Integrand& f : kIntegrands) {
      for (const core::SumCoding coding : codings) {
        const std::string name = std::string("sum/") + core::SumCodingName(coding) + "/" + f.name +
                                 (cached ? "/cached" : "/memory");
        benchmark::RegisterBenchmark(name.c_str(), SumBench, &f, coding, cached)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
      }
    }
  }
  benchmark::RegisterBenchmark("split/sin_0_pi", SplitBench)->UseRealTime();
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
