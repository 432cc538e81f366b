/*
 * Puts the outcome of an experiment into sentences, in Russian or English, for one chosen count of
 * the ladder. ExperimentReadout joins five parts in a fixed order: the first line is bare, and
 * each later part brings its own leading line break or is empty when it has nothing to tell. The
 * first two parts and the rules' errors speak of the chosen count, while the ladder's trend and
 * the closing line speak of the whole run. A divergent integral changes the measures used: median
 * and quartiles take the place of the mean and the root-mean-square error. The small helpers at
 * the top settle digits, units and Russian word forms, so both languages show the same figures.
 */
#include "core/readout/experiment_readout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/experiment/experiment_outcome.h"
#include "core/readout/duration_text.h"
#include "core/readout/press_readout.h"

namespace core {
namespace {


// The no-break spaces keep the sign and the number from being split over two lines.
std::string CountIs(std::int32_t N, const FormatSettings& settings) {
  return "N" + kNoBreakSpace + "=" + kNoBreakSpace + GroupedCount(N, settings);
}

// A value of the estimates' scale, to three digits.
std::string Value(double v, const FormatSettings& settings) {
  // An infinite value is written as a sign rather than handed to ShortNumber.
  if (!std::isfinite(v)) return v > 0 ? "∞" : "\u2212∞";
  return WithScreenMinus(ShortNumber(v, 3, settings));
}

// An error or a spread to two digits, trailing zeros kept.
std::string TwoDigits(double v, const FormatSettings& settings, Language language = Language::kRussian) {
  // An infinite error or spread is told as lying above the largest double, about 1.8E308, so the
  // sentence around it still reads.
  if (!std::isfinite(v)) return (language == Language::kEnglish ? "above " : "больше ") + ShortNumber(std::numeric_limits<double>::max(), 2, settings);
  return DigitsOnScreen(v, 2, settings);
}


// A ratio written as `text`, with the word that agrees: "в 32 раза", "в 5 раз",
// "в 3,7 раза".
std::string Times(const std::string& text, const FormatSettings& settings) {
  // A fraction takes the genitive singular in Russian whatever its digits are. GroupedCount never
  // groups with the decimal separator, so finding one here does mean a fraction.
  if (text.find(settings.DecimalSeparator) != std::string::npos) return "в " + text + " раза";
  std::string digits;
  // Drops the thousands separators, so "1 024" is parsed as 1024. The text must hold at least one
  // digit, because std::stoll throws on an empty string.
  for (const char ch : text)
    if (ch >= '0' && ch <= '9') digits += ch;
  return "в " + text + " " + PluralRu(std::stoll(digits), "раз", "раза", "раз");
}

// A measured ratio: whole from ten on, else to two digits.
std::string MeasuredRatio(double ratio, const FormatSettings& settings) {
  // 12.4 reads as 12 and 3.68 as 3.7; a measured ratio is itself a noisy figure, so further digits
  // would say little.
  if (ratio >= 10.0) return GroupedCount(static_cast<std::int64_t>(std::llround(ratio)), settings);
  return ShortNumber(ratio, 2, settings);
}

// What the 1/√N law makes of a ratio of counts, to three digits.
std::string LawRatio(double ratio, const FormatSettings& settings) {
  // From a hundred on whole numbers already carry three digits, and GroupedCount adds the
  // separators: 1234.6 reads as 1 235.
  if (ratio >= 100.0) return GroupedCount(static_cast<std::int64_t>(std::llround(ratio)), settings);
  return ShortNumber(ratio, 3, settings);
}

// The nominative forms, in the order PluralRu takes them: for one, for a few and for many.
std::string Repetitions(std::int64_t n, const FormatSettings& settings, Language language) {
  if (language == Language::kEnglish) return GroupedCount(n, settings) + (n == 1 ? " repetition" : " repetitions");
  return GroupedCount(n, settings) + " " + PluralRu(n, "повтор", "повтора", "повторов");
}
// After "из", "у": the genitive.
std::string OfRepetitions(std::int64_t n, const FormatSettings& settings) {
  return GroupedCount(n, settings) + " " + PluralRu(n, "повтора", "повторов", "повторов");
}

// "переполнение — 2, деление на ноль — 1".
std::string FailureKinds(const StepSummary& s, const FormatSettings& settings, Language language) {
  std::string text;
  const auto add = [&](std::int64_t count, MathFailure kind) {
    // Kinds that did not occur are left out, so the text is empty when nothing failed; the callers
    // ask only where something did.
    if (count == 0) return;
    if (!text.empty()) text += ", ";
    text += std::string(FailureName(kind, language)) + " — " + GroupedCount(count, settings);
  };
  add(s.overflow, MathFailure::kOverflow);
  add(s.divByZero, MathFailure::kDivByZero);
  add(s.invalidOp, MathFailure::kInvalidOp);
  return text;
}

// Adds up the same three kinds that FailureKinds lists. A new kind of failure has to enter both,
// or the total and its breakdown would disagree.
std::int64_t Failed(const StepSummary& s) { return s.overflow + s.divByZero + s.invalidOp; }

// False also where there is no reference at all, so callers must tell that case apart themselves.
bool Diverges(const ExperimentOutcome& outcome) {
  return outcome.reference && outcome.reference->outcome == ReferenceValue::Outcome::Diverges;
}

// The first line: the chosen count.
std::string StepLineEnglish(const ExperimentOutcome& outcome, const StepSummary& s, const FormatSettings& settings) {
  constexpr Language en = Language::kEnglish;
  const std::string at = "At " + CountIs(s.N, settings);
  // The order of these returns matters. The median, the quartiles and the mean are optionals that
  // the code below reads without a check, relying on at least one estimate being there.
  if (s.repetitions == 0) return at + " there is no repetition: the experiment was cancelled before it.";
  if (s.estimated == 0) {
    const std::string who =
        s.repetitions == 1 ? "the only repetition" : "all " + Repetitions(s.repetitions, settings, en);
    return at + " there are no estimates: " + who + " ended in an error (" + FailureKinds(s, settings, en) + ").";
  }
  // Comes before the question of a known reference, because a divergent integral has no exact
  // value to measure an error or a coverage against.
  if (Diverges(outcome)) {
    std::string text = at + ": the integral diverges";
    if (outcome.reference->pole) text += " (pole " + PoleText(*outcome.reference->pole, settings) + ")";
    text += ", there is no exact value, and the intervals have nothing to cover. Median of the estimates " +
            Value(*s.median, settings) + ", interquartile range " +
            Value(*s.upperQuartile - *s.lowerQuartile, settings) + " (quartiles " + Value(*s.lowerQuartile, settings) +
            " and " + Value(*s.upperQuartile, settings) + ").";
    return text;
  }
  const std::string standardError = s.meanStandardError
                                        ? "mean standard error " + TwoDigits(*s.meanStandardError, settings, en)
                                        : "no standard error";
  // Without a known exact value there is no root-mean-square error to show, so the spread of the
  // estimates about their own mean stands in for it. With a deviation the mean is cut to the
  // digits that deviation leaves meaningful: 0.927478 with 0.0054 reads as 0.9275. Without one it
  // gets three digits.
  if (!outcome.KnownReference()) {
    std::string mean = s.deviation ? ShownEstimate(*s.mean, *s.deviation, settings).estimate : Value(*s.mean, settings);
    std::string text = at + ": mean of the estimates " + mean;
    if (s.deviation) text += ", their standard deviation " + TwoDigits(*s.deviation, settings, en);
    text += ", " + standardError + "; ";
    text += outcome.reference ? "the exact value was not found" : "there is no exact value";
    return text + ", so the coverage of the intervals cannot be judged.";
  }
  std::string text = at + ": root-mean-square error " + TwoDigits(*s.rmsError, settings, en) + ", " + standardError;
  // Must precede the reads of coverage and coverageInterval below, which rely on at least one
  // judged interval.
  if (s.judged == 0) return text + "; the coverage of the intervals cannot be judged.";
  text += "; the interval covered the exact value in " + GroupedCount(s.held, settings) + " of " +
          Repetitions(s.judged, settings, en) + " (" + PercentText(*s.coverage, settings) + "%; ";
  const BinomialInterval& interval = *s.coverageInterval;
  // The share is called off only when its whole interval lies on one side of 0.95. An interval
  // from 0.91 to 0.94 is below and one from 0.96 to 0.99 above, while 0.93 to 0.97 is consistent,
  // as is an end exactly at 0.95.
  if (interval.low > 0.95 || interval.high < 0.95) {
    text += std::string(interval.low > 0.95 ? "the share is above 95" : "the share is below 95") +
            "%, more than chance explains";
  } else {
    text += "the share is consistent with 95%";
  }
  // Closes the parenthesis opened with the coverage. A share of 0.93 with an interval from 0.86 to
  // 0.97 ends as "(93%; the share is consistent with 95%: its 95% interval is 86–97%)."
  return text + ": its 95% interval is " + PercentText(interval.low, settings) + "–" +
         PercentText(interval.high, settings) + "%).";
}

// Hands English over to StepLineEnglish and builds the Russian sentence itself. Both go through
// the same cases in the same order and with the same thresholds, so a change to one belongs in the
// other too.
std::string StepLine(const ExperimentOutcome& outcome, const StepSummary& s, const FormatSettings& settings,
                     Language language) {
  if (language == Language::kEnglish) return StepLineEnglish(outcome, s, settings);
  constexpr Language ru = Language::kRussian;
  const std::string at = "При " + CountIs(s.N, settings);
  if (s.repetitions == 0) return at + " нет ни одного повтора: эксперимент прерван раньше.";
  if (s.estimated == 0) {
    const std::string who =
        s.repetitions == 1 ? "единственный повтор прервался" : "все " + Repetitions(s.repetitions, settings, ru) + " прервались";
    return at + " оценок нет: " + who + " ошибкой (" + FailureKinds(s, settings, ru) + ").";
  }
  if (Diverges(outcome)) {
    std::string text = at + ": интеграл расходится";
    if (outcome.reference->pole) text += " (полюс " + PoleText(*outcome.reference->pole, settings) + ")";
    text += ", точного значения нет, и интервалам нечего накрывать. Медиана оценок " + Value(*s.median, settings) +
            ", межквартильный размах " + Value(*s.upperQuartile - *s.lowerQuartile, settings) + " (квартили " +
            Value(*s.lowerQuartile, settings) + " и " + Value(*s.upperQuartile, settings) + ").";
    return text;
  }
  const std::string standardError = s.meanStandardError
                                        ? "средняя стандартная ошибка " + TwoDigits(*s.meanStandardError, settings)
                                        : "стандартной ошибки нет";
  // Two situations meet here, no reference at all and a reference whose value was not found; the
  // wording further down tells them apart.
  if (!outcome.KnownReference()) {
    std::string mean = s.deviation ? ShownEstimate(*s.mean, *s.deviation, settings).estimate : Value(*s.mean, settings);
    std::string text = at + ": среднее оценок " + mean;
    if (s.deviation) text += ", их стандартное отклонение " + TwoDigits(*s.deviation, settings);
    text += ", " + standardError + "; ";
    text += outcome.reference ? "точное значение не найдено" : "точного значения нет";
    return text + ", и накрытие интервалов не оценить.";
  }
  std::string text = at + ": среднеквадратичная ошибка " + TwoDigits(*s.rmsError, settings) + ", " + standardError;
  if (s.judged == 0) return text + "; накрытие интервалов не оценить.";
  text += "; интервал накрыл точное значение в " + GroupedCount(s.held, settings) + " из " +
          OfRepetitions(s.judged, settings) + " (" + PercentText(*s.coverage, settings) + kNoBreakSpace + "%; ";
  const BinomialInterval& interval = *s.coverageInterval;
  if (interval.low > 0.95 || interval.high < 0.95) {
    text += std::string(interval.low > 0.95 ? "доля выше 95" : "доля ниже 95") + kNoBreakSpace +
            "%, и случайностью этого не объяснить";
  } else {
    text += "доля согласуется с 95" + kNoBreakSpace + "%";
  }
  return text + ": её 95-процентный интервал " + PercentText(interval.low, settings) + "–" +
         PercentText(interval.high, settings) + kNoBreakSpace + "%).";
}

// The repetitions the chosen count could not judge, and why.
std::string LostLines(const StepSummary& s, const FormatSettings& settings, Language language) {
  std::string text;
  const std::int64_t failed = Failed(s);
  if (language == Language::kEnglish) {
    // With no estimate at all StepLine has already told of the errors and their kinds, so the line
    // appears only where some repetitions succeeded and others failed.
    if (failed > 0 && s.estimated > 0) {
      text += "\n" + GroupedCount(failed, settings) + " of " + Repetitions(s.repetitions, settings, language) +
              " ended in an error: " + FailureKinds(s, settings, language) + ".";
    }
    if (s.withoutError > 0) {
      text += "\n" + Repetitions(s.withoutError, settings, language) +
              (s.withoutError == 1 ? " has" : " have") +
              " no standard error: one random value cannot estimate it.";
    }
    return text;
  }
  if (failed > 0 && s.estimated > 0) {
    // The verb agrees with the number that failed, and each form carries its own trailing space.
    text += "\nОшибкой " + PluralRu(failed, "прервался ", "прервались ", "прервались ") +
            Repetitions(failed, settings, language) + " из " + GroupedCount(s.repetitions, settings) + ": " +
            FailureKinds(s, settings, language) + ".";
  }
  if (s.withoutError > 0) {
    text += "\nУ " + OfRepetitions(s.withoutError, settings) +
            " нет стандартной ошибки: по одной случайной величине её не оценить.";
  }
  return text;
}

// The smallest and the largest count with the value `of` gives.
template <typename Of>
std::optional<std::pair<const StepSummary*, const StepSummary*>> Ends(const ExperimentOutcome& outcome, Of of) {
  // The ladder need not be sorted, since both ends are found by comparing N. The pointers lead
  // into outcome.summaries and hold only as long as that vector is left alone.
  const StepSummary* low = nullptr;
  const StepSummary* high = nullptr;
  for (const StepSummary& s : outcome.summaries) {
    const std::optional<double> v = of(s);
    // Zero, negative, infinite and NaN values are passed over, so LadderLine can divide by what it
    // gets. With counts 10, 100 and 1000 and an error of 0 at 1000, the pair is 10 and 100.
    if (!v || !std::isfinite(*v) || !(*v > 0.0)) continue;
    if (low == nullptr || s.N < low->N) low = &s;
    if (high == nullptr || s.N > high->N) high = &s;
  }
  // A trend needs two different counts. If low is null no step qualified, and high is null as
  // well.
  if (low == nullptr || low->N == high->N) return std::nullopt;
  return std::pair{low, high};
}

// Compares the spread at the smallest and the largest usable count with what the 1/√N law
// predicts. It measures the interquartile range for a divergent integral and the root-mean-square
// error otherwise, and returns nothing where neither can be had or fewer than two counts qualify.
std::string LadderLine(const ExperimentOutcome& outcome, const FormatSettings& settings, Language language) {
  const auto quartileWidth = [](const StepSummary& s) -> std::optional<double> {
    // One check serves both quartiles: the upper one is taken to be present whenever the lower one
    // is.
    if (!s.lowerQuartile) return std::nullopt;
    return *s.upperQuartile - *s.lowerQuartile;
  };
  const auto rms = [](const StepSummary& s) { return s.rmsError; };
  const bool diverges = Diverges(outcome);
  if (!diverges && !outcome.KnownReference()) return {};
  const auto ends = diverges ? Ends(outcome, quartileWidth) : Ends(outcome, rms);
  if (!ends) return {};
  const StepSummary& first = *ends->first;
  const StepSummary& last = *ends->second;
  // The cast makes the division a floating-point one; in integers 25 / 10 would give 2. From N =
  // 100 to N = 10000 the law gives √100 = 10.
  const double law = std::sqrt(static_cast<double>(last.N) / first.N);
  if (language == Language::kEnglish) {
    std::string text = "\nFrom " + CountIs(first.N, settings) + " to " + CountIs(last.N, settings);
    if (diverges) {
      return text + " the interquartile range of the estimates went from " + Value(*quartileWidth(first), settings) +
             " to " + Value(*quartileWidth(last), settings) +
             ", where a convergent integral's would narrow by a factor of " + LawRatio(law, settings) +
             " by the 1/√N law: the mean and the spread of the estimates do not settle as N grows.";
    }
    // First over last, so above 1 means the error fell: 0.5 against 0.05 gives 10. Ends let
    // through only positive finite errors, so the divisor is not zero.
    const double ratio = *first.rmsError / *last.rmsError;
    if (ratio >= 1.0) {
      return text + " the root-mean-square error fell by a factor of " + MeasuredRatio(ratio, settings) +
             "; the 1/√N law gives " + LawRatio(law, settings) + ".";
    }
    // Below 1 the inverse is told, so the factor reads as growth: 0.02 against 0.05 gives 0.4,
    // written as 2.5.
    return text + " the root-mean-square error did not fall but grew by a factor of " +
           MeasuredRatio(1.0 / ratio, settings) + "; the 1/√N law gives a fall by a factor of " +
           LawRatio(law, settings) + ".";
  }
  std::string text = "\nОт " + CountIs(first.N, settings) + " до " + CountIs(last.N, settings);
  if (diverges) {
    return text + " межквартильный размах оценок изменился с " + Value(*quartileWidth(first), settings) + " до " +
           Value(*quartileWidth(last), settings) + ", а у сходящегося интеграла сузился бы по закону 1/√N " +
           Times(LawRatio(law, settings), settings) + ": среднее и разброс оценок с ростом N не устанавливаются.";
  }
  const double ratio = *first.rmsError / *last.rmsError;
  if (ratio >= 1.0) {
    return text + " среднеквадратичная ошибка уменьшилась " + Times(MeasuredRatio(ratio, settings), settings) + "; закон 1/√N даёт " +
           LawRatio(law, settings) + ".";
  }
  return text + " среднеквадратичная ошибка не уменьшилась, а выросла " +
         Times(MeasuredRatio(1.0 / ratio, settings), settings) + "; закон 1/√N даёт уменьшение " +
         Times(LawRatio(law, settings), settings) + ".";
}

std::string RulesLine(const ExperimentOutcome& outcome, std::int32_t N, const FormatSettings& settings,
                      Language language) {
  // The chosen N is matched against the rules' numbers of evaluations. The text is empty when no
  // rule has anything to show at that N, and then the whole line is dropped.
  const std::string errors = RuleErrorsText(outcome, N, settings, language);
  if (errors.empty()) return {};
  if (language == Language::kEnglish) {
    return "\nThe rules' errors at the same " + GroupedCount(N, settings) +
           (N == 1 ? " evaluation" : " evaluations") + " of the function: " + errors + ".";
  }
  // The preposition "при" asks for the prepositional case, which has one form for one and a single
  // other form for the rest.
  return "\nОшибки правил при тех же " + GroupedCount(N, settings) + " " +
         PluralRu(N, "значении", "значениях", "значениях") + " функции: " + errors + ".";
}

std::string DoneLine(const ExperimentOutcome& outcome, const FormatSettings& settings, Language language) {
  // Adds up all counts of the ladder, not just the chosen one, and includes repetitions that ended
  // in an error.
  std::int64_t done = 0;
  for (const StepSummary& s : outcome.summaries) done += s.repetitions;
  // Both factors are widened before the product, which could pass 32 bits. 1000 repetitions on a
  // ladder of 5 counts make 5000 planned.
  const std::int64_t planned =
      static_cast<std::int64_t>(outcome.plan.repetitions) * static_cast<std::int64_t>(outcome.plan.ladder.size());
  if (language == Language::kEnglish) {
    // A cancelled experiment returns here, so the remark about cancelled rules is made only when
    // the repetitions themselves ran to the end.
    if (outcome.run.cancelled) {
      return "\nThe experiment was cancelled after " + SecondsText(outcome.experimentSeconds, settings, language) +
             ": " + GroupedCount(done, settings) + " of " + Repetitions(planned, settings, language) + " done.";
    }
    std::string text = "\n";
    text += Repetitions(done, settings, language) + " done in " +
            SecondsText(outcome.experimentSeconds, settings, language) + ".";
    if (outcome.rulesCancelled) text += " The rules' computation was cancelled: only the points ready are shown.";
    return text;
  }
  if (outcome.run.cancelled) {
    return "\nЭксперимент прерван через " + SecondsText(outcome.experimentSeconds, settings) + ": " +
           PluralRu(done, "выполнен ", "выполнено ", "выполнено ") + Repetitions(done, settings, language) + " из " +
           GroupedCount(planned, settings) + ".";
  }
  // Appended piece by piece: GCC 12 warns of a false overlap in "\n" + string.
  std::string text = "\n";
  text += PluralRu(done, "Выполнен ", "Выполнено ", "Выполнено ");
  text += Repetitions(done, settings, language) + " за " + SecondsText(outcome.experimentSeconds, settings) + ".";
  if (outcome.rulesCancelled) text += " Расчёт правил прерван: показаны лишь готовые точки.";
  return text;
}

}  // namespace

const std::string_view kRulesNote =
    "На гладкой функции одной переменной правила сходятся быстрее; скорость метода Монте-Карло "
    "не зависит ни от гладкости, ни от размерности.";

// Both notes are string literals, so the returned view stays valid for the life of the program.
std::string_view RulesNote(Language language) {
  if (language == Language::kRussian) return kRulesNote;
  return "On a smooth function of one variable the rules converge faster; the Monte Carlo method's rate "
         "depends neither on smoothness nor on dimension.";
}

// kNone gives an empty view, which ExperimentCsv relies on for the empty last field of a
// repetition without an error.
std::string_view FailureName(MathFailure failure, Language language) {
  const bool en = language == Language::kEnglish;
  switch (failure) {
    case MathFailure::kOverflow:
      return en ? "overflow" : "переполнение";
    case MathFailure::kDivByZero:
      return en ? "division by zero" : "деление на ноль";
    case MathFailure::kInvalidOp:
      return en ? "invalid operation" : "недопустимая операция";
    case MathFailure::kNone:
      break;
  }
  return {};
}

// Looks a rule up by its enum value, which is used as the row index. The table is static, so the
// returned reference stays valid.
const RuleShown& ShownRule(QuadratureRule rule) {
  static constexpr std::array<RuleShown, kQuadratureRules.size()> kShown = {{
      {QuadratureRule::kMidpoint, "прямоугольники", "средних прямоугольников", "RuleMidpoint", 0xE67800, "midpoint"},
      {QuadratureRule::kTrapezoid, "трапеции", "трапеций", "RuleTrapezoid", 0x00963C, "trapezoid"},
      {QuadratureRule::kSimpson, "Симпсон", "Симпсона", "RuleSimpson", 0x963CAA, "simpson"},
      {QuadratureRule::kGauss, "Гаусс — Лежандр", "Гаусса — Лежандра", "RuleGauss", 0x785A28, "gauss-legendre"},
      {QuadratureRule::kSobol, "Соболь (квази-МК)", "Соболя", "RuleSobol", 0x0096AA, "sobol"},
  }};
  // Checks at compile time that each row stands at the index of its own rule and in the order of
  // kQuadratureRules. A row out of place stops the build instead of showing one rule under
  // another's name.
  static_assert([] {
    for (std::size_t i = 0; i < kShown.size(); ++i)
      if (kShown[i].rule != kQuadratureRules[i] || static_cast<std::size_t>(kShown[i].rule) != i) return false;
    return true;
  }());
  return kShown[static_cast<std::size_t>(rule)];
}

RuleNames ShownRuleNames(QuadratureRule rule, Language language) {
  // These rows carry no rule of their own, so the check in ShownRule does not reach them: keep
  // them in the order of the enum. The second name is the one used in running text, where Russian
  // needs the genitive.
  static constexpr std::array<RuleNames, kQuadratureRules.size()> kEnglish = {{
      {"midpoint", "midpoint rule"},
      {"trapezoid", "trapezoid rule"},
      {"Simpson", "Simpson's rule"},
      {"Gauss–Legendre", "Gauss–Legendre rule"},
      {"Sobol (quasi-MC)", "Sobol points"},
  }};
  if (language == Language::kEnglish) return kEnglish[static_cast<std::size_t>(rule)];
  const RuleShown& shown = ShownRule(rule);
  return {shown.name, shown.genitive};
}

std::string PercentText(double share, const FormatSettings& settings) {
  // Rounds to a tenth of a percent first: 0.9537 becomes 953.7, then 954, then 95.4. The 15 digits
  // afterwards add nothing, because ShortNumber drops trailing zeros, and 0.95 reads as plain 95.
  return ShortNumber(std::round(share * 1000.0) / 10.0, 15, settings);
}

// Collects each rule's error at exactly N evaluations, in the order of outcome.rules, as in
// "midpoint rule 0.0012, Simpson's rule — overflow". A rule without a point at N is left out.
std::string RuleErrorsText(const ExperimentOutcome& outcome, std::int32_t N, const FormatSettings& settings,
                           Language language) {
  std::string errors;
  for (const RuleCurve& curve : outcome.rules) {
    for (const RulePoint& point : curve.points) {
      if (point.N != N) continue;
      std::string value;
      if (point.error) {
        value = TwoDigits(*point.error, settings, language);
      } else if (point.estimate.failure != MathFailure::kNone) {
        value = "— " + std::string(FailureName(point.estimate.failure, language));
      } else {
        continue;  // too few evaluations for the rule
      }
      // Added only once a value is certain, so a skipped rule leaves no stray comma behind.
      if (!errors.empty()) errors += ", ";
      errors += std::string(ShownRuleNames(curve.rule, language).genitive) + " " + value;
    }
  }
  return errors;
}

std::string SecondsText(double seconds, const FormatSettings& settings, Language language) {
  const std::string unit = kNoBreakSpace + (language == Language::kEnglish ? "s" : "с");
  // Written as a negated comparison so that NaN becomes 0 along with negative values.
  if (!(seconds >= 0.0)) seconds = 0.0;
  // Short times keep two significant digits, 0.1234 reading as 0.12. From ten seconds on
  // DurationText takes over and rounds up, so 12.3 reads as 13.
  if (seconds < 10.0) return ShortNumber(seconds, 2, settings) + unit;
  return DurationText(seconds, settings, language);
}

std::string ExperimentReadout(const ExperimentOutcome& outcome, std::size_t step, const FormatSettings& settings,
                              Language language) {
  // An index past the last summary, and so any index where there are no summaries, gives an empty
  // text.
  if (step >= outcome.summaries.size()) return {};
  const StepSummary& s = outcome.summaries[step];
  return StepLine(outcome, s, settings, language) + LostLines(s, settings, language) +
         LadderLine(outcome, settings, language) + RulesLine(outcome, s.N, settings, language) +
         DoneLine(outcome, settings, language);
}

}  // namespace core
