// «Сравнить с предыдущим»: the press shown before the current one, drawn
// in grey under it on the integrand and convergence plots, so that two N
// (or two sets of limits) are seen at once rather than read off the
// history. The window puts the previous press on each chart before it
// fills it (SetPreviousPress); the plots' fills widen their ranges for it
// and draw it first, under their own series. A chart that holds none draws
// as it always has.
//
// What each plot gets, with the previous press N = 50 (estimate 0,4612)
// and the current N = 1 000 (estimate 0,4598):
//   integrand   "PreviousCurve" (grey, each piece between poles),
//               "PreviousRectangle" (grey, dashed, its mean height over its
//               own [A, B]); no rectangle where it diverged or A = B
//   convergence "PreviousRunning" (grey, its running estimate against n)
//   both        a grey legend key «предыдущее: 0,4612 (N = 50), текущее:
//               0,4598 (N = 1 000)», the numbers as the window's readout
//               writes them
//   ranges      the x axis from the lesser A (first n) to the greater B
//               (N), the y axis over both presses' values
//   no previous press, or a previous one without a trace → nothing added
#pragma once

#include <QAbstractAxis>
#include <QChart>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/number/number_text.h"
#include "gui/press/press_report.h"
#include "plots/plot_geometry.h"

namespace plots {

// The press the chart's next fill draws under its own; none clears it.
void SetPreviousPress(QChart* chart, const std::optional<gui::PressReport>& previous);
// The chart's previous press where it has one with a trace to draw.
std::optional<gui::PressReport> PreviousPressOf(const QChart* chart);

// A press's estimate and count as the legend writes them:
//   estimate 0.46123, error 0.01, N 50, separators "," and " " → "0,461 (N = 50)"
//   N 10000                                                   → "… (N = 10 000)"
QString ComparedEstimate(const gui::PressReport& report, const core::FormatSettings& settings);

// The integrand plot's x range (`span`) and y range (`view`) grown to hold
// the previous press's interval and the values of its curve and samples.
void WidenIntegrandRanges(const std::optional<gui::PressReport>& previous, ValueRange* span, ValueRange* view);
// The previous press's curve and mean-value rectangle in grey within
// `view`, and the two legend keys; to be called before the current's own
// series, which are then drawn over them.
void AddPreviousIntegrand(QChart* chart, const std::optional<gui::PressReport>& previous, const gui::PressReport& current,
                          ValueRange view, const core::FormatSettings& settings, QAbstractAxis* x, QAbstractAxis* y);

// The convergence plot's first log10 n, last n and y range grown to hold
// the previous press's checkpoints.
void WidenConvergenceRanges(const std::optional<gui::PressReport>& previous, double* firstLog, std::int64_t* lastN,
                            ValueRange* y);
// The previous press's running estimate in grey, and the two legend keys;
// before the current's own series.
void AddPreviousConvergence(QChart* chart, const std::optional<gui::PressReport>& previous,
                            const gui::PressReport& current, const core::FormatSettings& settings, QAbstractAxis* x,
                            QAbstractAxis* y);

}  // namespace plots
