// The plots of the «Эксперимент» tab, as rows of a table like the window's
// own plots (plot.h): the scatter of the estimates at one count, the error
// against N on log-log axes, and the coverage of the 95 % intervals.
#pragma once

#include <QChart>
#include <QString>
#include <cstddef>
#include <span>

#include "core/experiment_outcome.h"
#include "core/number_text.h"

namespace plots {

struct ExperimentPlot {
  const char* objectName;
  const char* accessibleName;
  // Clears the chart and draws the outcome in it, at the ladder's step
  // `step` where the plot shows one count.
  void (*fill)(QChart* chart, const core::ExperimentOutcome& outcome, std::size_t step,
               const core::FormatSettings& settings);
  // What a screen reader says of the plot.
  QString (*describe)(const core::ExperimentOutcome& outcome, std::size_t step, const core::FormatSettings& settings);
  // Added to the saved file's name before its suffix.
  const char* fileSuffix;
};

std::span<const ExperimentPlot> ExperimentPlots();

}  // namespace plots
