// A chunk of the windows' summands is made in one pass, each summand split
// and gathered as it comes; where that pass cannot stand (a split that is
// not exact, a summand that is not finite, a flag raised) the chunk is made
// again the long way. Either way a press must be the press of the checked
// steps: the same S, spread, summands and error, on one thread and on all
// cores.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "row_name.h"
#include "core/errors.h"
#include "core/sum/sample_buffers.h"
#include "trigquad/integrand.h"

namespace {

using core::Extended;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Outcome {
  double S = 0.0;
  core::Moments spread;
  std::string error;
  std::vector<Extended> summands;
};

template <typename F>
Outcome Press(const F& f, core::Parallelism parallelism) {
  constexpr std::int32_t N = 23456;  // two blocks and part of a third, the last chunk short
  core::RandomSource source;
  source.Randomize(777u);
  auto buffers = std::make_unique<core::SampleBuffers>(source);
  buffers->SetParallelism(parallelism);
  buffers->DrawSamples(0.25, 2.5, N);
  Outcome outcome;
  try {
    outcome.S = buffers->SumIntegrand(f, N, [&](Extended y) { outcome.summands.push_back(y); });
    outcome.spread = buffers->Spread().Total();
  } catch (const std::exception& e) {
    outcome.error = typeid(e).name();
  }
  return outcome;
}

bool SameBits(const Extended& a, const Extended& b) { return std::memcmp(&a, &b, 10) == 0; }

void ExpectSame(const Outcome& got, const Outcome& checked) {
  EXPECT_EQ(std::memcmp(&got.S, &checked.S, sizeof got.S), 0) << got.S << " against " << checked.S;
  EXPECT_EQ(got.error, checked.error);
  EXPECT_EQ(got.spread.count, checked.spread.count);
  EXPECT_TRUE(SameBits(got.spread.mean, checked.spread.mean) && SameBits(got.spread.m2, checked.spread.m2));
  ASSERT_EQ(got.summands.size(), checked.summands.size());
  for (std::size_t i = 0; i < got.summands.size(); ++i)
    ASSERT_TRUE(SameBits(got.summands[i], checked.summands[i])) << "summand " << i + 1;
}

struct SplitRow {
  const char* name;
  trigquad::Coefficients coefficients;
  const char* expected;  // the error's type, empty for none
};

class OnePassChunk : public testing::TestWithParam<SplitRow> {};

TEST_P(OnePassChunk, GivesTheCheckedPress) {
  const SplitRow& row = GetParam();
  const trigquad::SinSummand f{row.coefficients};
  const Outcome checked = Press([f](double x) { return f(x); }, {.threads = 1});
  EXPECT_EQ(checked.error, row.expected);
  for (const core::Parallelism parallelism : {core::Parallelism{.threads = 1}, core::Parallelism{.threads = 0, .threshold = 1}}) {
    SCOPED_TRACE(parallelism.threads == 1 ? "one thread" : "all cores");
    ExpectSame(Press(f, parallelism), checked);
  }
}

const char* const kOverflow = typeid(core::EOverflow).name();
const char* const kInvalidOp = typeid(core::EInvalidOp).name();

INSTANTIATE_TEST_SUITE_P(
    Rows, OnePassChunk,
    testing::Values(SplitRow{"ordinary summands", {2.0, 0.5}, ""},
                    // K·sin x far below the least normal double: hi is
                    // subnormal and lo is lost, so no split is exact.
                    SplitRow{"summands far below the double range", {1e-320, 0.0}, ""},
                    SplitRow{"summands just above the least normal double", {0x1p-1010, 0.0}, ""},
                    // Over 1.8e308 wherever sin x > 0.8: S overflows at the first.
                    SplitRow{"summands beyond the double range", {1e308, 1e308}, kOverflow},
                    SplitRow{"an infinite coefficient", {kInf, 0.0}, kOverflow},
                    SplitRow{"a coefficient that is not a number", {1.0, std::numeric_limits<double>::quiet_NaN()},
                             kInvalidOp}),
    RowName());

}  // namespace
