#include "core/press_engine.h"

#include "core/extended.h"
#include "core/random_source.h"

namespace core {

PressEngine::PressEngine(const BoxTexts& boxes, const NumberFormat& format, PressSeed seed)
    : boxes_(boxes), format_(format), seed_(seed.seed) {
  RandomSource& source = ProcessRandomSource();
  // A seed equal to OldRandSeed would go on with the old sequence; with
  // OldRandSeed its complement, the next draw seeds afresh whatever it is.
  if (seed.fresh) source.OldRandSeed = ~seed_;
  // The next draw goes on with the old sequence when the seed is OldRandSeed.
  freshSeed_ = seed_ != source.OldRandSeed;
  source.Randomize(seed_);
  buffers_.ClearSampleBuffers();
}

double PressEngine::ReadFloat(std::string_view box) const {
  return StoreDouble(StrToFloat(boxes_.Text(box), format_));
}

std::int32_t PressEngine::ReadCount(std::string_view box) const { return StrToInt(boxes_.Text(box)); }

void PressEngine::DrawSamples(double A, double B, std::int32_t N) {
  A_ = A;
  B_ = B;
  N_ = N;
  record_.emplace(A, B, N);
  buffers_.SetRecorder(&*record_);
  buffers_.DrawSamples(A, B, N);
}

}  // namespace core
