// «▶ По шагам»: the last press's samples shown again in the order the press
// took them, so many a frame, with what the press knew at each count n:
// the samples up to n, the running estimate (B − A)·S_n / n and the mean
// height it gives the rectangle. Made from the press's trace alone, never a
// new press.
//
// The plan says what is shown at n; the replay is its clock: where n stands,
// how many samples a frame, playing or paused. Neither needs a screen.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <vector>

#include "gui/press/press_report.h"

namespace plots {

// Samples a frame: 1, 2, 5, 10, 20, 50, … each step the next of the row.
//   NextStepSize(1) → 2,  NextStepSize(2) → 5,  NextStepSize(5) → 10,  NextStepSize(50) → 100
//   PreviousStepSize(50) → 20,  PreviousStepSize(10) → 5,  PreviousStepSize(1) → 1
std::int64_t NextStepSize(std::int64_t step);
std::int64_t PreviousStepSize(std::int64_t step);
// The step a replay of N samples starts with: the smallest of the row that
// shows them in no more than 100 frames.
//   N = 50 → 1,  N = 500 → 5,  N = 10 000 → 100,  N = 10^7 → 100 000
std::int64_t FirstStepSize(std::int64_t N);

// What the replay of a press shows at each n from 0 to N.
//   [0, 2], N = 50, summands 1, 2, …, 50 → Exact(), Stride() 1, DotsUpTo(12) 12, EstimateAt(12) = 2·6,5 = 13
//   N = 10 000 → not Exact(), Stride() 3, DotsUpTo(600) 200, EstimateAt(600) the checkpoint at n = 501
//   either, EstimateAt(N) → the press's own estimate, to the bit
class ReplayPlan {
 public:
  ReplayPlan() = default;
  explicit ReplayPlan(const gui::PressReport& report);

  // The press's N; 0 for a report without samples to show.
  std::int64_t Count() const { return N_; }
  // Whether the trace holds every sample, so that the estimate at n is the
  // mean of exactly the first n.
  bool Exact() const { return exact_; }
  // The trace holds sample k, 2k, …: its k (1 where it holds them all).
  std::int64_t Stride() const { return stride_; }
  // How many of the trace's dots, in order, are samples 1 … n.
  std::size_t DotsUpTo(std::int64_t n) const;
  // The running estimate after n samples: of the first n summands where the
  // trace is exact, else the press's own at the last checkpoint not beyond
  // n; at N the press's answer. Empty before any.
  std::optional<double> EstimateAt(std::int64_t n) const;
  // The rectangle's height at n, the estimate over B − A; empty where the
  // press has no rectangle (a pole, A = B) or no estimate yet.
  std::optional<double> MeanHeightAt(std::int64_t n) const;

 private:
  std::int64_t N_ = 0;
  std::int64_t stride_ = 1;
  bool exact_ = false;
  bool rectangle_ = false;
  double A_ = 0.0;
  double B_ = 0.0;
  double final_ = 0.0;
  std::size_t dots_ = 0;
  // Exact: the running sums of the summands, S_1 … S_N.
  std::vector<long double> sums_;
  std::vector<gui::PressTrace::Checkpoint> checkpoints_;
};

// The clock of a replay: n from 0 to N by the step a frame. Show(n) comes for
// every frame; Ended when n reaches N or the replay is stopped, for the
// plots to be drawn whole again.
//   Load(5), Play()                         → Show(0), Show(1), … Show(5), Ended(), a frame each 100 ms
//   Load(23), 10 a frame, Step(), Advance() ×2 → Show(0), Show(10), Show(20), Show(23), Ended()
//   paused at 1, ToEnd()                     → Show(5), Ended()
class StepReplay final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kFrameMilliseconds = 100;

  explicit StepReplay(QObject* parent = nullptr);

  // A press of N samples to replay from 0, stopping one under way (without
  // Ended: the new press draws its own plots).
  void Load(std::int64_t N);
  std::int64_t Count() const { return N_; }
  std::int64_t At() const { return n_; }
  std::int64_t StepSize() const { return step_; }
  // Under way: started and neither at its end nor stopped.
  bool Running() const { return running_; }
  bool Playing() const { return clock_.isActive(); }
  bool CanFaster() const { return step_ < N_; }
  bool CanSlower() const { return step_ > 1; }

  // Playing from where it stands (from 0 where none is under way).
  void Play();
  void Pause();
  void PlayOrPause();
  // One frame further, then paused.
  void Step();
  void Faster();
  void Slower();
  // Straight to N, the end.
  void ToEnd();
  // Back to no replay; Ended if one was under way.
  void Stop();
  // What the clock does each frame.
  void Advance();

 signals:
  void Show(std::int64_t n);
  void Ended();
  // Playing or paused, the step, under way or not: for the controls.
  void Changed();

 private:
  void Begin();
  void Finish();

  QTimer clock_;
  std::int64_t N_ = 0;
  std::int64_t n_ = 0;
  std::int64_t step_ = 1;
  bool running_ = false;
};

}  // namespace plots
