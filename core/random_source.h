// The random source: a 32-bit Mersenne Twister (MT19937) behind a seed that
// the program sets from the millisecond tick counter.
//
// The generator takes a new seed up lazily, at its next draw: a draw that
// finds RandSeed changed since the last initialisation initialises the state
// from it, then replaces RandSeed by its bitwise complement and remembers that
// complement in OldRandSeed. So every press that reseeds draws the first N
// outputs of a generator freshly seeded with its own tick count, except when
// that tick count happens to equal OldRandSeed: then the old sequence goes on.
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

  // The next output as a double in [0, 1 - 2^-32], exact.
  double Random() { return static_cast<double>(NextWord()) * 0x1p-32; }

  // The next tempered 32-bit output.
  std::uint32_t NextWord() {
    if (RandSeed != OldRandSeed || index_ >= kAllWordsUsed) Refill();
    return Temper(state_[static_cast<std::size_t>(index_++)]);
  }

  // The next `count` outputs, exactly as `count` calls of NextWord give them.
  void NextWords(std::uint32_t* words, std::size_t count);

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

  // Steps a and b of a draw: takes up a new seed, regenerates a used-up state.
  void Refill();
  void Initialise(std::uint32_t seed);
  void Regenerate();

  std::array<std::uint32_t, kStateSize> state_{};
  int index_ = kNotInitialised;
};

// The one random source of the process, used by the windows' presses.
RandomSource& ProcessRandomSource();

}  // namespace core
