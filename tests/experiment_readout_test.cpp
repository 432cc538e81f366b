// The experiment's readout, text for text: a known reference, the share of
// intervals against 95 %, errors and N = 1, the ladder against the 1/√N
// law, a diverging integral, no reference, a cancel, the rules; decimal ","
// and ".".
#include "core/readout/experiment_readout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/experiment/experiment_outcome.h"
#include "row_name.h"

namespace {

using core::ExperimentOutcome;
using core::FormatSettings;
using core::ReferenceValue;
using core::StepSummary;

// Thousands are parted by a no-break space, so 10000 is expected as "10", that space, "000".
const FormatSettings kComma{",", "\u00A0"};
// The separators are independent of the language: one Russian row below uses these to get "10,000"
// and "0.0049".
const FormatSettings kPoint{".", ","};
// No-break spaces as the readout writes them.
const std::string _ = "\u00A0";

// What M repetitions at N gave against a known reference, all estimated.
StepSummary Judged(std::int32_t N, std::int64_t M, double rms, double standardError, std::int64_t held) {
  // Mean, median and quartiles are fixed numbers around the reference 1. The readout does not
  // print them when the reference is known, so the rows need not vary them.
  StepSummary s;
  s.N = N;
  // All M repetitions count as estimated and judged. A caller that wants failures passes the
  // number that succeeded as M and raises `repetitions` afterwards.
  s.repetitions = s.estimated = s.judged = M;
  s.mean = 1.0;
  s.deviation = rms;
  s.lowerQuartile = 0.9;
  s.median = 1.0;
  s.upperQuartile = 1.1;
  s.meanStandardError = standardError;
  s.rmsError = rms;
  s.held = held;
  // A share between 0 and 1, not a percentage: 189 of 200 is 0.945 and is read out as 94.5%. M
  // must not be 0.
  s.coverage = static_cast<double>(held) / static_cast<double>(M);
  // The interval decides the wording. For 189 of 200 it is 90.4–97.2%, which contains 95, so the
  // share is called consistent; for 160 of 200 it is 73.8–85.3%, which ends below 95, so the share
  // is called too low.
  s.coverageInterval = core::ClopperPearson95(held, M);
  return s;
}

// Estimates scattered about `median` with no reference to judge them.
StepSummary Scattered(std::int32_t N, std::int64_t M, double median, double low, double high) {
  // Leaves `judged`, `rmsError` and the coverage fields at their defaults, as befits a step that
  // nothing could judge.
  StepSummary s;
  s.N = N;
  s.repetitions = s.estimated = M;
  s.mean = median;
  // Derived from the width between the quartiles just to be filled in: the diverging readout
  // prints neither this nor the standard error, and Unjudged overwrites both.
  s.deviation = (high - low) * 0.74;
  s.lowerQuartile = low;
  s.median = median;
  s.upperQuartile = high;
  s.meanStandardError = (high - low) * 0.7;
  return s;
}

// Sets the value alone and keeps the default outcome, which the readout treats as a known
// reference. The summaries carry their errors already, so this value does not alter them.
ReferenceValue Exact() {
  ReferenceValue reference;
  reference.value = 1.0L;
  return reference;
}

// Wraps finished summaries in an outcome without running anything. `M` is the number planned per
// count, which may exceed what a summary says was done; the cancelled case relies on that
// difference.
ExperimentOutcome Outcome(std::vector<StepSummary> summaries, std::optional<ReferenceValue> reference,
                          std::int32_t M = 200) {
  ExperimentOutcome outcome;
  // Has to come before the summaries are moved from. Taking the ladder from them keeps both in the
  // same order, so a step index means the same N in each.
  for (const StepSummary& s : summaries) outcome.plan.ladder.push_back(s.N);
  outcome.plan.repetitions = M;
  outcome.summaries = std::move(summaries);
  outcome.reference = reference;
  outcome.experimentSeconds = 3.4;
  return outcome;
}

// The outcome is a function, so it is built inside the test and not while the rows are being
// registered. Language comes last with a default, so the Russian rows can leave it out.
struct ReadoutRow {
  std::string name;
  std::function<ExperimentOutcome()> outcome;
  std::size_t step;
  FormatSettings settings;
  std::string expected;
  core::Language language = core::Language::kRussian;
};

class Readout : public testing::TestWithParam<ReadoutRow> {};

TEST_P(Readout, InTheCoursesWords) {
  const ReadoutRow& row = GetParam();
  // Compares the whole text, so a plain space in place of a no-break one, or a missing line break,
  // fails the row.
  EXPECT_EQ(core::ExperimentReadout(row.outcome(), row.step, row.settings, row.language), row.expected);
}

// 189 of 200 is 94.5%, and the interval around it contains 95%.
ExperimentOutcome ConsistentShare() { return Outcome({Judged(10000, 200, 0.0049, 0.0050, 189)}, Exact()); }

// 197 estimates, 2 overflows and 1 division by zero make up the 200 repetitions. The share is
// taken of the 197 (187 of 197 is 94.9%), while the line about errors speaks of 3 out of 200.
ExperimentOutcome WithErrors() {
  StepSummary s = Judged(1000, 197, 0.016, 0.015, 187);
  s.repetitions = 200;
  s.overflow = 2;
  s.divByZero = 1;
  return Outcome({s}, Exact());
}

// One random value has no spread, so there is no standard error and no interval to judge. The
// root-mean-square error stays, since it needs nothing but the estimates and the reference.
ExperimentOutcome OneSample() {
  StepSummary s = Judged(1, 200, 0.29, 0.0, 0);
  // Judged has filled these fields from the zeros passed to it. They must be emptied, because a
  // standard error of 0 would be read out as a number and not as absent.
  s.meanStandardError.reset();
  s.judged = 0;
  s.coverage.reset();
  s.coverageInterval.reset();
  s.withoutError = 200;
  return Outcome({s}, Exact());
}

ExperimentOutcome Ladder(double lastRms) {
  // The readout compares the two ends of the ladder and skips the middle. From N = 10 to 10000 the
  // law gives √1000 ≈ 31.6; a last error of 0.0049 gives 0.155 / 0.0049 ≈ 32, and 0.31 gives
  // growth by 2. As a double, 0.155 lies just below its decimal value, which is why two digits of
  // it read 0.15.
  return Outcome({Judged(10, 200, 0.155, 0.15, 188), Judged(1000, 200, 0.016, 0.015, 190),
                  Judged(10000, 200, lastRms, 0.0050, 189)},
                 Exact());
}

ExperimentOutcome DivergingLadder() {
  ReferenceValue diverges;
  diverges.outcome = ReferenceValue::Outcome::Diverges;
  diverges.pole = 0.5;
  // The widths between the quartiles are 4.42 − 0.52 = 3.9 and 11.4 − 6.9 = 4.5. They grow where
  // the law would have them narrow 31.6 times, and the readout says so.
  return Outcome({Scattered(10, 200, 2.31, 0.52, 4.42), Scattered(10000, 200, 9.12, 6.9, 11.4)}, diverges);
}

// Serves both a reference that was not found and one that is absent. The numbers are the same in
// the two, so the rows show that the clause about the exact value is what differs.
ExperimentOutcome Unjudged(std::optional<ReferenceValue> reference) {
  StepSummary s = Scattered(100, 200, 0.946, 0.91, 0.98);
  // Replaces the figures Scattered derived, since without a reference the mean, deviation and
  // standard error are themselves read out.
  s.mean = 0.946;
  s.deviation = 0.051;
  s.meanStandardError = 0.050;
  return Outcome({s}, reference);
}

ReferenceValue NotFound() {
  ReferenceValue reference;
  reference.outcome = ReferenceValue::Outcome::Unmet;
  return reference;
}

// One count finished, one stopped at 57 of 200 and one not begun: 200 + 57 + 0 = 257 repetitions
// out of 3 × 200 = 600. The comparison along the ladder ends at N = 100, the last count with an
// error: 0.155 / 0.05 = 3.1 against √10 ≈ 3.16.
ExperimentOutcome Cancelled() {
  StepSummary partial = Judged(100, 57, 0.05, 0.05, 54);
  // Only N is set, so `repetitions` is 0. That is how the readout tells a count that was not
  // reached from one where all repetitions failed.
  StepSummary none;
  none.N = 1000;
  ExperimentOutcome outcome = Outcome({Judged(10, 200, 0.155, 0.15, 188), partial, none}, Exact());
  outcome.run.cancelled = true;
  outcome.experimentSeconds = 1.24;
  return outcome;
}

// The counterpart of a count not reached: 200 repetitions were done, but `estimated` stays 0, so
// the readout reports the errors by kind.
ExperimentOutcome AllFailed() {
  StepSummary s;
  s.N = 100;
  s.repetitions = 200;
  s.divByZero = 200;
  return Outcome({s}, Exact());
}

ExperimentOutcome WithRules() {
  ExperimentOutcome outcome = ConsistentShare();
  // Over a minute, so the time is read out as 1 min 5 s.
  outcome.experimentSeconds = 65.0;
  // Makes a curve with a single point. A point carries either an error or the failure that
  // prevented it: std::nullopt with kDivByZero is read out as "division by zero" in place of a
  // number.
  const auto point = [](core::QuadratureRule rule, std::optional<double> error, core::MathFailure failure) {
    core::RuleCurve curve;
    curve.rule = rule;
    core::RulePoint p;
    // Equal to the N of the summary, since the readout gives the rules' errors at the chosen
    // step's own count.
    p.N = 10000;
    p.estimate.rule = rule;
    p.estimate.failure = failure;
    p.error = error;
    curve.points = {p};
    return curve;
  };
  using core::MathFailure;
  using core::QuadratureRule;
  // The readout names the rules in this order. The values try out its number forms: 4.2e-10 keeps
  // an exponent, 2.4e-5 is written out as 0.000024, and an error of exactly 0 is a plain 0.
  outcome.rules = {point(QuadratureRule::kMidpoint, 4.2e-10, MathFailure::kNone),
                   point(QuadratureRule::kTrapezoid, std::nullopt, MathFailure::kDivByZero),
                   point(QuadratureRule::kSimpson, 1.1e-16, MathFailure::kNone),
                   point(QuadratureRule::kGauss, 0.0, MathFailure::kNone),
                   point(QuadratureRule::kSobol, 2.4e-5, MathFailure::kNone)};
  // Separate from run.cancelled: the repetitions still count as done, and the closing line gains a
  // sentence saying that just the finished points are shown.
  outcome.rulesCancelled = true;
  return outcome;
}

const std::string kDone = "\nВыполнено 200 повторов за 3,4" + _ + "с.";

// These rows are built during static initialisation, which goes from top to bottom within a file,
// so `_`, kDone and the settings have to stay defined above. The English rows reuse the outcomes
// of Russian ones, so the arithmetic is the same and the words differ; Russian sets a no-break
// space before the percent sign and English sets none.
INSTANTIATE_TEST_SUITE_P(
    Experiment, Readout,
    testing::Values(
        ReadoutRow{"share_consistent_with_95", ConsistentShare, 0, kComma,
                   "При N" + _ + "=" + _ + "10" + _ +
                       "000: среднеквадратичная ошибка 0,0049, средняя стандартная ошибка 0,0050; интервал накрыл "
                       "точное значение в 189 из 200 повторов (94,5" + _ +
                       "%; доля согласуется с 95" + _ + "%: её 95-процентный интервал 90,4–97,2" + _ + "%)." + kDone},
        ReadoutRow{"point_separators", ConsistentShare, 0, kPoint,
                   "При N" + _ + "=" + _ +
                       "10,000: среднеквадратичная ошибка 0.0049, средняя стандартная ошибка 0.0050; интервал накрыл "
                       "точное значение в 189 из 200 повторов (94.5" + _ +
                       "%; доля согласуется с 95" + _ + "%: её 95-процентный интервал 90.4–97.2" + _ +
                       "%).\nВыполнено 200 повторов за 3.4" + _ + "с."},
        ReadoutRow{"share_below_95",
                   [] { return Outcome({Judged(10000, 200, 0.0049, 0.0050, 160)}, Exact()); }, 0, kComma,
                   "При N" + _ + "=" + _ + "10" + _ +
                       "000: среднеквадратичная ошибка 0,0049, средняя стандартная ошибка 0,0050; интервал накрыл "
                       "точное значение в 160 из 200 повторов (80" + _ +
                       "%; доля ниже 95" + _ + "%, и случайностью этого не объяснить: её 95-процентный интервал 73,8–85,3" +
                       _ + "%)." + kDone},
        ReadoutRow{"errors_counted_by_kind", WithErrors, 0, kComma,
                   "При N" + _ + "=" + _ + "1" + _ +
                       "000: среднеквадратичная ошибка 0,016, средняя стандартная ошибка 0,015; интервал накрыл "
                       "точное значение в 187 из 197 повторов (94,9" + _ +
                       "%; доля согласуется с 95" + _ + "%: её 95-процентный интервал 90,9–97,5" + _ +
                       "%).\nОшибкой прервались 3 повтора из 200: переполнение — 2, деление на ноль — 1." + kDone},
        ReadoutRow{"one_sample_no_standard_error", OneSample, 0, kComma,
                   "При N" + _ + "=" + _ +
                       "1: среднеквадратичная ошибка 0,29, стандартной ошибки нет; накрытие интервалов не оценить.\n"
                       "У 200 повторов нет стандартной ошибки: по одной случайной величине её не оценить." + kDone},
        ReadoutRow{"ladder_against_the_law", [] { return Ladder(0.0049); }, 2, kComma,
                   "При N" + _ + "=" + _ + "10" + _ +
                       "000: среднеквадратичная ошибка 0,0049, средняя стандартная ошибка 0,0050; интервал накрыл "
                       "точное значение в 189 из 200 повторов (94,5" + _ +
                       "%; доля согласуется с 95" + _ + "%: её 95-процентный интервал 90,4–97,2" + _ +
                       "%).\nОт N" + _ + "=" + _ + "10 до N" + _ + "=" + _ + "10" + _ +
                       "000 среднеквадратичная ошибка уменьшилась в 32 раза; закон 1/√N даёт 31,6.\n"
                       "Выполнено 600 повторов за 3,4" + _ + "с."},
        ReadoutRow{"ladder_error_grew", [] { return Ladder(0.31); }, 0, kComma,
                   "При N" + _ + "=" + _ +
                       "10: среднеквадратичная ошибка 0,15, средняя стандартная ошибка 0,15; интервал накрыл "
                       "точное значение в 188 из 200 повторов (94" + _ +
                       "%; доля согласуется с 95" + _ + "%: её 95-процентный интервал 89,8–96,9" + _ +
                       "%).\nОт N" + _ + "=" + _ + "10 до N" + _ + "=" + _ + "10" + _ +
                       "000 среднеквадратичная ошибка не уменьшилась, а выросла в 2 раза; закон 1/√N даёт "
                       "уменьшение в 31,6 раза.\nВыполнено 600 повторов за 3,4" + _ + "с."},
        ReadoutRow{"diverging", DivergingLadder, 1, kComma,
                   "При N" + _ + "=" + _ + "10" + _ + "000: интеграл расходится (полюс x" + _ + "≈" + _ +
                       "0,5), точного значения нет, и интервалам нечего накрывать. Медиана оценок 9,12, "
                       "межквартильный размах 4,5 (квартили 6,9 и 11,4).\nОт N" + _ + "=" + _ + "10 до N" + _ + "=" +
                       _ + "10" + _ +
                       "000 межквартильный размах оценок изменился с 3,9 до 4,5, а у сходящегося интеграла сузился "
                       "бы по закону 1/√N в 31,6 раза: среднее и разброс оценок с ростом N не устанавливаются.\n"
                       "Выполнено 400 повторов за 3,4" + _ + "с."},
        ReadoutRow{"reference_not_found", [] { return Unjudged(NotFound()); }, 0, kComma,
                   "При N" + _ + "=" + _ +
                       "100: среднее оценок 0,946, их стандартное отклонение 0,051, средняя стандартная ошибка 0,050; "
                       "точное значение не найдено, и накрытие интервалов не оценить." + kDone},
        ReadoutRow{"no_reference", [] { return Unjudged(std::nullopt); }, 0, kPoint,
                   "При N" + _ + "=" + _ +
                       "100: среднее оценок 0.946, их стандартное отклонение 0.051, средняя стандартная ошибка 0.050; "
                       "точного значения нет, и накрытие интервалов не оценить.\nВыполнено 200 повторов за 3.4" + _ +
                       "с."},
        ReadoutRow{"cancelled_step_not_reached", Cancelled, 2, kComma,
                   "При N" + _ + "=" + _ + "1" + _ +
                       "000 нет ни одного повтора: эксперимент прерван раньше.\nОт N" + _ + "=" + _ + "10 до N" + _ +
                       "=" + _ +
                       "100 среднеквадратичная ошибка уменьшилась в 3,1 раза; закон 1/√N даёт 3,16.\n"
                       "Эксперимент прерван через 1,2" + _ + "с: выполнено 257 повторов из 600."},
        ReadoutRow{"all_failed", AllFailed, 0, kComma,
                   "При N" + _ + "=" + _ +
                       "100 оценок нет: все 200 повторов прервались ошибкой (деление на ноль — 200)." + kDone},
        ReadoutRow{"rules_at_the_count", WithRules, 0, kComma,
                   "При N" + _ + "=" + _ + "10" + _ +
                       "000: среднеквадратичная ошибка 0,0049, средняя стандартная ошибка 0,0050; интервал накрыл "
                       "точное значение в 189 из 200 повторов (94,5" + _ +
                       "%; доля согласуется с 95" + _ + "%: её 95-процентный интервал 90,4–97,2" + _ +
                       "%).\nОшибки правил при тех же 10" + _ +
                       "000 значениях функции: средних прямоугольников 4,2E−10, трапеций — деление на ноль, "
                       "Симпсона 1,1E−16, Гаусса — Лежандра 0, Соболя 0,000024.\nВыполнено 200 повторов за 1" + _ +
                       "мин 5" + _ + "с. Расчёт правил прерван: показаны лишь готовые точки."},
        ReadoutRow{"english_share_consistent_with_95", ConsistentShare, 0, kPoint,
                   "At N" + _ + "=" + _ + "10,000: root-mean-square error 0.0049, mean standard error 0.0050; the interval covered "
                       "the exact value in 189 of 200 repetitions (94.5%; the share is consistent with 95%: its "
                       "95% interval is 90.4–97.2%).\n" +
                       "200 repetitions done in 3.4" + _ + "s.",
                   core::Language::kEnglish},
        ReadoutRow{"english_errors_counted_by_kind", WithErrors, 0, kPoint,
                   "At N" + _ + "=" + _ + "1,000: root-mean-square error 0.016, mean standard error 0.015; the interval covered the "
                       "exact value in 187 of 197 repetitions (94.9%; the share is consistent with 95%: its 95% "
                       "interval is 90.9–97.5%).\n" +
                       "3 of 200 repetitions ended in an error: overflow — 2, division by zero — 1.\n" +
                       "200 repetitions done in 3.4" + _ + "s.",
                   core::Language::kEnglish},
        ReadoutRow{"english_one_sample", OneSample, 0, kPoint,
                   "At N" + _ + "=" + _ + "1: root-mean-square error 0.29, no standard error; the coverage of the intervals cannot "
                       "be judged.\n" +
                       "200 repetitions have no standard error: one random value cannot estimate it.\n" +
                       "200 repetitions done in 3.4" + _ + "s.",
                   core::Language::kEnglish},
        ReadoutRow{"english_diverging", DivergingLadder, 1, kPoint,
                   "At N" + _ + "=" + _ + "10,000: the integral diverges (pole x" + _ + "≈" + _ + "0.5), there is no exact value, and the intervals have nothing to cover. Median of the "
                       "estimates 9.12, interquartile range 4.5 (quartiles 6.9 and 11.4).\n" +
                       "From N" + _ + "=" + _ + "10 to N" + _ + "=" + _ + "10,000 the interquartile range of the estimates went from 3.9 to 4.5, where a convergent "
                       "integral's would narrow by a factor of 31.6 by the 1/√N law: the mean and the spread of "
                       "the estimates do not settle as N grows.\n" +
                       "400 repetitions done in 3.4" + _ + "s.",
                   core::Language::kEnglish},
        ReadoutRow{"english_cancelled", Cancelled, 2, kPoint,
                   "At N" + _ + "=" + _ + "1,000 there is no repetition: the experiment was cancelled before it.\n" +
                       "From N" + _ + "=" + _ + "10 to N" + _ + "=" + _ + "100 the root-mean-square error fell by a factor of 3.1; the 1/√N law gives 3.16.\n" +
                       "The experiment was cancelled after 1.2" + _ + "s: 257 of 600 repetitions done.",
                   core::Language::kEnglish},
        ReadoutRow{"english_all_failed", AllFailed, 0, kPoint,
                   "At N" + _ + "=" + _ + "100 there are no estimates: all 200 repetitions ended in an error (division by zero — "
                       "200).\n" +
                       "200 repetitions done in 3.4" + _ + "s.",
                   core::Language::kEnglish},
        ReadoutRow{"english_rules_at_the_count", WithRules, 0, kPoint,
                   "At N" + _ + "=" + _ + "10,000: root-mean-square error 0.0049, mean standard error 0.0050; the interval covered "
                       "the exact value in 189 of 200 repetitions (94.5%; the share is consistent with 95%: its "
                       "95% interval is 90.4–97.2%).\n" + "The rules' errors at the same 10,000 evaluations of the function: midpoint rule 4.2E−10, "
                       "trapezoid rule — division by zero, Simpson's rule 1.1E−16, Gauss–Legendre rule 0, Sobol "
                       "points 0.000024.\n" + "200 repetitions done in 1" + _ + "min 5" + _ + "s. The rules' computation was cancelled: only the points ready are shown.",
                   core::Language::kEnglish}),
    RowName());

// Every rule has its row, in the rules' order, each name and colour its own:
// a rule added without one fails here, not on a blank legend.
TEST(Readout, EveryRuleIsShownByItsOwnRow) {
  // A set drops duplicates, so a set as large as the list of rules means that no two rules share
  // that text or colour. The views do not own their text: they point into the rows ShownRule
  // refers to.
  std::set<std::string_view> names, genitives, objectNames, keys;
  std::set<std::uint32_t> colours;
  for (const core::QuadratureRule rule : core::kQuadratureRules) {
    const core::RuleShown& shown = core::ShownRule(rule);
    // Catches rows that stand in another order than the rules, which would give a rule its
    // neighbour's name and colour.
    EXPECT_EQ(shown.rule, rule);
    EXPECT_FALSE(shown.name.empty() || shown.genitive.empty() || shown.objectName.empty() || shown.key.empty());
    names.insert(shown.name);
    genitives.insert(shown.genitive);
    objectNames.insert(shown.objectName);
    keys.insert(shown.key);
    colours.insert(shown.colour);
  }
  for (const std::size_t distinct : {names.size(), genitives.size(), objectNames.size(), keys.size(), colours.size()})
    EXPECT_EQ(distinct, core::kQuadratureRules.size());
  // Two rows are held to their exact content. The genitive is the form the Russian readout puts
  // before a rule's error, and the object name is the one the chart tests look up a rule's series
  // by.
  const core::RuleShown& midpoint = core::ShownRule(core::QuadratureRule::kMidpoint);
  EXPECT_EQ(midpoint.name, "прямоугольники");
  EXPECT_EQ(midpoint.genitive, "средних прямоугольников");
  EXPECT_EQ(midpoint.objectName, "RuleMidpoint");
  EXPECT_EQ(midpoint.colour, 0xE67800u);
  EXPECT_EQ(midpoint.key, "midpoint");
  const core::RuleShown& sobol = core::ShownRule(core::QuadratureRule::kSobol);
  EXPECT_EQ(sobol.name, "Соболь (квази-МК)");
  EXPECT_EQ(sobol.colour, 0x0096AAu);
  EXPECT_EQ(sobol.key, "sobol");
}

TEST(Readout, AStepBeyondTheOutcomeIsEmpty) {
  // This outcome has one step, so index 1 is just past the end. The next line has no steps at all,
  // so even index 0 is. Both give an empty text, not an error.
  EXPECT_EQ(core::ExperimentReadout(ConsistentShare(), 1, kComma), "");
  EXPECT_EQ(core::ExperimentReadout(ExperimentOutcome{}, 0, kComma), "");
}

struct SecondsRow {
  std::string name;
  double seconds;
  std::string expected;
};

class Seconds : public testing::TestWithParam<SecondsRow> {};

TEST_P(Seconds, AsTheReadoutsWriteThem) {
  // Takes no language, so the unit comes out in Russian.
  EXPECT_EQ(core::SecondsText(GetParam().seconds, kComma), GetParam().expected);
}

// Precision falls as the time grows: two decimals below a second, one for 3.42, whole seconds for
// 12.4, and minutes with seconds for 125 = 2 × 60 + 5. The third row fixes the direction of
// rounding, since 12.4 becomes 13 where the nearest whole number is 12.
INSTANTIATE_TEST_SUITE_P(Experiment, Seconds,
                         testing::Values(SecondsRow{"tenths", 0.454, "0,45" + _ + "с"},
                                         SecondsRow{"seconds", 3.42, "3,4" + _ + "с"},
                                         SecondsRow{"tens, rounded up", 12.4, "13" + _ + "с"},
                                         SecondsRow{"minutes", 125.0, "2" + _ + "мин 5" + _ + "с"}),
                         RowName());

}  // namespace
