#include "gui/press_progress.h"

#include <QApplication>
#include <QCoreApplication>
#include <utility>

#include "gui/plain_text.h"
#include "gui/press_guard.h"

namespace gui {

namespace {
// The bar counts in thousandths, which keeps the share exact enough for any N.
constexpr int kSteps = 1000;
}  // namespace

PressProgress::PressProgress(QWidget* window, Clock clock)
    : window_(window), clock_(std::move(clock)), start_(clock_()), lastEvents_(start_) {}

PressProgress::~PressProgress() {
  if (dialog_ == nullptr) return;
  delete dialog_;
  // Hand the keyboard back to the window before anything else comes up.
  if (window_ != nullptr) window_->activateWindow();
}

bool PressProgress::Progress(std::int64_t done, std::int64_t total) {
  const auto now = clock_();
  if (dialog_ == nullptr) {
    if (now - start_ < kDelay) return true;
  } else if (now - lastEvents_ < kEventInterval) {
    return !dialog_->wasCanceled();
  }
  // Showing the dialog and setting its value handle events as well. The
  // press reads boxes after this, a keyword box once for each keyword.
  const FrozenBoxes frozen;
  if (dialog_ == nullptr) Show();
  lastEvents_ = now;
  const auto share = total > 0 ? static_cast<int>(done * kSteps / total) : 0;
  dialog_->setValue(share);
  QCoreApplication::processEvents();
  return dialog_ != nullptr && !dialog_->wasCanceled();
}

void PressProgress::Show() {
  dialog_ = new QProgressDialog(QStringLiteral("Вычисление…"), QStringLiteral("Отмена"), 0, kSteps, window_);
  dialog_->setObjectName(QStringLiteral("PressProgressDialog"));
  dialog_->setWindowTitle(PlainWindowTitle(QApplication::applicationName()));
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(0);
  dialog_->setValue(0);
  dialog_->show();
}

}  // namespace gui
