#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "row_name.h"
#include "core/sum/random_source.h"

namespace {

using core::RandomSource;

// The first outputs after Randomize are those of a standard MT19937 seeded
// with the same value; 1300 draws cross two regenerations of the state.
TEST(RandomSource, MatchesStandardMersenneTwister) {
  for (std::uint32_t seed : {0u, 1u, 5489u, 0x7FFFFFFFu, 0xFFFFFFFFu, 123456789u}) {
    RandomSource source;
    source.Randomize(seed);
    std::mt19937 reference(seed);
    for (int draw = 0; draw < 1300; ++draw) {
      const auto expected = static_cast<std::uint32_t>(reference());
      ASSERT_EQ(source.Random(), static_cast<double>(expected) * 0x1p-32) << "seed " << seed << " draw " << draw;
    }
  }
}

// Before any Randomize the seed is 0, and 0 == OldRandSeed, yet the state
// is still uninitialised: the first draw seeds it from 0.
TEST(RandomSource, UnseededSourceStartsFromSeedZero) {
  RandomSource source;
  std::mt19937 reference(0u);
  EXPECT_EQ(source.NextWord(), reference());
  EXPECT_EQ(source.RandSeed, ~0u);
  EXPECT_EQ(source.OldRandSeed, ~0u);
}

struct ReseedCase {
  const char* name;
  std::uint32_t firstTick;
  int firstDraws;
  std::optional<std::uint32_t> idleTick;  // a press between that draws nothing
  std::uint32_t lastTick;
  // The draw index in mt19937(expectedSeed) that the last press starts at.
  std::uint32_t expectedSeed;
  int expectedStart;
  // Words the first press owes after its draws, and how many of them it took.
  std::uint64_t owed = 0;
  int owedTaken = 0;
};

class Reseeding : public testing::TestWithParam<ReseedCase> {};

TEST_P(Reseeding, LastPressDrawsFromTheExpectedPlace) {
  const ReseedCase& c = GetParam();
  RandomSource source;
  source.Randomize(c.firstTick);
  for (int i = 0; i < c.firstDraws; ++i) source.NextWord();
  source.Owe(c.owed);
  std::uint32_t taken[1000];
  source.NextOwedWords(taken, static_cast<std::size_t>(c.owedTaken));
  if (c.idleTick) source.Randomize(*c.idleTick);
  source.Randomize(c.lastTick);
  std::mt19937 reference(c.expectedSeed);
  reference.discard(static_cast<unsigned long long>(c.expectedStart));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(source.NextWord(), reference()) << c.name << " draw " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Reseeding,
    testing::Values(
        // Two presses in the same millisecond draw the same samples.
        ReseedCase{"same tick twice", 1000u, 7, std::nullopt, 1000u, 1000u, 0},
        ReseedCase{"new tick", 1000u, 7, std::nullopt, 2000u, 2000u, 0},
        // The complement of the last seed is what OldRandSeed holds: the
        // state is not initialised again and the old sequence goes on.
        ReseedCase{"tick equal to OldRandSeed", 1000u, 7, std::nullopt, ~1000u, 1000u, 7},
        // A press that draws nothing takes no seed up, so OldRandSeed still
        // names the first press's sequence: a seed taken up when set, or an
        // OldRandSeed moved by Randomize, starts another one.
        ReseedCase{"tick equal to OldRandSeed after a press that drew nothing", 1000u, 7, 2000u, ~1000u, 1000u, 7},
        // A draw that stopped short owes the rest of its words: the old
        // sequence goes on after all of them, across regenerations of the
        // state; a seed taken up afresh drops them.
        ReseedCase{"owed words skipped when the sequence goes on", 1000u, 7, std::nullopt, ~1000u, 1000u, 2007, 2000,
                   500},
        ReseedCase{"owed words all taken", 1000u, 7, std::nullopt, ~1000u, 1000u, 1007, 1000, 1000},
        ReseedCase{"owed words dropped by a new tick", 1000u, 7, std::nullopt, 2000u, 2000u, 0, 2000, 500},
        ReseedCase{"owed words dropped by the same tick", 1000u, 7, std::nullopt, 1000u, 1000u, 0, 2000, 0}),
    RowName());

// SeedAfresh starts the seed's own sequence from its start, whatever came
// before, also where Randomize would go on with the old one.
struct AfreshCase {
  const char* name;
  std::optional<std::uint32_t> firstTick;  // none: a source never seeded
  int firstDraws;
  std::uint32_t seed;
  std::uint64_t owed = 0;  // words of a draw that stopped short
};

class SeedingAfresh : public testing::TestWithParam<AfreshCase> {};

TEST_P(SeedingAfresh, StartsTheSeedsSequence) {
  const AfreshCase& c = GetParam();
  RandomSource source;
  if (c.firstTick) source.Randomize(*c.firstTick);
  for (int i = 0; i < c.firstDraws; ++i) source.NextWord();
  source.Owe(c.owed);
  source.SeedAfresh(c.seed);
  EXPECT_TRUE(source.SeedsAfresh(c.seed));
  std::mt19937 reference(c.seed);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(source.NextWord(), reference()) << c.name << " draw " << i;
  // Once taken up, the seed's complement goes on with it, as after Randomize.
  source.Randomize(~c.seed);
  EXPECT_EQ(source.NextWord(), reference()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SeedingAfresh,
    testing::Values(AfreshCase{"never seeded, seed 0", std::nullopt, 0, 0u},
                    AfreshCase{"a new seed", 1000u, 7, 2000u},
                    AfreshCase{"the last seed again", 1000u, 7, 1000u},
                    AfreshCase{"seed equal to OldRandSeed", 1000u, 7, ~1000u},
                    AfreshCase{"seed equal to OldRandSeed of a source that drew nothing", 1000u, 0, 0u},
                    AfreshCase{"past a regeneration of the state", 5u, 700, 5u},
                    AfreshCase{"after a draw that stopped short", 1000u, 7, 1000u, 500}),
    RowName());

// Whether the next press's Randomize starts a sequence of its own: the
// answer the history and the terminal label a press with.
struct GoesOnCase {
  std::string name;
  std::optional<std::uint32_t> drawnFrom;  // seeded and drawn once before, or a new source
  std::uint32_t tick = 0;
  bool afresh = false;
};

class SeedsAfreshCases : public ::testing::TestWithParam<GoesOnCase> {};

TEST_P(SeedsAfreshCases, TellsWhetherRandomizeGoesOn) {
  const GoesOnCase& c = GetParam();
  RandomSource source;
  if (c.drawnFrom) {
    source.Randomize(*c.drawnFrom);
    source.NextWord();
  }
  EXPECT_EQ(source.SeedsAfresh(c.tick), c.afresh);
  // What the label says is what the draw does.
  source.Randomize(c.tick);
  RandomSource fresh;
  fresh.SeedAfresh(c.tick);
  EXPECT_EQ(source.NextWord() == fresh.NextWord(), c.afresh);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SeedsAfreshCases,
    ::testing::Values(GoesOnCase{"the complement of the last seed goes on", 1000u, ~1000u, false},
                      GoesOnCase{"the same seed again starts afresh", 1000u, 1000u, true},
                      GoesOnCase{"another seed starts afresh", 1000u, 2000u, true},
                      // Its OldRandSeed is 0 as well, yet nothing was drawn.
                      GoesOnCase{"a new source at tick 0 starts afresh", std::nullopt, 0u, true},
                      GoesOnCase{"a new source at tick ~0 starts afresh", std::nullopt, ~0u, true}),
    RowName());

TEST(RandomSource, PressThatDrawsNothingLeavesOldRandSeed) {
  RandomSource source;
  source.Randomize(42u);
  source.NextWord();
  source.Randomize(99u);
  EXPECT_EQ(source.OldRandSeed, ~42u);
  EXPECT_EQ(source.RandSeed, 99u);
}

}  // namespace
