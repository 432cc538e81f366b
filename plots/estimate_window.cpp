#include "plots/estimate_window.h"

#include <QCoreApplication>
#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QStyle>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <functional>

#include "core/readout/press_readout.h"
#include "core/readout/reference_readout.h"
#include "plots/chart_parts.h"
#include "plots/experiment_tab.h"
#include "plots/integrand_plot.h"
#include "plots/last_run_offer.h"
#include "plots/parameter_strip.h"
#include "plots/plot.h"
#include "plots/plot_export.h"
#include "plots/plot_saver.h"
#include "plots/press_history.h"
#include "plots/previous_press.h"
#include "plots/replay_bar.h"
#include "plots/safe_save.h"
#include "plots/samples_view.h"
#include "plots/ui_language.h"
#include "plots/widget_parts.h"
#include "plots/window_dialogs.h"
#include "plots/window_settings.h"

namespace plots {
namespace {

// The least height of a plot, at which its axes' labels and legend still read.
constexpr int kLeastPlotHeight = 340;
// Wide enough for the plots' legends, tall enough for the three plots.
constexpr QSize kPreferredSize(960, 1000);
const QString kGeometryKey = QStringLiteral("estimateWindow/geometry");
const QString kChartStepKey = QStringLiteral("estimateWindow/chartStep");
const QString kCompareKey = QStringLiteral("estimateWindow/comparePrevious");
// Where a chart view keeps the least height it was made with.
constexpr const char* kBaseLeastHeight = "baseLeastHeight";

QString ReadoutText(const PressReport& r, const core::FormatSettings& settings) {
  return FromUtf8(core::PressReadout(r.summary, settings, UiLanguage()));
}

// The reference line for a press: none where nothing was summed or there
// is no exact integrand, a wait while it is computed.
QString ReferenceText(const PressReport& r, const core::FormatSettings& settings) {
  if (!r.trace || !r.trace->reference) return QString();
  if (!r.reference) return QCoreApplication::translate("plots", "Точное значение вычисляется…");
  const core::PressSummary& s = r.summary;
  return FromUtf8(core::ReferenceReadout({*r.reference, s.A, s.B, s.estimate, s.standardError}, settings, UiLanguage()));
}

// What the window says before any press, in the readout and on each plot.
QString NothingYet() {
  return QCoreApplication::translate("plots", "Введите пределы и нажмите «Вычислить» в главном окне (или сдвиньте ползунок)");
}

// A plot's title for a press: the integrand's with its formula before it.
QString TitleFor(const Plot& plot, const PressReport& report) {
  const QString title = plot.title(report.summary);
  return plot.fill == FillIntegrandChart ? TitleWithFormula(title, report) : title;
}

}  // namespace

namespace {

// A part of the available area beside the main window's frame, and where
// in it the window goes: against the main window, level with it.
struct FreePart {
  QRect area;
  Qt::Edge side;  // the main window's side it is on
};

QRect PlacedIn(const FreePart& part, const QRect& mainFrame, QSize size, QMargins frame) {
  const QRect& a = part.area;
  const auto within = [](int at, int low, int high) { return std::clamp(at, low, std::max(low, high)); };
  const int x = within(mainFrame.x() + frame.left(), a.x() + frame.left(), a.x() + a.width() - frame.right() - size.width());
  const int y = within(mainFrame.y() + frame.top(), a.y() + frame.top(), a.y() + a.height() - frame.bottom() - size.height());
  switch (part.side) {
    case Qt::RightEdge:
      return {QPoint(a.x() + frame.left(), y), size};
    case Qt::LeftEdge:
      return {QPoint(a.x() + a.width() - frame.right() - size.width(), y), size};
    case Qt::BottomEdge:
      return {QPoint(x, a.y() + frame.top()), size};
    case Qt::TopEdge:
      break;
  }
  return {QPoint(x, a.y() + a.height() - frame.bottom() - size.height()), size};
}

}  // namespace

QRect EstimateWindowGeometry(const QRect& mainFrame, const QRect& available, QSize preferred, QSize least,
                            QMargins frame) {
  const int frameWidth = frame.left() + frame.right();
  const int frameHeight = frame.top() + frame.bottom();
  QSize size = preferred.boundedTo(QSize(available.width() - frameWidth, available.height() - frameHeight));
  if (mainFrame.isEmpty()) {
    const QPoint corner = available.center() - QPoint(size.width() / 2, size.height() / 2);
    return {corner, size};
  }
  const int right = available.x() + available.width();
  const int bottom = available.y() + available.height();
  const int mainRight = mainFrame.x() + mainFrame.width();
  const int mainBottom = mainFrame.y() + mainFrame.height();
  const std::vector<FreePart> parts = {
      {QRect(mainRight, available.y(), right - mainRight, available.height()), Qt::RightEdge},
      {QRect(available.x(), available.y(), mainFrame.x() - available.x(), available.height()), Qt::LeftEdge},
      {QRect(available.x(), mainBottom, available.width(), bottom - mainBottom), Qt::BottomEdge},
      {QRect(available.x(), available.y(), available.width(), mainFrame.y() - available.y()), Qt::TopEdge},
  };
  // Beside it at the whole width, to the right first.
  for (const FreePart& part : {parts[0], parts[1]}) {
    if (part.area.width() >= size.width() + frameWidth) return PlacedIn(part, mainFrame, size, frame);
  }
  // Else the free part where the window is largest, smaller to fit it.
  least = least.boundedTo(size);
  std::optional<QRect> best;
  for (const FreePart& part : parts) {
    const QSize fitted = size.boundedTo(QSize(part.area.width() - frameWidth, part.area.height() - frameHeight));
    if (fitted.width() < least.width() || fitted.height() < least.height()) continue;
    if (!best || fitted.width() * fitted.height() > best->width() * best->height()) {
      best = PlacedIn(part, mainFrame, fitted, frame);
    }
  }
  if (best) return *best;
  // No part has room for it: at its least size, against the area's edge on
  // the side where it covers least of the main window.
  const auto area = [](const QRect& r) { return r.isEmpty() ? 0 : r.width() * r.height(); };
  std::optional<QRect> leastCovering;
  for (const FreePart& part : parts) {
    if (part.area.isEmpty()) continue;
    const QSize fitted =
        size.boundedTo(QSize(part.area.width() - frameWidth, part.area.height() - frameHeight)).expandedTo(least);
    QRect placed = PlacedIn(part, mainFrame, fitted, frame);
    placed.moveLeft(std::clamp(placed.x(), available.x() + frame.left(), std::max(available.x() + frame.left(), right - frame.right() - fitted.width())));
    placed.moveTop(std::clamp(placed.y(), available.y() + frame.top(), std::max(available.y() + frame.top(), bottom - frame.bottom() - fitted.height())));
    const QRect withFrame = placed.marginsAdded(frame);
    if (!leastCovering || area(withFrame & mainFrame) < area(leastCovering->marginsAdded(frame) & mainFrame)) {
      leastCovering = placed;
    }
  }
  if (leastCovering) return *leastCovering;
  return {QPoint(right - frame.right() - size.width(), available.y() + frame.top()), size};
}

EstimateWindow::EstimateWindow(const core::FormatSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
  setObjectName(QStringLiteral("EstimateWindow"));
  // The program's name after the window's: two programs' windows tell apart.
  setWindowTitle(EstimateWindowTitle() + QStringLiteral(" — ") + QApplication::applicationName());
  setAccessibleName(EstimateWindowTitle());
  // The program ends with its main window, whatever this one does.
  setAttribute(Qt::WA_QuitOnClose, false);
  // The size the window takes where nothing is remembered: the screen's, at most.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    resize(kPreferredSize.boundedTo(screen->availableGeometry().size()));
  } else {
    resize(kPreferredSize);
  }
  history_ = new PressHistory(settings_, this);
  redrawSoon_ = new QTimer(this);
  redrawSoon_->setSingleShot(true);
  redrawSoon_->setInterval(0);
  connect(redrawSoon_, &QTimer::timeout, this, [this] {
    if (plotsStale_ && isVisible()) Redraw();
  });
}

