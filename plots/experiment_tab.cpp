#include "plots/experiment_tab.h"

#include <QCoreApplication>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>

#include "core/experiment/ladder_parse.h"
#include "core/readout/csv_line.h"
#include "core/readout/duration_text.h"
#include "core/readout/experiment_readout.h"
#include "core/readout/experiment_csv.h"
#include "core/readout/press_readout.h"
#include "core/sum/worker_pool.h"
#include "plots/chart_parts.h"
#include "plots/experiment_charts.h"
#include "plots/long_run.h"
#include "plots/plot_export.h"
#include "plots/plot_saver.h"
#include "plots/safe_save.h"
#include "plots/ui_language.h"
#include "plots/widget_parts.h"
#include "plots/window_dialogs.h"

namespace plots {
namespace {

constexpr std::uint64_t kMostSeed = 0xFFFFFFFFull;
// The least height of a plot, at which its axes' labels and legend still
// read: more than the window's own plots, for the histogram's count ticks.
constexpr int kLeastChartHeight = 300;
// The summary's rows shown at least: a default ladder up to 10^5.
constexpr int kLeastSummaryRows = 6;

QString SeedRangeText() { return QCoreApplication::translate("plots", "Зерно — целое число от 0 до 4\u00A0" "294\u00A0" "967\u00A0" "295."); }

QString Grouped(std::int64_t count, const core::FormatSettings& settings) {
  return FromUtf8(core::GroupedCount(count, settings));
}

// The progress line's time left: nothing below a second.
//   12.4 -> "осталось ≈ 13 с"   0.4 -> ""
QString TimeLeftLine(double seconds, const core::FormatSettings& settings) {
  if (!(seconds >= 1.0)) return QString();
  return QCoreApplication::translate("plots", "осталось ≈") + QChar(QChar::Nbsp) + FromUtf8(core::DurationText(seconds, settings, UiLanguage()));
}

// The error that ended a repetition, in the readout's words; empty for none.
QString ErrorName(core::MathFailure failure) {
  const std::string_view name = core::FailureName(failure, UiLanguage());
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Rows as high as a line of text, so that many show.
QTableView* CompactTableFor(TextTable* model, const char* objectName, const QString& accessibleName) {
  QTableView* table = TableFor(model, objectName, accessibleName);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  return table;
}

}  // namespace

std::string LadderText(const std::vector<std::int32_t>& ladder, const core::FormatSettings& settings) {
  std::string text;
  for (const std::int32_t N : ladder) {
    if (!text.empty()) text += "; ";
    text += core::GroupedCount(N, settings);
  }
  return text;
}

// What a run and the GUI thread share: the cancel, and the last progress
// heard, handed over queued, one hand-over waiting at a time.
struct ExperimentTab::RunState {
  std::atomic<bool> cancel{false};
  std::atomic<bool> posted{false};
  std::mutex mutex;
  core::ExperimentProgress progress;
};

ExperimentTab::ExperimentTab(const core::FormatSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
  setObjectName(QStringLiteral("ExperimentPage"));
  setAccessibleName(QCoreApplication::translate("plots", "Эксперимент"));
}

ExperimentTab::~ExperimentTab() {
  if (run_) run_->cancel.store(true);
  if (watcher_ != nullptr) {
    watcher_->disconnect(this);
    watcher_->waitForFinished();
  }
}

void ExperimentTab::showEvent(QShowEvent* event) {
  Build();
  QWidget::showEvent(event);
  // Once the layout has given the panes their first sizes.
  if (!summarySized_) QTimer::singleShot(0, this, &ExperimentTab::SizeSummary);
}

void ExperimentTab::SizeSummary() {
  if (summarySized_ || !isVisible() || summarySplitter_->height() <= 0) return;
  summarySized_ = true;
  // The summary as high as it must be, the plots the rest.
  const int least = summaryTable_->minimumHeight();
  summarySplitter_->setSizes({summarySplitter_->height() - least, least});
}

void ExperimentTab::Build() {
  if (subjectLine_ != nullptr) return;
  subjectLine_ = TextLine("ExperimentSubject", QCoreApplication::translate("plots", "Данные эксперимента"));
  QHBoxLayout* controls = BuildControls();
  QHBoxLayout* progressRow = BuildProgress();
  QScrollArea* chartScroller = BuildCharts();
  BuildReadout();
  QWidget* side = BuildRepetitions();
  QHBoxLayout* saveRow = BuildSaves();
  QScrollArea* bodyScroller = BuildBody(chartScroller, side);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(subjectLine_);
  layout->addLayout(controls);
  layout->addLayout(progressRow);
  layout->addWidget(bodyScroller, 1);
  layout->addLayout(saveRow);

  // The controls first, then the plots, then what is read beside them.
  QWidget* order[] = {repetitions_,     ladder_,        seed_,          startButton_,   cancelButton_,
                      readout_,         chartViews_[0], chartViews_[1], chartViews_[2], stepChooser_,
                      repetitionTable_, repeatButton_,  summaryTable_,  saveCsvButton_, savePlotsButton_};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  SetRunning(false);
  ShowSubject();
  if (shown_) ShowOutcome();
}

// M, the ladder, the seed, «Запустить» and «Отменить», each box with its label.
QHBoxLayout* ExperimentTab::BuildControls() {
  repetitions_ = new QSpinBox;
  repetitions_->setObjectName(QStringLiteral("RepetitionsBox"));
  repetitions_->setAccessibleName(QCoreApplication::translate("plots", "Число повторов M при каждом N"));
  repetitions_->setRange(10, 10000);
  repetitions_->setValue(200);
  ladder_ = new QLineEdit;
  ladder_->setObjectName(QStringLiteral("LadderBox"));
  ladder_->setAccessibleName(QCoreApplication::translate("plots", "Значения N через точку с запятой"));
  ladder_->setToolTip(QCoreApplication::translate("plots", "Числа случайных величин, при которых повторяется вычисление, через «; »"));
  seed_ = new QLineEdit;
  seed_->setObjectName(QStringLiteral("ExperimentSeedBox"));
  seed_->setAccessibleName(QCoreApplication::translate("plots", "Зерно эксперимента"));
  seed_->setToolTip(QCoreApplication::translate("plots", "Из него выводятся зёрна всех повторов: то же зерно даёт тот же эксперимент"));
  seed_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), seed_));
  seed_->setMaximumWidth(seed_->fontMetrics().horizontalAdvance(QStringLiteral("4294967295")) + 24);
  startButton_ = Button(QCoreApplication::translate("plots", "Запустить"), "StartExperimentButton", QCoreApplication::translate("plots", "Запустить эксперимент"));
  cancelButton_ = Button(QCoreApplication::translate("plots", "Отменить"), "CancelExperimentButton", QCoreApplication::translate("plots", "Отменить эксперимент"));
  connect(startButton_, &QPushButton::clicked, this, [this] { Start(); });
  connect(cancelButton_, &QPushButton::clicked, this, &ExperimentTab::Cancel);
  connect(ladder_, &QLineEdit::returnPressed, this, [this] { Start(); });
  connect(seed_, &QLineEdit::returnPressed, this, [this] { Start(); });

  auto* mLabel = new QLabel(QCoreApplication::translate("plots", "&Повторов M:"));
  mLabel->setBuddy(repetitions_);
  auto* ladderLabel = new QLabel(QCoreApplication::translate("plots", "&Значения N:"));
  ladderLabel->setBuddy(ladder_);
  auto* seedLabel = new QLabel(QCoreApplication::translate("plots", "З&ерно:"));
  seedLabel->setBuddy(seed_);
  auto* controls = new QHBoxLayout;
  controls->addWidget(mLabel);
  controls->addWidget(repetitions_);
  controls->addSpacing(8);
  controls->addWidget(ladderLabel);
  controls->addWidget(ladder_, 1);
  controls->addSpacing(8);
  controls->addWidget(seedLabel);
  controls->addWidget(seed_);
  controls->addSpacing(8);
  controls->addWidget(startButton_);
  controls->addWidget(cancelButton_);
  return controls;
}

