/*
 * Shows a finished press again, count by count. ReplayPlan is filled once by its constructor and
 * then only answers what was known after n samples; StepReplay moves n and announces it through
 * signals. Load has to come first, since it sets N and the opening step; then the timer or Step
 * drives Advance. A run that reaches its end goes through Finish, which shows N before it reports
 * Ended.
 */
#include "plots/step_replay.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "core/sum/convergence_record.h"

namespace plots {
namespace {

constexpr std::int64_t kMostFrames = 100;
// NextStepSize returns a step this large unchanged, so below it 10 * decade still fits the type.
constexpr std::int64_t kLargestStep = std::numeric_limits<std::int64_t>::max() / 10;

// The step's decade and its first digit: 50 → (10, 5).
std::pair<std::int64_t, std::int64_t> Decade(std::int64_t step) {
  std::int64_t decade = 1;
  while (step >= decade * 10) decade *= 10;
  return {decade, step / decade};
}

}  // namespace

std::int64_t NextStepSize(std::int64_t step) {
  if (step < 1) return 1;
  if (step >= kLargestStep) return step;
  const auto [decade, digit] = Decade(step);
  // Steps off the row join it at the next value up: 30 is (10, 3) and gives 50, 7 is (1, 7) and
  // gives 10.
  if (digit < 2) return 2 * decade;
  if (digit < 5) return 5 * decade;
  return 10 * decade;
}

std::int64_t PreviousStepSize(std::int64_t step) {
  if (step <= 1) return 1;
  const auto [decade, digit] = Decade(step);
  if (digit > 5) return 5 * decade;
  if (digit > 2) return 2 * decade;
  if (digit > 1) return decade;
  // The digit is 1 here and the decade at least 10, so the half is the 5 of the decade below: 100
  // → 50.
  return decade / 2;
}

// For N = 501 the steps 1, 2 and 5 cover at most 500 samples in 100 frames, so the answer is 10.
std::int64_t FirstStepSize(std::int64_t N) {
  std::int64_t step = 1;
  while (step * kMostFrames < N && step < kLargestStep) step = NextStepSize(step);
  return step;
}

ReplayPlan::ReplayPlan(const gui::PressReport& report) {
  // Without a trace or samples the defaults stay: Count() is 0 and there is no estimate at any n.
  if (!report.trace || report.summary.N < 1) return;
  const gui::PressTrace& trace = *report.trace;
  const core::PressSummary& s = report.summary;
  N_ = s.N;
  A_ = s.A;
  B_ = s.B;
  final_ = s.estimate;
  // MeanHeightAt divides by B − A, so equal ends must never count as a rectangle.
  rectangle_ = !s.pole && s.B != s.A;
  // The dots the press's record takes: sample k, 2k, … (core/sum/convergence_record.h).
  stride_ = (N_ + core::ConvergenceRecord::kMostDots - 1) / core::ConvergenceRecord::kMostDots;
  dots_ = trace.dots.size();
  // A stride of 1 is not enough: EstimateAt indexes sums_ for every n below N, so each sample
  // needs its dot.
  exact_ = stride_ == 1 && static_cast<std::int64_t>(dots_) == N_;
  checkpoints_ = trace.checkpoints;
  if (exact_) {
    sums_.reserve(dots_);
    long double sum = 0.0L;
    for (const gui::PressTrace::Dot& dot : trace.dots) sums_.push_back(sum += dot.y);
  }
}

std::size_t ReplayPlan::DotsUpTo(std::int64_t n) const {
  if (n <= 0) return 0;
  if (n >= N_) return dots_;
  // Rounds down to dots already reached: with stride 3, n = 8 takes samples 3 and 6, so 2.
  return std::min(dots_, static_cast<std::size_t>(n / stride_));
}

std::optional<double> ReplayPlan::EstimateAt(std::int64_t n) const {
  if (n <= 0 || N_ == 0) return std::nullopt;
  if (n >= N_) return final_;
  if (exact_) {
    const long double estimate = (static_cast<long double>(B_) - A_) * sums_[static_cast<std::size_t>(n - 1)] / n;
    // Written as a negation so that NaN is refused along with values too large for a double.
    if (!(std::fabs(estimate) <= std::numeric_limits<double>::max())) return std::nullopt;
    return static_cast<double>(estimate);
  }
  // The search needs checkpoints ascending by n. With checkpoints at 100 and 200, n = 150 takes
  // the first, n = 200 the second and n = 99 none.
  const auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), n,
                                      [](std::int64_t count, const gui::PressTrace::Checkpoint& c) { return count < c.n; });
  if (after == checkpoints_.begin()) return std::nullopt;
  return std::prev(after)->estimate;
}

std::optional<double> ReplayPlan::MeanHeightAt(std::int64_t n) const {
  if (!rectangle_) return std::nullopt;
  const std::optional<double> estimate = EstimateAt(n);
  if (!estimate) return std::nullopt;
  const long double height = static_cast<long double>(*estimate) / (static_cast<long double>(B_) - A_);
  if (!(std::fabs(height) <= std::numeric_limits<double>::max())) return std::nullopt;
  return static_cast<double>(height);
}

StepReplay::StepReplay(QObject* parent) : QObject(parent) {
  clock_.setInterval(kFrameMilliseconds);
  connect(&clock_, &QTimer::timeout, this, &StepReplay::Advance);
}

void StepReplay::Load(std::int64_t N) {
  clock_.stop();
  running_ = false;
  N_ = std::max<std::int64_t>(N, 0);
  n_ = 0;
  step_ = FirstStepSize(N_);
  emit Changed();
}

void StepReplay::Begin() {
  // A run under way keeps its n, which is how Play resumes after Pause; after the end or a stop it
  // starts again from 0.
  if (running_ || N_ == 0) return;
  running_ = true;
  n_ = 0;
  emit Show(n_);
}

void StepReplay::Play() {
  if (N_ == 0) return;
  Begin();
  clock_.start();
  emit Changed();
}

void StepReplay::Pause() {
  clock_.stop();
  emit Changed();
}

void StepReplay::PlayOrPause() { Playing() ? Pause() : Play(); }

void StepReplay::Step() {
  if (N_ == 0) return;
  clock_.stop();
  Begin();
  Advance();
  emit Changed();
}

void StepReplay::Faster() {
  if (!CanFaster()) return;
  step_ = NextStepSize(step_);
  emit Changed();
}

void StepReplay::Slower() {
  if (!CanSlower()) return;
  step_ = PreviousStepSize(step_);
  emit Changed();
}

void StepReplay::ToEnd() {
  if (!running_) return;
  n_ = N_;
  Finish();
}

void StepReplay::Stop() {
  clock_.stop();
  // n_ keeps its value here; the next Begin sets it back to 0.
  if (running_) {
    running_ = false;
    emit Ended();
  }
  emit Changed();
}

void StepReplay::Advance() {
  if (!running_) {
    clock_.stop();
    return;
  }
  // Compared by subtraction, so n_ + step_ is never formed beyond N and the last frame is cut
  // short: N = 23, step 10, n = 20 gives 23.
  n_ = n_ >= N_ - step_ ? N_ : n_ + step_;
  if (n_ == N_) {
    Finish();
    return;
  }
  emit Show(n_);
}

void StepReplay::Finish() {
  clock_.stop();
  emit Show(n_);
  // Cleared between the two signals: Running() is still true during the last Show and already
  // false when Ended arrives.
  running_ = false;
  emit Ended();
  emit Changed();
}

}  // namespace plots