EstimateWindow::~EstimateWindow() = default;

// show() and its kin pass through here, so the parts exist and the layout is set before the window
// appears. Hiding a window that was not built builds nothing.
void EstimateWindow::setVisible(bool visible) {
  if (visible) BuildWidgets();
  QWidget::setVisible(visible);
}

void EstimateWindow::BuildWidgets() {
  if (readout_ != nullptr) return;
  BuildReadouts();
  QWidget* plotsPage = BuildPlotsPage();
  QWidget* historyPage = BuildHistoryPage();
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("EstimateTabs"));
  tabs_->setAccessibleName(QCoreApplication::translate("plots", "Графики и история"));
  tabs_->addTab(plotsPage, QCoreApplication::translate("plots", "Графики"));
  tabs_->addTab(historyPage, QCoreApplication::translate("plots", "История"));
  experimentTab_ = new ExperimentTab(settings_);
  // A repetition's repeat goes the history's way: into the main window.
  connect(experimentTab_, &ExperimentTab::RepeatRequested, this, &EstimateWindow::RepeatRequested);
  if (latest_) experimentTab_->SetSubject(*latest_);
  tabs_->addTab(experimentTab_, QCoreApplication::translate("plots", "Эксперимент"));

  auto* layout = new QVBoxLayout(this);
  // Narrow margins: on a low screen the window fits below its main window.
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setSpacing(2);
  // The last run's history, offered once, at the first opening.
  if (LastRunOffer* offer = MakeLastRunOffer(history_, JournalFolder())) {
    connect(offer, &LastRunOffer::Opened, this, [this, historyPage] { tabs_->setCurrentWidget(historyPage); });
    layout->addWidget(offer);
  }
  layout->addWidget(readout_);
  layout->addWidget(referenceReadout_);
  layout->addWidget(tabs_, 1);
  BuildStrip();
  // The keyboard starts on the tabs; the readout is next to them for
  // selecting its text.
  tabs_->setFocus();
  if (latest_) ShowReadout();

  // Projector size: the keys of a zoom wherever the focus is in the window.
  // Ctrl+«=» is Ctrl+«+» on a keyboard whose «+» needs Shift.
  const auto key = [this](const QKeySequence& sequence, const std::function<void()>& act) {
    auto* shortcut = new QShortcut(sequence, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, act);
  };
  for (const QKeySequence& larger : {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
    key(larger, [this] { SetChartSizeStep(chartStep_ + 1); });
  key(QKeySequence(QKeySequence::ZoomOut), [this] { SetChartSizeStep(chartStep_ - 1); });
  key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { SetChartSizeStep(0); });
  chartStep_ = ReadWindowNumber(kChartStepKey, kSmallestChartStep, kLargestChartStep, 0);
  ApplyChartStep();
  // The experiment makes its charts when its tab first shows: they take
  // the step once it has.
  experimentTab_->installEventFilter(this);
}

