#include "core/press/press_engine.h"

#include <algorithm>

#include "core/extended.h"
#include "core/sum/random_source.h"

namespace core {

PressEngine::PressEngine(const BoxTexts& boxes, const NumberFormat& format, PressSeed seed, RandomSource& source)
    : boxes_(boxes), format_(format), buffers_(source) {
  summary_.summed = false;
  summary_.seed = seed.seed;
  if (seed.fresh) {
    source.SeedAfresh(seed.seed);
  } else {
    source.Randomize(seed.seed);
  }
  summary_.freshSeed = source.SeedsAfresh(seed.seed);
  // No ClearSampleBuffers: the buffers are the engine's own, the draw writes
  // every entry the sum reads, and nothing else reads them, so clearing
  // them (160 KB a press, more than a small press's arithmetic) would reach
  // no result.
}

std::string PressEngine::Read(std::string_view box) {
  std::string text = boxes_.Text(box);
  const auto same = [box](const auto& read) { return read.first == box; };
  if (auto it = std::find_if(read_.begin(), read_.end(), same); it != read_.end()) {
    it->second = text;
  } else {
    read_.emplace_back(box, text);
  }
  return text;
}

double PressEngine::ReadFloat(std::string_view box) {
  const double value = StoreDouble(StrToFloat(Read(box), format_));
  numbers_.emplace_back(box, value);
  return value;
}

std::int32_t PressEngine::ReadCount(std::string_view box) {
  const std::int32_t count = StrToInt(Read(box));
  numbers_.emplace_back(box, count);
  return count;
}

void PressEngine::DrawSamples(double A, double B, std::int32_t N) {
  summary_.A = A;
  summary_.B = B;
  summary_.N = N;
  if (recorded_) {
    record_.emplace(A, B, N);
    buffers_.SetRecorder(&*record_);
  } else {
    record_.reset();
    buffers_.SetRecorder(nullptr);
  }
  buffers_.DrawSamples(A, B, N);
}

}  // namespace core
