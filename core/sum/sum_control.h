// What a caller controls of a sum beyond its integrand: the threads it may
// use, and an observer that hears of its progress and may cancel it.
#pragma once

#include <cstdint>
#include <exception>
#include <span>

#include "core/extended.h"
#include "core/sum/chunk_moments.h"

namespace core {

// The smallest count summed on several cores; below it the pool of worker
// threads is not even made. bench/press_bench.cpp picks it: all cores beat
// one thread by 1.8x at 10,000 samples, a sum of half a millisecond, and
// only by 1.1x at 5,000.
inline constexpr std::int32_t kParallelThreshold = 10000;

// How many threads a sum may use.
struct Parallelism {
  int threads = 0;                               // 0: every core; 1: the calling thread alone
  std::int32_t threshold = kParallelThreshold;  // smaller counts stay on the calling thread
};

// Where and when an observer hears of a sum's progress.
enum class Hearing : std::uint8_t {
  // After each block, on the thread that called SumIntegrand, the sum waiting
  // for the answer: a cancel stops it at that very block.
  kEachBlockOnCaller,
  // After each block, on whichever thread adds it (one at a time, in order):
  // Progress must not touch what belongs to the caller's thread. A cancel
  // stops the sum at that very block.
  kEachBlockAnyThread,
  // On the calling thread whenever it is free, with the last block added by
  // then: a spread sum goes on meanwhile. A cancel stops the sum at the end
  // of a block a little later (the one-thread sum still hears every block).
  kWhenFreeOnCaller,
};

// Hears how far a sum has come, after each block, on the thread that called
// SumIntegrand (so a window may handle its events there), or as Hears() says.
class SumObserver {
 public:
  virtual ~SumObserver() = default;
  // `done` of `total` samples are added; false cancels the sum.
  virtual bool Progress(std::int64_t done, std::int64_t total) = 0;
  virtual Hearing Hears() const { return Hearing::kEachBlockOnCaller; }
};

// Records a sum on its way, on the thread that called SumIntegrand (or, where
// AnyThread() says so, on whichever thread adds, one at a time), in
// sample order, the same whatever the number of threads: the running sum at
// given counts, and every so many samples themselves. Costs nothing between
// the counts it asks for.
class SumRecorder {
 public:
  virtual ~SumRecorder() = default;
  // The counts after which Checkpoint is called: ascending, each in 1 … N.
  virtual std::span<const std::int64_t> CheckpointCounts() const = 0;
  // S as it stands after the first n samples, and the moments of exactly
  // their summands (merged by chunk as the sum's spread is, so the same bits
  // for any number of threads).
  virtual void Checkpoint(std::int64_t n, double S, const Moments& firstN) = 0;
  // Sample I = stride, 2·stride, … is handed to Dot; 0: none.
  virtual std::int64_t DotStride() const = 0;
  // Sample I's abscissa and summand.
  virtual void Dot(std::int64_t I, double x, Extended summand) = 0;
  // Whether the calls may come from whichever thread adds the samples (one
  // at a time, in order) rather than the caller's alone.
  virtual bool AnyThread() const { return false; }
};

// The one way a cancel leaves SumIntegrand. Not an error: it is no
// core::Exception and has no message for the error dialog.
class SumCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the sum was cancelled"; }
};

}  // namespace core
