// Saving a window's plots, each to a file of its own beside the name the
// user gives: the «График и сходимость» window's plots of the last press and
// the experiment's. Every plot is drawn in memory first, then all files are
// written or none (plot_export.h, safe_save.h), so that a set on disk is
// always one press's or one experiment's. The files are named after the
// name given, each with its plot's suffix before the type's (PNG, or SVG
// for a name ending in .svg):
//   "d/g.png", {"-функция", "-сходимость"} -> {"d/g-функция.png", "d/g-сходимость.png"}
#pragma once

#include <QChart>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace plots {

struct PlotToSave {
  QString suffix;  // "-функция"
  QString name;    // the plot's name in its file's title
  std::function<void(QChart*)> fill;
};

// The suffixes of a table of plots (plot.h, experiment_charts.h), in order.
template <typename Plots>
QStringList FileSuffixes(const Plots& plots) {
  QStringList suffixes;
  for (const auto& plot : plots) suffixes.append(QString::fromUtf8(plot.fileSuffix));
  return suffixes;
}

// Each plot to its file beside `path` (SuffixedFileNames in plot_export.h),
// titled with the program's name, its own, `inputs` and
// `readout`, the SVG's description the inputs and the readout. Empty on
// success, else why no file was written (SaveDrawings in plot_export.h).
QString SavePlotFiles(const std::vector<PlotToSave>& plots, const QString& path, const QString& inputs,
                      const QString& readout);

// The save dialog for a set of plots: named `caption`, the name `name` to
// start from, PNG or SVG, each file that is there asked about, the files'
// names beside the name («Имя (файлы «имя-функция», «имя-сходимость»):»).
// `save` saves to the name chosen and says why it could not; a failure is
// warned of. Nothing where the dialog is cancelled.
void AskToSavePlotFiles(QWidget* parent, const QString& caption, const QString& name, const QStringList& suffixes,
                        const std::function<QString(const QString& path)>& save);

}  // namespace plots