// The bar, the time left beside it; the status line, shown with the saves.
QHBoxLayout* ExperimentTab::BuildProgress() {
  progress_ = new QProgressBar;
  progress_->setObjectName(QStringLiteral("ExperimentProgress"));
  progress_->setAccessibleName(QCoreApplication::translate("plots", "Ход эксперимента"));
  progress_->setRange(0, 1000);
  progress_->setValue(0);
  progress_->setFormat(QStringLiteral("%p\u00A0%"));
  timeLeft_ = TextLine("ExperimentTimeLeft", QCoreApplication::translate("plots", "Оставшееся время"));
  timeLeft_->setWordWrap(false);
  status_ = TextLine("ExperimentStatus", QCoreApplication::translate("plots", "Состояние эксперимента"));
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(progress_, 1);
  progressRow->addWidget(timeLeft_);
  return progressRow;
}

// The plots, one above the other, scrolled where the tab is low.
QScrollArea* ExperimentTab::BuildCharts() {
  chartViews_.clear();
  QSplitter* charts = SplitterFor(Qt::Vertical, "ExperimentCharts", QCoreApplication::translate("plots", "Графики эксперимента"));
  for (const ExperimentPlot& plot : ExperimentPlots()) {
    QChartView* view =
        ChartViewFor(plot.objectName, plot.accessibleName, kLeastChartHeight, QString::fromUtf8(plot.accessibleName));
    if (plot.toolTip != nullptr) view->setToolTip(QString::fromUtf8(plot.toolTip));
    charts->addWidget(view);
    chartViews_.push_back(view);
  }
  return ScrollerFor(charts, "ExperimentChartScroller", QCoreApplication::translate("plots", "Графики эксперимента"));
}