void EstimateWindow::SetChartSizeStep(int step) {
  step = ChartStepWithin(step);
  BuildWidgets();
  if (step == chartStep_) return;
  chartStep_ = step;
  SaveWindowNumber(kChartStepKey, chartStep_);
  ApplyChartStep();
}

void EstimateWindow::ApplyChartStep() {
  for (QChartView* view : findChildren<QChartView*>()) {
    if (!view->property(kBaseLeastHeight).isValid()) view->setProperty(kBaseLeastHeight, view->minimumHeight());
    // Grown with the square of the scale: the texts take more lines as well
    // as taller ones, and the plot between them keeps its room.
    const double scale = ChartScale(chartStep_);
    // The comparison's legend entry takes up to three lines more under a plot.
    const bool compared = Compared() && std::find(plotViews_.begin(), plotViews_.end(), view) != plotViews_.end();
    const int legendLines = compared ? 3 * QFontMetrics(view->chart()->legend()->font()).lineSpacing() : 0;
    view->setMinimumHeight(
        static_cast<int>(std::lround(view->property(kBaseLeastHeight).toInt() * scale * scale)) + legendLines);
    const bool experiment = experimentTab_ != nullptr && experimentTab_->isAncestorOf(view);
    StyleChart(view->chart(), experiment ? ChartStepWithin(chartStep_ + kExperimentChartSteps) : chartStep_);
  }
}

// The readout of the last press, and under it the estimate held against the
// exact value.
void EstimateWindow::BuildReadouts() {
  // The window's own from the start: first in its focus chain, before the tabs.
  readout_ = TextLine("Readout", QString());
  readout_->setParent(this);
  readout_->setText(NothingYet());
  MakeSelectable(readout_);
  readout_->setAccessibleDescription(QCoreApplication::translate("plots", "Итог последнего вычисления"));
  QFont readoutFont = readout_->font();
  readoutFont.setPixelSize(16);
  readout_->setFont(readoutFont);
  referenceReadout_ = TextLine("ReferenceReadout", QCoreApplication::translate("plots", "Точное значение"));
  referenceReadout_->setParent(this);
  MakeSelectable(referenceReadout_);
  // Its name becomes its text (ShowReadout): a screen reader hears the
  // value, the actual error and the verdict, as it hears the line above.
  referenceReadout_->setAccessibleDescription(QCoreApplication::translate("plots", "Оценка рядом с точным значением интеграла"));
  QFont referenceFont = referenceReadout_->font();
  referenceFont.setPixelSize(14);
  referenceReadout_->setFont(referenceFont);
}

