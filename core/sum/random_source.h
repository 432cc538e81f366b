// The random source: a 32-bit Mersenne Twister (MT19937) behind a seed.
//
// Randomize only records the seed; the next draw notices that RandSeed
// differs from OldRandSeed, seeds the generator from it, and then sets both
// to the seed's complement. So a fresh seed gives the generator's sequence
// from its start, while a seed equal to OldRandSeed (the complement of the
// last seed taken up) is no change at all and the old sequence goes on.
//
// Written by hand, not as std::mt19937, for the two things a press does with
// it that the library's engine does slowly: it draws whole blocks of words,
// regenerating the state in three branch-free loops and tempering a run at a
// time, and it skips words owed to a draw that stopped short, passing over
// whole states without tempering one. Drawing 10^8 words in blocks of 4096
// takes 110–115 ms against 495–512 ms for std::mt19937 a word at a time;
// skipping 10^8 owed words 34–36 ms against 405–414 ms for its discard
// (g++ 12 -O2, one core pinned with taskset, five runs each). The sequence is
// the library's bit for bit (the first row below); the seed's bookkeeping
// (RandSeed, OldRandSeed) and the owed words are not in its interface.
//
// A RandomSource is for one thread at a time: nothing in it is atomic. A
// parallel sum draws from it on one worker while the caller waits for the
// sum; no one else may touch it meanwhile.
//
//   Randomize(5489); Random() -> 3499211612 * 2^-32 (std::mt19937's first output)
//   Random() is w * 2^-32 for the next 32-bit output w: always in [0, 1)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace core {

class RandomSource {
 public:
  static constexpr int kStateSize = 624;
  // Position index values beyond the words themselves.
  static constexpr int kAllWordsUsed = 624;
  static constexpr int kNotInitialised = 625;

  // RandSeed := tickCount; taken up at the next draw.
  void Randomize(std::uint32_t tickCount) { RandSeed = tickCount; }

  // Whether Randomize(tickCount) now starts a fresh sequence at the next
  // draw: false for the complement of the last seed taken up, which goes
  // on with the old one. A source never drawn from has no sequence to go
  // on with: its first draw seeds it whatever the tick, 0 included (which
  // equals the OldRandSeed it starts with).
  //   new source: SeedsAfresh(0) -> true
  //   Randomize(1000); a draw: SeedsAfresh(~1000u) -> false, SeedsAfresh(1000u) -> true
  bool SeedsAfresh(std::uint32_t tickCount) const {
    return tickCount != OldRandSeed || index_ == kNotInitialised;
  }

  // Seeds with `seed` as a fresh sequence, whatever was drawn before: the
  // next draw starts the generator's sequence for `seed` from its start,
  // also where `seed` equals OldRandSeed.
  //   Randomize(1000); 7 draws; SeedAfresh(~1000u) -> mt19937(~1000u) from its first output
  void SeedAfresh(std::uint32_t seed) {
    OldRandSeed = ~seed;
    RandSeed = seed;
  }

  // The next output as a double in [0, 1 - 2^-32], exact.
  double Random() { return static_cast<double>(NextWord()) * 0x1p-32; }

  // The next tempered 32-bit output.
  std::uint32_t NextWord() {
    if (RandSeed != OldRandSeed || index_ >= kAllWordsUsed || owed_ != 0) Refill(true);
    return Temper(state_[static_cast<std::size_t>(index_++)]);
  }

  // The next `count` outputs, exactly as `count` calls of NextWord give them.
  void NextWords(std::uint32_t* words, std::size_t count) { Draw(words, count, true); }

  // The next `count` words belong to a draw already begun, which takes them
  // with NextOwedWords. Those it never takes (it stopped short) are skipped
  // before the next NextWord or NextWords, where that goes on with the
  // sequence; a new seed drops them. So the source ends where drawing them
  // all would have left it, whatever stopped the draw.
  //
  //   Owe(3); NextOwedWords(w, 1); NextWord() -> the 4th word from here
  void Owe(std::uint64_t count) { owed_ += count; }
  // The next `count` outputs, as NextWords gives them, taken from those owed.
  void NextOwedWords(std::uint32_t* words, std::size_t count);
  std::uint64_t OwedWords() const { return owed_; }

  std::uint32_t RandSeed = 0;
  std::uint32_t OldRandSeed = 0;

 private:
  static std::uint32_t Temper(std::uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
  }

  // Steps a and b of a draw: takes up a new seed, regenerates a used-up
  // state; with `skipOwed`, passes over the words owed first.
  void Refill(bool skipOwed);
  void Draw(std::uint32_t* words, std::size_t count, bool skipOwed);
  void Initialise(std::uint32_t seed);
  void Regenerate();

  std::array<std::uint32_t, kStateSize> state_{};
  int index_ = kNotInitialised;
  std::uint64_t owed_ = 0;
};

// The one random source of the process.
RandomSource& ProcessRandomSource();

}  // namespace core
