#include "gui/press.h"

#include <QDateTime>
#include <QObject>
#include <string>
#include <utility>

#include "core/answer_hint.h"
#include "core/extended.h"
#include "core/random_source.h"
#include "core/worker_pool.h"
#include "gui/answer_box.h"
#include "gui/estimate_link.h"
#include "platform/tick_count.h"
#include "platform/usable_cpus.h"

namespace gui {

namespace {

// The listener of a window's presses, kept as a child of the window so that
// it goes with it.
class PressListenerHolder final : public QObject {
 public:
  PressListenerHolder(QWidget* window, PressListener listener) : QObject(window), listener_(std::move(listener)) {
    setObjectName(QStringLiteral("PressListener"));
  }
  const PressListener& Listener() const { return listener_; }

 private:
  PressListener listener_;
};

// The window's holder: found by its name, as a class without a meta-object
// of its own is no type findChild can tell apart.
PressListenerHolder* HolderOf(const QWidget* window) {
  return dynamic_cast<PressListenerHolder*>(
      window->findChild<QObject*>(QStringLiteral("PressListener"), Qt::FindDirectChildrenOnly));
}

// Set by PressWithSeed for the one press its click starts.
std::optional<std::uint32_t> seedForNextPress;

}  // namespace

void ListenToPresses(QWidget* window, PressListener listener) {
  delete HolderOf(window);
  new PressListenerHolder(window, std::move(listener));
}

void PressWithSeed(QAbstractButton* button, std::uint32_t seed) {
  seedForNextPress = seed;
  button->click();
  seedForNextPress.reset();
}

Press::Press(QWidget* window, const core::NumberFormat& format)
    : window_(window), progress_(window), format_(format), start_(std::chrono::steady_clock::now()) {
  // The pool of a large sum takes as many threads as the process may use,
  // asked once, before the first press can make the pool.
  static const bool usableThreadsTold = [] {
    core::WorkerPool::SetUsableThreads(platform::UsableCpuCount());
    return true;
  }();
  (void)usableThreadsTold;
  core::RandomSource& source = core::ProcessRandomSource();
  if (seedForNextPress) {
    // A seed equal to OldRandSeed would go on with the old sequence; with
    // OldRandSeed its complement, the next draw seeds afresh whatever it is.
    seed_ = *seedForNextPress;
    seedForNextPress.reset();
    source.OldRandSeed = ~seed_;
  } else {
    seed_ = platform::GetTickCount();
  }
  // The next draw goes on with the old sequence when the seed is OldRandSeed.
  freshSeed_ = seed_ != source.OldRandSeed;
  source.Randomize(seed_);
  progress_.SetNumberFormat(format.settings);
  buffers_.SetProgressObserver(&progressWithEstimate_);
  buffers_.ClearSampleBuffers();
}

bool Press::ProgressWithEstimate::Progress(std::int64_t done, std::int64_t total) {
  if (press_.record_ && !press_.record_->Checkpoints().empty()) {
    const core::ConvergenceRecord::RunningEstimate& last = press_.record_->Checkpoints().back();
    press_.progress_.SetRunningEstimate(last.estimate, last.standardError);
  }
  return press_.progress_.Progress(done, total);
}

double Press::ReadFloat(const QLineEdit* box) const {
  // The text is the press's own, released when the press ends.
  const std::string text = box->text().toStdString();
  return core::StoreDouble(core::StrToFloat(text, format_));
}

std::int32_t Press::ReadCount(const QLineEdit* box) const { return core::StrToInt(box->text().toStdString()); }

void Press::DrawSamples(double A, double B, std::int32_t N) {
  A_ = A;
  B_ = B;
  N_ = N;
  record_.emplace(A, B, N);
  buffers_.SetRecorder(&*record_);
  buffers_.DrawSamples(A, B, N);
}

void Press::WriteAnswer(QLineEdit* answer, std::string_view keywordsInWords) {
  const double shown = INT_.value_or(0.0);
  const std::string hint = core::AnswerHint(
      {shown, N_, INT_.has_value(), buffers_.Spread().StandardError(A_, B_), pole_}, keywordsInWords, format_);
  const QString answerText = QString::fromStdString(core::FloatToStr(shown, format_));
  answer->setText(answerText);
  // Where a window shows the presses, the tooltip says how to open it.
  const QString meaning = QString::fromStdString(hint);
  ShowAnswerMeaning(answer, HolderOf(window_) != nullptr ? WithEstimateWindowHint(meaning) : meaning,
                    pole_.has_value());
  if (INT_) Report(answerText);
}

void Press::Report(const QString& answerText) const {
  const PressListenerHolder* holder = HolderOf(window_);
  if (holder == nullptr) return;
  PressReport report;
  report.finished = QDateTime::currentDateTime();
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  report.A = A_;
  report.B = B_;
  report.N = N_;
  report.keyword = keyword_;
  report.seed = seed_;
  report.freshSeed = freshSeed_;
  report.estimate = *INT_;
  report.answerText = answerText;
  report.standardError = buffers_.Spread().StandardError(A_, B_);
  report.pole = pole_;
  report.poles = poles_;
  if (record_) {
    // A summand beyond the double range has no place on the plot.
    for (const auto& dot : record_->Dots()) {
      const auto y = static_cast<double>(dot.y);
      if (std::isfinite(y)) report.dots.push_back({dot.x, y});
    }
    for (const auto& point : record_->Checkpoints())
      report.checkpoints.push_back({point.n, point.estimate, point.halfWidth95});
  }
  report.integrand = integrand_;
  holder->Listener()(report);
}

}  // namespace gui