// «Графики»: the plots one above the other, and «Сохранить график…».
QWidget* EstimateWindow::BuildPlotsPage() {
  QSplitter* splitter = SplitterFor(Qt::Vertical, "PlotSplitter", QCoreApplication::translate("plots", "Графики"));
  for (const Plot& plot : EstimatePlots()) {
    // Tall enough to read; where the window is lower than the three, they scroll.
    QChartView* view =
        ChartViewFor(plot.objectName, plot.accessibleName, kLeastPlotHeight, plot.title(core::PressSummary{}));
    splitter->addWidget(view);
    plotViews_.push_back(view);
    ShowNote(view->chart(), NothingYet());
  }
  savePlotsButton_ = Button(QCoreApplication::translate("plots", "Сохранить график…"), "SavePlotsButton",
                            QCoreApplication::translate("plots", "Сохранить графики в файлы PNG или SVG"));
  connect(savePlotsButton_, &QPushButton::clicked, this, &EstimateWindow::AskToSavePlots);
  compareBox_ = new QCheckBox(QCoreApplication::translate("plots", "Сравнить с предыдущим"));
  compareBox_->setObjectName(QStringLiteral("CompareBox"));
  compareBox_->setToolTip(QCoreApplication::translate(
      "plots", "Показать серым под текущим вычислением кривую, прямоугольник и сходимость предыдущего"));
  compareBox_->setChecked(ReadWindowNumber(kCompareKey, 0, 1, 0) == 1);
  connect(compareBox_, &QCheckBox::toggled, this, [this](bool on) {
    SaveWindowNumber(kCompareKey, on ? 1 : 0);
    plotsStale_ = true;
    if (isVisible()) Redraw();
    ApplyChartStep();
  });
  auto* plotsPage = new QWidget;
  plotsPage->setObjectName(QStringLiteral("PlotsPage"));
  plotsPage->setAccessibleName(QCoreApplication::translate("plots", "Графики"));
  auto* plotsLayout = new QVBoxLayout(plotsPage);
  plotsLayout->setContentsMargins(4, 4, 4, 4);
  plotsLayout->setSpacing(3);
  // On a low screen (1024 × 768, or 1920 × 1080 at scale 2) the plots keep
  // a height they can be read at and scroll; the scroll area takes no
  // Tab stop of its own.
  plotsLayout->addWidget(ScrollerFor(splitter, "PlotScroller", QCoreApplication::translate("plots", "Графики")), 1);
  auto* plotsButtons = new QHBoxLayout;
  plotsButtons->addWidget(compareBox_);
  // «Точки» / «Прямоугольники»: how the integrand plot draws the samples.
  QWidget* samplesView = MakeSamplesViewChoice(plotViews_.front()->chart(), [this] { Redraw(); });
  plotsButtons->addWidget(samplesView);
  plotsButtons->addStretch(1);
  plotsButtons->addWidget(savePlotsButton_);
  plotsLayout->addLayout(plotsButtons);
  // «▶ По шагам» over the integrand plot; its Tab stops after the page's
  // others, so that the plots and «Сохранить график…» keep their places.
  const auto chartOf = [this](const char* name) {
    for (QChartView* view : plotViews_)
      if (view->objectName() == QLatin1String(name)) return view->chart();
    return static_cast<QChart*>(nullptr);
  };
  replayBar_ = new ReplayBar(settings_, chartOf("IntegrandPlot"), chartOf("ConvergencePlot"));
  connect(replayBar_, &ReplayBar::RedrawWanted, this, &EstimateWindow::Redraw);
  if (latest_) replayBar_->SetPress(*latest_);
  plotsLayout->insertWidget(0, replayBar_);
  // Tab: the plots, «Сохранить график…», the replay's stops, then the
  // comparison and the samples' view.
  QWidget* lastStop = savePlotsButton_;
  for (QWidget* next = lastStop->nextInFocusChain(); next == replayBar_ || replayBar_->isAncestorOf(next);
       next = next->nextInFocusChain())
    if (next->focusPolicy() & Qt::TabFocus) lastStop = next;
  QWidget::setTabOrder(lastStop, compareBox_);
  TabAfter(samplesView, compareBox_);
  return plotsPage;
}

