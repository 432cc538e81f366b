// A sum spread over the cores must be the one-thread sum: the same S bit for
// bit, the same error at the same sample, the same summands seen by the
// watcher, the same progress reports, and the random source and buffers left
// as one thread leaves them; whether the caller adds or whichever thread has
// the next chunk (with no watcher, and an observer and recorder that allow
// it).
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <functional>
#include <memory>
#include <random>
#include <ostream>
#include <string>
#include <thread>
#include <typeinfo>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "row_name.h"
#include "core/errors.h"
#include "core/sum/sample_buffers.h"
#include "core/sum/worker_pool.h"
#include "platform/usable_cpus.h"

namespace {

using core::Extended;
using core::Parallelism;
using core::RandomSource;
using core::SampleBuffers;

using Integrand = std::function<Extended(double)>;

// Every core from the first sample on, or the calling thread alone.
constexpr Parallelism kAllCores{.threads = 0, .threshold = 1};
constexpr Parallelism kOneThread{.threads = 1};

// Who adds a spread sum: the caller, or whichever thread has the next chunk.
enum class Adding { kByCaller, kByAnyThread };

const char* NameOf(Adding adding) { return adding == Adding::kByCaller ? "added by the caller" : "added by any thread"; }

class CancelAt final : public core::SumObserver {
 public:
  explicit CancelAt(std::int64_t at, core::Hearing hears = core::Hearing::kEachBlockOnCaller)
      : at_(at), hears_(hears) {}
  bool Progress(std::int64_t done, std::int64_t total) override {
    reports.push_back(done);
    EXPECT_GT(total, 0);
    return done < at_;
  }
  core::Hearing Hears() const override { return hears_; }
  std::vector<std::int64_t> reports;

 private:
  std::int64_t at_;
  core::Hearing hears_;
};

// Everything a press leaves behind that a later press or the window can see.
struct Trace {
  double S = 0.0;
  bool cancelled = false;
  std::string error;  // the type of what was thrown, empty when nothing was
  std::vector<Extended> summands;
  std::vector<std::int64_t> reports;
  std::vector<std::uint32_t> nextWords;  // the random source's next outputs
  std::uint32_t randSeed = 0, oldRandSeed = 0;
  std::vector<double> F, E;
  // What a recorder heard: checkpoints (n, S) with the moments of the first
  // n summands, and dots (I, x, summand).
  std::vector<std::pair<std::int64_t, double>> checkpoints;
  std::vector<core::Moments> moments;
  // The spread of the whole sum, when it ended with S.
  core::Moments spread;
  std::vector<std::tuple<std::int64_t, double, Extended>> dots;
};

// Checkpoints at log-spaced counts and a few odd ones, a dot every 1,013th
// sample: neither lines up with the blocks or the chunks.
class TraceRecorder final : public core::SumRecorder {
 public:
  TraceRecorder(Trace& trace, std::int64_t N, bool anyThread) : trace_(trace), anyThread_(anyThread) {
    for (std::int64_t n = 1; n < N; n = n * 3 / 2 + 1) counts_.push_back(n);
    counts_.push_back(N);
  }
  std::span<const std::int64_t> CheckpointCounts() const override { return counts_; }
  void Checkpoint(std::int64_t n, double S, const core::Moments& firstN) override {
    trace_.checkpoints.emplace_back(n, S);
    trace_.moments.push_back(firstN);
  }
  std::int64_t DotStride() const override { return 1013; }
  void Dot(std::int64_t I, double x, Extended y) override { trace_.dots.emplace_back(I, x, y); }
  bool AnyThread() const override { return anyThread_; }

