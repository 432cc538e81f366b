#include "core/sum/random_source.h"

#include <algorithm>

namespace core {

namespace {
constexpr std::size_t kMiddleOffset = 397;
constexpr std::uint32_t kTwistMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpperBit = 0x80000000u;
constexpr std::uint32_t kLowerBits = 0x7FFFFFFFu;
}  // namespace

void RandomSource::Refill(bool skipOwed) {
  if (RandSeed != OldRandSeed) index_ = kNotInitialised;
  if (index_ == kNotInitialised) {
    Initialise(RandSeed);
    RandSeed = ~RandSeed;
    OldRandSeed = RandSeed;
  }
  while (skipOwed && owed_ > 0) {
    if (index_ >= kAllWordsUsed) Regenerate();
    const auto n = static_cast<int>(std::min<std::uint64_t>(owed_, static_cast<std::uint64_t>(kAllWordsUsed - index_)));
    index_ += n;
    owed_ -= static_cast<std::uint64_t>(n);
  }
  if (index_ >= kAllWordsUsed) Regenerate();
}

void RandomSource::Draw(std::uint32_t* words, std::size_t count, bool skipOwed) {
  while (count > 0) {
    if (RandSeed != OldRandSeed || index_ >= kAllWordsUsed || (skipOwed && owed_ != 0)) Refill(skipOwed);
    const std::size_t index = static_cast<std::size_t>(index_);
    const std::size_t n = std::min(count, static_cast<std::size_t>(kAllWordsUsed) - index);
    for (std::size_t k = 0; k < n; ++k) words[k] = Temper(state_[index + k]);
    index_ += static_cast<int>(n);
    words += n;
    count -= n;
  }
}

void RandomSource::NextOwedWords(std::uint32_t* words, std::size_t count) {
  Draw(words, count, false);
  owed_ -= std::min<std::uint64_t>(owed_, count);
}

void RandomSource::Initialise(std::uint32_t seed) {
  // A new sequence owes nothing of the old one.
  owed_ = 0;
  state_[0] = seed;
  for (std::uint32_t i = 1; i < kStateSize; ++i) {
    const std::uint32_t previous = state_[i - 1];
    state_[i] = 1812433253u * (previous ^ (previous >> 30)) + i;
  }
  index_ = kAllWordsUsed;
}

void RandomSource::Regenerate() {
  // word i mixes words i, i + 1 and i + 397 (mod 624); the three loops keep
  // the indices in range without a division per word.
  const auto twist = [this](std::size_t i, std::size_t next, std::size_t middle) {
    const std::uint32_t y = (state_[i] & kUpperBit) | (state_[next] & kLowerBits);
    // The twist matrix is added for odd y; without a branch, as y is random.
    state_[i] = state_[middle] ^ (y >> 1) ^ ((0u - (y & 1u)) & kTwistMatrix);
  };
  constexpr std::size_t n = kStateSize;
  constexpr std::size_t m = kMiddleOffset;
  std::size_t i = 0;
  for (; i < n - m; ++i) twist(i, i + 1, i + m);
  for (; i < n - 1; ++i) twist(i, i + 1, i + m - n);
  twist(n - 1, 0, m - 1);
  index_ = 0;
}

RandomSource& ProcessRandomSource() {
  static RandomSource source;
  return source;
}

}  // namespace core