// The readout and the note on the rules, above the panes.
void ExperimentTab::BuildReadout() {
  readout_ = TextLine("ExperimentReadout", QCoreApplication::translate("plots", "Итог эксперимента"));
  MakeSelectable(readout_);
  note_ = TextLine("RulesNote", QCoreApplication::translate("plots", "Что видно на сравнении с правилами"));
  SetLine(note_, QString::fromUtf8(core::RulesNote(UiLanguage()).data(),
                                  static_cast<qsizetype>(core::RulesNote(UiLanguage()).size())));
  QFont noteFont = note_->font();
  noteFont.setItalic(true);
  note_->setFont(noteFont);
}

// The summary per N, and the pane of the repetitions at the chosen N: the
// step chooser, their table and «Повторить с тем же зерном».
QWidget* ExperimentTab::BuildRepetitions() {
  summary_ = new TextTable(this);
  summaryTable_ = CompactTableFor(summary_, "ExperimentSummary", QCoreApplication::translate("plots", "Итоги при каждом N"));
  summaryTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  summaryTable_->installEventFilter(this);
  stepChooser_ = new QComboBox;
  stepChooser_->setObjectName(QStringLiteral("StepChooser"));
  stepChooser_->setAccessibleName(QCoreApplication::translate("plots", "N для гистограммы и таблицы повторов"));
  auto* stepLabel = new QLabel(QCoreApplication::translate("plots", "Гистограмма и повторы при &N ="));
  stepLabel->setBuddy(stepChooser_);
  connect(stepChooser_, &QComboBox::currentIndexChanged, this, [this] { ShowStep(); });
  repetitionRows_ = new TextTable(this);
  repetitionTable_ = CompactTableFor(repetitionRows_, "RepetitionTable", QCoreApplication::translate("plots", "Повторы при выбранном N"));
  repetitionTable_->setSelectionMode(QAbstractItemView::SingleSelection);
  repetitionTable_->setAccessibleDescription(QCoreApplication::translate("plots", "Enter повторяет выбранный повтор в главном окне"));
  repetitionTable_->installEventFilter(this);
  connect(repetitionTable_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { RepeatRow(index.row()); });
  repeatButton_ = Button(QCoreApplication::translate("plots", "Повторить с тем же зерном"), "RepeatRepetitionButton",
                         QCoreApplication::translate("plots", "Повторить выбранный повтор в главном окне с тем же зерном"));
  connect(repeatButton_, &QPushButton::clicked, this, [this] {
    RepeatRow(repetitionTable_->currentIndex().isValid() ? repetitionTable_->currentIndex().row() : -1);
  });
  const auto enableRepeat = [this] {
    repeatButton_->setEnabled(repetitionTable_->currentIndex().isValid() &&
                              !AnswerText(repetitionTable_->currentIndex().row()).isEmpty());
  };
  connect(repetitionTable_->selectionModel(), &QItemSelectionModel::currentChanged, this, enableRepeat);
  connect(repetitionRows_, &QAbstractItemModel::modelReset, this, enableRepeat);
  enableRepeat();

  auto* side = new QWidget;
  side->setObjectName(QStringLiteral("RepetitionsPane"));
  side->setAccessibleName(QCoreApplication::translate("plots", "Повторы при выбранном N"));
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  auto* stepRow = new QHBoxLayout;
  stepRow->addWidget(stepLabel);
  stepRow->addWidget(stepChooser_, 1);
  sideLayout->addLayout(stepRow);
  sideLayout->addWidget(repetitionTable_, 1);
  auto* repeatRow = new QHBoxLayout;
  repeatRow->addWidget(repeatButton_);
  repeatRow->addStretch(1);
  sideLayout->addLayout(repeatRow);
  return side;
}

