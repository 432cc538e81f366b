/*
 * Holds the chunked count, mean and sum of squared deviations to two demands: the standard error
 * must agree with a plain two-pass computation, and the bits must not depend on how the summands
 * arrive. Table rows pair a length with a generator, from which both parameterized tests build
 * their summands. These reach a ChunkedSpread singly or as closed chunk moments, the latter in
 * chunk order and starting on chunk boundaries.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "row_name.h"
#include "core/sum/chunk_moments.h"

namespace {

using core::ChunkedSpread;
using core::Extended;
using core::Moments;

using Summands = std::vector<Extended>;

// The moments of Y[0 … count − 1]: one chunk, as an evaluator gathers them.
Moments MomentsOf(const Extended* Y, std::int32_t count) {
  core::ChunkSums sums;
  for (std::int32_t i = 0; i < count; ++i) sums.Add(Y[i]);
  return sums.Close();
}

// A run of summands, one at a time.
void AddRun(ChunkedSpread& spread, const Extended* Y, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) spread(Y[i]);
}

// Seeding with N makes a row's summands repeatable: each call for the same row yields the same
// values.
Summands Make(std::int32_t N, Extended (*f)(std::int32_t i, std::mt19937_64& random)) {
  std::mt19937_64 random(static_cast<std::uint64_t>(N));
  Summands Y;
  for (std::int32_t i = 0; i < N; ++i) Y.push_back(f(i, random));
  return Y;
}

// The shift keeps the top 53 of 64 random bits, so the result is a multiple of 2^-53 from 0 to 1 -
// 2^-53, never 1.
Extended Uniform(std::mt19937_64& random) { return static_cast<Extended>(random() >> 11) * 0x1p-53L; }

struct SpreadRow {
  const char* name;
  std::int32_t N;
  Extended (*f)(std::int32_t i, std::mt19937_64& random);
};

const SpreadRow kRows[] = {
    {"constant summands have no spread", 25000, [](std::int32_t, std::mt19937_64&) { return 1.25L; }},
    // Hard: sums of squares taken in one pass would cancel to noise here.
    {"a large offset over a small spread", 30000,
     [](std::int32_t, std::mt19937_64& random) { return 1e9L + Uniform(random); }},
    {"N above a block of 10000", 25000,
     [](std::int32_t i, std::mt19937_64&) { return core::FpuSin(static_cast<Extended>(i) * 0.001L); }},
    {"N not a multiple of the chunk", 12345,
     [](std::int32_t, std::mt19937_64& random) { return 2.0L * Uniform(random) - 0.5L; }},
    {"fewer summands than one chunk", 999,
     [](std::int32_t i, std::mt19937_64& random) { return static_cast<Extended>(i % 7) + Uniform(random); }},
};

class ChunkedSpreadRow : public testing::TestWithParam<SpreadRow> {};

// Chunk moments from the evaluators' side: MomentsOf per chunk, handed in
// order.
ChunkedSpread ByChunks(const Summands& Y) {
  ChunkedSpread spread;
  for (std::size_t at = 0; at < Y.size(); at += core::kMomentChunkSize) {
    // The last chunk takes what is left; without the minimum it would read past the end of Y.
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(core::kMomentChunkSize, Y.size() - at));
    spread.AddChunk(MomentsOf(Y.data() + at, count));
  }
  return spread;
}

TEST_P(ChunkedSpreadRow, StandardErrorIsThatOfTwoPasses) {
  const SpreadRow& row = GetParam();
  const Summands Y = Make(row.N, row.f);
  Extended mean = 0.0L;
  for (const Extended y : Y) mean += y;
  mean /= static_cast<Extended>(Y.size());
  Extended squares = 0.0L;
  for (const Extended y : Y) squares += (y - mean) * (y - mean);
  constexpr double A = -1.0, B = 2.0;
  // The factor 3 is B - A, so it must change with the limits above. Dividing by size - 1 gives the
  // sample variance; the last root turns the deviation of one summand into that of the mean.
  const Extended expected =
      3.0L * std::sqrt(squares / static_cast<Extended>(Y.size() - 1)) / std::sqrt(static_cast<Extended>(Y.size()));

  const ChunkedSpread spread = ByChunks(Y);
  ASSERT_EQ(spread.Total().count, row.N);
  const Extended error = spread.StandardError(A, B).value();
  // The constant row sums exactly, 25000 * 1.25 = 31250, so its squares are exactly 0 and the
  // ratio below would be 0 / 0.
  if (expected == 0.0L) {
    EXPECT_EQ(error, 0.0L);
  } else {
    EXPECT_NEAR(static_cast<double>(error / expected), 1.0, 1e-12);
  }
}

// Ten bytes hold an x87 extended value; the bytes after them are padding and may differ between
// equal values. Unlike ==, this also tells 0 from -0.
bool SameBits(const Moments& a, const Moments& b) {
  return a.count == b.count && std::memcmp(&a.shift, &b.shift, 10) == 0 && std::memcmp(&a.mean, &b.mean, 10) == 0 &&
         std::memcmp(&a.m2, &b.m2, 10) == 0;
}

// One summand at a time as the one-thread press watches them, in runs of any
// length, or as chunk moments computed on any number of threads: the same
// bits, as each chunk's sums and the merges in chunk order are the same
// operations on the same values.
TEST_P(ChunkedSpreadRow, IsTheSameHoweverTheSummandsComeIn) {
  const Summands Y = Make(GetParam().N, GetParam().f);
  ChunkedSpread one;
  for (const Extended y : Y) one(y);
  const Moments expected = one.Total();

  for (const std::size_t run : {std::size_t{1}, std::size_t{7}, std::size_t{1000}, std::size_t{1001},
                                std::size_t{10000}, Y.size()}) {
    ChunkedSpread spread;
    for (std::size_t at = 0; at < Y.size(); at += run)
      AddRun(spread, Y.data() + at, static_cast<std::int32_t>(std::min(run, Y.size() - at)));
    EXPECT_TRUE(SameBits(spread.Total(), expected)) << "runs of " << run;
  }

  const std::size_t chunks = (Y.size() + core::kMomentChunkSize - 1) / core::kMomentChunkSize;
  for (const std::size_t threads : {1u, 2u, 5u, 15u}) {
    std::vector<Moments> moments(chunks);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        // Thread t takes every threads-th chunk from t on: with 5 threads, thread 2 takes chunks
        // 2, 7, 12. No slot has two writers, so no lock is needed.
        for (std::size_t c = t; c < chunks; c += threads) {
          const std::size_t at = c * core::kMomentChunkSize;
          moments[c] = MomentsOf(Y.data() + at, static_cast<std::int32_t>(std::min<std::size_t>(
                                                    core::kMomentChunkSize, Y.size() - at)));
        }
      });
    }
    // The merge reads every slot, so all workers must have finished; destroying an unjoined thread
    // would also end the program.
    for (std::thread& worker : workers) worker.join();
    ChunkedSpread spread;
    for (const Moments& chunk : moments) spread.AddChunk(chunk);
    EXPECT_TRUE(SameBits(spread.Total(), expected)) << threads << " threads";
  }

  // Chunks from the evaluators and summands from the caller, alternating.
  ChunkedSpread mixed;
  for (std::size_t c = 0; c < chunks; ++c) {
    const std::size_t at = c * core::kMomentChunkSize;
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(core::kMomentChunkSize, Y.size() - at));
    // Only the last chunk can be short, so a run of summands completes its chunk before the next
    // moments come in.
    if (c % 2 == 0) {
      mixed.AddChunk(MomentsOf(Y.data() + at, count));
    } else {
      AddRun(mixed, Y.data() + at, count);
    }
  }
  EXPECT_TRUE(SameBits(mixed.Total(), expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, ChunkedSpreadRow, testing::ValuesIn(kRows), RowName());

TEST(ChunkedSpread, FewerThanTwoSummandsShowNoSpread) {
  ChunkedSpread spread;
  EXPECT_FALSE(spread.StandardError(0.0, 1.0));
  spread(3.0L);
  EXPECT_FALSE(core::DeviationOf(spread.Total()));
  spread(5.0L);
  // The mean is 4 and the squares add to 1 + 1 = 2, divided by 2 - 1.
  EXPECT_EQ(core::DeviationOf(spread.Total()).value(), std::sqrt(2.0L));
}

}  // namespace
