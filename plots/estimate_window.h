// «График и сходимость»: a window beside the main one that shows what the
// last press's answer is worth, and keeps this run's presses.
//
// Above, the readout: the estimate with its standard error, 95-percent
// confidence interval, count and seed; under it the estimate held against
// the reference value, which is computed on another thread once the press
// has ended. Below them two tabs. «Графики»: the plots of plot_table.cpp,
// one above the other (the mean-value picture of the integrand with the
// press's own samples, the running estimate in its band with the reference
// level, and the actual error against n on log-log axes).
// «История»: the table of this run's presses, newest first, which copies
// rows (Ctrl+C), saves CSV, is cleared by «Очистить историю», and repeats a
// press with its seed («Повторить», the row's menu) or with a seed typed
// («Повторить с зерном…»). «Эксперимент» (experiment_tab.h): the latest
// press repeated M times at each N of a ladder, and what that shows.
//
// One per main window, not modal, its size and place remembered. Built into
// the mcquad-plots module (plots_module.cpp), which a main window loads
// when it first needs the window (gui/shell/estimate_link.h) and which hands it
// every press that ends with an estimate.
#pragma once

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/integral/reference_value.h"
#include "core/number/number_text.h"
#include "gui/press/press_report.h"
#include "gui/shell/press_viewer.h"
#include "plots/history_journal.h"

namespace plots {

class ExperimentTab;  // plots/experiment_tab.h
class ParameterStrip;  // plots/parameter_strip.h
class PressHistory;   // plots/press_history.h
class ReplayBar;      // plots/replay_bar.h

using gui::PressReport;

// Where the window goes, its client area on the screen, so that it covers
// none of the main window's frame `mainFrame`: beside it, to its right or
// else its left, where the available area has room there for `preferred`;
// otherwise in the free part of the area (right, left, below or above the
// main window) where it is largest, smaller to fit it, at no less than
// `least` (the window's least size); where no part has that room, at
// `least` against the area's edge on the side where it covers the least of
// the main window. Against the main window and level with it, within the
// area. `frame` is what the window manager adds around a window; no main
// window (an empty rectangle) centres it. With 960 × 800 preferred, 400 ×
// 200 least, a frame of (1, 20, 1, 1):
//   main (128, 169, 469, 361), area (0, 0, 1920, 1080) -> (598, 189, 960, 800)
//   main (128, 169, 469, 361), area (0, 0, 1024, 768)  -> (598, 20, 425, 747)
//   main (552, 188, 402, 352), area (0, 0, 960, 540)   -> (1, 20, 550, 519)
//   main (0, 0, 1024, 700),    area (0, 0, 1024, 768)  -> (1, 567, 960, 200), over the least of it
inline constexpr QSize kLeastPlaced(400, 200);
QRect EstimateWindowGeometry(const QRect& mainFrame, const QRect& available, QSize preferred, QSize least,
                             QMargins frame);

class EstimateWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit EstimateWindow(const core::FormatSettings& settings, QWidget* parent = nullptr);
  ~EstimateWindow() override;

  // Shows the press in the readout and the plots, and puts it first in the
  // history. Plots of a hidden window are drawn when it is next shown.
  void ShowPress(const PressReport& report);

  // Shows the window, raised and active; the first time beside the window
  // that is active then (the main window that asked for it).
  void Open();

  // How the window presses by itself: with it, «Параметры» (the toggle at
  // the tabs' corner) shows a strip of every input with its slider
  // (parameter_strip.h), at first where the window had to be placed over
  // the main one. A step's press is drawn as the latest, not put in the
  // history; the strip's release asks for a press of the main window
  // through RepeatRequested.
  void SetPress(gui::ViewerPress press);
  // Null without a press, or before the window's parts are made.
  ParameterStrip* Strip() { return Built().strip_; }
  QPushButton* StripToggle() { return Built().stripToggle_; }

  // The window's parts, made when it is first shown or asked for them: a
  // program that never opens it does not pay for them at start-up.
  // The chart of the plot with this object name ("IntegrandPlot",
  // "ConvergencePlot"), as of the last press (a redraw that is due is done
  // first); null for none.
  QChart* PlotChart(const QString& objectName);
  QLabel* Readout() { return Built().readout_; }
  // The line under the readout that holds the estimate against the
  // reference value, once it is computed.
  QLabel* ReferenceReadout() { return Built().referenceReadout_; }
  QTableView* HistoryTable() { return Built().historyTable_; }
  // «Эксперимент»: the latest press repeated many times.
  ExperimentTab* Experiment() { return Built().experimentTab_; }
  const PressHistory& History() const { return *history_; }
  // «Сравнить с предыдущим»: the press shown before the latest one drawn in
  // grey under it (previous_press.h), on the screen and in the exports.
  // Off at first, then as the user left it (kept with the settings).
  QCheckBox* CompareBox() { return Built().compareBox_; }

  // The size of every chart's texts, lines and markers in the window, the
  // plots' and the experiment's alike, as a scale step (chart_parts.h):
  // Ctrl+«+» a step larger, Ctrl+«−» a step smaller, Ctrl+0 back to 0.
  // Kept with the window's settings and read back at the next run.
  //   step 0, Ctrl+«+» twice          → 2, every chart's texts 18 px
  //   step 4 (the largest), Ctrl+«+»  → 4
  //   step 3, Ctrl+0                  → 0
  int ChartSizeStep() const { return chartStep_; }
  void SetChartSizeStep(int step);