// The status line and the saves under everything.
QHBoxLayout* ExperimentTab::BuildSaves() {
  saveCsvButton_ = Button(QCoreApplication::translate("plots", "Сохранить CSV…"), "SaveExperimentCsvButton",
                          QCoreApplication::translate("plots", "Сохранить все повторы в файл CSV"));
  savePlotsButton_ = Button(QCoreApplication::translate("plots", "Сохранить графики…"), "SaveExperimentPlotsButton",
                            QCoreApplication::translate("plots", "Сохранить графики эксперимента в файлы PNG или SVG"));
  connect(saveCsvButton_, &QPushButton::clicked, this, &ExperimentTab::AskToSaveCsv);
  connect(savePlotsButton_, &QPushButton::clicked, this, &ExperimentTab::AskToSavePlots);

  auto* saveRow = new QHBoxLayout;
  saveRow->addWidget(status_, 1);
  saveRow->addWidget(saveCsvButton_);
  saveRow->addWidget(savePlotsButton_);
  return saveRow;
}

// Beside the plots the repetitions at the chosen N; under both the summary
// per N, wide enough for its columns; above them the readout.
QScrollArea* ExperimentTab::BuildBody(QWidget* charts, QWidget* repetitions) {
  QSplitter* besides = SplitterFor(Qt::Horizontal, "ExperimentSplitter", QCoreApplication::translate("plots", "Графики и повторы"));
  besides->addWidget(charts);
  besides->addWidget(repetitions);
  besides->setStretchFactor(0, 1);
  besides->setStretchFactor(1, 1);
  // Halves from the start, whatever the panes' hints.
  besides->setSizes({1000, 1000});
  QSplitter* above =
      SplitterFor(Qt::Vertical, "ExperimentSummarySplitter", QCoreApplication::translate("plots", "Графики, повторы и итоги"));
  summarySplitter_ = above;
  above->addWidget(besides);
  above->addWidget(summaryTable_);
  above->setStretchFactor(0, 1);
  above->setStretchFactor(1, 0);
  // Its header has two lines.
  summaryTable_->setMinimumHeight(summaryTable_->verticalHeader()->defaultSectionSize() * kLeastSummaryRows +
                                  2 * summaryTable_->fontMetrics().lineSpacing() + 12 +
                                  2 * summaryTable_->frameWidth());

  // On a low screen (1024 × 768 at scale 2) what is under the controls
  // keeps a height a plot and the tables read at, and scrolls; the scroll
  // area takes no Tab stop of its own and follows the focus.
  besides->setMinimumHeight(kLeastChartHeight + 16);
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("ExperimentBody"));
  body->setAccessibleName(QCoreApplication::translate("plots", "Итоги эксперимента"));
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->addWidget(readout_);
  bodyLayout->addWidget(note_);
  bodyLayout->addWidget(above, 1);
  QScrollArea* bodyScroller = ScrollerFor(body, "ExperimentScroller", QCoreApplication::translate("plots", "Итоги эксперимента"));
  // The page's own background through it, as if it were not there.
  bodyScroller->viewport()->setAutoFillBackground(false);
  body->setAutoFillBackground(false);
  return bodyScroller;
}

void ExperimentTab::SetSubject(const PressReport& report) {
  if (!report.trace || !report.trace->experiment) return;
  subject_ = report;
  if (subjectLine_ != nullptr) ShowSubject();
}