 private:
  Trace& trace_;
  bool anyThread_;
  std::vector<std::int64_t> counts_;
};

// With Adding::kByAnyThread no watcher listens, and the observer and the
// recorder may be called on any thread.
Trace RunPress(Parallelism parallelism, std::uint32_t seed, double A, double B, std::int32_t N, const Integrand& f,
               std::int64_t cancelAt = -1, Adding adding = Adding::kByCaller) {
  const bool anyThread = adding == Adding::kByAnyThread;
  RandomSource source;
  source.Randomize(seed);
  auto buffers = std::make_unique<SampleBuffers>(source);
  buffers->SetParallelism(parallelism);
  CancelAt observer(cancelAt < 0 ? std::int64_t{1} << 40 : cancelAt,
                    anyThread ? core::Hearing::kEachBlockAnyThread : core::Hearing::kEachBlockOnCaller);
  buffers->SetProgressObserver(&observer);
  Trace trace;
  TraceRecorder recorder(trace, N, anyThread);
  buffers->SetRecorder(&recorder);
  buffers->ClearSampleBuffers();
  buffers->DrawSamples(A, B, N);
  try {
    trace.S = anyThread ? buffers->SumIntegrand(f, N)
                        : buffers->SumIntegrand(f, N, [&](Extended summand) { trace.summands.push_back(summand); });
    trace.spread = buffers->Spread().Total();
  } catch (const core::SumCancelled&) {
    // S is lost with the cancel; the summands seen up to it tell where it
    // stood.
    trace.cancelled = true;
  } catch (const std::exception& e) {
    trace.error = typeid(e).name();
  }
  trace.reports = observer.reports;
  trace.F.assign(buffers->F + 1, buffers->F + core::kSampleCapacity + 1);
  trace.E.assign(buffers->E + 1, buffers->E + core::kSampleCapacity + 1);
  trace.randSeed = source.RandSeed;
  trace.oldRandSeed = source.OldRandSeed;
  for (int i = 0; i < 700; ++i) trace.nextWords.push_back(source.NextWord());  // past a regeneration
  return trace;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The words that follow the first N of a generator seeded afresh: where a
// press of N samples leaves the source, however far its sum got.
std::vector<std::uint32_t> WordsAfter(std::uint32_t seed, std::int64_t N, std::size_t count) {
  std::mt19937 generator(seed);
  generator.discard(static_cast<unsigned long long>(std::max<std::int64_t>(N, 0)));
  std::vector<std::uint32_t> words(count);
  for (std::uint32_t& word : words) word = static_cast<std::uint32_t>(generator());
  return words;
}

bool SameMoments(const core::Moments& a, const core::Moments& b) {
  return a.count == b.count && std::memcmp(&a.shift, &b.shift, 10) == 0 && std::memcmp(&a.mean, &b.mean, 10) == 0 &&
         std::memcmp(&a.m2, &b.m2, 10) == 0;
}

// The summands are compared where a watcher heard them.
void ExpectSameTrace(const Trace& parallel, const Trace& sequential, Adding adding = Adding::kByCaller) {
  EXPECT_TRUE(SameBits(parallel.S, sequential.S)) << parallel.S << " vs " << sequential.S;
  EXPECT_EQ(parallel.cancelled, sequential.cancelled);
  EXPECT_EQ(parallel.error, sequential.error);
  if (adding == Adding::kByCaller) {
    ASSERT_EQ(parallel.summands.size(), sequential.summands.size());
    for (std::size_t i = 0; i < parallel.summands.size(); ++i)
      ASSERT_EQ(std::memcmp(&parallel.summands[i], &sequential.summands[i], 10), 0) << "summand " << i;
  }
  EXPECT_EQ(parallel.reports, sequential.reports);
  EXPECT_EQ(parallel.randSeed, sequential.randSeed);
  EXPECT_EQ(parallel.oldRandSeed, sequential.oldRandSeed);
  EXPECT_EQ(parallel.nextWords, sequential.nextWords);
  EXPECT_EQ(parallel.F, sequential.F);
  EXPECT_EQ(parallel.E, sequential.E);
  ASSERT_EQ(parallel.checkpoints.size(), sequential.checkpoints.size());
  for (std::size_t k = 0; k < parallel.checkpoints.size(); ++k) {
    EXPECT_EQ(parallel.checkpoints[k].first, sequential.checkpoints[k].first);
    EXPECT_TRUE(SameBits(parallel.checkpoints[k].second, sequential.checkpoints[k].second)) << "checkpoint " << k;
    EXPECT_TRUE(SameMoments(parallel.moments[k], sequential.moments[k])) << "checkpoint " << k;
  }
  EXPECT_TRUE(SameMoments(parallel.spread, sequential.spread));
  ASSERT_EQ(parallel.dots.size(), sequential.dots.size());
  for (std::size_t k = 0; k < parallel.dots.size(); ++k) {
    const auto& [I, x, y] = parallel.dots[k];
    EXPECT_EQ(I, std::get<0>(sequential.dots[k]));
    EXPECT_TRUE(SameBits(x, std::get<1>(sequential.dots[k]))) << "dot " << k;
    EXPECT_EQ(std::memcmp(&y, &std::get<2>(sequential.dots[k]), 10), 0) << "dot " << k;
  }
}

// The windows' kinds of summand, with coefficients that make the extended
// intermediate results matter.
const Integrand kTrigSin = [](double x) -> Extended { return 3.25L * core::FpuSin(x) + 0.1L; };
const Integrand kFracTg = [](double x) -> Extended {
  const Extended t = 1.7L * x + 0.3L;
  return core::CheckedDivide(core::FpuSin(t) * (2.5L * x), core::FpuCos(t));
};
// Summands near 1e300 alternate in sign: S rounds differently at every step.
const Integrand kHuge = [](double x) -> Extended { return (x < 0.5 ? -1e300L : 1.5e300L) * (1.0L + x / 3.0L); };

struct SumCase {
  const char* name;
  const Integrand* f;
  double A, B;
  std::int32_t N;
  std::uint32_t seed;
};

class ParallelSum : public testing::TestWithParam<SumCase> {};

TEST_P(ParallelSum, EqualsTheOneThreadSum) {
  const SumCase& c = GetParam();
  const Trace sequential = RunPress(kOneThread, c.seed, c.A, c.B, c.N, *c.f);
  ASSERT_TRUE(sequential.error.empty());
  EXPECT_EQ(sequential.nextWords, WordsAfter(c.seed, c.N, sequential.nextWords.size()));
  for (const Adding adding : {Adding::kByCaller, Adding::kByAnyThread}) {
    SCOPED_TRACE(NameOf(adding));
    ExpectSameTrace(RunPress(kAllCores, c.seed, c.A, c.B, c.N, *c.f, -1, adding), sequential, adding);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParallelSum,
    testing::Values(
        SumCase{"one sample", &kTrigSin, 0.0, 3.0, 1, 1u},
        SumCase{"part of a chunk", &kTrigSin, -2.0, 5.0, 777, 2u},
        SumCase{"one full block", &kFracTg, 0.0, 1.0, 10000, 3u},
        SumCase{"a block and one sample", &kFracTg, 0.0, 1.0, 10001, 4u},
        // The last block ends inside a chunk; F and E keep the tail of the block before.
        SumCase{"last block partly filled", &kTrigSin, 1.0, -4.0, 34567, 5u},
        SumCase{"more blocks than the ring has slots", &kFracTg, -0.5, 0.5, 123457, 6u},
        SumCase{"rounding of huge summands", &kHuge, 0.0, 1.0, 55555, 7u},
        SumCase{"a million samples", &kTrigSin, 0.0, 100.0, 1000000, 8u}),
    RowName());

// The abscissa of sample k (1-based) of a press with this seed.
double AbscissaOf(std::uint32_t seed, double A, double B, std::int32_t k) {
  RandomSource source;
  source.Randomize(seed);
  SampleBuffers buffers(source);
  buffers.SetParallelism(kOneThread);
  buffers.DrawSamples(A, B, k);
  double last = 0.0;
  buffers.SumIntegrand(
      [&](double x) -> Extended {
        last = x;
        return 0.0L;
      },
      k);
  return last;
}

// A worker held up on one sample (as one the system has switched out): the
// sum computes that chunk anew rather than wait, and the bits are the same.
TEST(ParallelSum, ComputesAnOverdueChunkAnewWithTheSameBits) {
  constexpr std::uint32_t kSeed = 31u;
  constexpr std::int32_t N = 120000;
  const double slowX = AbscissaOf(kSeed, 0.0, 1.0, 35555);  // block 3, chunk 5
  const std::thread::id caller = std::this_thread::get_id();
  auto calls = std::make_shared<std::atomic<int>>(0);
  auto heldUp = std::make_shared<std::atomic<bool>>(false);
  const Integrand f = [=](double x) -> Extended {
    if (x == slowX) {
      calls->fetch_add(1);
      if (std::this_thread::get_id() != caller && !heldUp->exchange(true))
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    return 3.25L * core::FpuSin(x) + 0.1L;
  };
  const Trace sequential = RunPress(kOneThread, kSeed, 0.0, 1.0, N, f);
  for (const Adding adding : {Adding::kByCaller, Adding::kByAnyThread}) {
    SCOPED_TRACE(NameOf(adding));
    calls->store(0);
    heldUp->store(false);
    ExpectSameTrace(RunPress(kAllCores, kSeed, 0.0, 1.0, N, f, -1, adding), sequential, adding);
    // The held-up worker's chunk was computed a second time, by the sum.
    if (heldUp->load()) {
      EXPECT_EQ(calls->load(), 2);
    }
  }
}

struct ErrorCase {
  const char* name;
  std::int32_t N;
  std::int32_t divByZeroAt;  // the integrand divides by zero at this sample
  std::int32_t invalidAt;    // and raises an invalid operation at this one (0: never)
  bool overflowFirst;        // huge summands make S overflow at sample 2
  const char* expected;      // the type the press must end with
  std::size_t seen;          // summands the watcher sees before it
};

class ParallelErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ParallelErrors, AreTheOneThreadError) {
  const ErrorCase& c = GetParam();
  constexpr std::uint32_t kSeed = 99u;
  const double divX = AbscissaOf(kSeed, 0.0, 1.0, c.divByZeroAt);
  const double invalidX = c.invalidAt > 0 ? AbscissaOf(kSeed, 0.0, 1.0, c.invalidAt) : -1.0;
  const bool overflowFirst = c.overflowFirst;
  const Integrand f = [=](double x) -> Extended {
    if (x == divX) return core::CheckedDivide(1.0L, 0.0L);
    if (x == invalidX) return core::CheckedDivide(0.0L, 0.0L);
    return overflowFirst ? 1e308L : x;
  };
  const Trace sequential = RunPress(kOneThread, kSeed, 0.0, 1.0, c.N, f);
  EXPECT_EQ(sequential.error, c.expected);
  EXPECT_EQ(sequential.summands.size(), c.seen);
  // The sum stopped short, but the source is past all N words.
  EXPECT_EQ(sequential.nextWords, WordsAfter(kSeed, c.N, sequential.nextWords.size()));
  for (const Adding adding : {Adding::kByCaller, Adding::kByAnyThread}) {
    SCOPED_TRACE(NameOf(adding));
    ExpectSameTrace(RunPress(kAllCores, kSeed, 0.0, 1.0, c.N, f, -1, adding), sequential, adding);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParallelErrors,
    testing::Values(
        // Deep inside the third block, fifth chunk: other threads are far beyond it.
        ErrorCase{"error deep inside a block", 100000, 23456, 0, false, typeid(core::EDivByZero).name(), 23455},
        // A later error that a worker meets first must not win.
        ErrorCase{"the first failing sample wins", 100000, 41234, 40001, false, typeid(core::EInvalidOp).name(),
                  40000},
        ErrorCase{"an error in the first block", 50000, 9999, 0, false, typeid(core::EDivByZero).name(), 9998},
        // S := 1e308 + 1e308 overflows when stored, long before the division.
        ErrorCase{"overflow of S before an integrand error", 60000, 30000, 0, true, typeid(core::EOverflow).name(), 2}),
    RowName());

struct CancelCase {
  const char* name;
  std::int32_t N;
  std::int64_t cancelAt;  // the observer cancels once this many are added
};

class ParallelCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(ParallelCancel, StopsWhereTheOneThreadPressStops) {
  const CancelCase& c = GetParam();
  const Trace sequential = RunPress(kOneThread, 11u, -1.0, 2.0, c.N, kFracTg, c.cancelAt);
  EXPECT_TRUE(sequential.cancelled);
  EXPECT_EQ(sequential.reports.back(), std::min<std::int64_t>(c.cancelAt, c.N));
  EXPECT_EQ(sequential.nextWords, WordsAfter(11u, c.N, sequential.nextWords.size()));
  for (const Adding adding : {Adding::kByCaller, Adding::kByAnyThread}) {
    SCOPED_TRACE(NameOf(adding));
    ExpectSameTrace(RunPress(kAllCores, 11u, -1.0, 2.0, c.N, kFracTg, c.cancelAt, adding), sequential, adding);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ParallelCancel,
                         testing::Values(CancelCase{"after the first block", 200000, 10000},
                                         CancelCase{"in the middle", 200000, 120000},
                                         CancelCase{"at the last block", 25000, 25000}),
                         RowName());

TEST(ParallelCancel, ThrowsSumCancelledAndTheNextPressRunsAsUsual) {
  RandomSource source;
  SampleBuffers buffers(source);
  buffers.SetParallelism(kAllCores);
  CancelAt cancel(30000);
  buffers.SetProgressObserver(&cancel);
  source.Randomize(5u);
  buffers.DrawSamples(0.0, 1.0, 100000);
  EXPECT_THROW(buffers.SumIntegrand(kTrigSin, 100000), core::SumCancelled);

  buffers.SetProgressObserver(nullptr);
  source.Randomize(6u);
  buffers.DrawSamples(0.0, 1.0, 100000);
  const double S = buffers.SumIntegrand(kTrigSin, 100000);
  EXPECT_TRUE(SameBits(S, RunPress(kOneThread, 6u, 0.0, 1.0, 100000, kTrigSin).S));
}

// An observer heard whenever the calling thread is free (a window's): every
// report on that thread, at block ends, rising; its cancel stops the sum at
// a block end at or after the one it heard, and the source is past all N.
TEST(ParallelCancel, HeardWhenFreeStopsAtALaterBlockEnd) {
  constexpr std::int32_t N = 300000;
  class OnCaller final : public core::SumObserver {
   public:
    bool Progress(std::int64_t done, std::int64_t total) override {
      EXPECT_EQ(std::this_thread::get_id(), caller);
      EXPECT_TRUE(done % core::kSampleCapacity == 0 || done == total) << done;
      if (!reports.empty()) EXPECT_GT(done, reports.back());
      reports.push_back(done);
      return done < 50000;
    }
    core::Hearing Hears() const override { return core::Hearing::kWhenFreeOnCaller; }
    std::thread::id caller = std::this_thread::get_id();
    std::vector<std::int64_t> reports;
  } observer;
  RandomSource source;
  auto buffers = std::make_unique<SampleBuffers>(source);
  buffers->SetParallelism(kAllCores);
  buffers->SetProgressObserver(&observer);
  source.Randomize(7u);
  buffers->DrawSamples(0.0, 1.0, N);
  EXPECT_THROW(buffers->SumIntegrand(kTrigSin, N), core::SumCancelled);
  ASSERT_FALSE(observer.reports.empty());
  EXPECT_GE(observer.reports.back(), 50000);
  std::vector<std::uint32_t> next(700);
  for (std::uint32_t& word : next) word = source.NextWord();
  EXPECT_EQ(next, WordsAfter(7u, N, next.size()));

  // Not cancelled, it hears the end, and S is the one-thread S.
  OnCaller patient;
  buffers->SetProgressObserver(&patient);
  source.Randomize(8u);
  buffers->DrawSamples(0.0, 1.0, 40000);
  const double S = buffers->SumIntegrand(kTrigSin, 40000);
  EXPECT_TRUE(SameBits(S, RunPress(kOneThread, 8u, 0.0, 1.0, 40000, kTrigSin).S));
  ASSERT_FALSE(patient.reports.empty());
  EXPECT_EQ(patient.reports.back(), 40000);
}

// A press that never sums (no keyword matched, or a box read after the draw
// was bad) leaves the source past all N words too, as buffers with room
// for N would have.
TEST(StoppedPress, WithoutASumLeavesTheSourceAfterAllN) {
  for (const std::int32_t N : {10000, 10001, 123457}) {
    RandomSource source;
    source.Randomize(1000u);
    SampleBuffers buffers(source);
    buffers.DrawSamples(0.0, 1.0, N);
    std::vector<std::uint32_t> next(700);
    for (std::uint32_t& word : next) word = source.NextWord();
    EXPECT_EQ(next, WordsAfter(1000u, N, next.size())) << N;
  }
}

// A press exits with 1 when it made the worker threads.
[[noreturn]] void PressAndTellWhetherThePoolExists(std::int32_t N) {
  RandomSource source;
  auto buffers = std::make_unique<SampleBuffers>(source);
  buffers->DrawSamples(0.0, 1.0, N);
  buffers->SumIntegrand(kTrigSin, N);
  std::exit(core::WorkerPool::Exists() ? 1 : 0);
}

// The threads are made by the first press that uses them, never by a smaller
// one: each row runs in a fresh process of its own.
TEST(WorkerPool, IsMadeOnlyFromTheParallelThreshold) {
  if (core::WorkerPool::MachineThreads() < 2) GTEST_SKIP() << "one core: no pool at all";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PressAndTellWhetherThePoolExists(core::kParallelThreshold - 1), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(PressAndTellWhetherThePoolExists(core::kParallelThreshold), testing::ExitedWithCode(1), "");
}

// On fewer CPUs than the machine has, a press takes a thread for each CPU
// but the caller's, and no more. In a process of its own, pinned to two; it
// exits with 10 × the pool's workers + the threads the press left (a
// sanitizer may start one of its own).
[[noreturn]] void PressOnTwoCpusAndTellNewThreads() {
  cpu_set_t two;
  CPU_ZERO(&two);
  CPU_SET(0, &two);
  CPU_SET(1, &two);
  if (sched_setaffinity(0, sizeof two, &two) != 0) std::exit(100);
  core::WorkerPool::SetUsableThreads(platform::UsableCpuCount());
  const auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
  };
  const auto before = threads();
  RandomSource source;
  auto buffers = std::make_unique<SampleBuffers>(source);
  buffers->DrawSamples(0.0, 1.0, 200000);
  buffers->SumIntegrand(kTrigSin, 200000);
  std::exit(10 * core::WorkerPool::Shared().Workers() + static_cast<int>(threads() - before));
}

TEST(WorkerPool, TakesNoMoreThreadsThanTheProcessMayUse) {
  if (core::WorkerPool::MachineThreads() < 3) GTEST_SKIP() << "no more cores than the two allowed";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto oneWorkerAtMostTwoThreads = [](int status) {
    return WIFEXITED(status) && (WEXITSTATUS(status) == 11 || WEXITSTATUS(status) == 12);
  };
  EXPECT_EXIT(PressOnTwoCpusAndTellNewThreads(), oneWorkerAtMostTwoThreads, "");
}

}  // namespace
