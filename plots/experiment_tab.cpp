#include "plots/experiment_tab.h"

#include <QApplication>
#include <QCoreApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QXYSeries>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <utility>

#include "core/experiment/ladder_parse.h"
#include "core/experiment/sampling_methods.h"
#include "core/readout/glossary.h"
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
// The least height of a plot on the left, at which its axes' labels and
// legend still read: low enough
// for 960 × 540 (1920 × 1080 at scale 2) with the controls and the readout.
constexpr int kLeastChartHeight = 200;
// The stack stands beside the pages where it has this much under the
// readout (lower, its axis' labels are cut), else it is a page of its own.
constexpr int kStackBesideHeight = 240;
// How often the outcome is drawn while a run goes on, at most: within a
// long N what is done of it, and after each N.
constexpr std::chrono::milliseconds kHandOutEvery{1000};
// The pages of ExperimentViews, in their order.
enum Page { kScatterPage, kErrorLawPage, kCoveragePage, kSummaryPage, kRepetitionsPage };

// The glossary's terms a student may not know, in the order the line shows them.
constexpr const char* kGlossaryTerms[] = {"rms-error",       "standard-error", "clopper-pearson", "quasi-monte-carlo",
                                          "gauss-legendre",  "hit-or-miss",    "stratified",      "antithetic"};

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

// Fills the ladder box, from which ParseLadder reads it back. It therefore parts the counts with
// the semicolon at which ParseLadder splits, and groups digits by the same settings.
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
  // The share of the whole run's samples done, every method's counted, and
  // the N under way with the phase: 0 the mean-value repetitions, 1 the
  // other methods, 2 the rules.
  double share = 0.0;
  std::int32_t N = 0;
  int phase = 0;
  // The outcome after the last whole N, not yet shown; null when shown.
  std::shared_ptr<Shown> partial;
};

namespace {

// The samples of the whole run: M·N for each N of the mean-value method,
// and as many for each other method.
double RunSamples(const core::ExperimentPlan& plan) {
  double samples = 0.0;
  for (const std::int32_t N : plan.ladder)
    samples += static_cast<double>(plan.repetitions) * N * (1.0 + static_cast<double>(core::kSamplingMethods.size()));
  return samples;
}

}  // namespace

ExperimentTab::ExperimentTab(const core::FormatSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
  setObjectName(QStringLiteral("ExperimentPage"));
  setAccessibleName(QCoreApplication::translate("plots", "Эксперимент"));
  drawTimer_ = new QTimer(this);
  drawTimer_->setSingleShot(true);
  connect(drawTimer_, &QTimer::timeout, this, &ExperimentTab::DrawPending);
}

// The order matters. The cancel goes first, so that the wait lasts only until the run next asks.
// The watcher is disconnected, so that RunEnded is not called on a tab being destroyed. The wait
// is needed because the worker posts its progress to this object.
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
}

