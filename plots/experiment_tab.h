// «Эксперимент», the third tab of the «График и сходимость» window: the
// latest press with an estimate repeated M times at each count N of a
// ladder, each repetition a whole press with a seed of its own
// (core/experiment/experiment.h), and beside it the other Monte Carlo
// methods of core/experiment/sampling_methods.h with seeds of their own.
//
// Above, what the experiment runs on («по данным последнего вычисления: …»,
// or what to do before any press), M, the ladder, the experiment seed,
// «Запустить» and «Отменить», the progress with the time left and the N
// the histogram, the intervals and the repetitions show. Below, on the
// left, one page at a time (ExperimentViews): the scatter, the error law
// (with the note on the rules), the coverage, the summary per N (Ctrl+C
// copies it as TSV) and the repetitions at the chosen N, any of which
// «Повторить с тем же зерном» presses again in the main window, where it
// gives the same answer text; under them the terms a student may not know,
// each with its «?» (core/readout/glossary.h). On the right the readout in
// the course's words and the stack of the first intervals. Nothing scrolls
// but the tables: at 1024 × 768, and at 960 × 540 (1920 × 1080 at scale 2),
// the controls, the readout and a plot fit. «Сохранить CSV…» writes every
// repetition, «Сохранить графики…» the four plots.
//
// The experiment runs off the GUI thread, on the CPUs the runner takes, one
// N of the ladder at a time: the mean-value repetitions, then the other
// methods' (their seeds depend on E, N and r alone, so the repetitions are
// those of the whole ladder run at once). After each N the outcome so far
// is shown whole: histogram, error law, coverage, intervals, summary; within
// a long N, about every second, with the repetitions of it done so far,
// marked «N = 10 000 000: 312 из 1 000 повторов». Never more than about one
// redraw a second while it runs. The
// progress bar is the share of the samples drawn, every method's counted;
// the status line names the N under way and its repetitions done. The main
// window goes on taking its presses meanwhile. A cancel keeps what is done;
// closing the window cancels too. The tab going (its window or the module's
// viewer deleted, the program ending) cancels a run and waits for it.
#pragma once

#include <QByteArray>
#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QString>
#include <QTabWidget>
#include <QTimer>
#include <QStringList>
#include <QTableView>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/experiment/experiment_outcome.h"
#include "core/number/number_text.h"
#include "gui/press/press_report.h"
#include "plots/experiment_charts.h"
#include "plots/text_table.h"

class QHBoxLayout;
class QVBoxLayout;

namespace plots {

using gui::PressReport;

// The ladder as the tab writes it: the counts grouped in threes with the
// regional thousands separator, "; " between them, as core::ParseLadder
// (core/experiment/ladder_parse.h) reads it back.
//   {10, 100, 10000}, thousands "\u00A0" -> "10; 100; 10 000" (no-break space)
std::string LadderText(const std::vector<std::int32_t>& ladder, const core::FormatSettings& settings);

class ExperimentTab final : public QWidget {
  Q_OBJECT

 public:
  explicit ExperimentTab(const core::FormatSettings& settings, QWidget* parent = nullptr);
  // Cancels a run and waits for it.
  ~ExperimentTab() override;

  // The press «Запустить» runs on: the latest with an estimate, with its
  // trace. The ladder and the seed follow it where the user left them as
  // they were given.
  void SetSubject(const PressReport& report);

  // The widgets, made when the tab is first shown or asked for.
  void Build();

  // «Запустить»: false, with the reason shown, where the controls ask for
  // no experiment that can run or one is running.
  bool Start();
  // «Отменить»: keeps what is done; the outcome shows when the run ends.
  void Cancel();
  bool Running() const { return watcher_ != nullptr && watcher_->isRunning(); }

  // The outcome shown: the last run's, or while one runs, what of it is
  // done (after its last whole N, or within a long N the repetitions done
  // of it); null before.
  const core::ExperimentOutcome* Outcome() const { return shown_ ? &shown_->outcome : nullptr; }
  // The step of the ladder chosen for the histogram and the repetitions.
  int ChosenStep() const;
  void ChooseStep(int step);

  // The answer text a press with the repetition's seed writes, for the row
  // of the repetitions' table; empty where it ended with an error.
  QString AnswerText(int row) const;

  // «Повторить с тем же зерном»: the repetition of the row again in the
  // main window, through RepeatRequested.
  void RepeatRow(int row);

