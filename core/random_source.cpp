/*
 * Produces Mersenne Twister words from a 624-word state that is regenerated whole once its words
 * are used up. NextWord compares the two public seeds before each draw, so a RandSeed that differs
 * from OldRandSeed restarts the sequence.
 */
#include "core/random_source.h"

namespace core {

namespace {
constexpr int kMiddleOffset = 397;
constexpr std::uint32_t kTwistMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpperBit = 0x80000000u;
constexpr std::uint32_t kLowerBits = 0x7FFFFFFFu;
}  // namespace

std::uint32_t RandomSource::NextWord() {
  if (RandSeed != OldRandSeed) index_ = kNotInitialised;
  if (index_ >= kAllWordsUsed) {
    if (index_ == kNotInitialised) {
      Initialise(RandSeed);
      // Both seeds end up holding the same complement, so the next draw goes on with this state
      // instead of initialising again.
      RandSeed = ~RandSeed;
      OldRandSeed = RandSeed;
    }
    Regenerate();
  }
  std::uint32_t y = state_[static_cast<std::size_t>(index_++)];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

void RandomSource::Initialise(std::uint32_t seed) {
  state_[0] = seed;
  for (std::uint32_t i = 1; i < kStateSize; ++i) {
    const std::uint32_t previous = state_[i - 1];
    state_[i] = 1812433253u * (previous ^ (previous >> 30)) + i;
  }
  index_ = kAllWordsUsed;
}

void RandomSource::Regenerate() {
  // Works in place, so the order matters: from i = 227 on, (i + 397) % 624 wraps round to words
  // this pass has already replaced.
  for (int i = 0; i < kStateSize; ++i) {
    const std::uint32_t y = (state_[static_cast<std::size_t>(i)] & kUpperBit) |
                            (state_[static_cast<std::size_t>((i + 1) % kStateSize)] & kLowerBits);
    std::uint32_t next = state_[static_cast<std::size_t>((i + kMiddleOffset) % kStateSize)] ^ (y >> 1);
    if (y & 1u) next ^= kTwistMatrix;
    state_[static_cast<std::size_t>(i)] = next;
  }
  index_ = 0;
}

RandomSource& ProcessRandomSource() {
  static RandomSource source;
  return source;
}

}  // namespace core