void ExperimentTab::Build() {
  if (subjectLine_ != nullptr) return;
  subjectLine_ = TextLine("ExperimentSubject", QCoreApplication::translate("plots", "Данные эксперимента"));
  QHBoxLayout* controls = BuildControls();
  QHBoxLayout* progressRow = BuildProgress();
  BuildCharts();
  BuildReadout();
  QWidget* repetitionsPane = BuildRepetitions();
  QLabel* glossary = BuildGlossary();
  QHBoxLayout* saveRow = BuildSaves();
  QSplitter* body = BuildBody(repetitionsPane);
  auto* stepLabel = new QLabel(tr("Гистограмма, интервалы и повторы при &N ="));
  stepLabel->setBuddy(stepChooser_);
  progressRow->addSpacing(8);
  progressRow->addWidget(stepLabel);
  progressRow->addWidget(stepChooser_);

  // The saves end the controls' row and the status stands beside the bar:
  // no row of their own under the body, which a low screen cannot spare.
  controls->addSpacing(8);
  controls->addLayout(saveRow);
  progressRow->insertWidget(2, status_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(subjectLine_);
  layout->addLayout(controls);
  layout->addLayout(progressRow);
  layout->addWidget(body, 1);
  // The terms under everything, as wide as the tab.
  layout->addWidget(glossary);

  // The controls first, then the pages on the left and what is read beside them.
  QWidget* order[] = {repetitions_,   ladder_,           seed_,          startButton_,   cancelButton_,
                      stepChooser_,   views_,            chartViews_[0], chartViews_[1], chartViews_[2],
                      summaryTable_,  repetitionTable_,  repeatButton_,  glossary,       readout_,
                      chartViews_[3], saveCsvButton_,    savePlotsButton_};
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

// The plots' views: the first three are pages on the left, the stack of
// intervals stands on the right.
void ExperimentTab::BuildCharts() {
  chartViews_.clear();
  for (const ExperimentPlot& plot : ExperimentPlots()) {
    const bool stack = chartViews_.size() == 3;
    const QString name = stack ? tr("Интервалы повторов") : QCoreApplication::translate("plots", plot.accessibleName);
    // The stack asks for no height of its own: FitStack gives it a page of
    // its own where it would be too low beside the readout, so that the
    // side's least height never hangs on it.
    QChartView* view = ChartViewFor(plot.objectName, name.toUtf8().constData(), stack ? 0 : kLeastChartHeight, name);
    if (plot.toolTip != nullptr) view->setToolTip(QCoreApplication::translate("plots", plot.toolTip));
    StyleChart(view->chart(), kExperimentChartSteps);
    chartViews_.push_back(view);
  }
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
  // As wide as its longest N, which comes after it is first shown.
  stepChooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  stepChooser_->setAccessibleName(QCoreApplication::translate("plots", "N для гистограммы и таблицы повторов"));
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
  sideLayout->addWidget(repetitionTable_, 1);
  auto* repeatRow = new QHBoxLayout;
  repeatRow->addWidget(repeatButton_);
  repeatRow->addStretch(1);
  sideLayout->addLayout(repeatRow);
  return side;
}

// The saves, at the end of the controls' row.
QHBoxLayout* ExperimentTab::BuildSaves() {
  saveCsvButton_ = Button(QCoreApplication::translate("plots", "Сохранить CSV…"), "SaveExperimentCsvButton",
                          QCoreApplication::translate("plots", "Сохранить все повторы в файл CSV"));
  savePlotsButton_ = Button(QCoreApplication::translate("plots", "Сохранить графики…"), "SaveExperimentPlotsButton",
                            QCoreApplication::translate("plots", "Сохранить графики эксперимента в файлы PNG или SVG"));
  connect(saveCsvButton_, &QPushButton::clicked, this, &ExperimentTab::AskToSaveCsv);
  connect(savePlotsButton_, &QPushButton::clicked, this, &ExperimentTab::AskToSavePlots);

  auto* saveRow = new QHBoxLayout;
  saveRow->addWidget(saveCsvButton_);
  saveRow->addWidget(savePlotsButton_);
  return saveRow;
}

// The line of terms, each followed by its «?»: the term's glossary line
// as its tooltip, shown also on a click of the «?».
QLabel* ExperimentTab::BuildGlossary() {
  const bool english = tr("ru", "the glossary's language: ru or en") == QLatin1String("en");
  QStringList items;
  for (const char* key : kGlossaryTerms) {
    const core::GlossaryEntry* entry = core::GlossaryEntryOf(key);
    const std::string_view term = english ? entry->termEnglish : entry->term;
    items.append(QString::fromUtf8(term.data(), static_cast<qsizetype>(term.size())).toHtmlEscaped() +
                 QStringLiteral("\u00A0<a href=\"%1\">?</a>").arg(QString::fromLatin1(key)));
  }
  QLabel* line = TextLine("GlossaryLine", tr("Термины"));
  line->setTextFormat(Qt::RichText);
  line->setText(tr("Термины:") + QLatin1Char(' ') + items.join(QStringLiteral(" · ")));
  line->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  line->setFocusPolicy(Qt::StrongFocus);
  const auto show = [line, english](const QString& key) {
    const core::GlossaryEntry* entry = core::GlossaryEntryOf(key.toStdString());
    if (entry == nullptr) return QToolTip::hideText();
    const std::string_view text = english ? entry->lineEnglish : entry->line;
    QToolTip::showText(QCursor::pos(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), line);
  };
  connect(line, &QLabel::linkHovered, this, show);
  connect(line, &QLabel::linkActivated, this, show);
  QStringList lines;
  for (const char* key : kGlossaryTerms) {
    const core::GlossaryEntry* entry = core::GlossaryEntryOf(key);
    const std::string_view term = english ? entry->termEnglish : entry->term;
    const std::string_view text = english ? entry->lineEnglish : entry->line;
    lines.append(QString::fromUtf8(term.data(), static_cast<qsizetype>(term.size())) + QStringLiteral(" — ") +
                 QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  line->setAccessibleDescription(lines.join(QLatin1Char('\n')));
  return line;
}

// On the left the pages and the terms under them; on the right the readout
// and the stack of intervals, which the criteria of a lesson ask to see at once.
QSplitter* ExperimentTab::BuildBody(QWidget* repetitions) {
  views_ = new QTabWidget;
  views_->setObjectName(QStringLiteral("ExperimentViews"));
  views_->setAccessibleName(tr("Графики и таблицы эксперимента"));
  views_->setDocumentMode(true);
  // Each plot's legend a label of its own: inside the chart a legend shares
  // one row or one column and cuts what does not fit. Three entries go in
  // a line under the plot, the error law's eleven one a line beside it,
  // where a low page has the room.
  const auto page = [this](int plot, const char* pageName, const char* legendName, const QString& name) {
    auto* legend = TextLine(legendName, tr("Обозначения: %1").arg(name));
    legend->setTextFormat(Qt::RichText);
    legends_.push_back(legend);
    auto* widget = new QWidget;
    widget->setObjectName(QString::fromLatin1(pageName));
    widget->setAccessibleName(name);
    const bool beside = plot == kErrorLawPage;
    legend->setWordWrap(!beside);
    legend->setAlignment(beside ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignLeft);
    auto* layout = new QBoxLayout(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(chartViews_[static_cast<std::size_t>(plot)], 1);
    layout->addWidget(legend);
    return widget;
  };
  legends_.clear();
  views_->addTab(page(kScatterPage, "ScatterPage", "ScatterLegend", tr("Разброс оценок")), tr("&Разброс"));
  views_->addTab(page(kErrorLawPage, "ErrorLawPage", "ErrorLawLegend", tr("Ошибка в зависимости от N")),
                 tr("&Ошибка от N"));
  views_->addTab(page(kCoveragePage, "CoveragePage", "CoverageLegend", tr("Доля накрытий")), tr("&Накрытие"));
  legends_[kErrorLawPage]->setToolTip(note_->text());
  views_->addTab(summaryTable_, tr("&Итоги по N"));
  views_->addTab(repetitions, tr("Повто&ры"));

  auto* left = new QWidget;
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(views_, 1);

  auto* right = new QWidget;
  right->setObjectName(QStringLiteral("ExperimentSide"));
  right->setAccessibleName(tr("Итог и интервалы повторов"));
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(readout_);
  // The note on the rules beside their plot alone.
  rightLayout->addWidget(note_);
  note_->setVisible(false);
  connect(views_, &QTabWidget::currentChanged, this, [this](int) {
    note_->setVisible(false);
    FitStack();
  });
  rightLayout->addWidget(chartViews_[3], 1);
  rightLayout->addStretch(0);
  sideLayout_ = rightLayout;
  side_ = right;
  right->installEventFilter(this);

  QSplitter* body = SplitterFor(Qt::Horizontal, "ExperimentSplitter", tr("Графики, таблицы и итог"));
  body->addWidget(left);
  body->addWidget(right);
  // Halves: the readout is long, and on a low screen it has to be whole
  // beside a plot.
  body->setStretchFactor(0, 1);
  body->setStretchFactor(1, 1);
  body->setSizes({1000, 1000});
  return body;
}

void ExperimentTab::SetSubject(const PressReport& report) {
  // A report without an integrand to experiment on is ignored and the earlier subject stays. Start
  // relies on this when it reads the trace without a test.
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
  // An earlier outcome stays on screen during a run, but it can be saved only when no run is going
  // on.
  const bool outcome = shown_ != nullptr && !running;
  saveCsvButton_->setEnabled(outcome);
  savePlotsButton_->setEnabled(outcome);
}

void ExperimentTab::ShowError(const QString& text) {
  SetLine(status_, text);
  QPalette palette = status_->palette();
  // The red stays on the label until the palette is reset, which the next Start and ShowOutcome
  // do.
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
  // The other methods draw as many samples as the mean-value method.
  const double otherMethods = static_cast<double>(core::kSamplingMethods.size());
  if (!MayStartRun(this, EstimatedSeconds(plan, rate) * (1.0 + otherMethods), settings_)) return false;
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
    for (const core::SamplingMethod method : core::kSamplingMethods) shown->methods.push_back({method, {}});
    if (state->cancel.load()) {
      shown->outcome.run.cancelled = true;
      for (const std::int32_t N : plan.ladder) shown->outcome.run.steps.push_back({N, {}});
      return shown;
    }
    // What the queued hand-over posts: one at a time.
    const auto post = [this, state] {
      if (!state->posted.exchange(true)) {
        QMetaObject::invokeMethod(
            this,
            [this, state] {
              if (run_ == state) ShowProgress();
            },
            Qt::QueuedConnection);
      }
    };
    const double whole = RunSamples(plan);
    double before = 0.0;  // the samples of the steps and phases done
    // Hears one phase of one N, weighed by its share of the whole run.
    const auto observerFor = [&, state](double weight, std::int32_t N, int phase) -> core::ExperimentObserver {
      return [&, state, weight, N, phase](const core::ExperimentProgress& progress) {
        {
          const std::lock_guard lock(state->mutex);
          state->progress = progress;
          const double done = progress.samplesTotal > 0 ? static_cast<double>(progress.samplesDone) /
                                                              static_cast<double>(progress.samplesTotal)
                                                        : 0.0;
          state->share = std::clamp((before + weight * done) / whole, 0.0, 1.0);
          state->N = N;
          state->phase = phase;
        }
        post();
        return !state->cancel.load();
      };
    };
    try {
      core::ExperimentOutcome& outcome = shown->outcome;
      // The reference first: each N's summary is judged against it as it comes.
      if (reference) outcome.reference = reference();
      const std::optional<core::Extended> value = outcome.KnownReference();
      QElapsedTimer clock;
      clock.start();
      const auto showSoFar = [&, state] {
        outcome.experimentSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        auto partial = std::make_shared<Shown>(*shown);
        {
          const std::lock_guard lock(state->mutex);
          state->partial = std::move(partial);
        }
        post();
      };
      for (const std::int32_t N : plan.ladder) {
        if (outcome.run.cancelled) {
          outcome.run.steps.push_back({N, {}});
          outcome.summaries.push_back(core::Summarise(N, {}, value));
          continue;
        }
        // One N alone: a repetition's seed depends on E, N and r only, so it
        // is the repetition the whole ladder would run.
        core::ExperimentPlan one = plan;
        one.ladder = {N};
        const double weight = static_cast<double>(plan.repetitions) * N;
        // Within a long N, what is done of it about every second: the
        // outcome so far with this N's repetitions done, marked as part done.
        const core::ExperimentHandOut handOut{
            .hear =
                [&, state, N](const core::ExperimentStep& soFar) {
                  auto partial = std::make_shared<Shown>(*shown);
                  partial->partial = true;
                  partial->outcome.run.steps.push_back(soFar);
                  partial->outcome.summaries.push_back(core::Summarise(N, soFar.repetitions, value));
                  partial->outcome.experimentSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
                  {
                    const std::lock_guard lock(state->mutex);
                    state->partial = std::move(partial);
                  }
                  post();
                },
            .every = kHandOutEvery};
        const core::ExperimentRun run = core::RunExperiment(one, *integrand, observerFor(weight, N, 0), handOut);
        before += weight;
        outcome.run.steps.push_back(run.steps.front());
        outcome.summaries.push_back(core::Summarise(N, run.steps.front().repetitions, value));
        outcome.run.cancelled = run.cancelled;
        // The mean-value repetitions shown before the other methods' come.
        showSoFar();
        if (!run.cancelled) {
          const double methodsWeight = weight * static_cast<double>(core::kSamplingMethods.size());
          const core::MethodsRun methods = core::RunMethods(one, *integrand, observerFor(methodsWeight, N, 1));
          before += methodsWeight;
          // A method cancelled part way is left out at this N: its RMS error
          // would stand on fewer repetitions than the others'.
          if (!methods.cancelled) {
            for (std::size_t m = 0; m < methods.methods.size(); ++m)
              for (const core::StepSummary& summary : core::SummariseMethod(methods.methods[m], value))
                shown->methods[m].summaries.push_back(summary);
          }
          outcome.run.cancelled = methods.cancelled;
        }
        showSoFar();
      }
      if (value && !outcome.run.cancelled) {
        QElapsedTimer rules;
        rules.start();
        core::ExperimentProgress last;
        for (const core::ExperimentStep& step : outcome.run.steps) {
          last.repetitionsDone += static_cast<std::int64_t>(step.repetitions.size());
          last.repetitionsTotal += plan.repetitions;
          last.samplesDone += static_cast<std::int64_t>(step.repetitions.size()) * step.N;
          last.samplesTotal += static_cast<std::int64_t>(plan.repetitions) * step.N;
        }
        const core::ExperimentObserver rulesObserver = [&, state](const core::ExperimentProgress&) {
          {
            const std::lock_guard lock(state->mutex);
            state->phase = 2;
          }
          post();
          return !state->cancel.load();
        };
        outcome.rulesCancelled = core::RunRules(plan, *integrand, *value, rulesObserver, last, outcome.rules);
        outcome.rulesSeconds = static_cast<double>(rules.nsecsElapsed()) / 1e9;
      }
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
  double fraction = 0.0;
  std::int32_t N = 0;
  int phase = 0;
  std::shared_ptr<Shown> partial;
  {
    const std::lock_guard lock(run_->mutex);
    progress = run_->progress;
    fraction = run_->share;
    N = run_->N;
    phase = run_->phase;
    partial = std::move(run_->partial);
  }
  if (partial) ShowPartial(partial);
  progress_->setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 1000));
  const double elapsed = static_cast<double>(clock_.elapsed()) / 1000.0;
  // Guessed once a little has been done, from the samples' rate so far.
  SetLine(timeLeft_,
          fraction > 0.0 && elapsed > 0.5 ? TimeLeftLine(elapsed * (1.0 - fraction) / fraction, settings_) : QString());
  if (run_->cancel.load()) return;
  const QString at = QStringLiteral("N\u00A0=\u00A0") + Grouped(N, settings_);
  if (phase == 2) {
    SetLine(status_, tr("Повторы сделаны; считаются правила…"));
    return;
  }
  // «При N = 1 000: сделан 1 из 200 повторов», «… сделано 834 из 1 000 повторов»:
  // the counts of the N under way, the bar the share of all the samples.
  const std::int64_t done = progress.repetitionsDone;
  const std::int64_t total = progress.repetitionsTotal;
  // The verb agrees with the repetitions done, the noun with «из» the total:
  // a text each, for the translation too.
  const bool oneDone = core::PluralRu(done, "1", "2", "5") == "1";
  const bool oneTotal = core::PluralRu(total, "1", "2", "5") == "1";
  const QString form = oneDone ? (oneTotal ? tr("сделан %1 из %2 повтора") : tr("сделан %1 из %2 повторов"))
                               : (oneTotal ? tr("сделано %1 из %2 повтора") : tr("сделано %1 из %2 повторов"));
  const QString counts = form.arg(Grouped(done, settings_), Grouped(total, settings_));
  SetLine(status_, phase == 0 ? tr("При %1, метод среднего: %2").arg(at, counts)
                              : tr("При %1, другие методы: %2").arg(at, counts));
}

void ExperimentTab::ShowPartial(const std::shared_ptr<Shown>& partial) {
  partial->subject = *running_;
  pending_ = partial;
  const qint64 since = drawn_.isValid() ? drawn_.elapsed() : kHandOutEvery.count();
  if (since >= kHandOutEvery.count()) {
    DrawPending();
  } else if (!drawTimer_->isActive()) {
    drawTimer_->start(static_cast<int>(kHandOutEvery.count() - since));
  }
}

void ExperimentTab::DrawPending() {
  drawTimer_->stop();
  if (!pending_) return;
  shown_ = std::move(pending_);
  pending_.reset();
  drawn_.start();
  ShowOutcome();
}

QString ExperimentTab::PartialMark(bool withN) const {
  if (!shown_ || !shown_->partial || shown_->outcome.summaries.empty()) return QString();
  const core::StepSummary& s = shown_->outcome.summaries.back();
  const std::int64_t total = shown_->outcome.plan.repetitions;
  // «из 21 повтора», «из 1 000 повторов»: a text each, for the translation too.
  const bool one = core::PluralRu(total, "1", "2", "5") == "1";
  if (!withN) {
    return (one ? tr("%1 из %2 повтора") : tr("%1 из %2 повторов"))
        .arg(Grouped(s.repetitions, settings_), Grouped(total, settings_));
  }
  const QString form = one ? tr("N = %1: %2 из %3 повтора") : tr("N = %1: %2 из %3 повторов");
  return form.arg(Grouped(s.N, settings_), Grouped(s.repetitions, settings_), Grouped(total, settings_));
}

void ExperimentTab::RunEnded() {
  const std::shared_ptr<Shown> shown = watcher_->result();
  // The whole outcome comes now: what waited of it is not drawn.
  drawTimer_->stop();
  pending_.reset();
  drawn_.invalidate();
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

// Values that are not finite get a sign of their own here, before the number formatting: a dash
// for NaN, ∞ or −∞ for the infinities.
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
    QStringList row{Grouped(s.N, settings_), repetitions, errors, optional(s.mean, 6), optional(s.rmsError, 3),
                    optional(s.meanStandardError, 3), coverage};
    // The other methods' RMS errors at this N, once their repetitions are done.
    const std::size_t at = rows.size();
    for (const MethodSteps& m : shown_->methods)
      row.append(at < m.summaries.size() ? optional(m.summaries[at].rmsError, 3) : QStringLiteral("—"));
    rows.push_back(std::move(row));
  }
  QStringList header{QStringLiteral("N"), QCoreApplication::translate("plots", "Повторов"), QCoreApplication::translate("plots", "Ошибок"),
                     QCoreApplication::translate("plots", "Среднее\nоценок"), QCoreApplication::translate("plots", "Среднеквадратичная\nошибка"),
                     QCoreApplication::translate("plots", "Средняя стандартная\nошибка"), QCoreApplication::translate("plots", "Накрытие 95\u00A0%")};
  for (const MethodSteps& m : shown_->methods) header.append(tr("Ср.-кв. ошибка:\n%1").arg(MethodLabel(m.method)));
  summary_->Reset(std::move(header), std::move(rows));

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

// −1 stands both for widgets not yet built and for an empty list, and callers must test for it
// before using it as an index.
int ExperimentTab::ChosenStep() const { return stepChooser_ != nullptr ? stepChooser_->currentIndex() : -1; }

void ExperimentTab::ChooseStep(int step) {
  Build();
  // The change reaches ShowStep through the list's signal; choosing the step already shown redraws
  // nothing.
  stepChooser_->setCurrentIndex(step);
}

void ExperimentTab::ShowStep() {
  if (!shown_) return;
  const core::ExperimentOutcome& outcome = shown_->outcome;
  const int step = ChosenStep();
  const auto index = static_cast<std::size_t>(std::max(step, 0));
  SetLine(readout_, step >= 0 ? ReadoutText(index) : QString());
  FitStack();
  const std::span<const ExperimentPlot> plots = ExperimentPlots();
  // Part of the last N done: the plots that show it say so, the scatter and
  // the stack where the chosen N is that one.
  const QString mark = PartialMark();
  const bool atPartial = index + 1 == outcome.summaries.size();
  for (std::size_t i = 0; i < chartViews_.size() && i < plots.size(); ++i) {
    QChart* chart = chartViews_[i]->chart();
    plots[i].fill(chart, outcome, index, settings_, shown_->methods);
    QString description = plots[i].describe(outcome, index, settings_, shown_->methods);
    const bool ofChosenN = i == 0 || i == 3;
    if (!mark.isEmpty() && (atPartial || !ofChosenN)) {
      // The scatter and the stack show the chosen N, which the chooser names.
      chart->setTitle(chart->title() + tr(" (пока %1)").arg(ofChosenN ? PartialMark(false) : mark));
      description = tr("Эксперимент идёт, показана сделанная часть: %1.").arg(mark) + QLatin1Char(' ') + description;
    }
    chartViews_[i]->setAccessibleDescription(description);
  }
  ShowLegends();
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

QString ExperimentTab::ReadoutText(std::size_t step) const {
  const core::ExperimentOutcome& outcome = shown_->outcome;
  QString text = FromUtf8(core::ExperimentReadout(outcome, step, settings_, UiLanguage()));
  if (const QString mark = PartialMark(); !mark.isEmpty())
    text = tr("Эксперимент идёт, показана сделанная часть: %1.").arg(mark) + QLatin1Char('\n') + text;
  if (step >= outcome.summaries.size()) return text;
  const core::StepSummary& s = outcome.summaries[step];
  // «Другие методы при N = 1 000, среднеквадратичная ошибка: попадание в
  // прямоугольник (наш метод) — 0,012, в 2,3 раза больше, чем у метода среднего; …»
  QStringList parts;
  for (const MethodSteps& m : shown_->methods) {
    if (step >= m.summaries.size() || !m.summaries[step].rmsError) continue;
    const double error = *m.summaries[step].rmsError;
    QString part = MethodLabel(m.method) + QStringLiteral(" — ") + Number(error, 2);
    if (s.rmsError && *s.rmsError > 0.0 && error > 0.0) {
      const double ratio = error >= *s.rmsError ? error / *s.rmsError : *s.rmsError / error;
      const QString times = FromUtf8(core::DigitsOnScreen(ratio >= 10.0 ? std::round(ratio) : ratio, 2, settings_));
      // «в 2,3 раза», «в 3 раза», «в 1000 раз»: a text each, for the translation too.
      const bool whole = ratio >= 10.0 || !times.contains(FromUtf8(settings_.DecimalSeparator));
      const bool raza = !whole || core::PluralRu(std::llround(ratio), "1", "2", "5") == "2";
      const bool more = error >= *s.rmsError;
      const QString form = more ? (raza ? tr(", в %1 раза больше, чем у метода среднего")
                                        : tr(", в %1 раз больше, чем у метода среднего"))
                                : (raza ? tr(", в %1 раза меньше, чем у метода среднего")
                                        : tr(", в %1 раз меньше, чем у метода среднего"));
      part += form.arg(times);
    }
    parts.append(part);
  }
  if (!parts.isEmpty()) {
    text += QLatin1Char('\n') + tr("Другие методы при N\u00A0=\u00A0%1, среднеквадратичная ошибка: %2.")
                                    .arg(Grouped(s.N, settings_), parts.join(QStringLiteral("; ")));
  }
  return text;
}

// The estimate in the row as text, or an empty text if there is nothing to repeat: no outcome, no
// step, a row out of range, a failed repetition, or a press without a trace. The repeat button and
// RepeatRow both take emptiness as their refusal.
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
  // This one test covers the outcome, the step and the row, so the indexing below needs no checks
  // of its own.
  if (AnswerText(row).isEmpty()) return;
  const core::ExperimentStep& step = shown_->outcome.run.steps[static_cast<std::size_t>(ChosenStep())];
  const core::Repetition& r = step.repetitions[static_cast<std::size_t>(row)];
  PressReport report = shown_->subject;
  // The trace belongs to the original press, with its own count and seed, and does not describe
  // this repetition. The report is a copy, so the subject of the shown outcome keeps its trace.
  report.trace.reset();
  // The press's own inputs, with the count of the repetition's step as the
  // N box takes it.
  for (auto& [name, text] : report.inputs)
    if (name == QLatin1String("N")) text = QString::number(step.N);
  // The count goes both into the text of the inputs and into the summary, which must agree; the
  // seed is the repetition's own, not the experiment's.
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
  // SaveBytes reports success by an empty text, so a saved file also clears what an earlier
  // attempt left in reason.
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
      plots.push_back({QString::fromUtf8(plot.fileSuffix), QCoreApplication::translate("plots", plot.accessibleName),
                       [&](QChart* chart) { plot.fill(chart, shown->outcome, step, settings_, shown->methods); }});
    }
    failure = SavePlotFiles(plots, path, InputsLine(shown->subject), ReadoutText(step));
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
  // With no row selected the list stays empty, and Tsv then copies the whole table.
  for (const QModelIndex& index : summaryTable_->selectionModel()->selectedRows()) rows.append(index.row());
  QApplication::clipboard()->setText(summary_->Tsv(rows));
}

void ExperimentTab::FitStack() {
  if (side_ == nullptr) return;
  // Where the stack stands does not hang on the page: the note on the rules
  // comes with the error law's page where the room left allows it (it is
  // the tooltip of the error law's legend too).
  const int spacing = side_->layout()->spacing();
  const int room = side_->height() - std::max(readout_->heightForWidth(side_->width()), 0) - spacing;
  const int noteHeight = note_->heightForWidth(side_->width()) + spacing;
  QChartView* stack = chartViews_[3];
  const int page = views_->indexOf(stack);
  // A little more room to come back than to go, so that a size between
  // does not move it to and fro.
  if (page < 0 && room < kStackBesideHeight) {
    sideLayout_->removeWidget(stack);
    views_->addTab(stack, tr("Интер&валы"));
  } else if (page >= 0 && room >= kStackBesideHeight + 24) {
    const bool wasShown = views_->currentIndex() == page;
    views_->removeTab(page);
    sideLayout_->insertWidget(sideLayout_->count() - 1, stack, 1);
    stack->show();
    if (wasShown) views_->setCurrentIndex(kScatterPage);
  }
  const bool beside = views_->indexOf(stack) < 0;
  note_->setVisible(views_->currentIndex() == kErrorLawPage &&
                    room - noteHeight >= (beside ? kStackBesideHeight : 0));
}

void ExperimentTab::ShowLegends() {
  for (std::size_t plot = 0; plot < legends_.size(); ++plot) ShowLegend(chartViews_[plot]->chart(), legends_[plot]);
}

void ExperimentTab::ShowLegend(QChart* chart, QLabel* label) {
  chart->legend()->hide();
  QStringList entries;
  for (QLegendMarker* marker : chart->legend()->markers()) {
    QAbstractSeries* series = marker->series();
    if (series->name().isEmpty() || series->property("hiddenFromLegend").toBool()) continue;
    // A line's colour is its pen's, a scatter's its markers' fill.
    QColor color = marker->brush().color();
    if (auto* points = qobject_cast<QXYSeries*>(series)) color = points->color();
    QString name = series->name().toHtmlEscaped();
    name.replace(QLatin1Char(' '), QChar(QChar::Nbsp));
    // An entry is not broken: the line breaks between entries.
    entries.append(QStringLiteral("<span style=\"color:%1\">■</span>\u00A0%2").arg(color.name(), name));
  }
  label->setText(entries.join(label->wordWrap() ? QStringLiteral(" \u00A0 ") : QStringLiteral("<br>")));
  label->setVisible(!entries.isEmpty());
}

bool ExperimentTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == side_ && event->type() == QEvent::Resize) FitStack();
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