// «История»: the table of this run's presses, its menu, and its buttons.
QWidget* EstimateWindow::BuildHistoryPage() {
  historyTable_ = TableFor(history_, "HistoryTable", QCoreApplication::translate("plots", "История вычислений"));
  historyTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  historyTable_->setContextMenuPolicy(Qt::CustomContextMenu);
  historyTable_->installEventFilter(this);
  connect(historyTable_, &QWidget::customContextMenuRequested, this, &EstimateWindow::ShowHistoryMenu);
  // Shift+F10 opens the row's menu as the context menu key does.
  auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), historyTable_);
  menuKey->setContext(Qt::WidgetShortcut);
  connect(menuKey, &QShortcut::activated, this,
          [this] { ShowHistoryMenu(historyTable_->visualRect(historyTable_->currentIndex()).center()); });
  saveHistoryButton_ =
      Button(QCoreApplication::translate("plots", "Сохранить…"), "SaveHistoryButton", QCoreApplication::translate("plots", "Сохранить историю в файл CSV"));
  connect(saveHistoryButton_, &QPushButton::clicked, this, &EstimateWindow::AskToSaveHistory);
  repeatButton_ = Button(QCoreApplication::translate("plots", "Повторить"), "RepeatButton",
                         QCoreApplication::translate("plots", "Повторить выбранное вычисление с тем же зерном"));
  connect(repeatButton_, &QPushButton::clicked, this, [this] { RepeatRow(SelectedRow()); });
  repeatWithSeedButton_ = Button(QCoreApplication::translate("plots", "Повторить с зерном…"), "RepeatWithSeedButton",
                                 QCoreApplication::translate("plots", "Повторить выбранное вычисление с зерном, которое вы введёте"));
  connect(repeatWithSeedButton_, &QPushButton::clicked, this, [this] { AskToRepeatWithSeed(SelectedRow()); });
  clearHistoryButton_ = Button(QCoreApplication::translate("plots", "Очистить историю"), "ClearHistoryButton",
                               QCoreApplication::translate("plots", "Очистить историю вычислений"));
  connect(clearHistoryButton_, &QPushButton::clicked, history_, &PressHistory::Clear);
  // The repeats need a row, the exact one a fresh seed.
  const auto enableRepeats = [this] {
    const int row = SelectedRow();
    repeatButton_->setEnabled(row >= 0 && history_->Report(row).summary.freshSeed);
    repeatWithSeedButton_->setEnabled(row >= 0);
    clearHistoryButton_->setEnabled(history_->rowCount() > 0);
  };
  connect(historyTable_->selectionModel(), &QItemSelectionModel::currentChanged, this, enableRepeats);
  connect(historyTable_->selectionModel(), &QItemSelectionModel::selectionChanged, this, enableRepeats);
  connect(history_, &QAbstractItemModel::modelReset, this, enableRepeats);
  connect(history_, &QAbstractItemModel::rowsInserted, this, enableRepeats);
  enableRepeats();
  auto* historyPage = new QWidget;
  historyPage->setObjectName(QStringLiteral("HistoryPage"));
  historyPage->setAccessibleName(QCoreApplication::translate("plots", "История"));
  auto* historyLayout = new QVBoxLayout(historyPage);
  historyLayout->setContentsMargins(4, 4, 4, 4);
  historyLayout->setSpacing(3);
  historyLayout->addWidget(historyTable_, 1);
  auto* historyButtons = new QHBoxLayout;
  historyButtons->addWidget(repeatButton_);
  historyButtons->addWidget(repeatWithSeedButton_);
  historyButtons->addStretch(1);
  historyButtons->addWidget(clearHistoryButton_);
  historyButtons->addWidget(saveHistoryButton_);
  historyLayout->addLayout(historyButtons);
  return historyPage;
}

// Finds the chart by its view's object name. A redraw still waiting for the timer is done at once,
// so a caller need not run the event loop first; a hidden window's plots wait for showEvent.
QChart* EstimateWindow::PlotChart(const QString& objectName) {
  BuildWidgets();
  if (plotsStale_ && isVisible()) Redraw();
  for (QChartView* view : plotViews_)
    if (view->objectName() == objectName) return view->chart();
  return nullptr;
}

void EstimateWindow::ShowPress(const PressReport& report) {
  journal_.Append(report);
  history_->Add(report);
  // A cancelled press has nothing to show but its row.
  if (report.cancelled) return;
  const bool firstPrevious = !previous_ && latest_;
  // After a drag of the strip, the press its release made is compared with
  // the press before the drag, not with the drag's last step.
  if (!latestIsStep_) previous_ = std::move(latest_);
  latest_ = report;
  latestIsStep_ = false;
  // The plots take room for the comparison's legend entry.
  if (firstPrevious && readout_ != nullptr) ApplyChartStep();
  if (strip_ != nullptr) strip_->SetFrom(report);
  StartReference(report);
  plotsStale_ = true;
  if (experimentTab_ != nullptr) experimentTab_->SetSubject(report);
  if (replayBar_ != nullptr) replayBar_->SetPress(report);
  if (readout_ == nullptr) return;
  ShowReadout();
  if (isVisible()) redrawSoon_->start();
}

void EstimateWindow::ShowReadout() {
  readout_->setText(ReadoutText(*latest_, settings_));
  const QString reference = ReferenceText(*latest_, settings_);
  referenceReadout_->setText(reference);
  referenceReadout_->setAccessibleName(reference.isEmpty() ? QCoreApplication::translate("plots", "Точное значение") : reference);
  referenceReadout_->setVisible(!reference.isEmpty());
  for (std::size_t i = 0; i < plotViews_.size(); ++i)
    plotViews_[i]->setAccessibleDescription(EstimatePlots()[i].describe(*latest_, settings_));
}

// Each press gets a watcher of its own, so several computations can run at once and end in any
// order. The watcher belongs to the window: if the window goes first, the result is dropped with
// it.
void EstimateWindow::StartReference(const PressReport& report) {
  if (!report.trace || !report.trace->reference) return;
  auto* watcher = new QFutureWatcher<core::ReferenceValue>(this);
  const std::uint64_t serial = report.serial;
  // Connected before setFuture, so that a job which ends at once is not missed.
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial] {
    ReferenceReady(serial, watcher->result());
    watcher->deleteLater();
  });
  // The job holds its own copy of what it needs: the window may go first.
  watcher->setFuture(QtConcurrent::run(report.trace->reference));
}

