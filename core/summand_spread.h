// The spread of the summands of one estimate, and from it the estimate's
// standard error.
//
// A SummandSpread is the summand watcher of SampleBuffers::SumIntegrand: it
// sees every summand, in sample order, as the Extended value that is added to
// S, and keeps a running mean and sum of squared deviations (Welford's
// update) at extended precision. It only looks: the sum that gives the
// estimate is formed exactly as without it.
//
//   summands 1, 1, 1                      -> Deviation() 0
//   summands 1, 2, 3, 4                   -> Deviation() sqrt(5/3)
//   summands 1, 2, 3, 4, A = 0, B = 2     -> StandardError 2 * sqrt(5/3) / 2
//   one summand                           -> Deviation() and StandardError empty
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/extended.h"

namespace core {

class SummandSpread {
 public:
  void operator()(Extended summand) noexcept {
    ++count_;
    // The summands are finite and at most about twice the double range, so
    // neither the difference nor its square leaves the extended range.
    const Extended delta = summand - mean_;
    mean_ += delta / static_cast<Extended>(count_);
    m2_ += delta * (summand - mean_);
  }

  std::int64_t Count() const noexcept { return count_; }
  Extended Mean() const noexcept { return mean_; }

  // The sample standard deviation s (N - 1 in the denominator); empty below
  // two summands, where no spread can be seen.
  std::optional<Extended> Deviation() const {
    if (count_ < 2) return std::nullopt;
    return std::sqrt(m2_ / static_cast<Extended>(count_ - 1));
  }

  // The standard error of (B - A) * mean: |B - A| * s / sqrt(N).
  std::optional<Extended> StandardError(double A, double B) const {
    const std::optional<Extended> s = Deviation();
    if (!s) return std::nullopt;
    return std::fabs(static_cast<Extended>(B) - A) * *s / std::sqrt(static_cast<Extended>(count_));
  }

 private:
  std::int64_t count_ = 0;
  Extended mean_ = 0.0L;
  Extended m2_ = 0.0L;
};

}  // namespace core