void ExperimentTab::ShowSubject() {
  if (!subject_) {
    SetLine(subjectLine_,
            QCoreApplication::translate("plots", "Эксперимент повторяет вычисление главного окна много раз с разными зёрнами. "
                           "Сначала введите данные в главном окне и нажмите «Вычислить»."));
  } else {
    SetLine(subjectLine_, QCoreApplication::translate("plots", "По данным последнего вычисления: %1").arg(InputsLine(*subject_)));
    // A ladder or a seed the user has not changed follows the press.
    const QString ladder = FromUtf8(LadderText(core::DefaultLadder(subject_->summary.N), settings_));
    if (ladder_->text() == defaultLadder_) ladder_->setText(ladder);
    defaultLadder_ = ladder;
    const QString seed = QString::number(subject_->summary.seed);
    if (seed_->text() == defaultSeed_) seed_->setText(seed);
    defaultSeed_ = seed;
  }
  SetRunning(Running());
}

void ExperimentTab::SetRunning(bool running) {
  if (startButton_ == nullptr) return;
  // The one enabled before the other is disabled: the focus moves between them.
  cancelButton_->setEnabled(running);
  startButton_->setEnabled(!running && subject_.has_value());
  const bool outcome = shown_ != nullptr && !running;
  saveCsvButton_->setEnabled(outcome);
  savePlotsButton_->setEnabled(outcome);
}

void ExperimentTab::ShowError(const QString& text) {
  SetLine(status_, text);
  QPalette palette = status_->palette();
  palette.setColor(QPalette::WindowText, QColor(170, 20, 20));
  status_->setPalette(palette);
}

bool ExperimentTab::Start() {
  Build();
  if (Running()) return false;
  status_->setPalette(QPalette());
  if (!subject_) {
    ShowError(QCoreApplication::translate("plots", "Сначала вычислите интеграл в главном окне."));
    return false;
  }
  const core::LadderParse typed = core::ParseLadder(ladder_->text().toStdString(), settings_);
  const std::vector<std::int32_t>& ladder = typed.ladder;
  if (ladder.empty()) {
    ShowError(FromUtf8(typed.error));
    ladder_->setFocus();
    return false;
  }
  bool number = false;
  const qulonglong seed = seed_->text().trimmed().toULongLong(&number, 10);
  if (!number || seed > kMostSeed) {
    ShowError(SeedRangeText());
    seed_->setFocus();
    return false;
  }
  const core::ExperimentPlan plan{.A = subject_->summary.A,
                                  .B = subject_->summary.B,
                                  .ladder = ladder,
                                  .repetitions = repetitions_->value(),
                                  .seed = static_cast<std::uint32_t>(seed)};
  const double rate = SamplesPerSecond(subject_->summary.N, subject_->seconds, core::WorkerPool::UsableThreads());
  if (!MayStartRun(this, EstimatedSeconds(plan, rate), settings_)) return false;
  auto state = std::make_shared<RunState>();
  run_ = state;
  running_ = subject_;
  std::shared_ptr<const core::ExperimentIntegrand> integrand = subject_->trace->experiment;
  std::function<core::ReferenceValue()> reference = subject_->trace->reference;
  watcher_ = new QFutureWatcher<std::shared_ptr<Shown>>(this);
  connect(watcher_, &QFutureWatcherBase::finished, this, &ExperimentTab::RunEnded);
  // The run holds its own copies of all it uses; the tab waits for it
  // before it goes, so that its progress never reaches a tab that is gone.
  watcher_->setFuture(QtConcurrent::run([this, state, plan, integrand, reference] {
    auto shown = std::make_shared<Shown>();
    shown->outcome.plan = plan;
    if (state->cancel.load()) {
      shown->outcome.run.cancelled = true;
      return shown;
    }
    const core::ExperimentObserver observer = [this, state](const core::ExperimentProgress& progress) {
      {
        const std::lock_guard lock(state->mutex);
        state->progress = progress;
      }
      if (!state->posted.exchange(true)) {
        QMetaObject::invokeMethod(
            this,
            [this, state] {
              if (run_ == state) ShowProgress();
            },
            Qt::QueuedConnection);
      }
      return !state->cancel.load();
    };
    try {
      shown->outcome = core::RunWholeExperiment(plan, *integrand, reference, observer);
    } catch (const std::exception& failure) {
      shown->failure = QString::fromUtf8(failure.what());
    } catch (...) {
      shown->failure = QCoreApplication::translate("plots", "неизвестная ошибка");
    }
    return shown;
  }));
  clock_.start();
  progress_->setValue(0);
  SetLine(timeLeft_, QString());
  SetLine(status_, QCoreApplication::translate("plots", "Эксперимент идёт…"));
  SetRunning(true);
  cancelButton_->setFocus();
  return true;
}