  // Every repetition as CSV: N, its number, seed, estimate, standard
  // error, whether its interval held the reference, the error that ended it.
  QByteArray Csv() const;
  bool SaveCsv(const QString& path, QString* reason = nullptr) const;
  // The four plots beside `path` (PNG, or SVG for .svg), each with its
  // suffix from the plot table, all or none (plot_saver.h); false with the
  // reason where a file cannot be written or there is nothing to plot.
  bool SavePlots(const QString& path, QString* reason = nullptr) const;
  static QStringList PlotFileNames(const QString& path);

  // The summary's selected rows (all where none is) as TSV to the clipboard.
  void CopySummary();

 signals:
  void RepeatRequested(const gui::PressReport& report);
  // A run has ended and its outcome is shown.
  void Finished();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Shown {
    core::ExperimentOutcome outcome;
    // The other methods', one per kSamplingMethods, each a summary per N done.
    std::vector<MethodSteps> methods;
    // The press it repeated, without its trace.
    PressReport subject;
    QString failure;  // why it could not run at all
    // Its last step is the N under way, part done: what is shown of it is
    // marked so (PartialMark).
    bool partial = false;
  };
  struct RunState;

  // Build's parts, in the order the tab is read.
  QHBoxLayout* BuildControls();
  QHBoxLayout* BuildProgress();
  void BuildCharts();
  void BuildReadout();
  QWidget* BuildRepetitions();
  QLabel* BuildGlossary();
  QHBoxLayout* BuildSaves();
  QSplitter* BuildBody(QWidget* repetitions);
  // The legends of the plots on the left as wrapped lines of their own,
  // from the charts' entries; the charts' own legends hidden on screen (a
  // saved file keeps them).
  void ShowLegends();
  static void ShowLegend(QChart* chart, QLabel* label);
  void ShowSubject();
  void ShowProgress();
  // The outcome so far, after a whole N of a run or within a long one:
  // drawn at once where the last was drawn a second ago or more, else
  // when that second is over (the latest alone), so that a run of many
  // short N does not redraw without end.
  void ShowPartial(const std::shared_ptr<Shown>& partial);
  void DrawPending();
  // «N = 10 000 000: 312 из 1 000 повторов» (without N «312 из 1 000
  // повторов») for an outcome part done at its last N, empty for one done
  // whole.
  QString PartialMark(bool withN = true) const;
  void RunEnded();
  void ShowOutcome();
  void ShowStep();
  void SetRunning(bool running);
  void ShowError(const QString& text);
  QString Number(double v, int digits) const;
  // The core's readout at the step, and the other methods' errors there.
  QString ReadoutText(std::size_t step) const;
  // The stack of intervals beside the pages where it has room under the
  // whole readout, else a page of its own («Интервалы», the last): the
  // readout comes first, and the stack is never too low to read.
  void FitStack();
  void AskToSaveCsv();
  void AskToSavePlots();

  core::FormatSettings settings_;
  std::optional<PressReport> subject_;
  // The defaults last written into the ladder and the seed: a text still
  // equal to its default follows the next press.
  QString defaultLadder_;
  QString defaultSeed_;

  std::shared_ptr<RunState> run_;
  QFutureWatcher<std::shared_ptr<Shown>>* watcher_ = nullptr;
  std::optional<PressReport> running_;
  QElapsedTimer clock_;
  std::shared_ptr<const Shown> shown_;
  // The outcome so far waiting for its second, and when the last was drawn.
  std::shared_ptr<Shown> pending_;
  QElapsedTimer drawn_;
  QTimer* drawTimer_ = nullptr;

  // Null until Build.
  QLabel* subjectLine_ = nullptr;
  QSpinBox* repetitions_ = nullptr;
  QLineEdit* ladder_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* timeLeft_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* readout_ = nullptr;
  QLabel* note_ = nullptr;
  std::vector<QLabel*> legends_;  // one per plot on the left, in its order
  QVBoxLayout* sideLayout_ = nullptr;
  std::vector<QChartView*> chartViews_;
  QTabWidget* views_ = nullptr;
  QWidget* side_ = nullptr;
  TextTable* summary_ = nullptr;
  QTableView* summaryTable_ = nullptr;
  QComboBox* stepChooser_ = nullptr;
  TextTable* repetitionRows_ = nullptr;
  QTableView* repetitionTable_ = nullptr;
  QPushButton* repeatButton_ = nullptr;
  QPushButton* saveCsvButton_ = nullptr;
  QPushButton* savePlotsButton_ = nullptr;
};

}  // namespace plots
