// A plot of the «График и сходимость» window, as one row of the table the
// window builds its plots from (plot_table.cpp): what it is called, how it
// draws a press, what a screen reader says of it, and the name its file
// takes. Each plot's chart code is a unit of its own (integrand_plot.cpp,
// convergence_plot.cpp); adding a plot is one such unit and one row.
#pragma once

#include <QChart>
#include <QString>
#include <span>

#include "core/number/number_text.h"
#include "core/press/press_summary.h"
#include "gui/press/press_report.h"

namespace plots {

using gui::PressReport;
using gui::PressTrace;

struct Plot {
  // The chart's title for a press; for an empty summary, before any press.
  QString (*title)(const core::PressSummary& summary);
  // The view's object name and accessible name (UTF-8).
  const char* objectName;
  const char* accessibleName;
  // Clears the chart and draws the press in it; a report without a trace
  // leaves it empty, without axes.
  void (*fill)(QChart* chart, const PressReport& report, const core::FormatSettings& settings);
  // What a screen reader says of the plot it cannot see.
  QString (*describe)(const PressReport& report, const core::FormatSettings& settings);
  // Added to the saved file's name before its suffix: "график-функция.png".
  const char* fileSuffix;
};

// Every plot, in the window's order from the top.
std::span<const Plot> EstimatePlots();

}  // namespace plots