void ExperimentTab::Cancel() {
  if (run_) run_->cancel.store(true);
  if (Running()) SetLine(status_, QCoreApplication::translate("plots", "Отменяется…"));
}

void ExperimentTab::ShowProgress() {
  run_->posted.store(false);
  core::ExperimentProgress progress;
  {
    const std::lock_guard lock(run_->mutex);
    progress = run_->progress;
  }
  const double fraction = progress.samplesTotal > 0
                              ? static_cast<double>(progress.samplesDone) / static_cast<double>(progress.samplesTotal)
                              : 0.0;
  progress_->setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 1000));
  const double elapsed = static_cast<double>(clock_.elapsed()) / 1000.0;
  // Guessed once a little has been done, from the samples' rate so far.
  SetLine(timeLeft_,
          fraction > 0.0 && elapsed > 0.5 ? TimeLeftLine(elapsed * (1.0 - fraction) / fraction, settings_) : QString());
  if (run_->cancel.load()) return;
  if (progress.repetitionsDone >= progress.repetitionsTotal) {
    SetLine(status_, QCoreApplication::translate("plots", "Повторы сделаны; считаются точное значение и правила…"));
  } else {
    // «Сделан 1 из 21 повтора», «Сделано 834 из 1 000 повторов».
    const std::int64_t done = progress.repetitionsDone;
    const std::int64_t total = progress.repetitionsTotal;
    SetLine(status_, QCoreApplication::translate("plots", "%1 %2 из %3 %4")
                          .arg(QString::fromUtf8(core::PluralRu(done, "Сделан", "Сделано", "Сделано")),
                               Grouped(done, settings_), Grouped(total, settings_),
                               QString::fromUtf8(core::PluralRu(total, "повтора", "повторов", "повторов"))));
  }
}

void ExperimentTab::RunEnded() {
  const std::shared_ptr<Shown> shown = watcher_->result();
  watcher_->deleteLater();
  watcher_ = nullptr;
  run_.reset();
  shown->subject = *running_;
  running_.reset();
  SetLine(timeLeft_, QString());
  // The keyboard goes back to «Запустить», not on to the next control
  // from a button that goes grey.
  const bool onCancel = cancelButton_->hasFocus();
  if (shown->failure.isEmpty()) shown_ = shown;
  SetRunning(false);
  if (onCancel) startButton_->setFocus();
  if (!shown->failure.isEmpty()) {
    ShowError(QCoreApplication::translate("plots", "Эксперимент не удалось провести: %1").arg(shown->failure));
    return;
  }
  ShowOutcome();
  emit Finished();
}

QString ExperimentTab::Number(double v, int digits) const {
  if (std::isnan(v)) return QStringLiteral("—");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("∞") : QStringLiteral("−∞");
  return FromUtf8(core::WithScreenMinus(core::ShortNumber(v, digits, settings_)));
}

