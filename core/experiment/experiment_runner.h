// Runs the repetitions of an experiment (experiment.h) on every CPU the
// process may use, each one exactly the press its seed gives: the random
// source seeded afresh with the seed, the samples drawn into the press's
// buffers, the row's summand summed by SampleBuffers::SumIntegrand, the
// sum scaled by ScaleEstimate, the standard error read from the sum's
// spread. The estimate and the standard error are those of a press with
// that seed, bit for bit.
//
// How the repetitions of one count N are spread (T usable CPUs):
//   N below the parallel threshold   all M side by side: T one-thread
//                                    presses at once, each taking the next
//                                    repetition when done;
//   N from the threshold on          whole rounds, ⌊M / T⌋·T, side by side;
//                                    the R = M mod T left over one after
//                                    another through the parallel sum on
//                                    all T cores where that beats one more
//                                    round side by side: R below the
//                                    parallel sum's gain over one thread,
//                                    taken as 0.8·T·N / (N + 10^5)
//                                    (press_bench on 15 CPUs: 1.8× at 10^4,
//                                    5× at 5·10^4, 7–11× at 10^6); else
//                                    all M side by side.
// Never more threads than T at once (the caller's thread counted). The
// side-by-side presses borrow the shared worker pool; while another sum
// holds it, the caller's thread presses alone.
//
//   SideBySide(M = 200, N = 1000, T = 15)     -> 200
//   SideBySide(M = 20, N = 10^7, T = 15)      -> 15 (5 through the parallel sum)
//   SideBySide(M = 10, N = 10^7, T = 15)      -> 0
//   SideBySide(M = 14, N = 10^7, T = 15)      -> 14: one round beats 14 sums
//   SideBySide(M = 10,000, N = 20,000, T = 15) -> 10,000
//
// Progress and cancel. RunExperiment returns when every repetition is done
// or it is cancelled; a window runs it off its own thread. The observer
// hears, on the calling thread, the repetitions and samples done so far,
// every 5 ms or so while the experiment runs (at the caller's block
// boundaries and while it waits for the other presses), after the first
// block of each press of more than one block the caller's thread runs, and
// once at the end; false cancels. A cancel stops every press at its next
// block of samples and keeps every repetition that was done; those in
// flight are dropped whole.
//
// What is done of a count while it runs. With a hand-out, the calling
// thread hands out, about every `every` from the start of each count, the
// repetitions of the count under way finished so far, in the order of
// their index r (one still in flight leaves its gap), while the others go
// on: a window draws them, a long count need not be waited for. Only a
// count part done is handed out, and only when a repetition has been
// finished since the last hand-out; the count done whole comes in the
// result. Handed out or not, the result is the same bit for bit.
//   every 0 ms, M 600 at N 20 000        -> at each report while the count is
//                                           part done, its repetitions done so far
//   every 0 ms, the last of 2T + 1 through
//     the parallel sum                   -> the 2T before it, at its first block
//   every 1 h                            -> none
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/experiment/experiment.h"
#include "core/extended.h"
#include "core/integral/integrand_family.h"
#include "core/sum/random_source.h"
#include "core/sum/sample_buffers.h"

namespace core {

// What each repetition sums: a family's row for its coefficients (its
// summand type chosen once, as a press chooses it), or any f(double) ->
// Extended a press could sum. Called from several threads at once: f must
// be a function of its abscissa alone.
class ExperimentIntegrand {
 public:
  template <typename Coefficients, typename Summand>
  ExperimentIntegrand(const IntegrandRow<Coefficients, Summand>& row, const Coefficients& coefficients)
      : ExperimentIntegrand(row.summand(coefficients), std::true_type{}) {}

  template <typename Integrand>
  requires std::is_invocable_r_v<Extended, const Integrand&, double>
  explicit ExperimentIntegrand(Integrand f)
      : sum_([f](SampleBuffers& buffers, std::int32_t N) { return buffers.SumIntegrand(f, N); }),
        value_(std::move(f)) {}

  // The sum S over the samples drawn into `buffers`.
  double Sum(SampleBuffers& buffers, std::int32_t N) const { return sum_(buffers, N); }
  // The summand at x, for the quadrature rules.
  Extended operator()(double x) const { return value_(x); }

 private:
  template <typename Summand>
  ExperimentIntegrand(Summand summand, std::true_type /*a variant*/)
      : sum_([summand](SampleBuffers& buffers, std::int32_t N) {
          return std::visit([&](const auto& f) { return buffers.SumIntegrand(f, N); }, summand);
        }),
        value_([summand](double x) { return std::visit([x](const auto& f) { return f(x); }, summand); }) {}

  std::function<double(SampleBuffers&, std::int32_t)> sum_;
  std::function<Extended(double)> value_;
};

struct ExperimentPlan {
  double A = 0.0;
  double B = 1.0;
  std::vector<std::int32_t> ladder;  // each N ≥ 1, at most kMostLadderSteps
  std::int32_t repetitions = 200;    // M, 1 … kMostRepetitions
  std::uint32_t seed = 0;            // the experiment seed E

  static constexpr std::int32_t kMostRepetitions = 1000000;
  static constexpr std::size_t kMostLadderSteps = 64;
};

struct ExperimentProgress {
  std::int64_t repetitionsDone = 0;
  std::int64_t repetitionsTotal = 0;
  std::int64_t samplesDone = 0;
  std::int64_t samplesTotal = 0;
};

// Hears the progress; false cancels.
using ExperimentObserver = std::function<bool(const ExperimentProgress&)>;

struct ExperimentStep {
  std::int32_t N = 0;
  // Those done, in the order of their index r (all M unless cancelled).
  std::vector<Repetition> repetitions;
};

struct ExperimentRun {
  std::vector<ExperimentStep> steps;  // one per count of the ladder, reached or not
  bool cancelled = false;
};

// Hears the repetitions of the count under way finished so far (see
// above); called on the calling thread, which presses none meanwhile.
struct ExperimentHandOut {
  std::function<void(const ExperimentStep& soFar)> hear;
  std::chrono::milliseconds every{1000};
};

// The repetitions at a count that run side by side (the rest through the
// parallel sum), with `threads` usable CPUs.
std::int32_t SideBySide(std::int32_t M, std::int32_t N, int threads);

// One repetition, on the calling thread with `buffers` drawing from
// `source`, through the sum `buffers` is set up for. Throws SumCancelled
// when the buffers' observer cancels.
Repetition RunRepetition(RandomSource& source, SampleBuffers& buffers, const ExperimentIntegrand& integrand, double A,
                         double B, std::int32_t N, std::uint32_t index, std::uint32_t seed);

// Throws std::invalid_argument for a plan outside the bounds above or with
// limits that are not finite.
ExperimentRun RunExperiment(const ExperimentPlan& plan, const ExperimentIntegrand& integrand,
                            const ExperimentObserver& observer = {}, const ExperimentHandOut& handOut = {});

}  // namespace core
