#include "gui/press/press.h"

#include <QDateTime>
#include <QObject>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/readout/answer_hint.h"
#include "gui/press/answer_box.h"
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

std::vector<NamedBox> NamedBoxesOf(const QWidget* window, std::span<const core::InputBox> inputs) {
  std::vector<NamedBox> boxes;
  for (const core::InputBox& input : inputs) {
    boxes.push_back({QString::fromUtf8(input.name.data(), static_cast<qsizetype>(input.name.size())),
                     window->findChild<QLineEdit*>(QString::fromUtf8(input.box.data(), static_cast<qsizetype>(input.box.size())),
                                                   Qt::FindDirectChildrenOnly)});
  }
  return boxes;
}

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

namespace {

// The seed of a press of `window`: the one PressWithSeed gives it, afresh,
// else the tick.
core::PressSeed SeedOfPress(const QWidget* window) {
  PressChannel* channel = ChannelOf(window);
  if (channel != nullptr && channel->repeatSeed) {
    const std::uint32_t seed = *channel->repeatSeed;
    channel->repeatSeed.reset();
    return {seed, true};
  }
  return {platform::GetTickCount(), false};
}

}  // namespace

std::string Press::WindowBoxes::Text(std::string_view box) const {
  const auto* edit = window_->findChild<QLineEdit*>(
      QString::fromUtf8(box.data(), static_cast<qsizetype>(box.size())), Qt::FindDirectChildrenOnly);
  return edit != nullptr ? edit->text().toStdString() : std::string();
}

Press::Press(QWidget* window, const core::NumberFormat& format)
    : window_(window),
      boxes_(window),
      progress_(window),
      format_(format),
      start_(std::chrono::steady_clock::now()),
      engine_(boxes_, format, SeedOfPress(window)) {
  progress_.SetNumberFormat(format.settings);
  engine_.SetProgressObserver(&progressWithEstimate_);
}

bool Press::ProgressWithEstimate::Progress(std::int64_t done, std::int64_t total) {
  // The sum may go on on the other threads meanwhile.
  const std::optional<core::ConvergenceRecord>& record = press_.engine_.Record();
  if (record) {
    if (const std::optional<core::ConvergenceRecord::RunningEstimate> last = record->LatestCheckpoint())
      press_.progress_.SetRunningEstimate(last->estimate, last->standardError);
  }
  const bool goOn = press_.progress_.Progress(done, total);
  if (!goOn) press_.cancelled_ = true;
  return goOn;
}

Press::~Press() {
  if (!cancelled_) return;
  const PressChannel* channel = ChannelOf(window_);
  if (channel == nullptr || !channel->listener) return;
  // Unwinding from the cancel: nothing may escape a destructor.
  try {
    PressReport report = Reported();
    report.cancelled = true;
    report.summary.summed = false;
    channel->listener(report);
  } catch (...) {
  }
}

void Press::WriteAnswer(QLineEdit* answer, std::string_view keywordsInWords) {
  const std::string hint = core::AnswerHint(engine_.Summary(), keywordsInWords, format_);
  const QString answerText = QString::fromStdString(engine_.AnswerText());
  answer->setText(answerText);
  // A number that means nothing is marked: a diverging integral's, and the
  // 0 of a keyword that matched none, which would look like an answer.
  ShowAnswerMeaning(answer, QString::fromStdString(hint),
                    engine_.Summary().pole.has_value() || !engine_.Summary().summed);
  Report(answerText);
}

PressReport Press::Reported() const {
  const PressChannel* channel = ChannelOf(window_);
  std::vector<std::pair<QString, std::string>> inputs;
  for (const NamedBox& input : channel->inputs) inputs.emplace_back(input.name, input.box->objectName().toStdString());
  PressReport report = ReportOf(engine_, inputs);
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  return report;
}

void Press::Report(const QString& answerText) const {
  const PressChannel* channel = ChannelOf(window_);
  if (channel == nullptr || !channel->listener) return;
  PressReport report = Reported();
  report.answerText = answerText;
  report.trace = TraceOf(engine_, format_.rules);
  channel->listener(report);
}

PressReport ReportOf(const core::PressEngine& engine, const std::vector<std::pair<QString, std::string>>& inputs) {
  PressReport report;
  report.summary = engine.Summary();
  report.finished = QDateTime::currentDateTime();
  // A box this press did not read has no text (each window's press that
  // writes an answer reads them all).
  for (const auto& [name, box] : inputs) {
    QString text;
    for (const auto& [read, typed] : engine.Texts())
      if (read == box) text = QString::fromStdString(typed);
    report.inputs.emplace_back(name, text);
  }
  for (const auto& [box, value] : engine.Numbers()) {
    for (const auto& [name, input] : inputs)
      if (input == box) report.numbers.emplace_back(name, value);
  }
  // Presses end on more than one thread: the plot window's strip presses
  // off the GUI thread.
  static std::atomic<std::uint64_t> presses = 0;
  report.serial = ++presses;
  return report;
}

std::shared_ptr<const PressTrace> TraceOf(const core::PressEngine& engine, const core::NumberRules& answerRules) {
  if (!engine.Summary().summed) return nullptr;
  auto trace = std::make_shared<PressTrace>();
  if (const std::optional<core::ConvergenceRecord>& record = engine.Record()) {
    // A summand beyond the double range has no place on the plot.
    for (const auto& dot : record->Dots()) {
      const auto y = static_cast<double>(dot.y);
      if (std::isfinite(y)) trace->dots.push_back({dot.x, y});
    }
    for (const auto& point : record->Checkpoints())
      trace->checkpoints.push_back({point.n, point.estimate, point.halfWidth95});
  }
  trace->poles = engine.Poles();
  trace->integrand = engine.Integrand();
  trace->reference = engine.Reference();
  trace->experiment = engine.Experiment();
  trace->answerRules = answerRules;
  return trace;
}

}  // namespace gui
