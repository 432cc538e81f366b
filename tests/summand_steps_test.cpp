// The windows' summands computed with their checks left to the unit's flags
// must be the checked summands: the same bits where nothing fails, and where
// a sample fails, the same error at the same sample, wherever it falls in its
// chunk or in the press.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "row_name.h"
#include "core/errors.h"
#include "core/sum/sample_buffers.h"
#include "fracquad/integrand.h"
#include "trigquad/integrand.h"

namespace {

using core::Extended;

// Abscissae and Press both seed from this value, so the positions the first predicts are the ones
// the second draws.
constexpr std::uint32_t kSeed = 4242u;
constexpr double kA = 0.25, kB = 2.5;
constexpr core::Parallelism kOneThread{.threads = 1};
constexpr core::Parallelism kAllCores{.threads = 0, .threshold = 1};

// The press's abscissae, 1-based, drawn as DrawSamples draws them.
std::vector<double> Abscissae(std::int32_t N) {
  core::RandomSource source;
  source.Randomize(kSeed);
  std::vector<double> E(static_cast<std::size_t>(N) + 1);
  // One Random() per sample, in order, worked in Extended and rounded to double at the end. The
  // failing rows negate such a value to bring a sine's argument to exactly 0, so a last-bit
  // difference from the real draw would lose the failure.
  for (std::size_t I = 1; I < E.size(); ++I)
    E[I] = static_cast<double>((static_cast<Extended>(kB) - kA) * source.Random() + kA);
  return E;
}

// Checkpoints at the counts given; every summand seen.
class Watch final : public core::SumRecorder {
 public:
  explicit Watch(std::vector<std::int64_t> counts) : counts_(std::move(counts)) {}
  std::span<const std::int64_t> CheckpointCounts() const override { return counts_; }
  void Checkpoint(std::int64_t n, double S, const core::Moments&) override { checkpoints.emplace_back(n, S); }
  std::int64_t DotStride() const override { return 0; }
  void Dot(std::int64_t, double, Extended) override {}
  std::vector<std::pair<std::int64_t, double>> checkpoints;
  std::vector<Extended> summands;

 private:
  std::vector<std::int64_t> counts_;
};

// What one press leaves behind. After a throw S and spread keep their initial values, while
// summands and checkpoints delivered before it remain, so failing presses can be compared too.
struct Outcome {
  double S = 0.0;
  core::Moments spread;
  std::string error;
  std::vector<std::pair<std::int64_t, double>> checkpoints;
  std::vector<Extended> summands;
};

// Each call builds its own source and buffers from the same seed, so two presses differ only
// through their arguments, not through random state left by an earlier one.
template <typename F>
Outcome Press(const F& f, std::int32_t N, core::Parallelism parallelism, std::vector<std::int64_t> counts = {}) {
  core::RandomSource source;
  source.Randomize(kSeed);
  auto buffers = std::make_unique<core::SampleBuffers>(source);
  buffers->SetParallelism(parallelism);
  Watch watch(std::move(counts));
  buffers->SetRecorder(&watch);
  buffers->DrawSamples(kA, kB, N);
  Outcome outcome;
  try {
    outcome.S = buffers->SumIntegrand(f, N, [&](Extended y) { outcome.summands.push_back(y); });
    outcome.spread = buffers->Spread().Total();
  } catch (const std::exception& e) {
    // The reference binds to the thrown object, so typeid gives its dynamic type. Same compares
    // that alone: two errors of one type with different messages count as equal.
    outcome.error = typeid(e).name();
  }
  outcome.checkpoints = watch.checkpoints;
  return outcome;
}

bool Same(const Outcome& a, const Outcome& b) {
  // An x87 Extended holds its value in 10 bytes; the rest of the object is padding, which may
  // differ between equal values. Comparing bits also tells 0.0 from -0.0, which == would not.
  const auto bits = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, 10) == 0; };
  if (std::memcmp(&a.S, &b.S, sizeof a.S) != 0 || a.error != b.error || a.checkpoints != b.checkpoints) return false;
  if (a.spread.count != b.spread.count || !bits(a.spread.mean, b.spread.mean) || !bits(a.spread.m2, b.spread.m2))
    return false;
  if (a.summands.size() != b.summands.size()) return false;
  for (std::size_t i = 0; i < a.summands.size(); ++i)
    if (!bits(a.summands[i], b.summands[i])) return false;
  return true;
}