void ExperimentTab::ShowOutcome() {
  const core::ExperimentOutcome& outcome = shown_->outcome;
  const auto percent = [this](double share) { return FromUtf8(core::PercentText(share, settings_)); };
  std::vector<QStringList> rows;
  for (const core::StepSummary& s : outcome.summaries) {
    QString repetitions = Grouped(s.repetitions, settings_);
    if (s.repetitions < outcome.plan.repetitions)
      repetitions += QCoreApplication::translate("plots", " из ") + Grouped(outcome.plan.repetitions, settings_);
    // "3 (переполнение — 2, деление на ноль — 1)", as the readout counts them.
    QStringList failures;
    for (const auto& [count, kind] :
         {std::pair{s.overflow, core::MathFailure::kOverflow}, std::pair{s.divByZero, core::MathFailure::kDivByZero},
          std::pair{s.invalidOp, core::MathFailure::kInvalidOp}}) {
      if (count > 0) failures.append(ErrorName(kind) + QStringLiteral(" — ") + Grouped(count, settings_));
    }
    QString errors = Grouped(s.overflow + s.divByZero + s.invalidOp, settings_);
    if (!failures.isEmpty()) errors += QStringLiteral(" (") + failures.join(QStringLiteral(", ")) + QLatin1Char(')');
    QString coverage = QStringLiteral("—");
    if (s.coverage) {
      coverage = percent(*s.coverage) + QChar(QChar::Nbsp) + QLatin1Char('%');
      if (s.coverageInterval)
        coverage +=
            QStringLiteral(" (%1–%2\u00A0%)").arg(percent(s.coverageInterval->low), percent(s.coverageInterval->high));
    }
    const auto optional = [this](const std::optional<double>& v, int digits) {
      return v ? Number(*v, digits) : QStringLiteral("—");
    };
    rows.push_back({Grouped(s.N, settings_), repetitions, errors, optional(s.mean, 6), optional(s.rmsError, 3),
                    optional(s.meanStandardError, 3), coverage});
  }
  summary_->Reset({QStringLiteral("N"), QCoreApplication::translate("plots", "Повторов"), QCoreApplication::translate("plots", "Ошибок"),
                   QCoreApplication::translate("plots", "Среднее\nоценок"), QCoreApplication::translate("plots", "Среднеквадратичная\nошибка"),
                   QCoreApplication::translate("plots", "Средняя стандартная\nошибка"), QCoreApplication::translate("plots", "Накрытие 95\u00A0%")},
                  std::move(rows));

  // The readout tells how the run ended: done in what time, or cancelled.
  status_->setPalette(QPalette());
  SetLine(status_, QString());

  const QSignalBlocker quiet(stepChooser_);
  stepChooser_->clear();
  int chosen = -1;
  for (std::size_t i = 0; i < outcome.summaries.size(); ++i) {
    stepChooser_->addItem(Grouped(outcome.summaries[i].N, settings_));
    if (outcome.summaries[i].repetitions > 0) chosen = static_cast<int>(i);
  }
  stepChooser_->setCurrentIndex(chosen >= 0 ? chosen : stepChooser_->count() - 1);
  ShowStep();
}

int ExperimentTab::ChosenStep() const { return stepChooser_ != nullptr ? stepChooser_->currentIndex() : -1; }

void ExperimentTab::ChooseStep(int step) {
  Build();
  stepChooser_->setCurrentIndex(step);
}

void ExperimentTab::ShowStep() {
  if (!shown_) return;
  const core::ExperimentOutcome& outcome = shown_->outcome;
  const int step = ChosenStep();
  const auto index = static_cast<std::size_t>(std::max(step, 0));
  SetLine(readout_, step >= 0 ? FromUtf8(core::ExperimentReadout(outcome, index, settings_, UiLanguage())) : QString());
  const std::span<const ExperimentPlot> plots = ExperimentPlots();
  for (std::size_t i = 0; i < chartViews_.size() && i < plots.size(); ++i) {
    plots[i].fill(chartViews_[i]->chart(), outcome, index, settings_);
    chartViews_[i]->setAccessibleDescription(plots[i].describe(outcome, index, settings_));
  }
  std::vector<QStringList> rows;
  if (step >= 0 && index < outcome.run.steps.size()) {
    const std::optional<core::Extended> reference = outcome.KnownReference();
    for (const core::Repetition& r : outcome.run.steps[index].repetitions) {
      QString estimate = ErrorName(r.failure);
      QString error = QStringLiteral("—");
      QString held = QStringLiteral("—");
      if (r.Estimated()) {
        estimate = FromUtf8(core::WithScreenMinus(core::FloatToStr(
            r.estimate,
            {settings_, shown_->subject.trace ? shown_->subject.trace->answerRules : core::NumberRules{}})));
        if (r.standardError) error = Number(static_cast<double>(*r.standardError), 3);
        if (reference) {
          if (const std::optional<bool> holds = r.Holds(*reference))
            held = *holds ? QCoreApplication::translate("plots", "да") : QCoreApplication::translate("plots", "нет");
        }
      }
      rows.push_back({QString::number(r.index + 1), QString::number(r.seed), estimate, error, held});
    }
  }
  repetitionRows_->Reset({QStringLiteral("№"), QCoreApplication::translate("plots", "Зерно"), QCoreApplication::translate("plots", "Оценка"),
                          QCoreApplication::translate("plots", "Стандартная\nошибка"), QCoreApplication::translate("plots", "Интервал\nнакрыл")},
                         std::move(rows));
}

