// What a press that wrote an answer tells whoever listens to its window's
// presses: the core's summary of it, the inputs as the press read them,
// when it ended, how long it took, the answer's text, and what the sum saw
// on its way (the trace the plots draw), shared by every copy and never
// changed once the press has made it.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/integral/reference_value.h"
#include "core/number/number_text.h"
#include "core/press/press_summary.h"

namespace core {
class ExperimentIntegrand;  // core/experiment/experiment_runner.h: held here by pointer alone
}  // namespace core

namespace gui {

// What the plots of a press draw.
struct PressTrace {
  // The press's own abscissae and summands, taken evenly by sample index;
  // none beyond the double range.
  struct Dot {
    double x = 0.0;
    double y = 0.0;
  };
  std::vector<Dot> dots;

  // The running estimate (B - A) * S_n / n at log-spaced n, the last one
  // at n = N, with the half width of its 95 % interval (empty below two
  // samples).
  struct Checkpoint {
    std::int64_t n = 0;
    double estimate = 0.0;
    std::optional<double> halfWidth95;
  };
  std::vector<Checkpoint> checkpoints;

  // Every pole in [A, B], ascending, at which the integrand's curve breaks;
  // the first ones only where there are very many.
  std::vector<double> poles;

  // f(x) as the press computes its summand; empty where that raises an
  // error or leaves the double range.
  std::function<std::optional<double>(double)> integrand;

  // The reference value of the integral the press estimated: a job of up to
  // some milliseconds, for another thread, so that it never delays the
  // answer. Empty where the family gives no exact integrand.
  std::function<core::ReferenceValue()> reference;

  // What an experiment of many presses on these inputs sums: the matched
  // row's summand for the press's coefficients, shared by every copy.
  std::shared_ptr<const core::ExperimentIntegrand> experiment;
  // The rules the answer box's text is written with (FloatToStr), so that
  // an estimate made elsewhere shows as the press would show it.
  core::NumberRules answerRules;
};

struct PressReport {
  core::PressSummary summary;

  // Every input box in the window's order, as the short name the history's
  // header shows ("A", "B", "K1", "K2", "M", "функция", "N") and the text
  // the press read from it: fracquad has seven, trigquad six.
  std::vector<std::pair<QString, QString>> inputs;

  // The numbers the press read from those boxes, under the same names, in
  // the order read: fracquad's A, B, N, K1, K2, M; trigquad's N, A, B, K, M.
  // A cancelled press has those it read before its sum began.
  std::vector<std::pair<QString, double>> numbers;

  // The user cancelled the press while it summed: nothing was written, and
  // the summary holds only what was read before.
  bool cancelled = false;

  // When the press ended, and the wall time it took.
  QDateTime finished;
  double seconds = 0.0;

  // The text the answer box shows.
  QString answerText;

  // Null where nothing was summed, and in a report kept for the history.
  std::shared_ptr<const PressTrace> trace;

  // The press's number in this run, from 1: what a result that comes later
  // (the reference value) finds its press by.
  std::uint64_t serial = 0;
  // The trace's reference value, once a window has computed it.
  std::optional<core::ReferenceValue> reference;
};

// What a press over texts that are no window's ended with (text_press.h):
// the report of a press that wrote an answer, its trace where it summed;
// or the message the window's error dialog would have shown; or a cancel.
struct PressOutcome {
  PressReport report;
  QString error;
  bool cancelled = false;
};

}  // namespace gui

// Carried by the estimate window's repeat signal.
Q_DECLARE_METATYPE(gui::PressReport)