// Runs on the window's thread, through the watcher's signal. The history takes the value whichever
// press it is for; the readout and plots take it if that press is still the latest. If press 7 is
// shown when the value for 6 arrives, only row 6 is given it.
void EstimateWindow::ReferenceReady(std::uint64_t serial, const core::ReferenceValue& reference) {
  history_->SetReference(serial, reference);
  if (!latest_ || latest_->serial != serial) return;
  latest_->reference = reference;
  plotsStale_ = true;
  if (readout_ == nullptr) return;
  ShowReadout();
  // Drawn at once, not through the timer; this clears the stale mark, so a timer still pending
  // finds nothing to do.
  if (isVisible()) Redraw();
}

void EstimateWindow::Place(const QWidget* mainWindow) {
  if (placed_) return;
  placed_ = true;
  const QScreen* screen = mainWindow != nullptr ? mainWindow->screen() : this->screen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  // The frame the window manager gives the main window, for this one too.
  QMargins frame(0, 0, 0, 0);
  QRect mainFrame;
  if (mainWindow != nullptr) {
    mainFrame = mainWindow->frameGeometry();
    const QRect client = mainWindow->geometry();
    frame = QMargins(client.left() - mainFrame.left(), client.top() - mainFrame.top(),
                     mainFrame.right() - client.right(), mainFrame.bottom() - client.bottom());
  }
  // A remembered size and place stand: restoring them keeps the window on
  // its screen.
  if (restoredFromSettings_) return;
  QRect placed = EstimateWindowGeometry(mainFrame, available, kPreferredSize,
                                        minimumSizeHint().expandedTo(kLeastPlaced), frame);
  // Where it has to go over the main window, it carries the main window's
  // inputs and answer itself.
  if (stripToggle_ != nullptr && placed.marginsAdded(frame).intersects(mainFrame)) {
    stripToggle_->setChecked(true);
    layout()->activate();
    placed = EstimateWindowGeometry(mainFrame, available, kPreferredSize, minimumSizeHint().expandedTo(kLeastPlaced),
                                    frame);
  }
  setGeometry(placed);
}

void EstimateWindow::SetPress(gui::ViewerPress press) {
  press_ = std::move(press);
  if (readout_ != nullptr) BuildStrip();
}

void EstimateWindow::BuildStrip() {
  if (!press_ || strip_ != nullptr) return;
  strip_ = new ParameterStrip(*press_, settings_, this);
  strip_->setVisible(false);
  // Under the readouts, above the tabs.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  layout->insertWidget(layout->indexOf(tabs_), strip_);
  // The keyboard reaches it where it stands: after the readouts, before the tabs.
  QWidget* before = referenceReadout_;
  for (QWidget* part : strip_->findChildren<QWidget*>()) {
    if ((part->focusPolicy() & Qt::TabFocus) == 0) continue;
    setTabOrder(before, part);
    before = part;
  }
  stripToggle_ = Button(QCoreApplication::translate("plots", "&Параметры"), "StripToggle",
                        QCoreApplication::translate("plots", "Показать или скрыть ползунки параметров"));
  stripToggle_->setCheckable(true);
  tabs_->setCornerWidget(stripToggle_, Qt::TopRightCorner);
  connect(stripToggle_, &QPushButton::toggled, strip_, &QWidget::setVisible);
  connect(strip_, &ParameterStrip::Pressed, this, &EstimateWindow::ShowStripPress);
  connect(strip_, &ParameterStrip::Settled, this, &EstimateWindow::RepeatRequested);
  if (latest_) {
    strip_->SetFrom(*latest_);
  } else if (press_->typed) {
    strip_->SetFromTyped(press_->typed());
  }
}

void EstimateWindow::ShowStripPress(const PressReport& report) {
  // The steps of a drag are compared with the press the drag began from.
  if (!latestIsStep_) previous_ = std::move(latest_);
  latest_ = report;
  latestIsStep_ = true;
  if (replayBar_ != nullptr) replayBar_->SetPress(report);
  // The strip's presses come with their reference value.
  if (!report.reference) StartReference(report);
  ShowReadout();
  // Drawn now, before the readout's change is painted: a step paints once.
  if (isVisible()) {
    Redraw();
  } else {
    plotsStale_ = true;
  }
}

void EstimateWindow::Open() {
  if (isMinimized()) showNormal();
  if (!isVisible()) {
    const QWidget* active = QApplication::activeWindow();
    // The layout first: what a remembered size is held against.
    BuildWidgets();
    if (!geometryRestored_) {
      geometryRestored_ = true;
      restoredFromSettings_ = RestoreWindowGeometry(this, kGeometryKey);
    }
    Place(active != this ? active : nullptr);
    // Before any press the strip starts from what the main window holds now.
    if (!latest_ && strip_ != nullptr && press_ && press_->typed) strip_->SetFromTyped(press_->typed());
  }
  show();
  raise();
  activateWindow();
}

