// The plots of the «Эксперимент» tab, as rows of a table like the window's
// own plots (plot.h): the scatter of the estimates at one count, the error
// against N on log-log axes, and the coverage of the 95 % intervals.
//
//   «Разброс оценок» (ScatterPlot), at the chosen step: the histogram of the
//     estimates as bars (EstimateBars); against a known reference the normal
//     density about it with σ the mean standard error (NormalDensity) and a
//     line at it (ReferenceLine). Without one (diverging, not found) the
//     bars alone and the median (MedianLine), the estimates beyond three
//     interquartile ranges from the quartiles left out and counted, in the
//     legend and the description: one estimate near a pole would flatten
//     every bar.
//   «Ошибка в зависимости от N» (ErrorLawPlot), the whole ladder on log-log
//     axes: the RMS error (RmsError), the mean standard error
//     (MeanStandardError), a slope −½ guide through the first RMS point
//     (SlopeGuide), and each rule's |error| (RuleMidpoint, RuleTrapezoid,
//     RuleSimpson, RuleGauss, RuleSobol). An error of exactly 0 has no place
//     on a log axis: the point is left out and the rule's legend entry names
//     the counts. Diverging: the interquartile range instead (QuartileWidth),
//     said in the title; no reference: the estimates' standard deviation
//     (EstimateDeviation).
//   Beside them the other methods' RMS errors (HitOrMissError,
//     StratifiedError, AntitheticError), each named as a method of this
//     program. The axes read 10¹, 10², … and 10⁻⁶ alike; the guide is drawn
//     above the data and named on the plot (SlopeGuideLabel); a rule whose
//     error reaches the rounding floor (relative error below kRoundingFloor,
//     or 0 at a larger N) ends with «дальше — погрешность округления»
//     (RoundingFloorNote).
//   «Доля накрытий» (CoveragePlot): the share of intervals that held the
//     reference at each N (Coverage), its Clopper–Pearson interval as a bar
//     with caps (CoverageInterval, one series per N), the 95 % line
//     (Nominal95). Nothing to judge (diverging, no reference, N = 1 alone):
//     an empty chart whose title says why.
//
//   «Интервалы повторов» (IntervalStackPlot), at the chosen step: the 95 %
//     intervals of the first kStackedIntervals repetitions that have one, a
//     horizontal bar each, one above the other, round the reference's
//     vertical line (ReferenceLine); those that held it blue (IntervalHeld),
//     those that missed it red (IntervalMissed); the title counts them:
//       94 of 100 held -> «… накрыли 94 из 100»;  21 of 30 -> «… накрыл 21 из 30»
//
// A chart with nothing to show has no axes and says why in its title. The
// legends' names are short, as a legend does not wrap but cuts: the error
// law's, up to eight entries, stands beside the plot; the descriptions
// carry the full words and the numbers.
#pragma once

#include <QChart>
#include <QString>
#include <cstddef>
#include <span>
#include <vector>

#include "core/experiment/experiment.h"
#include "core/experiment/sampling_methods.h"
#include "core/number/number_text.h"

namespace core {
struct ExperimentOutcome;  // core/experiment/experiment_outcome.h
}  // namespace core

namespace plots {

// The intervals the stack shows at most.
inline constexpr std::size_t kStackedIntervals = 100;
// A rule's relative error below this is rounding, not the rule's.
inline constexpr double kRoundingFloor = 1e-13;

// Another method's summaries, one per step of the ladder (those not reached
// yet absent).
struct MethodSteps {
  core::SamplingMethod method = core::SamplingMethod::kHitOrMiss;
  std::vector<core::StepSummary> summaries;
};

// The method's name in the tab, said to be this program's own:
//   kHitOrMiss -> "попадание в прямоугольник (наш метод)"
QString MethodLabel(core::SamplingMethod method);

struct ExperimentPlot {
  const char* objectName;
  const char* accessibleName;
  // Clears the chart and draws the outcome in it, at the ladder's step
  // `step` where the plot shows one count.
  // `methods` are the other methods' summaries, drawn where the plot has room.
  void (*fill)(QChart* chart, const core::ExperimentOutcome& outcome, std::size_t step,
               const core::FormatSettings& settings, std::span<const MethodSteps> methods);
  // What a screen reader says of the plot.
  QString (*describe)(const core::ExperimentOutcome& outcome, std::size_t step, const core::FormatSettings& settings,
                      std::span<const MethodSteps> methods);
  // Added to the saved file's name before its suffix.
  const char* fileSuffix;
  // The view's tooltip: what the plot's short legend names leave unsaid;
  // null for none.
  const char* toolTip = nullptr;
};

std::span<const ExperimentPlot> ExperimentPlots();

}  // namespace plots
