/*
 * Saves a set of plots under names derived from one path, and asks the user for that path.
 * SavePlotFiles draws the plots in memory and returns an empty string or the reason for failure;
 * AskToSavePlotFiles runs the dialog, calls the given save function and shows such a reason as a
 * warning.
 */
#include "plots/plot_saver.h"

#include <QCoreApplication>

#include "plots/plot_export.h"
#include "plots/window_dialogs.h"

namespace plots {
QString SavePlotFiles(const std::vector<PlotToSave>& plots, const QString& path, const QString& inputs,
                      const QString& readout) {
  QStringList suffixes;
  for (const PlotToSave& plot : plots) suffixes.append(plot.suffix);
  const QStringList names = SuffixedFileNames(path, suffixes);
  // The names share one type, already in lower case, so the first decides for all.
  const bool svg = names.value(0).endsWith(QStringLiteral(".svg"));
  const SvgText svgText{EstimateWindowTitle(), inputs + QLatin1Char('\n') + readout};
  // All drawn before any file is written.
  std::vector<PlotDrawing> drawings;
  for (const PlotToSave& plot : plots)
    drawings.push_back(DrawChart(plot.fill, ExportTitle(plot.name, inputs, readout), svgText, svg));
  // Drawings and names both follow the order of `plots`, which pairs them by index.
  return SaveDrawings(drawings, names);
}

void AskToSavePlotFiles(QWidget* parent, const QString& caption, const QString& name, const QStringList& suffixes,
                        const std::function<QString(const QString& path)>& save) {
  QStringList parts;
  for (const QString& suffix : suffixes) parts.append(QCoreApplication::translate("plots", "«имя%1»").arg(suffix));
  const QString path = AskForSaveName(
      parent, caption, name, {QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)")},
      [suffixes](const QString& typed) { return SuffixedFileNames(typed, suffixes); },
      QCoreApplication::translate("plots", "Имя (файлы %1):").arg(parts.join(QStringLiteral(", "))));
  // No name chosen ends the call silently, without saving.
  if (path.isEmpty()) return;
  if (const QString reason = save(path); !reason.isEmpty())
    Warn(parent, QCoreApplication::translate("plots", "Не удалось сохранить графики.\n%1").arg(reason));
}

}  // namespace plots