// The same summand behind a lambda, which has no flags variant: every step
// checked.
template <typename F>
auto Checked(const F& f) {
  return [f](double x) { return f(x); };
}

TEST(SummandSteps, LeftToFlagsGiveTheCheckedBits) {
  constexpr std::int32_t N = 25321;  // above a block, off the chunks
  const fracquad::Coefficients frac{1.25, 0.75, 0.5};
  const trigquad::Coefficients trig{2.0, 0.5};
  const auto expectSame = [&](const auto& f, const char* name) {
    for (const core::Parallelism parallelism : {kOneThread, kAllCores}) {
      const Outcome flagged = Press(f, N, parallelism, {1, 999, 1000, 1001, 17777, N});
      // Two presses failing alike would satisfy Same, so a press without an error is asked for
      // first. The reference runs on one thread both times, so the second pass also checks that
      // the parallelism leaves the result alone.
      EXPECT_TRUE(flagged.error.empty()) << name;
      EXPECT_TRUE(Same(flagged, Press(Checked(f), N, kOneThread, {1, 999, 1000, 1001, 17777, N}))) << name;
    }
  };
  expectSame(fracquad::SinSummand{frac}, "fracquad sin");
  expectSame(fracquad::CosSummand{frac}, "fracquad cos");
  expectSame(fracquad::TgSummand{frac}, "fracquad tg");
  expectSame(trigquad::SinSummand{trig}, "trigquad sin");
  expectSame(trigquad::CosSummand{trig}, "trigquad cos");
  expectSame(trigquad::TgSummand{trig}, "trigquad tg");
  expectSame(trigquad::CtgSummand{trig}, "trigquad ctg");
}

struct FailureRow {
  const char* name;
  std::int32_t at;  // the sample (1-based) whose summand fails
  double K1;        // 0: 0 / 0, an invalid operation; else a division by zero
  const char* expected;
};

class SummandStepsFail : public testing::TestWithParam<FailureRow> {};

constexpr std::int32_t kFailingN = 25000;

// sin(x − x_k) is 0 at sample k alone: K1·x / 0 there.
TEST_P(SummandStepsFail, AtTheSameSampleWithTheSameError) {
  const FailureRow& row = GetParam();
  const std::vector<double> E = Abscissae(kFailingN);
  // The sine's argument becomes x - x_k. Every x lies between 0.25 and 2.5, so it stays within
  // 2.25 of 0, short of pi, and only an x equal to x_k gives 0. K1 = 1 then divides a positive x
  // by 0; K1 = 0 divides 0 by 0.
  const fracquad::SinSummand f{{row.K1, 1.0, -E[static_cast<std::size_t>(row.at)]}};
  std::vector<std::int64_t> counts;
  // The checkpoint one sample before the failure must arrive and the one on it must not: at =
  // 12500 asks for 12499 and 12500 and gets one. At 1 there is no earlier count, so none arrives.
  if (row.at > 1) counts.push_back(row.at - 1);
  counts.push_back(row.at);
  const Outcome checked = Press(Checked(f), kFailingN, kOneThread, counts);
  // The checked press is held to known values first, since the comparison below would also pass if
  // both forms failed in the same wrong way.
  EXPECT_EQ(checked.error, row.expected);
  // The summands before it, and S up to it.
  ASSERT_EQ(checked.summands.size(), static_cast<std::size_t>(row.at - 1));
  ASSERT_EQ(checked.checkpoints.size(), row.at > 1 ? 1u : 0u);
  for (const core::Parallelism parallelism : {kOneThread, kAllCores})
    EXPECT_TRUE(Same(Press(f, kFailingN, parallelism, counts), checked)) << parallelism.threads << " threads";
}

const char* const kDivByZero = typeid(core::EDivByZero).name();
const char* const kInvalidOp = typeid(core::EInvalidOp).name();

INSTANTIATE_TEST_SUITE_P(Rows, SummandStepsFail,
                         testing::Values(FailureRow{"first of the press", 1, 1.0, kDivByZero},
                                         FailureRow{"first of a chunk", 3001, 1.0, kDivByZero},
                                         FailureRow{"middle of a chunk", 12500, 1.0, kDivByZero},
                                         FailureRow{"last of a chunk", 20000, 1.0, kDivByZero},
                                         FailureRow{"last of the press", kFailingN, 1.0, kDivByZero},
                                         FailureRow{"zero over zero in a middle chunk", 7654, 0.0, kInvalidOp}),
                         RowName());

}  // namespace
