#include "gui/press.h"

#include <QDateTime>
#include <QObject>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/answer_hint.h"
#include "core/extended.h"
#include "core/random_source.h"
#include "gui/answer_box.h"
#include "platform/tick_count.h"

namespace gui {

namespace {

// What a window's presses are told and tell: the listener and the boxes it
// names, and the seed of a repeat for the one press it starts. A child of
// the window, so that it goes with it.
class PressChannel final : public QObject {
 public:
  explicit PressChannel(QWidget* window) : QObject(window) { setObjectName(QStringLiteral("PressChannel")); }

  PressListener listener;
  std::vector<NamedBox> inputs;
  std::optional<std::uint32_t> repeatSeed;
};

// The window's channel: found by its name, as a class without a meta-object
// of its own is no type findChild can tell apart. Null where it has none.
PressChannel* ChannelOf(const QWidget* window) {
  return dynamic_cast<PressChannel*>(
      window->findChild<QObject*>(QStringLiteral("PressChannel"), Qt::FindDirectChildrenOnly));
}

PressChannel& MadeChannelOf(QWidget* window) {
  if (PressChannel* channel = ChannelOf(window)) return *channel;
  return *new PressChannel(window);
}

}  // namespace

void ListenToPresses(QWidget* window, std::vector<NamedBox> inputs, PressListener listener) {
  PressChannel& channel = MadeChannelOf(window);
  channel.inputs = std::move(inputs);
  channel.listener = std::move(listener);
}

void PressWithSeed(QWidget* window, QAbstractButton* button, std::uint32_t seed) {
  PressChannel& channel = MadeChannelOf(window);
  channel.repeatSeed = seed;
  button->click();
  channel.repeatSeed.reset();
}

Press::Press(QWidget* window, const core::NumberFormat& format)
    : window_(window), progress_(window), format_(format), start_(std::chrono::steady_clock::now()) {
  summary_.summed = false;
  core::RandomSource& source = core::ProcessRandomSource();
  PressChannel* channel = ChannelOf(window);
  if (channel != nullptr && channel->repeatSeed) {
    summary_.seed = *channel->repeatSeed;
    channel->repeatSeed.reset();
    source.SeedAfresh(summary_.seed);
  } else {
    summary_.seed = platform::GetTickCount();
    source.Randomize(summary_.seed);
  }
  summary_.freshSeed = source.SeedsAfresh(summary_.seed);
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

QString Press::Read(const QLineEdit* box) {
  QString text = box->text();
  const auto same = [box](const auto& read) { return read.first == box; };
  if (auto it = std::find_if(read_.begin(), read_.end(), same); it != read_.end()) {
    it->second = text;
  } else {
    read_.emplace_back(box, text);
  }
  return text;
}

double Press::ReadFloat(const QLineEdit* box) {
  return core::StoreDouble(core::StrToFloat(Read(box).toStdString(), format_));
}

std::int32_t Press::ReadCount(const QLineEdit* box) { return core::StrToInt(Read(box).toStdString()); }

void Press::DrawSamples(double A, double B, std::int32_t N) {
  summary_.A = A;
  summary_.B = B;
  summary_.N = N;
  record_.emplace(A, B, N);
  buffers_.SetRecorder(&*record_);
  buffers_.DrawSamples(A, B, N);
}

void Press::WriteAnswer(QLineEdit* answer, std::string_view keywordsInWords) {
  summary_.standardError = buffers_.Spread().StandardError(summary_.A, summary_.B);
  const std::string hint = core::AnswerHint(summary_, keywordsInWords, format_);
  const QString answerText = QString::fromStdString(core::FloatToStr(summary_.estimate, format_));
  answer->setText(answerText);
  ShowAnswerMeaning(answer, QString::fromStdString(hint), summary_.pole.has_value());
  Report(answerText);
}

void Press::Report(const QString& answerText) const {
  const PressChannel* channel = ChannelOf(window_);
  if (channel == nullptr || !channel->listener) return;
  PressReport report;
  report.summary = summary_;
  report.finished = QDateTime::currentDateTime();
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  report.answerText = answerText;
  // A box this press did not read has no text (each window's press that
  // writes an answer reads them all).
  for (const NamedBox& input : channel->inputs) {
    QString text;
    for (const auto& [box, read] : read_)
      if (box == input.box) text = read;
    report.inputs.emplace_back(input.name, text);
  }
  if (summary_.summed) {
    auto trace = std::make_shared<PressTrace>();
    if (record_) {
      // A summand beyond the double range has no place on the plot.
      for (const auto& dot : record_->Dots()) {
        const auto y = static_cast<double>(dot.y);
        if (std::isfinite(y)) trace->dots.push_back({dot.x, y});
      }
      for (const auto& point : record_->Checkpoints())
        trace->checkpoints.push_back({point.n, point.estimate, point.halfWidth95});
    }
    trace->poles = poles_;
    trace->integrand = integrand_;
    report.trace = std::move(trace);
  }
  channel->listener(report);
}

}  // namespace gui
