// A plot drawn afresh for a file of its own at 1200 x 800 pixels (PNG) or
// points (SVG, its series cut at the axes' ranges, as the SVG painter
// draws no clip), in memory first: a drawing that cannot be made whole is
// never written, and a failed write leaves the file that was there
// (safe_save.h).
#pragma once

#include <QByteArray>
#include <QChart>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/number/number_text.h"
#include "plots/plot.h"

namespace plots {

// The inputs as one line: "A = 0; B = 3; K = 1; M = 0; функция = tg; N = 10000".
QString InputsLine(const PressReport& report);

// An exported plot's title (rich text, what was typed escaped): the
// program's name in bold and the plot's, the inputs, the readout's lines.
QString ExportTitle(const QString& plot, const QString& inputs, const QString& readout);

// The SVG document's own title and description, written as text.
struct SvgText {
  QString title;
  QString description;
};

struct PlotDrawing {
  QImage image;  // PNG
  QByteArray svg;
};

// The chart `fill` draws into a prepared one, titled `title`. Only the
// export's own objects see events meanwhile: a click or a key queued in the
// window waits until the export is done.
PlotDrawing DrawChart(const std::function<void(QChart*)>& fill, const QString& title, const SvgText& svgText, bool svg);

// Each drawing to its name, all of them or none (SaveTogether in
// safe_save.h): every file replaced only once all are written. Empty on
// success, else the name of the file that failed, why, and that none was
// written:
//   3 drawings, the disk full at the third
//     -> "p-накрытие.png: No space left on device (ни один из 3 файлов не записан)"
//     (tests/experiment_tab_test.cpp)
QString SaveDrawings(const std::vector<PlotDrawing>& drawings, const QStringList& names);

// A file name for each plot beside `path`, its suffix added before the
// type's: PNG, or SVG for a path ending in .svg (any case).
//   "d/g.png", {"-функция", "-сходимость"} -> {"d/g-функция.png", "d/g-сходимость.png"}
//   "d/g.SVG", {"-a"} -> {"d/g-a.svg"};  "d/g", {"-a"} -> {"d/g-a.png"}
QStringList SuffixedFileNames(const QString& path, const QStringList& suffixes);

}  // namespace plots