  // The context menu of a history row, for the caller to show and delete:
  // «Копировать», and «Повторить с тем же зерном» where the repeat can be
  // exact, else a disabled item that says why not.
  QMenu* HistoryRowMenu(int row);

  // «Повторить»: the row's press again with its seed, where that gives the
  // same samples; «Повторить с зерном…»: with a seed the user types (any
  // row, a continued sequence's too). Both through RepeatRequested.
  void RepeatRow(int row);
  void RepeatRowWithSeed(int row, std::uint32_t seed);
  void AskToRepeatWithSeed(int row);

  // The selected rows as TSV to the clipboard.
  void CopySelectedRows();

  // The history as CSV to `path`; false, with the reason, when it cannot
  // be written, and then a file that was there is left as it was.
  bool SaveHistory(const QString& path, QString* reason = nullptr) const;

  // Each plot of the last press to a file of its own beside `path`, named
  // after it with the plot's suffix ("-функция", "-сходимость") added
  // (PlotFileNames), as PNG or (for a path ending in .svg) SVG, titled with
  // the inputs and the readout (plot_saver.h). All are drawn before any is
  // written, and all are written or none: where one cannot be, every file
  // that was there is left as it was. False, with the reason, when a file
  // cannot be written or there is no press to plot.
  bool SavePlots(const QString& path, QString* reason = nullptr) const;

  //   PlotFileNames("d/g.png") → {"d/g-функция.png", "d/g-сходимость.png"}
  //   PlotFileNames("d/g.SVG") → {"d/g-функция.svg", "d/g-сходимость.svg"}
  //   PlotFileNames("d/g")     → {"d/g-функция.png", "d/g-сходимость.png"}
  static QStringList PlotFileNames(const QString& path);

 signals:
  // A history row's «Повторить с тем же зерном»: its inputs back into the
  // main window's boxes and a press with its seed. The report has no dots,
  // trace.
  void RepeatRequested(const gui::PressReport& report);

 public:
  void setVisible(bool visible) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWidgets();
  // BuildWidgets's parts: the readouts, then the pages of the tabs.
  void BuildReadouts();
  QWidget* BuildPlotsPage();
  QWidget* BuildHistoryPage();
  EstimateWindow& Built() {
    BuildWidgets();
    return *this;
  }
  void ShowReadout();
  // The strip and its toggle, where the window can press.
  void BuildStrip();
  // A strip step's press in the readout and the plots, at once.
  void ShowStripPress(const PressReport& report);
  // The first place of the window, or the remembered one where it still fits.
  void Place(const QWidget* mainWindow);
  void Redraw();
  // Every chart view of the window at the step: its chart styled, its
  // least height grown with it so that the larger texts leave room for
  // the plot.
  void ApplyChartStep();
  // The previous press where «Сравнить с предыдущим» is on.
  std::optional<PressReport> Compared() const;
  // Computes the press's reference value on another thread; its result
  // goes to the history row and, while the press is still the latest, to
  // the readout and the plots.
  void StartReference(const PressReport& report);
  void ReferenceReady(std::uint64_t serial, const core::ReferenceValue& reference);
  void AskToSavePlots();
  void AskToSaveHistory();
  void ShowHistoryMenu(const QPoint& position);
  // The history's selected row, or the current one; -1 for none.
  int SelectedRow() const;

  core::FormatSettings settings_;
  std::optional<PressReport> latest_;
  // The press shown before latest_, for «Сравнить с предыдущим».
  std::optional<PressReport> previous_;
  // Whether latest_ is a step of the strip's, which the history keeps not.
  bool latestIsStep_ = false;
  bool plotsStale_ = false;
  bool geometryRestored_ = false;
  bool placed_ = false;
  bool restoredFromSettings_ = false;
  int chartStep_ = 0;
  // Presses shown while the window is open are drawn once the events queued
  // with them are handled: clicks queued by the hundred make one redraw,
  // not one each, whose discarded plots would all wait for the event loop
  // to delete them.
  QTimer* redrawSoon_;

  PressHistory* history_;
  // Null until BuildWidgets.
  QLabel* readout_ = nullptr;
  QLabel* referenceReadout_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  // One a plot, in the table's order.
  std::vector<QChartView*> plotViews_;
  // «▶ По шагам» over the plots.
  ReplayBar* replayBar_ = nullptr;
  QPushButton* savePlotsButton_ = nullptr;
  QCheckBox* compareBox_ = nullptr;
  QTableView* historyTable_ = nullptr;
  QPushButton* saveHistoryButton_ = nullptr;
  QPushButton* repeatButton_ = nullptr;
  QPushButton* repeatWithSeedButton_ = nullptr;
  QPushButton* clearHistoryButton_ = nullptr;
  ExperimentTab* experimentTab_ = nullptr;
  std::optional<gui::ViewerPress> press_;
  ParameterStrip* strip_ = nullptr;
  QPushButton* stripToggle_ = nullptr;
  // Every press's row as it comes, for a run that ends unsaved.
  HistoryJournal journal_{JournalFolder()};
};

}  // namespace plots
