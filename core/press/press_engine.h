// One press of a compute button without its window: a fresh seed, the
// sample buffers, reading a box's text as a number, drawing, summing and
// scaling for the keyword that matches, and the answer's text. The window's
// press and the terminal's are both this engine; they differ only in where
// the boxes' texts come from and where the answer goes.
//
// A program's press order (which box holds what, the order it reads them in,
// what a keyword that matches nothing means) is written once, against the
// engine's calls, and run by both:
//
//   core::PressEngine press(boxes, format, {tick});
//   const double A = press.ReadFloat("Edit1");       // boxes.Text("Edit1"), now
//   ...
//   press.DrawSamples(A, B, N);
//   for (const auto& row : family) press.EstimateIf("Edit6", row, coefficients);
//   press.AnswerText();                              // "0,5" with decimal ","
//   press.Summary();                                 // seed, estimate, standard error, pole
//
// Every error ends the press where it arises.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/errors.h"
#include "core/experiment/experiment_runner.h"
#include "core/extended.h"
#include "core/integral/integrand_family.h"
#include "core/integral/pole_check.h"
#include "core/integral/reference_value.h"
#include "core/number/number_text.h"
#include "core/press/press_summary.h"
#include "core/sum/convergence_record.h"
#include "core/sum/random_source.h"
#include "core/sum/sample_buffers.h"
#include "core/sum/sum_control.h"

namespace core {

// Where a press reads its boxes: the text of the box of that name ("Edit1")
// as it stands when the press reads it.
class BoxTexts {
 public:
  virtual ~BoxTexts() = default;
  virtual std::string Text(std::string_view box) const = 0;
};

// An input box of a window: its object name, the short name the history's
// header gives it, and a name in ASCII where the short one is not.
struct InputBox {
  std::string_view box;
  std::string_view name;
  std::string_view asciiName = {};
};

// How the press seeds the random source.
struct PressSeed {
  std::uint32_t seed = 0;
  // True: a fresh sequence from `seed` whatever came before (a repeat with
  // a known seed). False: as a tick, which goes on with the old sequence
  // where it equals the complement of the last seed.
  bool fresh = false;
};

// The ends of the 95 % interval of an estimate with that standard error:
// estimate -/+ 1.96 errors at extended precision, rounded to doubles (an
// end beyond the double range is infinite).
inline std::pair<double, double> Interval95(double estimate, Extended standardError) {
  return {static_cast<double>(estimate - kInterval95 * standardError),
          static_cast<double>(estimate + kInterval95 * standardError)};
}

class PressEngine {
 public:
  // Beyond this many poles in [A, B] the curve is no curve.
  static constexpr int kMostPolesDrawn = 200;

  // Reseeds the random source (the process's, or one of the caller's own
  // for a press off the GUI thread beside the windows'); the buffers are
  // written by the draw. The same seed, fresh, draws the same samples from
  // either source.
  PressEngine(const BoxTexts& boxes, const NumberFormat& format, PressSeed seed,
              RandomSource& source = ProcessRandomSource());
  PressEngine(const PressEngine&) = delete;
  PressEngine& operator=(const PressEngine&) = delete;

  // Hears of the sum's progress and may cancel it; see SampleBuffers.
  void SetProgressObserver(SumObserver* observer) { buffers_.SetProgressObserver(observer); }

  // Whether the sum is recorded (Record()), for a press whose plots or
  // running estimate someone shows: on by default, as a window's press is.
  // A press that shows neither (the terminal's) turns it off before
  // DrawSamples and builds no record at all.
  //   SetRecorded(false); DrawSamples(0, 1, 1000); ... -> Record() empty, the same answer
  void SetRecorded(bool recorded) { recorded_ = recorded; }

  // The box's text as it stands now, kept as this press read it.
  std::string Read(std::string_view box);

  // The box's number, stored as a double at once: a value beyond the double
  // range ends the press before the next box is read.
  double ReadFloat(std::string_view box);
  std::int32_t ReadCount(std::string_view box);

  void DrawSamples(double A, double B, std::int32_t N);