void EstimateWindow::Redraw() {
  plotsStale_ = false;
  if (!latest_) return;
  for (std::size_t i = 0; i < plotViews_.size(); ++i) {
    const Plot& plot = EstimatePlots()[i];
    SetPreviousPress(plotViews_[i]->chart(), Compared());
    plot.fill(plotViews_[i]->chart(), *latest_, settings_);
    plotViews_[i]->chart()->setTitle(TitleFor(plot, *latest_));
    FitTextsNow(plotViews_[i]->chart());
  }
  if (replayBar_ != nullptr) replayBar_->Reapply();
}

std::optional<PressReport> EstimateWindow::Compared() const {
  if (compareBox_ == nullptr || !compareBox_->isChecked()) return std::nullopt;
  return previous_;
}

// Serves a plain show() that did not go through Open, and draws whatever became stale while the
// window was hidden.
void EstimateWindow::showEvent(QShowEvent* event) {
  if (!geometryRestored_) {
    geometryRestored_ = true;
    restoredFromSettings_ = RestoreWindowGeometry(this, kGeometryKey);
  }
  if (plotsStale_) Redraw();
  QWidget::showEvent(event);
}

void EstimateWindow::hideEvent(QHideEvent* event) {
  SaveWindowGeometry(this, kGeometryKey);
  if (replayBar_ != nullptr) replayBar_->Stop();
  // Closed, not minimised: an experiment stops with what it has done.
  if (!event->spontaneous() && experimentTab_ != nullptr) experimentTab_->Cancel();
  QWidget::hideEvent(event);
}

// A plain QWidget window does not close on Esc as a dialog does. The key arrives here if the
// focused widget did not use it.
void EstimateWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool EstimateWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == experimentTab_ && event->type() == QEvent::Show) {
    QMetaObject::invokeMethod(this, &EstimateWindow::ApplyChartStep, Qt::QueuedConnection);
  }
  if (watched == historyTable_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelectedRows();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// selectedRows() lists rows selected in full; with none, the row under the keyboard cursor stands
// in. The result is -1 or a row valid in the history, so callers may pass it to Report after
// testing the sign.
int EstimateWindow::SelectedRow() const {
  if (historyTable_ == nullptr) return -1;
  const QModelIndexList rows = historyTable_->selectionModel()->selectedRows();
  const QModelIndex index = rows.isEmpty() ? historyTable_->currentIndex() : rows.first();
  return index.isValid() && index.row() < history_->rowCount() ? index.row() : -1;
}

void EstimateWindow::RepeatRow(int row) {
  if (row < 0 || row >= history_->rowCount()) return;
  const PressReport& report = history_->Report(row);
  // A press that continued an earlier sequence did not start from its seed, so repeating from that
  // seed would give other samples.
  if (report.summary.freshSeed) emit RepeatRequested(report);
}

void EstimateWindow::RepeatRowWithSeed(int row, std::uint32_t seed) {
  if (row < 0 || row >= history_->rowCount()) return;
  // A copy, so the history's row keeps its own seed. Marking the seed fresh makes the request
  // start a new sequence, which is why a continued press can be repeated this way.
  PressReport report = history_->Report(row);
  report.summary.seed = seed;
  report.summary.freshSeed = true;
  emit RepeatRequested(report);
}

void EstimateWindow::AskToRepeatWithSeed(int row) {
  if (row < 0 || row >= history_->rowCount()) return;
  QInputDialog dialog(this);
  const QString title = QCoreApplication::translate("plots", "Повторить с зерном");
  dialog.setWindowTitle(title);
  dialog.setLabelText(
      QCoreApplication::translate("plots", "Зерно: целое число от 0 до 4\u00A0" "294\u00A0" "967\u00A0" "295"));
  dialog.setTextValue(QString::number(history_->Report(row).summary.seed));
  // A window manager cuts a title wider than its dialog: room for the
  // title and the title bar's buttons beside it.
  const int titleWidth = dialog.fontMetrics().horizontalAdvance(title) + 8 * dialog.fontMetrics().averageCharWidth() +
                         3 * dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  dialog.setMinimumWidth(std::max(dialog.sizeHint().width(), titleWidth));
  if (dialog.exec() != QDialog::Accepted) return;
  const QString text = dialog.textValue();
  bool number = false;
  const qulonglong seed = text.trimmed().toULongLong(&number, 10);
  if (!number || seed > 0xFFFFFFFFull) {
    Warn(this, QCoreApplication::translate("plots", "Зерно — целое число от 0 до 4\u00A0" "294\u00A0" "967\u00A0" "295."));
    return;
  }
  RepeatRowWithSeed(row, static_cast<std::uint32_t>(seed));
}

QMenu* EstimateWindow::HistoryRowMenu(int row) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("HistoryRowMenu"));
  QAction* copy = menu->addAction(QCoreApplication::translate("plots", "Копировать"), this, &EstimateWindow::CopySelectedRows);
  copy->setShortcut(QKeySequence::Copy);
  if (row < 0 || row >= history_->rowCount()) return menu;
  const PressReport& report = history_->Report(row);
  if (report.summary.freshSeed) {
    menu->addAction(QCoreApplication::translate("plots", "Повторить с тем же зерном"), this,
                    [this, report] { emit RepeatRequested(report); });
  } else {
    QAction* none = menu->addAction(QCoreApplication::translate("plots", "Повторить нельзя: продолжение предыдущей последовательности"));
    none->setEnabled(false);
  }
  return menu;
}

