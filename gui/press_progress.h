// The progress of a long press. A press that has run for about half a second
// shows a modal progress dialog over its window, "Вычисление…" with the share
// done and a button "Отмена"; from then on the window repaints but takes no
// input until the press ends. Cancel ends the press with core::SumCancelled,
// which ReportErrors lets pass silently. A shorter press shows nothing and
// handles no events, as a press always did.
//
// A click handler makes one at its start and hands it to its buffers:
//   gui::PressProgress progress(this);
//   buffers.SetProgressObserver(&progress);
// It closes the dialog when it goes out of scope, also when the press ends in
// an error, so the error dialog comes up alone.
#pragma once

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>

#include "core/sum_control.h"

namespace gui {

class PressProgress final : public core::SumObserver {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr std::chrono::milliseconds kDelay{500};
  // How often a running press lets the window handle its events.
  static constexpr std::chrono::milliseconds kEventInterval{20};

  // `clock` stands in for the steady clock in tests.
  explicit PressProgress(QWidget* window, Clock clock = &std::chrono::steady_clock::now);
  PressProgress(const PressProgress&) = delete;
  PressProgress& operator=(const PressProgress&) = delete;
  ~PressProgress() override;

  bool Progress(std::int64_t done, std::int64_t total) override;

  // The dialog while it shows, else null.
  QProgressDialog* Dialog() const { return dialog_; }

 private:
  void Show();

  QPointer<QWidget> window_;
  Clock clock_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastEvents_;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace gui
