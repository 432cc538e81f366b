// The controls of «▶ По шагам» over the plots of «График и сходимость», and
// what they do to the integrand and convergence plots frame by frame
// (step_replay.h): «▶ По шагам» / «❚❚ Пауза», «Шаг», «Медленнее», the samples
// a frame, «Быстрее», «В конец», and the line that says where the replay
// stands. Space plays or pauses wherever the focus is among them; Enter
// presses the button that has it.
//   [0, 2], N = 50, summands 1 … 50, n = 12 → «n = 12 из 50, оценка 13»
//   N = 10 000, n = 600, checkpoint 501 at 1,002 → «n = 600 из 10 000, оценка 1,002 · каждая 3-я выборка»
#pragma once

#include <QChart>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "core/number/number_text.h"
#include "gui/press/press_report.h"
#include "plots/step_replay.h"

namespace plots {

class ReplayBar final : public QWidget {
  Q_OBJECT

 public:
  // The charts are the window's own, drawn by FillIntegrandChart and
  // FillConvergenceChart; the bar changes them only while a replay is on.
  ReplayBar(const core::FormatSettings& settings, QChart* integrand, QChart* convergence, QWidget* parent = nullptr);

  // The press to replay next; one under way stops, without a redraw (the
  // press draws its own plots).
  void SetPress(const gui::PressReport& report);
  // A replay under way ends: RedrawWanted.
  void Stop();
  // The plots were drawn whole again while a replay is on: its frame again.
  void Reapply();

  StepReplay& Replay() { return replay_; }
  const ReplayPlan& Plan() const { return plan_; }
  QLabel* Readout() const { return readout_; }

 signals:
  // The replay ended or stopped: the plots are to be drawn as the press left them.
  void RedrawWanted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFrame(std::int64_t n);
  void ShowControls();

  core::FormatSettings settings_;
  QChart* integrand_;
  QChart* convergence_;
  std::shared_ptr<const gui::PressTrace> trace_;
  ReplayPlan plan_;
  StepReplay replay_;
  QPushButton* play_;
  QPushButton* step_;
  QPushButton* slower_;
  QLabel* speed_;
  QPushButton* faster_;
  QPushButton* end_;
  QLabel* readout_;
};

}  // namespace plots
