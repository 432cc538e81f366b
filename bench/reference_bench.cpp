// The time of the reference value for the hardest rows of the table of
// integrals: next to a pole, where the adaptive rule halves its way down to
// the pole, and large coefficients; the rows that need binary128. The
// closed forms for comparison.
#include <benchmark/benchmark.h>

#include <string_view>

#include "reference/reference_rows.h"

namespace {

void BM_Reference(benchmark::State& state, std::string_view name) {
  const reference_rows::Row* found = nullptr;
  for (const reference_rows::Row& r : reference_rows::kRows)
    if (r.name == name) found = &r;
  if (found == nullptr) {
    state.SkipWithError("no such row");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(reference_rows::Reference(*found).value);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Reference, sin_next_to_pi, "frac sin next to pi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference, cos_next_to_half_pi, "frac cos next to half pi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference, cos_large_K2_next_to_a_pole, "frac cos large K2 next to a pole")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference, tg_next_to_a_pole, "frac tg next to a pole")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference, sin_large_K2, "frac sin large K2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference, removable_point, "frac sin removable point at 0")->Unit(benchmark::kMillisecond);
// In binary128, where extended precision falls short.
BENCHMARK_CAPTURE(BM_Reference, large_M, "large M frac sin 2^60")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference, large_x, "large x frac cos 1e10")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference, end_an_ulp_short_of_a_pole, "ulp end frac cos short of half pi")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference, end_1e_12_before_a_pole, "near pole frac cos 1e-12 before half pi")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference, closed_form_tg_large_K, "trig tg large K")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
