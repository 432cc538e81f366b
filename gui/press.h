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
//   for (const auto& row : family) press.EstimateIf(ui_->Edit6->text(), row, coefficients);
//   press.WriteAnswer(ui_->Edit8, keywordsInWords);
//
// Every error ends the press where it arises, with the answer box as it was.
//
// A press that ends with an estimate also tells what it saw (its seed, its
// running estimate, some of its samples, the integrand as it computed it) to
// whoever listens to its window's presses.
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
#include <variant>
#include <vector>

#include "core/convergence_record.h"
#include "core/errors.h"
#include "core/estimator.h"
#include "core/integrand_family.h"
#include "core/number_text.h"
#include "core/pole_check.h"
#include "gui/press_progress.h"
#include "gui/press_report.h"

namespace gui {

// Hears of every press of `window` that ends with an estimate, once the
// answer is written. One listener a window; a later one replaces it.
using PressListener = std::function<void(const PressReport&)>;
void ListenToPresses(QWidget* window, PressListener listener);

// Clicks `button` so that the press it starts seeds the random source with
// `seed` afresh, as a press whose tick was `seed` did, instead of from the
// tick. A press that does not start (one is running) takes nothing of it.
void PressWithSeed(QAbstractButton* button, std::uint32_t seed);

class Press {
 public:
  // Beyond this many poles in [A, B] the curve is no curve.
  static constexpr int kMostPolesDrawn = 200;

  // Reseeds the random source from the tick and clears the buffers.
  Press(QWidget* window, const core::NumberFormat& format);
  Press(const Press&) = delete;
  Press& operator=(const Press&) = delete;

  // The box's number, stored as a double at once: a value beyond the double
  // range ends the press before the next box is read.
  double ReadFloat(const QLineEdit* box) const;
  std::int32_t ReadCount(const QLineEdit* box) const;

  void DrawSamples(double A, double B, std::int32_t N);

  // When `keyword` is the row's, sums the row's summand over the samples
  // drawn and scales the sum to the estimate, INT. The summand's type is
  // chosen here, once; the sum runs over that type alone.
  template <typename Coefficients, typename Summand>
  void EstimateIf(const QString& keyword, const core::IntegrandRow<Coefficients, Summand>& row,
                  const Coefficients& coefficients);

  // Whether a row matched.
  bool Estimated() const { return INT_.has_value(); }

  // Writes INT into the answer box, or 0 when no row matched, and what it
  // means; `keywordsInWords` tells what to type when no row matched.
  void WriteAnswer(QLineEdit* answer, std::string_view keywordsInWords);

 private:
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
  std::uint32_t seed_ = 0;
  bool freshSeed_ = true;
  core::SampleBuffers buffers_;
  double A_ = 0.0;
  double B_ = 0.0;
  std::int32_t N_ = 0;
  std::optional<double> INT_;
  // What the answer means: the summands' spread, which the sum gathers, and
  // a pole, found from the coefficients alone.
  std::optional<double> pole_;
  // How the sum went, and the matched row's integrand and poles.
  std::optional<core::ConvergenceRecord> record_;
  QString keyword_;
  std::function<std::optional<double>(double)> integrand_;
  std::vector<double> poles_;
};

template <typename Coefficients, typename Summand>
void Press::EstimateIf(const QString& keyword, const core::IntegrandRow<Coefficients, Summand>& row,
                       const Coefficients& coefficients) {
  // Exact and case-sensitive: no trimming, no folding.
  if (keyword != QLatin1String(row.keyword.data(), static_cast<qsizetype>(row.keyword.size()))) return;
  std::optional<core::PoleRule> rule;
  if (row.poleRule != nullptr) rule = row.poleRule(coefficients);
  if (rule) pole_ = core::NearestPole(*rule, A_, B_);
  const Summand summand = row.summand(coefficients);
  const double S = std::visit([this](const auto& f) { return buffers_.SumIntegrand(f, N_); }, summand);
  INT_ = core::ScaleEstimate(A_, B_, S, N_);

  keyword_ = keyword;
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
  if (rule) poles_ = core::PolesBetween(*rule, A_, B_, kMostPolesDrawn);
}

}  // namespace gui
