// A plot saved to a file of its own, drawn afresh at 1200 x 800 pixels
// (PNG) or points (SVG, for a path ending in .svg, its series cut at the
// axes' ranges, as the SVG painter draws no clip).
#pragma once

#include <QString>

#include "core/number_text.h"
#include "plots/plot.h"

namespace plots {

// The SVG document's own title and description, written as text.
struct SvgText {
  QString title;
  QString description;
};

// False when the file cannot be written.
bool ExportPlot(const Plot& plot, const PressReport& report, const core::FormatSettings& settings, const QString& title,
                const SvgText& svgText, const QString& path);

}  // namespace plots