  // When the keyword box holds the row's keyword (read afresh for each
  // row), sums the row's summand over the samples drawn and scales the sum
  // to the estimate, INT. The summand's type is chosen here, once; the sum
  // runs over that type alone.
  template <typename Coefficients, typename Summand>
  void EstimateIf(std::string_view keywordBox, const IntegrandRow<Coefficients, Summand>& row,
                  const Coefficients& coefficients);

  // Whether a row matched.
  bool Estimated() const { return summary_.summed; }

  // The press's facts, each written once as the press learnt it; the
  // estimate is 0 where no row matched.
  const PressSummary& Summary() const { return summary_; }
  // The estimate as the answer box shows it.
  std::string AnswerText() const { return FloatToStr(summary_.estimate, format_); }
  // Every box read, with its text, in the order first read.
  const std::vector<std::pair<std::string, std::string>>& Texts() const { return read_; }

  // What the sum saw: how it went, and the matched row's poles and its
  // integrand as the sum computed its summand (empty where that raises an
  // error or leaves the double range).
  const std::optional<ConvergenceRecord>& Record() const { return record_; }
  const std::vector<double>& Poles() const { return poles_; }
  const std::function<std::optional<double>(double)>& Integrand() const { return integrand_; }
  // Every number read, by its box, in the order read.
  const std::vector<std::pair<std::string, double>>& Numbers() const { return numbers_; }
  // The matched row's reference value as a job for another thread (empty
  // where the family has no exact integrand): it holds copies of all it
  // needs.
  const std::function<ReferenceValue()>& Reference() const { return reference_; }
  // The matched row's summand for its coefficients, as an experiment of
  // many presses sums it (experiment_runner.h); null where no row matched.
  const std::shared_ptr<const ExperimentIntegrand>& Experiment() const { return experiment_; }

 private:
  const BoxTexts& boxes_;
  const NumberFormat& format_;
  SampleBuffers buffers_;
  PressSummary summary_;
  std::vector<std::pair<std::string, std::string>> read_;
  std::optional<ConvergenceRecord> record_;
  bool recorded_ = true;
  std::function<std::optional<double>(double)> integrand_;
  std::vector<double> poles_;
  std::vector<std::pair<std::string, double>> numbers_;
  std::function<ReferenceValue()> reference_;
  std::shared_ptr<const ExperimentIntegrand> experiment_;
};

template <typename Coefficients, typename Summand>
void PressEngine::EstimateIf(std::string_view keywordBox, const IntegrandRow<Coefficients, Summand>& row,
                             const Coefficients& coefficients) {
  // Exact and case-sensitive: no trimming, no folding.
  if (Read(keywordBox) != row.keyword) return;
  const double A = summary_.A;
  const double B = summary_.B;
  const std::int32_t N = summary_.N;
  std::optional<PoleRule> rule;
  if (row.poleRule != nullptr) rule = row.poleRule(coefficients);
  if (rule) summary_.pole = NearestPole(*rule, A, B);
  const Summand summand = row.summand(coefficients);
  const double S = std::visit([this, N](const auto& f) { return buffers_.SumIntegrand(f, N); }, summand);
  summary_.estimate = ScaleEstimate(A, B, S, N);
  summary_.summed = true;
  summary_.standardError = buffers_.Spread().StandardError(A, B);

  // The curve is drawn from the same summand; where it raises an error, or
  // leaves the double range, the curve has a gap.
  integrand_ = [summand](double x) -> std::optional<double> {
    try {
      const double y = static_cast<double>(std::visit([x](const auto& f) { return f(x); }, summand));
      if (std::isfinite(y)) return y;
    } catch (const Exception&) {
    }
    return std::nullopt;
  };
  if (rule) poles_ = PolesBetween(*rule, A, B, kMostPolesDrawn);
  // A copy of the row's summand, made once: nothing per sample.
  experiment_ = std::make_shared<const ExperimentIntegrand>(row, coefficients);
  // Computed later and elsewhere, from the exact integrand.
  if (row.reference != nullptr) {
    reference_ = [integrand = row.reference(coefficients), rule, A, B] {
      return ReferenceIntegral(integrand, rule, A, B);
    };
  }
}

}  // namespace core
