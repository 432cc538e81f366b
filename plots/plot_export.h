// A plot drawn afresh for a file of its own at 1200 x 800 pixels (PNG) or
// points (SVG, its series cut at the axes' ranges, as the SVG painter
// draws no clip), in memory first: a drawing that cannot be made whole is
// never written, and a failed write leaves the file that was there
// (safe_save.h).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "core/number_text.h"
#include "plots/plot.h"

namespace plots {

// The SVG document's own title and description, written as text.
struct SvgText {
  QString title;
  QString description;
};

struct PlotDrawing {
  QImage image;  // PNG
  QByteArray svg;
};

// Only the export's own objects see events meanwhile: a click or a key
// queued in the window waits until the export is done.
PlotDrawing DrawPlot(const Plot& plot, const PressReport& report, const core::FormatSettings& settings,
                     const QString& title, const SvgText& svgText, bool svg);

// The drawing to `path`; empty on success, else why it could not be saved.
QString SaveDrawing(const PlotDrawing& drawing, const QString& path);

}  // namespace plots
