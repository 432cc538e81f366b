// One press of a window's compute button, the part both windows share: the
// progress of a long press, a fresh seed, the sample buffers, reading a box
// as a number, drawing, summing and scaling for the keyword that matches,
// and writing the answer with what it means. What is a window's own (which
// box holds what, the order it reads them in, what a keyword that matches
// nothing means) stays in its click handler:
//
//   gui::Press press(this, format_);
//   const double A = press.ReadFloat(ui_->Edit1);
//   ...
//   press.DrawSamples(A, B, N);
//   for (const auto& row : family) press.EstimateIf(ui_->Edit6, row, coefficients);
//   press.WriteAnswer(ui_->Edit8, keywordsInWords);
//
// Every error ends the press where it arises, with the answer box as it was.
//
// The press fills one core::PressSummary as it goes; the answer's tooltip is
// made from it, and a press that writes an answer hands it, with the texts
// it read and what the sum saw, to whoever listens to its window's presses.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/convergence_record.h"
#include "core/errors.h"
#include "core/estimator.h"
#include "core/integrand_family.h"
#include "core/number_text.h"
#include "core/pole_check.h"
#include "core/press_summary.h"
#include "gui/press_progress.h"
#include "gui/press_report.h"

namespace gui {

// An input box under the short name the history's header gives it.
struct NamedBox {
  QString name;
  QLineEdit* box;
};

// Hears of every press of `window` that writes an answer, once it is
// written; the report's inputs are `inputs`, in that order, with the texts
// the press read. One listener a window; a later one replaces it.
using PressListener = std::function<void(const PressReport&)>;
void ListenToPresses(QWidget* window, std::vector<NamedBox> inputs, PressListener listener);

// Clicks `button` of `window` so that the press it starts seeds the random
// source with `seed` afresh, as a press whose tick was `seed` did, instead
// of from the tick. A press that does not start (one is running) takes
// nothing of it.
void PressWithSeed(QWidget* window, QAbstractButton* button, std::uint32_t seed);

class Press {
 public:
  // Beyond this many poles in [A, B] the curve is no curve.
  static constexpr int kMostPolesDrawn = 200;

  // Reseeds the random source from the tick (or afresh from the seed
  // PressWithSeed gives this press) and clears the buffers.
  Press(QWidget* window, const core::NumberFormat& format);
  Press(const Press&) = delete;
  Press& operator=(const Press&) = delete;

  // The box's number, stored as a double at once: a value beyond the double
  // range ends the press before the next box is read.
  double ReadFloat(const QLineEdit* box);
  std::int32_t ReadCount(const QLineEdit* box);

  void DrawSamples(double A, double B, std::int32_t N);

  // When the keyword box holds the row's keyword (read afresh for each
  // row), sums the row's summand over the samples drawn and scales the sum
  // to the estimate, INT. The summand's type is chosen here, once; the sum
  // runs over that type alone.
  template <typename Coefficients, typename Summand>
  void EstimateIf(const QLineEdit* keywordBox, const core::IntegrandRow<Coefficients, Summand>& row,
                  const Coefficients& coefficients);

  // Whether a row matched.
  bool Estimated() const { return summary_.summed; }

  // Writes INT into the answer box, or 0 when no row matched, and what it
  // means; `keywordsInWords` tells what to type when no row matched.
  void WriteAnswer(QLineEdit* answer, std::string_view keywordsInWords);

 private:
  // The box's text, kept for the report as this press read it.
  QString Read(const QLineEdit* box);
  // What the listener hears, when there is one.
  void Report(const QString& answerText) const;

  // Hands the progress dialog the running estimate as it stands at the
  // last checkpoint, then asks it whether to go on.
  class ProgressWithEstimate final : public core::SumObserver {
   public:
    explicit ProgressWithEstimate(Press& press) : press_(press) {}
    bool Progress(std::int64_t done, std::int64_t total) override;

   private:
    Press& press_;
  };

  QWidget* window_;
  PressProgress progress_;
  ProgressWithEstimate progressWithEstimate_{*this};
  const core::NumberFormat& format_;
  std::chrono::steady_clock::time_point start_;
  core::SampleBuffers buffers_;
  // The press's facts, each written once as the press learns it.
  core::PressSummary summary_;
  // Every box read, with its text, in the order read.
  std::vector<std::pair<const QLineEdit*, QString>> read_;
  // How the sum went, and the matched row's integrand and poles.
  std::optional<core::ConvergenceRecord> record_;
  std::function<std::optional<double>(double)> integrand_;
  std::vector<double> poles_;
};

template <typename Coefficients, typename Summand>
void Press::EstimateIf(const QLineEdit* keywordBox, const core::IntegrandRow<Coefficients, Summand>& row,
                       const Coefficients& coefficients) {
  // Exact and case-sensitive: no trimming, no folding.
  if (Read(keywordBox) != QLatin1String(row.keyword.data(), static_cast<qsizetype>(row.keyword.size()))) return;
  const double A = summary_.A;
  const double B = summary_.B;
  const std::int32_t N = summary_.N;
  std::optional<core::PoleRule> rule;
  if (row.poleRule != nullptr) rule = row.poleRule(coefficients);
  if (rule) summary_.pole = core::NearestPole(*rule, A, B);
  const Summand summand = row.summand(coefficients);
  const double S = std::visit([this, N](const auto& f) { return buffers_.SumIntegrand(f, N); }, summand);
  summary_.estimate = core::ScaleEstimate(A, B, S, N);
  summary_.summed = true;

  // The curve is drawn from the same summand; where it raises an error, or
  // leaves the double range, the curve has a gap.
  integrand_ = [summand](double x) -> std::optional<double> {
    try {
      const double y = static_cast<double>(std::visit([x](const auto& f) { return f(x); }, summand));
      if (std::isfinite(y)) return y;
    } catch (const core::Exception&) {
    }
    return std::nullopt;
  };
  if (rule) poles_ = core::PolesBetween(*rule, A, B, kMostPolesDrawn);
}

}  // namespace gui