// `position` is in the viewport's coordinates. A point below the last row falls back to the
// current row.
void EstimateWindow::ShowHistoryMenu(const QPoint& position) {
  QModelIndex index = historyTable_->indexAt(position);
  if (!index.isValid()) index = historyTable_->currentIndex();
  // A row already in the selection leaves it as it is, so a menu opened on one of five selected
  // rows copies all five.
  if (index.isValid() && !historyTable_->selectionModel()->isRowSelected(index.row(), QModelIndex())) {
    historyTable_->selectRow(index.row());
  }
  QMenu* menu = HistoryRowMenu(index.isValid() ? index.row() : -1);
  // popup() returns at once, so the menu cannot be deleted after the call and deletes itself on
  // closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(historyTable_->viewport()->mapToGlobal(position));
}

void EstimateWindow::CopySelectedRows() {
  if (historyTable_ == nullptr) return;
  QList<int> rows;
  for (const QModelIndex& index : historyTable_->selectionModel()->selectedRows()) rows.append(index.row());
  if (rows.isEmpty() && historyTable_->currentIndex().isValid()) rows.append(historyTable_->currentIndex().row());
  // With nothing to copy the clipboard keeps what it held.
  if (rows.isEmpty()) return;
  QApplication::clipboard()->setText(history_->Tsv(rows));
}

// An empty text from SaveBytes means success, so `reason`, when given, is emptied by a good save.
bool EstimateWindow::SaveHistory(const QString& path, QString* reason) const {
  const QString failure = SaveBytes(path, history_->Csv());
  if (reason != nullptr) *reason = failure;
  return failure.isEmpty();
}

QStringList EstimateWindow::PlotFileNames(const QString& path) {
  return SuffixedFileNames(path, FileSuffixes(EstimatePlots()));
}

bool EstimateWindow::SavePlots(const QString& path, QString* reason) const {
  QString failure = QCoreApplication::translate("plots", "ещё ничего не вычислено");
  if (latest_) {
    // One press for every file, whatever happens meanwhile.
    const PressReport press = *latest_;
    QString readout = ReadoutText(press, settings_);
    if (const QString reference = ReferenceText(press, settings_); !reference.isEmpty()) {
      readout += QLatin1Char('\n') + reference;
    }
    // What the screen shows: the previous press too where it is compared,
    // and the samples drawn as they are there.
    const std::optional<PressReport> previous = Compared();
    const SamplesView samples = plotViews_.empty() ? SavedSamplesView() : SamplesViewOf(plotViews_.front()->chart());
    std::vector<PlotToSave> plots;
    for (const Plot& plot : EstimatePlots()) {
      plots.push_back({QString::fromUtf8(plot.fileSuffix), TitleFor(plot, press), [&, samples](QChart* chart) {
                         SetPreviousPress(chart, previous);
                         SetSamplesView(chart, samples);
                         plot.fill(chart, press, settings_);
                       }});
    }
    failure = SavePlotFiles(plots, path, InputsLine(press), readout);
  }
  if (reason != nullptr) *reason = failure;
  return failure.isEmpty();
}

void EstimateWindow::AskToSavePlots() {
  if (!latest_) return;
  AskToSavePlotFiles(this, QCoreApplication::translate("plots", "Сохранить график"), QCoreApplication::translate("plots", "график.png"),
                     FileSuffixes(EstimatePlots()), [this](const QString& path) {
                       QString reason;
                       SavePlots(path, &reason);
                       return reason;
                     });
}

void EstimateWindow::AskToSaveHistory() {
  AskToSaveCsvFile(this, QCoreApplication::translate("plots", "Сохранить историю"), QCoreApplication::translate("plots", "история.csv"),
                   [this](const QString& path) {
                     QString reason;
                     SaveHistory(path, &reason);
                     return reason;
                   });
}

}  // namespace plots