QString ExperimentTab::AnswerText(int row) const {
  if (!shown_ || stepChooser_ == nullptr) return QString();
  const int step = ChosenStep();
  const core::ExperimentOutcome& outcome = shown_->outcome;
  if (step < 0 || static_cast<std::size_t>(step) >= outcome.run.steps.size()) return QString();
  const std::vector<core::Repetition>& repetitions = outcome.run.steps[static_cast<std::size_t>(step)].repetitions;
  if (row < 0 || static_cast<std::size_t>(row) >= repetitions.size()) return QString();
  const core::Repetition& r = repetitions[static_cast<std::size_t>(row)];
  if (!r.Estimated() || !shown_->subject.trace) return QString();
  return FromUtf8(core::FloatToStr(r.estimate, {settings_, shown_->subject.trace->answerRules}));
}

void ExperimentTab::RepeatRow(int row) {
  if (AnswerText(row).isEmpty()) return;
  const core::ExperimentStep& step = shown_->outcome.run.steps[static_cast<std::size_t>(ChosenStep())];
  const core::Repetition& r = step.repetitions[static_cast<std::size_t>(row)];
  PressReport report = shown_->subject;
  report.trace.reset();
  // The press's own inputs, with the count of the repetition's step as the
  // N box takes it.
  for (auto& [name, text] : report.inputs)
    if (name == QLatin1String("N")) text = QString::number(step.N);
  report.summary.N = step.N;
  report.summary.seed = r.seed;
  report.summary.freshSeed = true;
  emit RepeatRequested(report);
}

QByteArray ExperimentTab::Csv() const {
  // The terminal's --repetitions-csv writes the same bytes.
  const std::string csv = shown_ ? core::ExperimentCsv(shown_->outcome) : core::ExperimentCsvHeader();
  return QByteArray(csv.data(), static_cast<qsizetype>(csv.size()));
}

bool ExperimentTab::SaveCsv(const QString& path, QString* reason) const {
  const QString failure = SaveBytes(path, Csv());
  if (reason != nullptr) *reason = failure;
  return failure.isEmpty();
}

QStringList ExperimentTab::PlotFileNames(const QString& path) {
  return SuffixedFileNames(path, FileSuffixes(ExperimentPlots()));
}

bool ExperimentTab::SavePlots(const QString& path, QString* reason) const {
  QString failure = QCoreApplication::translate("plots", "эксперимент ещё не проведён");
  if (shown_) {
    // One outcome for every file, whatever happens meanwhile.
    const std::shared_ptr<const Shown> shown = shown_;
    const auto step = static_cast<std::size_t>(std::max(ChosenStep(), 0));
    std::vector<PlotToSave> plots;
    for (const ExperimentPlot& plot : ExperimentPlots()) {
      plots.push_back({QString::fromUtf8(plot.fileSuffix), QString::fromUtf8(plot.accessibleName),
                       [&](QChart* chart) { plot.fill(chart, shown->outcome, step, settings_); }});
    }
    failure = SavePlotFiles(plots, path, InputsLine(shown->subject),
                            FromUtf8(core::ExperimentReadout(shown->outcome, step, settings_, UiLanguage())));
  }
  if (reason != nullptr) *reason = failure;
  return failure.isEmpty();
}

void ExperimentTab::AskToSaveCsv() {
  if (!shown_) return;
  AskToSaveCsvFile(this, QCoreApplication::translate("plots", "Сохранить повторы эксперимента"), QCoreApplication::translate("plots", "эксперимент.csv"),
                   [this](const QString& path) {
                     QString reason;
                     SaveCsv(path, &reason);
                     return reason;
                   });
}

void ExperimentTab::AskToSavePlots() {
  if (!shown_) return;
  AskToSavePlotFiles(this, QCoreApplication::translate("plots", "Сохранить графики эксперимента"), QCoreApplication::translate("plots", "эксперимент.png"),
                     FileSuffixes(ExperimentPlots()), [this](const QString& path) {
                       QString reason;
                       SavePlots(path, &reason);
                       return reason;
                     });
}

void ExperimentTab::CopySummary() {
  if (summaryTable_ == nullptr) return;
  QList<int> rows;
  for (const QModelIndex& index : summaryTable_->selectionModel()->selectedRows()) rows.append(index.row());
  QApplication::clipboard()->setText(summary_->Tsv(rows));
}

bool ExperimentTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == summaryTable_ && key->matches(QKeySequence::Copy)) {
      CopySummary();
      return true;
    }
    if (watched == repetitionTable_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        repetitionTable_->currentIndex().isValid()) {
      RepeatRow(repetitionTable_->currentIndex().row());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace plots
