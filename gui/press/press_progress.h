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
//
// Below "Вычисление…" the dialog says how the press goes, at most ten times a
// second: the samples done of N, the time left once a second has passed,
// and the running estimate with its error once the press hands one over
// (SetRunningEstimate), with the separators SetNumberFormat gives.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/number/number_text.h"
#include "core/sum/sum_control.h"

namespace gui {

// The lines below "Вычисление…":
//   "120 000 000 из 2 000 000 000\nОсталось около 1 мин 5 с\nОценка: 0,9275; стандартная ошибка 0,0054"
// (the time left as core/readout/duration_text.h says it, rounded up)
// without the second line while the time left is unknown, and without the
// third while there is no estimate.
QString PressProgressDetails(std::int64_t done, std::int64_t total, std::optional<double> secondsLeft,
                             const std::optional<QString>& estimate, const core::FormatSettings& settings);

// The progress dialog with a second label for the details under its own.
class PressProgressDialog final : public QProgressDialog {
  Q_OBJECT

 public:
  explicit PressProgressDialog(QWidget* window);

  void SetDetails(const QString& text);
  QLabel* Details() const { return details_; }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Shares the place QProgressDialog gives its label between the two.
  void PlaceDetails();

  QLabel* label_;
  QLabel* details_;
};

class PressProgress final : public core::SumObserver {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr std::chrono::milliseconds kDelay{500};
  // How often a running press lets the window handle its events.
  static constexpr std::chrono::milliseconds kEventInterval{20};
  // How often the details change at most.
  static constexpr std::chrono::milliseconds kDetailsInterval{100};
  // How long the press runs before the time left is told.
  static constexpr std::chrono::seconds kTimeLeftAfter{1};

  // `clock` stands in for the steady clock in tests.
  explicit PressProgress(QWidget* window, Clock clock = &std::chrono::steady_clock::now);
  PressProgress(const PressProgress&) = delete;
  PressProgress& operator=(const PressProgress&) = delete;
  ~PressProgress() override;

  bool Progress(std::int64_t done, std::int64_t total) override;

  // The separators of the counts and the estimate; "." and "," until set.
  void SetNumberFormat(const core::FormatSettings& settings) { settings_ = settings; }

  // The estimate (B - A) * S / n of the samples added so far, and its
  // standard error (empty below two samples), for the next update.
  void SetRunningEstimate(double estimate, std::optional<long double> standardError);

  // The dialog while it shows, else null.
  QProgressDialog* Dialog() const { return dialog_; }

 private:
  void Show();
  void UpdateDetails(std::chrono::steady_clock::time_point now, std::int64_t done, std::int64_t total);

  QPointer<QWidget> window_;
  Clock clock_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastEvents_;
  std::chrono::steady_clock::time_point lastDetails_;
  QPointer<PressProgressDialog> dialog_;
  core::FormatSettings settings_;
  std::optional<double> estimate_;
  std::optional<long double> standardError_;
};

}  // namespace gui
