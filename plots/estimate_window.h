// «График и сходимость»: a window beside the main one that shows what the
// last press's answer is worth, and keeps this run's presses.
//
// Above, the readout: the estimate with its error, 95 % interval, count and
// seed. Below it two tabs. «Графики»: the plots of plot_table.cpp, one above
// the other (the integrand with the press's own samples, and the running
// estimate in its 95 % band).
// «История»: the table of this run's presses, newest first, which copies
// rows (Ctrl+C), saves CSV and offers to repeat a press with its seed.
//
// One per main window, not modal, its size and place remembered. Built into
// the mcquad-plots module (plots_module.cpp), which a main window loads
// when it first needs the window (gui/estimate_link.h) and which hands it
// every press that ends with an estimate.
#pragma once

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/number_text.h"
#include "gui/press_report.h"
#include "plots/press_history.h"

namespace plots {

using gui::PressReport;

class EstimateWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit EstimateWindow(const core::FormatSettings& settings, QWidget* parent = nullptr);
  ~EstimateWindow() override;

  // Shows the press in the readout and the plots, and puts it first in the
  // history. Plots of a hidden window are drawn when it is next shown.
  void ShowPress(const PressReport& report);

  // Shows the window, raised and active.
  void Open();

  // The window's parts, made when it is first shown or asked for them: a
  // program that never opens it does not pay for them at start-up.
  // The chart of the plot with this object name ("IntegrandPlot",
  // "ConvergencePlot"), as of the last press (a redraw that is due is done
  // first); null for none.
  QChart* PlotChart(const QString& objectName);
  QLabel* Readout() { return Built().readout_; }
  QTableView* HistoryTable() { return Built().historyTable_; }
  const PressHistory& History() const { return *history_; }

  // The context menu of a history row, for the caller to show and delete:
  // «Копировать», and «Повторить с тем же зерном» where the repeat can be
  // exact, else a disabled item that says why not.
  QMenu* HistoryRowMenu(int row);

  // The selected rows as TSV to the clipboard.
  void CopySelectedRows();

  // The history as CSV to `path`; false, with the reason, when it cannot
  // be written, and then a file that was there is left as it was.
  bool SaveHistory(const QString& path, QString* reason = nullptr) const;

  // Each plot of the last press to a file of its own beside `path`, named
  // after it with the plot's suffix ("-функция", "-сходимость") added
  // (PlotFileNames), as PNG or (for a path ending in .svg) SVG, titled with
  // the inputs and the readout. All are drawn before any is written; a file
  // that cannot be written is left as it was. False, with the reason, when
  // a file cannot be written or there is no press to plot.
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
  EstimateWindow& Built() {
    BuildWidgets();
    return *this;
  }
  void ShowReadout();
  void Redraw();
  void AskToSavePlots();
  void AskToSaveHistory();
  void ShowHistoryMenu(const QPoint& position);

  core::FormatSettings settings_;
  std::optional<PressReport> latest_;
  bool plotsStale_ = false;
  bool geometryRestored_ = false;
  // Presses shown while the window is open are drawn once the events queued
  // with them are handled: clicks queued by the hundred make one redraw,
  // not one each, whose discarded plots would all wait for the event loop
  // to delete them.
  QTimer* redrawSoon_;

  PressHistory* history_;
  // Null until BuildWidgets.
  QLabel* readout_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  // One a plot, in the table's order.
  std::vector<QChartView*> plotViews_;
  QPushButton* savePlotsButton_ = nullptr;
  QTableView* historyTable_ = nullptr;
  QPushButton* saveHistoryButton_ = nullptr;
};

}  // namespace plots
