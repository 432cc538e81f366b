#include "gui/press/press_progress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressBar>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/readout/duration_text.h"
#include "core/readout/press_readout.h"
#include "gui/press/plain_text.h"
#include "gui/press/press_guard.h"

namespace gui {

namespace {
// The bar counts in thousandths, which keeps the share exact enough for any N.
constexpr int kSteps = 1000;
// Between the details and the bar, in pixels.
constexpr int kGap = 4;
}  // namespace

QString PressProgressDetails(std::int64_t done, std::int64_t total, std::optional<double> secondsLeft,
                             const std::optional<QString>& estimate, const core::FormatSettings& settings) {
  QString text = QCoreApplication::translate("gui", "%1 из %2")
                     .arg(QString::fromStdString(core::GroupedCount(done, settings)),
                          QString::fromStdString(core::GroupedCount(total, settings)));
  // A marker the English translation renders as "en": the units follow the words.
  const core::Language language =
      QCoreApplication::translate("gui", "ru", "language of the window's texts: ru or en") == QLatin1String("en")
          ? core::Language::kEnglish
          : core::Language::kRussian;
  if (secondsLeft) text += QCoreApplication::translate("gui", "\nОсталось около %1")
                                .arg(QString::fromStdString(core::DurationText(*secondsLeft, settings, language)));
  if (estimate) text += QCoreApplication::translate("gui", "\nОценка: ") + *estimate;
  return text;
}

PressProgressDialog::PressProgressDialog(QWidget* window)
    : QProgressDialog(window), label_(new QLabel(this)), details_(new QLabel(this)) {
  // A label of our own, so that its place is known.
  setLabel(label_);
  setLabelText(QCoreApplication::translate("gui", "Вычисление…"));
  details_->setObjectName(QStringLiteral("PressProgressDetails"));
  details_->setTextFormat(Qt::PlainText);
  details_->setAlignment((label_->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  details_->setAccessibleDescription(QCoreApplication::translate("gui", "Ход вычисления"));
}

void PressProgressDialog::SetDetails(const QString& text) {
  if (details_->text() == text) return;
  details_->setText(text);
  if (const QSize wanted = size().expandedTo(sizeHint()); wanted != size()) {
    resize(wanted);
  } else {
    PlaceDetails();
  }
}

QSize PressProgressDialog::sizeHint() const {
  QSize hint = QProgressDialog::sizeHint();
  if (details_ == nullptr || details_->text().isEmpty()) return hint;
  const QSize details = details_->sizeHint();
  // Room for all three lines from the start, so that the dialog does not
  // grow when the time left and the estimate come.
  hint.rheight() += std::max(details.height(), 3 * details_->fontMetrics().lineSpacing());
  hint.setWidth(std::max(hint.width(), details.width() + 2 * label_->x() + 20));
  return hint;
}

void PressProgressDialog::resizeEvent(QResizeEvent* event) {
  QProgressDialog::resizeEvent(event);
  PlaceDetails();
}

void PressProgressDialog::PlaceDetails() {
  if (details_->text().isEmpty()) {
    details_->hide();
    return;
  }
  // QProgressDialog gives its label everything above the bar; the label
  // keeps its own height of it and the details take the rest.
  const QProgressBar* bar = findChild<QProgressBar*>();
  if (bar == nullptr) return;
  const QRect label = label_->geometry();
  const int bottom = bar->geometry().top() - kGap;
  const int labelHeight = std::min(bottom - label.top(), label_->sizeHint().height());
  label_->setGeometry(label.x(), label.y(), label.width(), labelHeight);
  details_->setGeometry(label.x(), label.y() + labelHeight, label.width(),
                        std::max(0, bottom - label.y() - labelHeight));
  details_->show();
}

PressProgress::PressProgress(QWidget* window, Clock clock)
    : window_(window), clock_(std::move(clock)), start_(clock_()), lastEvents_(start_), lastDetails_(start_) {}

PressProgress::~PressProgress() {
  if (dialog_ == nullptr) return;
  delete dialog_;
  // Hand the keyboard back to the window before anything else comes up.
  if (window_ != nullptr) window_->activateWindow();
}

void PressProgress::SetRunningEstimate(double estimate, std::optional<long double> standardError) {
  estimate_ = estimate;
  standardError_ = standardError;
}

bool PressProgress::Progress(std::int64_t done, std::int64_t total) {
  const auto now = clock_();
  bool first = false;
  if (dialog_ == nullptr) {
    if (now - start_ < kDelay) return true;
    first = true;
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
  if (first || now - lastDetails_ >= kDetailsInterval) UpdateDetails(now, done, total);
  QCoreApplication::processEvents();
  return dialog_ != nullptr && !dialog_->wasCanceled();
}

void PressProgress::UpdateDetails(std::chrono::steady_clock::time_point now, std::int64_t done, std::int64_t total) {
  lastDetails_ = now;
  const std::chrono::duration<double> elapsed = now - start_;
  std::optional<double> secondsLeft;
  if (elapsed >= kTimeLeftAfter && done > 0 && done < total) {
    secondsLeft = elapsed.count() * static_cast<double>(total - done) / static_cast<double>(done);
  }
  std::optional<QString> estimate;
  if (estimate_) estimate = QString::fromStdString(core::EstimateWithError(*estimate_, standardError_, settings_));
  dialog_->SetDetails(PressProgressDetails(done, total, secondsLeft, estimate, settings_));
}

void PressProgress::Show() {
  dialog_ = new PressProgressDialog(window_);
  dialog_->setObjectName(QStringLiteral("PressProgressDialog"));
  dialog_->setCancelButtonText(QCoreApplication::translate("gui", "Отмена"));
  dialog_->setRange(0, kSteps);
  dialog_->setWindowTitle(PlainWindowTitle(QApplication::applicationName()));
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(0);
  dialog_->setValue(0);
  dialog_->show();
}

}  // namespace gui
